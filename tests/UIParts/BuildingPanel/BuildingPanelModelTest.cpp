/*
 * Checks the model behind the equipment list: which pieces each building mode offers, how many of
 * a piece can still be placed, and how a selection is kept and decided. SetUp installs three
 * pieces and an office with desks in it, then starts a new game. The tests change the mode through
 * State() and the progress through System() and read the model's values at once. The selected name
 * is also held in the state store, so it outlives a model and is picked up by the next.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "Repository/Stores/StateStore.h"
#include "UIParts/BuildingPanel/BuildingPanelModel.h"
#include "support/Game/GameTestFixture.h"

namespace game::testing {
namespace {

constexpr BuildingName Desk = BuildingName::Building_SimpleDesk;
constexpr BuildingName Sofa = BuildingName::Building_Sofa;       // a reward of achievement 01
constexpr BuildingName Shelf = BuildingName::Building_Bookshelf;  // movable only, never listed to place

// Each flag puts the piece into the list of one mode: listed for placing, relocate for moving and
// remove for removal.
EquipmentData Row(BuildingName name, bool listed, bool relocate, bool remove) {
    EquipmentData row;
    row.BuildingName = name;
    row.IsDisplayPanel = listed;
    row.IsRelocate = relocate;
    row.IsRemove = remove;
    return row;
}

// Keeps the order of the rows, so comparing the names checks the order of the list as well.
std::vector<BuildingName> Names(const std::vector<EquipmentData>& rows) {
    std::vector<BuildingName> names;
    for (const auto& row : rows) names.push_back(row.BuildingName);
    return names;
}

class BuildingPanelModelTest : public GameTestFixture {
protected:
    // The data must be complete before Install() and StartNewGame(). The five cells each hold a
    // desk although three are allowed, which gives the counts a case below zero, and the shelf has
    // no maximum at all.
    void SetUp() override {
        GameTestFixture::SetUp();
        _data.Equipment = {Row(Desk, true, true, false), Row(Sofa, true, false, true), Row(Shelf, false, true, true)};
        _data.EquipmentMaxCounts = {{Desk, 3}, {Sofa, 1}};
        GameAchievementData reward;
        reward.GameAchievementName = GameAchievementName::GameAchievement01;
        reward.GameAchievementClearRewardList = {{GameAchievementRewardCategory::Equipment, "Building_Sofa"}};
        _data.Achievements = {reward};
        CellInfoData office;
        office.TerrainName = TerrainName::Office_Floor;
        for (int x = 0; x < 5; ++x) {
            office.Position = {x, 0, 0};
            office.BuildingInfoData.BuildingName = Desk;
            _data.OfficeCells.push_back(office);
        }
        Install(_data);
        StartNewGame();
    }
};

TEST_F(BuildingPanelModelTest, ARewardedEquipmentIsListedOnceItsRewardIsReceived) {
    {
        // This model goes out of scope before the reward is given, and a fresh one then reads the
        // list anew. The sofa is marked for listing from the start, so only the missing reward
        // keeps it out here.
        BuildingPanelModel model;
        EXPECT_EQ(Names(model.EquipmentList().Value()), std::vector<BuildingName>{Desk});
        EXPECT_FALSE(model.IsEquipmentUnlocked(Sofa));
        EXPECT_TRUE(model.IsEquipmentUnlocked(Desk));
    }
    System().AddClearedGameAchievement(GameAchievementName::GameAchievement01);
    System().AddReceivedRewardGameAchievement(GameAchievementName::GameAchievement01);
    BuildingPanelModel model;
    EXPECT_EQ(Names(model.EquipmentList().Value()), (std::vector<BuildingName>{Desk, Sofa}));
}

TEST_F(BuildingPanelModelTest, TheListFollowsTheBuildingModeAndDropsASelectionItNoLongerHolds) {
    BuildingPanelModel model;
    model.SelectEquipment(Desk);
    ASSERT_TRUE(model.SelectedEquipment().Value().has_value());
    State().SetBuildingMode(BuildingMode::Removal);
    // The desk cannot be removed, so the selection falls away in the model and in the state store.
    // The sofa is offered although its reward was never received: the lock does not apply to
    // removal.
    EXPECT_EQ(Names(model.EquipmentList().Value()), (std::vector<BuildingName>{Sofa, Shelf}));
    EXPECT_FALSE(model.SelectedEquipment().Value().has_value());
    EXPECT_FALSE(State().SelectedBuildingName().Value().has_value());
    State().SetBuildingMode(BuildingMode::Relocation);
    EXPECT_EQ(Names(model.EquipmentList().Value()), (std::vector<BuildingName>{Desk, Shelf}));
    // A name the list lacks changes nothing.
    model.SelectEquipment(Sofa);
    EXPECT_FALSE(model.SelectedEquipment().Value().has_value());
}

// The desk's 3 - 5 would be -2 and is held at 0. Clearing the story swaps the limit of 3 for
// StoryClearMaxCount, still less the 5 that stand. A piece without a maximum stays at 0 either
// way.
TEST_F(BuildingPanelModelTest, RemainingCountsNeverGoBelowZeroAndFollowTheStoryClear) {
    BuildingPanelModel model;
    EXPECT_EQ(model.GetCurrentPlacedCount(Desk), 5);
    EXPECT_EQ(model.GetRemainingCount(Desk), 0);  // 3 allowed, 5 stand
    EXPECT_EQ(model.GetRemainingCount(Sofa), 1);
    EXPECT_EQ(model.GetRemainingCount(Shelf), 0);
    System().SetStoryClear(true);
    EXPECT_EQ(model.GetRemainingCount(Desk), BuildingPanelModel::StoryClearMaxCount - 5);
    EXPECT_EQ(model.GetRemainingCount(Shelf), 0);
}

TEST_F(BuildingPanelModelTest, TheSelectionIsRememberedForTheNextShowingAndDecidedOnce) {
    {
        BuildingPanelModel model;
        int writes = 0;
        // Skip(1) drops the value sent on subscribing, so only real changes are counted. Selecting
        // the desk twice must write once.
        auto watch = State().SelectedBuildingName().AsObservable().Skip(1).Subscribe([&](auto) { ++writes; });
        std::vector<BuildingName> decided;
        auto sub = model.OnEquipmentDecided().Subscribe([&](const EquipmentData& row) { decided.push_back(row.BuildingName); });
        // Deciding with nothing selected sends nothing.
        model.DecideEquipment();
        EXPECT_TRUE(decided.empty());
        model.SelectEquipment(Desk);
        model.SelectEquipment(Desk);
        EXPECT_EQ(writes, 1);
        model.DecideEquipment();
        EXPECT_EQ(decided, std::vector<BuildingName>{Desk});
    }
    BuildingPanelModel again;
    ASSERT_TRUE(again.SelectedEquipment().Value().has_value());
    EXPECT_EQ(again.SelectedEquipment().Value()->BuildingName, Desk);
    // After disposal nothing reaches the state store.
    again.Dispose();
    // Removal would clear the desk from the store if the model were still listening, as its list
    // does not hold it.
    State().SetBuildingMode(BuildingMode::Removal);
    EXPECT_EQ(State().SelectedBuildingName().Value(), std::optional<BuildingName>(Desk));
}

}  // namespace
}  // namespace game::testing
