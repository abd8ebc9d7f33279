#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameFlow/RuviActionManager.h"
#include "Platform/Async/FrameLoop.h"
#include "Repository/Storage/Building.h"
#include "Repository/Storage/Cell.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/Map.h"
#include "Repository/Storage/MapStorage.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Stores/StateStore.h"
#include "Ruvi/IRuviMover.h"
#include "Ruvi/RuviAutoModeManager.h"
#include "support/Game/GameTestFixture.h"

namespace game::testing {

// A mover that walks nowhere and notes what it was asked: she stays on her way until a test says
// she arrived.
struct RecordingMover : IRuviMover {
    std::vector<std::string> calls;
    void MoveToCommission(BuildingName) override { calls.push_back("commission"); }
    void MoveToOffice() override { calls.push_back("office"); }
    void MoveToEquipment(BuildingName, const platform::Vector3Int& cell) override {
        calls.push_back("equipment " + std::to_string(cell.x) + "," + std::to_string(cell.y));
    }
    void StopMoving() override { calls.push_back("stop"); }
};

// A new game with an office to furnish, the protagonist following it, world time running and the
// frame loop stepped at 60 frames a second.
class RuviOfficeFixture : public GameTestFixture {
protected:
    static constexpr BuildingName Desk = BuildingName::Building_SimpleDesk;
    static constexpr BuildingName Bed = BuildingName::Building_SimpleFuton;
    static constexpr BuildingName Tv = BuildingName::Building_TV;
    static constexpr BuildingName Shelf = BuildingName::Building_Bookshelf;
    static constexpr float Step = 1.0f / 60.0f;

    static EquipmentData EquipmentRow(BuildingName name, int durationSeconds, int actionUsageMax = -1,
                                      EquipmentCharaAnimation pose = EquipmentCharaAnimation::Desk) {
        EquipmentData row;
        row.BuildingName = name;
        row.ActionDurationDay = durationSeconds;
        row.ActionUsageMax = actionUsageMax;
        row.CharaAnimation = pose;
        return row;
    }
    static EquipmentAction ActionRow(BuildingName name, std::vector<EquipmentActionReward> rewards,
                                     MentalCostKey cost = MentalCostKey::None) {
        EquipmentAction row;
        row.BuildingName = name;
        row.ActionRewardList = std::move(rewards);
        row.MentalCostKey = cost;
        return row;
    }

    // Mental 80 of at most 100, money 1000, fans 12; a desk of 8 s that pays 50 money, a bed of 4 s
    // that restores 30 mental.
    static TestMasterData OfficeData() {
        TestMasterData data;
        data.Items = {{ItemName::Item_Money, "", 1000}, {ItemName::Item_Mental, "", 80}, {ItemName::Item_Power, "", 5},
                      {ItemName::Item_Fans, "", 12}, {ItemName::Item_MaxMental, "", 100}};
        data.Equipment = {EquipmentRow(Desk, 8), EquipmentRow(Bed, 4, -1, EquipmentCharaAnimation::Bed)};
        data.EquipmentActions = {ActionRow(Desk, {{"Item_Money", 50}}), ActionRow(Bed, {{"Item_Mental", 30}})};
        return data;
    }

    void Begin(const TestMasterData& data) {
        GameStore& store = Install(data);
        // A save store with settings, for the game speed.
        store.SetStoresForTesting(store.Static.Shared(),
                                  std::make_shared<SaveDataStore>(
                                      std::make_shared<Setting>(Setting::CreateDefault("test", Language::ja)), nullptr),
                                  std::make_shared<StateStore>());
        StartNewGame();
        State().SetIsWorldTimeRunning(true);
        Ruvi().ResetState();
        Ruvi().ReinitializeSubscriptions();
    }

    void Place(BuildingName name, platform::Vector3Int cell, Orientation facing = Orientation::BR) {
        Office().SetCell(cell, std::make_shared<Cell>(cell, TerrainName::None,
                                                      std::make_shared<Building>(name, facing, ResidentKey::Resident_None)));
    }
    Map& Office() { return *_storage->GetMapStorage()->GetOfficeMap(); }
    std::shared_ptr<Building> BuildingAt(platform::Vector3Int cell) {
        auto found = Office().GetCell(cell);
        return found ? found->OwnBuilding() : nullptr;
    }

    void SetSpeed(GameSpeed speed) { GameStore::Instance()->Save->Setting()->SetGameSpeed(speed); }
    int Count(ItemName item) { return Items().GetItemCountRP(item).Value(); }
    void SetCount(ItemName item, int value) { Items().SetItemCount(item, value); }

    // Runs whole frames for about `seconds` of frame time.
    static void RunSeconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5), Step); }
    // Frames until `done` holds, at most `limit`; the number run, or -1 when it never held.
    template <typename Pred>
    static int FramesTo(Pred done, int limit = 5000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            platform::FrameLoop::Instance().Tick(Step);
        }
        return done() ? limit : -1;
    }

    void StartDesk(platform::Vector3Int cell = {1, 1, 0}, float seconds = 8.0f) {
        Ruvi().StartEquipmentAction(Desk, cell, seconds, EquipmentCharaAnimation::Desk, Orientation::BR, std::nullopt);
    }
};

}  // namespace game::testing
