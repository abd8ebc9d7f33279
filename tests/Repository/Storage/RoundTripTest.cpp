/*
 * Checks that a game's save text can be read back without loss, and that saves whose content
 * differs from what the current build writes still load. In the first test a filled GameStorage is
 * turned into JSON, parsed from its text and written again, and the two texts are compared. The
 * other two tests load JSON fixtures and look at the values that result. Each loaded storage
 * follows one order: master data is installed, the text is parsed, the storage becomes the current
 * one of the shared GameStore, and then Initialize runs before anything is read.
 */
#include "Platform/BuildPaths.h"
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/Game/GameTestFixture.h"
#include "Platform/Log.h"

using namespace game;
using namespace game::testing;

namespace {

// A name that can't be opened gives an empty string here and no error, so a mistyped fixture shows
// up later, when the text is parsed.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(RUVI_FIXTURES_DIR) + "/gamestate/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class RoundTripTest : public GameTestFixture {
protected:
    static GameStore& store() { return *GameStore::Instance(); }
};

TEST_F(RoundTripTest, AFullyFilledGameReadsBackToTheSameJson) {
    TestMasterData data;
    data.Equipment = {{BuildingName::Building_SimpleDesk, "", "desk", "", EquipmentCharaAnimation::None, false, false,
                       false, 0, 0, 4, 2}};
    Install(data);
    auto storage = StartNewGame();
    auto& system = *storage->GetSystemStorage();
    system.SetDateCount(123);
    system.SetStoryClear(true);
    // 1.5, -2.25 and 4.5 have exact binary forms, so rounding can't cause a difference between the
    // two texts.
    system.SetCameraState(CameraViewType::Office, 1.5f, -2.25f, -10, 4.5f);
    system.SetCurrentFieldType(CameraViewType::Office);
    system.AddReadStoryName(StoryEpisodeKey::Ep02);
    system.SetRecentlyUnlockedStoryName(StoryEpisodeKey::Ep03);
    system.AddClearedGameAchievement(GameAchievementName::GameAchievement03);
    system.UnlockStreamingCategory(StreamingCategory::Game02);
    system.UnlockOfficeArea(2);
    system.IncrementCommissionCount();
    system.AddPlacedEquipmentType(BuildingName::Building_SimpleDesk);
    system.AddStreamingArchive({"first", StreamingStyle::Talk, StreamingCategory::Talk01, StreamingPolicy::Script,
                                StreamingRank::A, 10, 20, 30, 1, 2, 3, 4, StreamingArchiveStorageData::Epoch()});
    system.AddClearedCommission("Commission03");
    system.UnlockStreamingPolicy(StreamingPolicy::QualityPriority);
    system.SetTutorialProgress("Tutorial02", 4);
    system.AddShownAutoTutorial("Auto01");
    system.SetRuviActionState(7);
    storage->GetItemStorage()->AddItemCount(ItemName::Item_Fans, 4321);
    storage->GetStreamerRankingStorage()->UpdatePlayerFanCount(4333);
    // The names are out of alphabetical order, so a reader that sorted them would change the text.
    storage->GetStreamerRankingStorage()->SaveNpcRankingOrder({"npc2", "npc1"});
    auto desk = std::make_shared<Building>(BuildingName::Building_SimpleDesk, Orientation::TL, ResidentKey::Resident_None);
    // One use is spent before saving, so the building carries a state that differs from a newly
    // built desk.
    desk->ConsumeSkillUsage();
    auto& office = *storage->GetMapStorage()->GetOfficeMap();
    office.SetCell({3, 4, 0}, std::make_shared<Cell>(platform::Vector3Int{3, 4, 0}, TerrainName::Area01_Soil, desk));

    // Taken before the store switches to the storage that was read, so it describes the original
    // game alone.
    const SaveJsonValue first = storage->ToJson();
    auto read = GameStorage::FromJsonText(first.dump());
    store().Save->SetCurrentGameStorage(read);
    read->Initialize();
    // Comparing text instead of JSON values makes the order of the keys count too. The indent of 2
    // puts each value on its own line, which makes a mismatch easier to find.
    EXPECT_EQ(read->ToJson().dump(2), first.dump(2));
    EXPECT_EQ(read->GetMapStorage()->GetOfficeCell({3, 4, 0})->CurrentBuilding()->SkillUsageRemaining(), 3);

    // Keys in declaration order, enumerations as integers.
    auto it = first.begin();
    EXPECT_EQ(it.key(), "_systemStorage");
    EXPECT_EQ(first["_systemStorage"]["_currentFieldType"], 1);
    // Adding or removing a saved system field changes this number, so it has to be updated
    // together with the save format.
    EXPECT_EQ(first["_systemStorage"].size(), 37u);
}

TEST_F(RoundTripTest, ASaveOfAnOlderBuildReadsWithDefaults) {
    Install(TestMasterData{});
    auto read = GameStorage::FromJsonText(ReadFixture("OlderBuildSave.json"));
    store().Save->SetCurrentGameStorage(read);
    read->Initialize();
    EXPECT_EQ(read->GetSystemStorage()->CurrentDateCount().Value(), 40);
    EXPECT_EQ(read->GetSystemStorage()->WorldCameraSize(), 2.5f);
    EXPECT_EQ(read->GetItemStorage()->GetItemCountRP(ItemName::Item_Money).Value(), 5000);
    EXPECT_EQ(read->GetItemStorage()->GetMaxMental(), 100);
    auto bare = read->GetMapStorage()->GetOfficeCell({2, 1, 0});
    ASSERT_NE(bare->CurrentBuilding(), nullptr);  // a cell saved without building has the empty one
    EXPECT_FALSE(bare->HasBuilding());
    EXPECT_EQ(read->GetMapStorage()->GetOfficeBuildingCount(BuildingName::Building_SimpleDesk), 1);
    // A cell with the empty building is counted under BuildingName::None, so this is 1 although
    // HasBuilding is false for it.
    EXPECT_EQ(read->GetMapStorage()->GetBuildingCount(BuildingName::None), 1);
}

TEST_F(RoundTripTest, ASaveOfANewerBuildReadsWithoutErrorAndWarnsOnWrongTypes) {
    Install(TestMasterData{});
    // The capture has to exist before the text is parsed, or warnings logged while reading would
    // be missed.
    platform::ScopedLogCapture log;
    auto read = GameStorage::FromJsonText(ReadFixture("NewerBuildSave.json"));
    store().Save->SetCurrentGameStorage(read);
    ASSERT_NO_THROW(read->Initialize());
    // The date count falls back to 0, and the warning checked below names its key, so one bad
    // value doesn't stop the fields around it from loading.
    EXPECT_EQ(read->GetSystemStorage()->CurrentDateCount().Value(), 0);
    EXPECT_TRUE(read->GetSystemStorage()->IsGameClear().Value());
    EXPECT_EQ(read->GetSystemStorage()->PlacedEquipmentTypeCount().Value(), 1);
    EXPECT_EQ(read->GetItemStorage()->UpdateSerializedItemDataList().size(), 6u);  // unknown item dropped
    EXPECT_EQ(read->GetStreamerRankingStorage()->PlayerFanCount(), 12);
    EXPECT_NE(read->GetMapStorage()->GetOfficeCell({0, 0, 0}), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "_currentDateCount"));
    // Text that isn't JSON at all is treated differently from a wrong type: the parse error
    // reaches the caller, who has to handle it.
    EXPECT_THROW(GameStorage::FromJsonText("not json"), nlohmann::json::parse_error);
}

}  // namespace
