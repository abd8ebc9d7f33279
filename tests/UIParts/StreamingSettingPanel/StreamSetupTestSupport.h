#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Bootstrap/GameSingletons.h"
#include "GameFlow/RuviActionManager.h"
#include "GameFlow/SubPanelHandlers/StreamingSettingPanelHandler.h"
#include "Platform/Random.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "support/Game/GameTestFixture.h"
#include "support/Game/PanelViewTestSupport.h"

namespace game::testing {

// Master data for the stream set-up and result screens: one unlocked category per style and a
// second game category that a stream unlocks, and two offered policies (a cheap and a dear one)
// besides one that is never offered.
inline TestMasterData StreamSetupMasterData() {
    TestMasterData data;
    using U = StreamUnlockCategory;
    data.Categories = {
        {StreamingCategory::Planning01, "Planning01_name", StreamStatus::Status_Planning, U::UnlockedByDefault},
        {StreamingCategory::Game02, "Game02_name", StreamStatus::Status_Gameplay, U::AfterStreamRandom},
        {StreamingCategory::Game01, "Game01_name", StreamStatus::Status_Gameplay, U::UnlockedByDefault},
        {StreamingCategory::Talk01, "Talk01_name", StreamStatus::Status_Talk, U::UnlockedByDefault},
        {StreamingCategory::Voice01, "Voice01_name", StreamStatus::Status_Voice, U::UnlockedByDefault},
    };
    StreamingPolicyData standard;
    standard.Policy = StreamingPolicy::Standard;
    standard.ConsumptionList = {{ItemName::Item_Money, 100}, {ItemName::Item_Power, 2}};
    StreamingPolicyData quality;
    quality.Policy = StreamingPolicy::QualityPriority;
    // Two entries for money: the preview adds them up as the charge does.
    quality.ConsumptionList = {{ItemName::Item_Money, 600}, {ItemName::Item_Money, 600}, {ItemName::Item_Power, 3}};
    StreamingPolicyData saving;
    saving.Policy = StreamingPolicy::PowerSaving;
    saving.UnlockCategory = U::AfterStreamRandom;
    data.Policies = {standard, quality, saving};
    // Eight rivals above her, each with the name and line of the shipped tables.
    for (int rank = 1; rank <= 8; ++rank) {
        const std::string id = "Streamer0" + std::to_string(rank);
        data.Ranking.push_back({rank, 900'000 / rank, ""});
        data.Streamers.push_back({id, id + "_name", id + "_description"});
    }
    return data;
}

// Three desks placed in the office, each with a skill that raises the talk score.
inline void PlaceSkilledDesks(TestMasterData& data) {
    const BuildingName desks[] = {BuildingName::Building_SimpleDesk, BuildingName::Building_CyberDesk,
                                  BuildingName::Building_LuxuryDesk};
    int x = 0;
    for (BuildingName desk : desks) {
        CellInfoData cell;
        cell.Position = {x++, 0, 0};
        cell.TerrainName = TerrainName::Office_Floor;
        cell.BuildingInfoData.BuildingName = desk;
        data.OfficeCells.push_back(cell);
        EquipmentData row;
        row.BuildingName = desk;
        row.TitleKey = EnumUtility::ToString(desk) + "_name";
        row.DescriptionKey = EnumUtility::ToString(desk) + "_description";
        data.Equipment.push_back(row);
        EquipmentSkillData skill;
        skill.BuildingName = desk;
        skill.SkillEffectDataList = {{ItemCategory::StreamingScore, StreamStatus::Status_Talk, ItemName::None,
                                      EffectValueType::Multiplier, 0.2f}};
        data.EquipmentSkills.push_back(skill);
    }
}

// The game panels on real layers, with a new game of the stream master data current.
class StreamScreenFixture : public GamePanelFixture {
protected:
    void SetUp() override {
        GamePanelFixture::SetUp();
        StreamingSettingPanelHandler::ClearStaticState();
        InstallGameServices();
        data = StreamSetupMasterData();
    }
    void TearDown() override {
        StreamingSettingPanelHandler::ClearStaticState();
        storage.reset();
        RuviActionManager::Reset();
        GameStore::ResetForTesting();
        platform::LocalizationService::Instance().SetSelectedLocale("en");
        GamePanelFixture::TearDown();
    }
    // A new game of `data` made current, as a loaded save would be.
    GameStorage& NewGame() {
        GameStore* store = GameStore::Instance();
        store->SetStoresForTesting(data.Build(), std::make_shared<SaveDataStore>(), std::make_shared<StateStore>());
        storage = GameStorage::CreateInitial(*store->Static);
        store->Save->SetCurrentGameStorage(storage);
        storage->Initialize();
        storage->GetSystemStorage()->SetTrendCategory();
        RuviActionManager::Instance().ReinitializeSubscriptions();
        return *storage;
    }
    ItemStorage& Items() { return *storage->GetItemStorage(); }
    int Count(ItemName item) { return Items().GetItemCountRP(item).Value(); }
    void UseLocale(const char* locale) { platform::LocalizationService::Instance().SetSelectedLocale(locale); }

    TestMasterData data;
    std::shared_ptr<GameStorage> storage;
    platform::Random random{3};
};

}  // namespace game::testing
