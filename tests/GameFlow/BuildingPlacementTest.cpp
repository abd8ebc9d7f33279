/*
 * Exercises the building controller's model against a small fake office: checking, placing,
 * picking up, moving and removing equipment. A test names the equipment, selects a cell, has it
 * checked and then tells the model to act; most results are read back from the cells, the money
 * and the world's counters. Picking lifts the equipment off the map, after which it must be either
 * put down or put back. Most tests end by confirming that the office survives a save, since each
 * of these steps changes the map that is stored.
 */
#include "GameFlow/BuildingTestSupport.h"

namespace game::testing {
namespace {

using BuildingPlacementTest = BuildingOfficeFixture;

TEST_F(BuildingPlacementTest, EachFailedCheckNamesItsReasonAndMessage) {
    struct Case {
        const char* what;
        BuildingName name;
        int x, y;
        BuildFailureReason reason;
        const char* key;
    };
    // The grass at (4, 0) is a cell with unsuitable terrain, while (4, 1) has no cell. That is why
    // the sofa at (3, 1), which reaches (4, 1), is out of bounds, but a desk on (4, 0) has the
    // wrong terrain. Message keys are resolved before comparing, so the text shown is checked as
    // well as the reason.
    const Case cases[] = {
        // Off the office the selection is a bare cell of no terrain: nothing can be placed there.
        {"past the office's cells", Desk, 7, 7, BuildFailureReason::InvalidTerrain, "この場所には設置できません"},
        {"footprint reaching past the office", Sofa, 3, 1, BuildFailureReason::OutOfBounds, "設置範囲が収まりません"},
        {"onto the box stack", Desk, 3, 2, BuildFailureReason::AlreadyOccupied, "既に機材が置いてあります"},
        {"footprint's second tile on the box stack", Sofa, 2, 2, BuildFailureReason::AlreadyOccupied,
         "既に機材が置いてあります"},
        {"on grass", Desk, 4, 0, BuildFailureReason::InvalidTerrain, "この場所には設置できません"},
        {"without a maximum-count row", Shelf, 0, 0, BuildFailureReason::NoRemainingCount, "配置上限数に達しています"},
        {"without a tile set", Broken, 0, 0, BuildFailureReason::InvalidCell, "建築データが見つかりません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model->SetBuildingData(Record(c.name));
        const BuildCheckResult result = CheckAt(c.x, c.y);
        EXPECT_FALSE(result.CanBuild);
        EXPECT_EQ(result.FailureReason, c.reason);
        EXPECT_EQ(result.Message, Text(c.key));
    }
    // No equipment chosen and no cell given are answered with a reason too, instead of being left
    // to the caller to rule out.
    model->SetBuildingData(std::nullopt);
    const BuildCheckResult none = CheckAt(0, 0);
    EXPECT_EQ(none.FailureReason, BuildFailureReason::NoBuildingData);
    EXPECT_EQ(none.Message, Text("設置する機材を選択してください"));
    EXPECT_EQ(model->CheckCanBuild(nullptr, Record(Desk), false).FailureReason, BuildFailureReason::InvalidCell);
    // The checks off the map left no cell of theirs in the saved office.
    EXPECT_EQ(FakeOfficeWorld::Office()->GetCell({7, 7, 0}), nullptr);
    ExpectOfficeSurvivesSave();
}

TEST_F(BuildingPlacementTest, PlacingChargesTheCostOnlyWhenItCanBePaid) {
    SetMoney(DeskCost - 1);
    const BuildCheckResult poor = PlaceAt(Desk, 0, 0);
    EXPECT_EQ(poor.FailureReason, BuildFailureReason::InsufficientResources);
    EXPECT_EQ(poor.Message, Text("資材が不足しています"));
    EXPECT_EQ(At(0, 0), BuildingName::None);

    SetMoney(DeskCost);
    EXPECT_TRUE(PlaceAt(Desk, 0, 0).CanBuild);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(At(0, 0), Desk);
    // One, although two attempts were made: the refused placement must not have triggered a
    // recalculation.
    EXPECT_EQ(world.bonusRecalculations, 1);
    EXPECT_EQ(System().PlacedEquipmentTypeCount().Value(), 1);
    ExpectOfficeSurvivesSave();
}

TEST_F(BuildingPlacementTest, RemainingCountsFollowTheTableAndTheStoryClear) {
    SetMoney(10 * DeskCost);
    EXPECT_EQ(model->GetRemainedCount(Desk), 2);
    EXPECT_EQ(model->GetRemainedCount(Shelf), 0);
    ASSERT_TRUE(PlaceAt(Desk, 0, 0).CanBuild);
    ASSERT_TRUE(PlaceAt(Desk, 1, 0).CanBuild);
    EXPECT_EQ(model->GetRemainedCount(Desk), 0);
    // The desk's limit is two and both stand, so money, of which there is plenty, is not what
    // refuses the third.
    EXPECT_EQ(PlaceAt(Desk, 2, 0).FailureReason, BuildFailureReason::NoRemainingCount);
    // A pick frees its count, so it may go down elsewhere.
    model->UpdateSelectCell({0, 0, 0});
    model->PickBuilding();
    EXPECT_EQ(model->GetRemainedCount(Desk), 1);
    // The last argument marks the check as one for a move rather than a new placement.
    EXPECT_TRUE(CheckAt(2, 1, true).CanBuild);
    // The desk has to be standing again before the next counts, which subtract two placed desks.
    model->CancelPick(false, MultiBuildStep::SelectStart);

    System().SetStoryClear(true);
    // The story clear replaces the table's limit, yet standing pieces still count against it. The
    // shelf, which has no row in the table, stays at zero.
    EXPECT_EQ(model->GetRemainedCount(Desk), BuildingControllerPanelModel::StoryClearMaxCount - 2);
    EXPECT_EQ(model->GetRemainedCount(Sofa), BuildingControllerPanelModel::StoryClearMaxCount);
    EXPECT_EQ(model->GetRemainedCount(Shelf), 0);
    // The same spot that was refused above for lack of remaining count.
    EXPECT_TRUE(PlaceAt(Desk, 2, 0).CanBuild);
    ExpectOfficeSurvivesSave();
}

TEST_F(BuildingPlacementTest, APickMovesFreelyAndKeepsWhatTheEquipmentCarries) {
    SetMoney(50);
    ASSERT_TRUE(PlaceAt(Sofa, 0, 0).CanBuild);
    EXPECT_EQ(At(1, 0), Sofa);
    const int recalculations = world.bonusRecalculations;
    // With nothing left to spend, a move that charged again could not succeed.
    SetMoney(0);

    // Picking the covered tile takes the whole sofa.
    model->UpdateSelectCell({1, 0, 0});
    model->PickBuilding();
    EXPECT_EQ(model->CurrentRelocationStep().Value(), RelocationStep::Relocate);
    EXPECT_EQ(At(0, 0), BuildingName::None);
    EXPECT_EQ(At(1, 0), BuildingName::None);
    ASSERT_TRUE(model->CurrentBuildingData().Value().has_value());
    EXPECT_EQ(model->CurrentBuildingData().Value()->BuildingName, Sofa);
    EXPECT_EQ(model->CurrentBuildingData().Value()->Category, BuildingCategory::Equipment);

    // Turned, it fits on the last column where the other facing would not; money is never asked.
    EXPECT_EQ(CheckAt(3, 0, true).FailureReason, BuildFailureReason::InvalidTerrain);
    model->RightRotate();
    EXPECT_EQ(model->CurrentBuildingDirection().Value(), Orientation::BL);
    ASSERT_TRUE(CheckAt(3, 0, true).CanBuild);
    model->RelocateBuilding();
    EXPECT_EQ(model->CurrentRelocationStep().Value(), RelocationStep::Pick);
    EXPECT_FALSE(model->CurrentBuildingData().Value().has_value());
    EXPECT_EQ(At(3, 0), Sofa);
    EXPECT_EQ(At(3, 1), Sofa);
    EXPECT_EQ(FakeOfficeWorld::Office()->GetCell({3, 0, 0})->CurrentBuilding()->BuildingDirection(), Orientation::BL);
    EXPECT_EQ(Money(), 0);
    // A move leaves the same equipment in the office, so the bonuses are not worked out again;
    // placing and removing do that.
    EXPECT_EQ(world.bonusRecalculations, recalculations);
    ExpectOfficeSurvivesSave();
}

TEST_F(BuildingPlacementTest, APickPutBackReturnsToItsCellInItsOwnFacing) {
    SetMoney(50);
    ASSERT_TRUE(PlaceAt(Sofa, 1, 1).CanBuild);
    model->UpdateSelectCell({1, 1, 0});
    model->PickBuilding();
    // Both the facing and the selection are changed while the sofa is in hand. Putting it back
    // must use what was remembered at the pick, not these.
    model->RightRotate();
    model->UpdateSelectCell({0, 0, 0});
    model->CancelPick(false, MultiBuildStep::SelectStart);
    EXPECT_EQ(model->CurrentRelocationStep().Value(), RelocationStep::Pick);
    EXPECT_EQ(At(1, 1), Sofa);
    EXPECT_EQ(At(2, 1), Sofa);
    EXPECT_EQ(At(0, 0), BuildingName::None);
    EXPECT_EQ(FakeOfficeWorld::Office()->GetCell({1, 1, 0})->CurrentBuilding()->BuildingDirection(), Orientation::BR);
    // Putting back with nothing in hand does nothing.
    model->CancelPick(false, MultiBuildStep::SelectStart);
    EXPECT_EQ(At(1, 1), Sofa);
    ExpectOfficeSurvivesSave();
}

TEST_F(BuildingPlacementTest, APickedEquipmentFitsOnItsOwnFormerFootprint) {
    SetMoney(50);
    ASSERT_TRUE(PlaceAt(Sofa, 0, 1).CanBuild);
    model->UpdateSelectCell({0, 1, 0});
    model->PickBuilding();
    // The pick has already emptied both cells, so the sofa is not blocked by itself. Turned to BL
    // it covers (0, 1), its old anchor, and (0, 2).
    EXPECT_TRUE(CheckAt(0, 1, true).CanBuild);
    model->RightRotate();
    EXPECT_TRUE(CheckAt(0, 1, true).CanBuild);
    model->RelocateBuilding();
    EXPECT_EQ(At(0, 2), Sofa);
    ExpectOfficeSurvivesSave();
}

TEST_F(BuildingPlacementTest, RemovingACoveredTileTakesTheWholeEquipmentAndRefundsNothing) {
    SetMoney(50);
    ASSERT_TRUE(PlaceAt(Sofa, 0, 0).CanBuild);
    const int recalculations = world.bonusRecalculations;
    model->RemoveOfficeBuilding({1, 0, 0});
    EXPECT_EQ(At(0, 0), BuildingName::None);
    EXPECT_EQ(At(1, 0), BuildingName::None);
    EXPECT_EQ(world.bonusRecalculations, recalculations + 1);
    // The sofa cost the whole 50, so a refund of any size would show here.
    EXPECT_EQ(Money(), 0);
    // Still one after the removal: the count is of types that have been placed, not of what stands
    // now.
    EXPECT_EQ(System().PlacedEquipmentTypeCount().Value(), 1);
    model->RemoveOfficeBuilding({2, 2, 0});  // empty: nothing
    EXPECT_EQ(world.bonusRecalculations, recalculations + 1);
    ExpectOfficeSurvivesSave();
}

TEST_F(BuildingPlacementTest, WhatMayMoveAndWhatMayGo) {
    SetMoney(1000);
    ASSERT_TRUE(PlaceAt(Desk, 0, 0).CanBuild);
    ASSERT_TRUE(PlaceAt(Sofa, 1, 1).CanBuild);
    // Looked up on each call, so the cells are read as they are after the placements above.
    auto cell = [](int x, int y) { return FakeOfficeWorld::Office()->GetCell({x, y, 0}); };
    EXPECT_TRUE(model->IsRelocatable(cell(0, 0)));
    EXPECT_TRUE(model->IsRemovable(cell(0, 0)));
    EXPECT_TRUE(model->IsRelocatable(cell(2, 1)));  // the sofa, through its covered tile
    // Moving and removing are allowed separately: the sofa may be moved but not removed, while the
    // desk may be both.
    EXPECT_FALSE(model->IsRemovable(cell(2, 1)));
    EXPECT_FALSE(model->IsRelocatable(cell(3, 2)));  // the box stack
    EXPECT_FALSE(model->IsRemovable(cell(3, 2)));
    // An empty cell and a null one are answered with false instead of failing.
    EXPECT_FALSE(model->IsRelocatable(cell(2, 0)));
    EXPECT_FALSE(model->IsRemovable(nullptr));
}

TEST_F(BuildingPlacementTest, TurningFourTimesEitherWayComesBack) {
    const Orientation start = model->CurrentBuildingDirection().Value();
    // The two directions are tested apart: a right turn goes from BR to BL and a left turn from BR
    // to TR, and four of either close the circle.
    for (int i = 0; i < 4; ++i) model->RightRotate();
    EXPECT_EQ(model->CurrentBuildingDirection().Value(), start);
    for (int i = 0; i < 4; ++i) model->LeftRotate();
    EXPECT_EQ(model->CurrentBuildingDirection().Value(), start);
    model->LeftRotate();
    EXPECT_EQ(model->CurrentBuildingDirection().Value(), Orientation::TR);
    EXPECT_EQ(model->GetBuildingSize(Record(Sofa), Orientation::BR), (BuildingSize{2, 1}));
    EXPECT_EQ(model->GetBuildingSize(Record(Sofa), Orientation::BL), (BuildingSize{1, 2}));
    // Without a tile set there is no footprint to read, and the size falls back to a single cell.
    EXPECT_EQ(model->GetBuildingSize(Record(Broken), Orientation::BR), (BuildingSize{1, 1}));
}

TEST_F(BuildingPlacementTest, APlacementTheWorldFailsIsRefundedAndLeavesTheOfficeAsItWas) {
    for (auto fault : {FakeOfficeWorld::Fault::Refuse, FakeOfficeWorld::Fault::ThrowAfterPlacing}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // The fault is one failed placement per round. Refuse leaves nothing behind, whereas
        // ThrowAfterPlacing fails once the desk is already down, so the model has to take it off
        // again.
        world.fault = fault;
        world.faultyPlacements = 1;
        SetMoney(DeskCost);
        const auto before = Snapshot(*FakeOfficeWorld::Office());
        model->SetBuildingData(Record(Desk));
        ASSERT_TRUE(CheckAt(2, 0).CanBuild);
        // Build works on the equipment and cell left by the check above. Its outcome is read from
        // the money and the map.
        model->Build();
        EXPECT_EQ(Money(), DeskCost);
        EXPECT_EQ(At(2, 0), BuildingName::None);
        EXPECT_EQ(Snapshot(*FakeOfficeWorld::Office()), before);
        // A placement that was undone must not be recorded as a type that has been placed.
        EXPECT_EQ(System().PlacedEquipmentTypeCount().Value(), 0);
        ExpectOfficeSurvivesSave();
    }
}

TEST_F(BuildingPlacementTest, APutDownTheWorldRefusesGoesBackWhereItWasPicked) {
    SetMoney(DeskCost);
    ASSERT_TRUE(PlaceAt(Desk, 0, 0).CanBuild);
    model->UpdateSelectCell({0, 0, 0});
    model->PickBuilding();
    ASSERT_TRUE(CheckAt(2, 2, true).CanBuild);
    // Armed after the desk was placed and picked, so the fault hits the put-down and not the
    // preparation.
    world.fault = FakeOfficeWorld::Fault::ThrowAfterPlacing;
    world.faultyPlacements = 1;
    model->RelocateBuilding();
    EXPECT_EQ(At(2, 2), BuildingName::None);
    EXPECT_EQ(At(0, 0), Desk);
    // The step is back at picking, so nothing is left in hand and the desk can be picked again.
    EXPECT_EQ(model->CurrentRelocationStep().Value(), RelocationStep::Pick);
    ExpectOfficeSurvivesSave();
}

TEST_F(BuildingPlacementTest, NothingIsBuiltOutsideTheOffice) {
    SetMoney(DeskCost);
    model->SetBuildingData(Record(Desk));
    ASSERT_TRUE(CheckAt(0, 0).CanBuild);
    // The office is hidden after the check has passed, so Build must look again by itself rather
    // than rely on the earlier result; neither money nor map may change.
    world.officeShown = false;
    model->Build();
    EXPECT_EQ(At(0, 0), BuildingName::None);
    EXPECT_EQ(Money(), DeskCost);
}

// A cursor off the office floor selects a cell that is drawn and checked but never saved.
TEST_F(BuildingPlacementTest, ASelectionOffTheOfficeFloorStoresNoCell) {
    const std::shared_ptr<Map> office = FakeOfficeWorld::Office();
    // Both the lookup and the number of cells are compared, which would also catch a cell added
    // under another position.
    const std::size_t saved = office->Cells().size();
    model->UpdateSelectCell({40, -7, 0});
    ASSERT_NE(model->SelectedCell().Value(), nullptr);
    EXPECT_EQ(model->SelectedCell().Value()->GridPosition(), (platform::Vector3Int{40, -7, 0}));
    EXPECT_EQ(office->GetCell({40, -7, 0}), nullptr);
    EXPECT_EQ(office->Cells().size(), saved) << "the saved office map is unchanged";
    model->SetBuildingData(Record(Desk));
    EXPECT_FALSE(CheckAt(40, -7).CanBuild);
    EXPECT_EQ(office->Cells().size(), saved);
}

}  // namespace
}  // namespace game::testing
