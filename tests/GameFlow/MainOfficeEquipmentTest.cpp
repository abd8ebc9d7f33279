#include <gtest/gtest.h>

#include "GameFlow/SubPanelHandlers/EquipmentPanelHandler.h"
#include "Tilemap/OfficeTilemapManager.h"
#include "Tilemap/TileCursorPresenter.h"
#include "MainScreenWorldFixture.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"
#include "World/WorldTestSupport.h"

namespace game::testing {
namespace {

// The small town's office has a simple desk at (1, 1); (0, 0) is bare floor.
const platform::Vector3Int DeskCell{1, 1, 0};
const platform::Vector3Int FloorCell{0, 0, 0};
using Button = MainMenuPanelView::Button;

class MainOfficeEquipmentTest : public MainScreenWorldFixture {
protected:
    // In and over the office, with the equipment panel prepared.
    void EnterOffice() {
        Enter();
        ASSERT_TRUE(FramesUntil([&] { return handler->EquipmentPanel() && handler->EquipmentPanel()->View(); }));
        ShowField(CameraViewType::Office);
    }
    FieldManager& Fields() { return *world->GetFieldManager(); }
    void ShowField(CameraViewType type) {
        handler->RequestView(type);
        ASSERT_TRUE(FramesUntil([&] { return !Fields().IsSwitching() && Fields().CurrentFieldType().Value() == type; }));
    }
    TileCursorModel& Cursor(CameraViewType type) {
        ITilemapManager* map = type == CameraViewType::Office
                                   ? static_cast<ITilemapManager*>(Fields().GetOfficeTilemapManager())
                                   : static_cast<ITilemapManager*>(Fields().GetWorldTilemapManager());
        return map->GetTileCursorPresenter()->Model();
    }
    void CursorTo(const platform::Vector3Int& cell, CameraViewType type = CameraViewType::Office) {
        Cursor(type).UpdateCursorPosition(cell);
        Frame();
    }
    EquipmentPanelHandler& Panel() { return *handler->EquipmentPanel(); }
};

TEST_F(MainOfficeEquipmentTest, TheOfficeCursorShowsThePlacedPieceAndBareFloorHidesIt) {
    EnterOffice();
    // Coming in puts the cursor at the middle of the view (here the desk): the panel follows it.
    EXPECT_EQ(Panel().IsShowing(), Cursor(CameraViewType::Office).CursorPosition().Value() == DeskCell);
    CursorTo(FloorCell);
    EXPECT_FALSE(Panel().IsShowing()) << "nothing on bare floor";
    CursorTo(DeskCell);
    ASSERT_TRUE(Panel().IsShowing());
    ASSERT_NE(Panel().Model(), nullptr);
    EXPECT_TRUE(WorldTimeRunning()) << "the panel is no sub-panel";
    EXPECT_FALSE(handler->IsSubPanelOpen());
    CursorTo(FloorCell);
    EXPECT_FALSE(Panel().IsShowing());

    // The town cursor never drives it, and leaving the office takes it away.
    CursorTo(DeskCell);
    ASSERT_TRUE(Panel().IsShowing());
    ShowField(CameraViewType::World);
    EXPECT_FALSE(Panel().IsShowing());
    CursorTo(FloorCell, CameraViewType::World);
    CursorTo(DeskCell, CameraViewType::World);
    EXPECT_FALSE(Panel().IsShowing());
    ShowField(CameraViewType::Office);
    CursorTo(FloorCell);
    CursorTo(DeskCell);
    EXPECT_TRUE(Panel().IsShowing());
}

// The desk covers two cells; the cursor brought by the keys onto either shows its panel.
TEST_F(MainOfficeEquipmentTest, TheCursorOnAnyCellOfAPieceShowsItsPanel) {
    EnterOffice();
    const platform::Vector3Int deskEnd{2, 1, 0};
    const std::shared_ptr<Cell> end = storage->GetMapStorage()->GetOfficeCell(deskEnd);
    ASSERT_NE(end, nullptr);
    ASSERT_NE(end->CurrentBuilding(), nullptr) << "the desk's second cell belongs to it";
    CursorTo(FloorCell);
    ASSERT_FALSE(Panel().IsShowing());
    CursorTo({1, 0, 0});
    // Up adds one to the cell's x: onto the desk's far cell.
    keyboard->QueueKey("upArrow", true);
    ASSERT_TRUE(FramesUntil([&] { return Cursor(CameraViewType::Office).CursorPosition().Value() != platform::Vector3Int{1, 0, 0}; }, 30));
    keyboard->QueueKey("upArrow", false);
    Frames(2);
    ASSERT_EQ(Cursor(CameraViewType::Office).CursorPosition().Value(), (platform::Vector3Int{2, 0, 0}));
    keyboard->QueueKey("leftArrow", true);
    ASSERT_TRUE(FramesUntil([&] { return Cursor(CameraViewType::Office).CursorPosition().Value() != platform::Vector3Int{2, 0, 0}; }, 30));
    keyboard->QueueKey("leftArrow", false);
    Frames(2);
    ASSERT_EQ(Cursor(CameraViewType::Office).CursorPosition().Value(), deskEnd);
    EXPECT_TRUE(Panel().IsShowing());
    CursorTo(DeskCell);
    EXPECT_TRUE(Panel().IsShowing());
}

TEST_F(MainOfficeEquipmentTest, ASubPanelHidesAndUnlocksThePanelWhichComesBackOverThePieceAfter) {
    auto story = Fake(SubPanelKind::Story);
    EnterOffice();
    CursorTo(DeskCell);
    Panel().ToggleLock();
    ASSERT_TRUE(Panel().IsLocked());
    ClickButton(Button::Story);
    ASSERT_EQ(story->shown, 1);
    EXPECT_FALSE(Panel().IsShowing()) << "hidden under the sub-panel";
    EXPECT_FALSE(Panel().IsLocked());
    CursorTo(FloorCell);
    CursorTo(DeskCell);
    EXPECT_FALSE(Panel().IsShowing()) << "the cursor waits while the story list is open";

    Close(*story);
    EXPECT_FALSE(handler->IsSubPanelOpen());
    EXPECT_TRUE(Panel().IsShowing()) << "back over the desk still under the cursor";
    EXPECT_FALSE(Panel().IsLocked());
    CursorTo(FloorCell);
    EXPECT_FALSE(Panel().IsShowing());
}

TEST_F(MainOfficeEquipmentTest, ABuildingModeAboveViewTakesThePanelAwayAtTheNextCursorMove) {
    EnterOffice();
    CursorTo(DeskCell);
    ASSERT_TRUE(Panel().IsShowing());
    for (BuildingMode mode : {BuildingMode::Build, BuildingMode::Removal}) {
        SCOPED_TRACE(static_cast<int>(mode));
        GameStore::Instance()->State->SetBuildingMode(mode);
        CursorTo(FloorCell);
        EXPECT_FALSE(Panel().IsShowing()) << "no panel over a piece no longer pointed at";
        CursorTo(DeskCell);
        EXPECT_FALSE(Panel().IsShowing());
        GameStore::Instance()->State->SetBuildingMode(BuildingMode::View);
        CursorTo(FloorCell);
        CursorTo(DeskCell);
        EXPECT_TRUE(Panel().IsShowing());
    }
}

TEST_F(MainOfficeEquipmentTest, LeavingMainTakesThePanelAwayAndANewEntryBuildsItAgain) {
    EnterOffice();
    CursorTo(DeskCell);
    ASSERT_TRUE(Panel().IsShowing());
    Await(GameFlowManager::Instance().TransitionAsync(GameState::Title, nullptr, StateTransitionConfig::NoFade()));
    Frames(5);
    EXPECT_EQ(handler->EquipmentPanel(), nullptr);
    EXPECT_FALSE(PanelManager::Instance()->HasPanel(EquipmentPanelHandler::PanelName));
    CursorTo(FloorCell);
    CursorTo(DeskCell);  // a cursor after leaving reaches nothing

    EnterOffice();
    CursorTo(FloorCell);
    CursorTo(DeskCell);
    EXPECT_TRUE(Panel().IsShowing());
}

}  // namespace
}  // namespace game::testing
