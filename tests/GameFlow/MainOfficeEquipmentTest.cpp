#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFlow/SubPanelHandlers/EquipmentPanelHandler.h"
#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIFactory.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/EquipmentPanel/EquipmentPanelView.h"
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
    static platform::RectF RectOf(platform::GameObject& object) {
        platform::Canvas::ForceUpdateCanvases();
        return platform::UIFactory::Rect(object).ScreenRect();
    }
    static bool Overlap(const platform::RectF& a, const platform::RectF& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    // The HUD's cards and the frame's parts the panel must leave in sight.
    std::vector<platform::GameObject*> HudCards() {
        std::vector<platform::GameObject*> cards;
        for (const char* name : {"BaseStatus", "RuviCamera", "Calendar", "MenuButtons"})
            if (platform::GameObject* card = Menu().GetGameObject().FindChild(name)) cards.push_back(card);
        for (const char* name : {"CameraSwitcher", "Objective", "InputGuide"})
            if (platform::GameObject* card = FrameView().GetGameObject().FindChild(name)) cards.push_back(card);
        return cards;
    }
    void PadTap(platform::GamepadButton button) {
        pad->QueueButton(button, true);
        Frame();
        pad->QueueButton(button, false);
        Frame();
    }
    platform::Gamepad* pad = nullptr;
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

// The panel stands in one place of the screen, whichever cell the cursor shows and locked or not,
// inside the window at every shape and clear of the HUD's cards and the key guide, but for the
// stream power it lies over while it shows.
TEST_F(MainOfficeEquipmentTest, ThePanelStandsInItsOwnPlaceClearOfTheHud) {
    EnterOffice();
    // A keyboard player: the key guide shows.
    Tap("upArrow");
    Frames(5);
    CursorTo(DeskCell);
    ASSERT_TRUE(Panel().IsShowing());
    platform::GameObject& shown = Panel().View()->GetGameObject();
    ASSERT_NE(Panel().View()->PanelRect(), nullptr);
    EXPECT_EQ(Panel().View()->PanelRect()->AnchoredPosition(), (platform::Vector2{573.0f, 445.0f}));
    const platform::RectF at = RectOf(shown);
    CursorTo({2, 1, 0});
    ASSERT_TRUE(Panel().IsShowing());
    EXPECT_EQ(RectOf(shown), at) << "the desk's other cell: the panel stays where it was";
    Panel().ToggleLock();
    CursorTo(FloorCell);
    EXPECT_EQ(RectOf(shown), at) << "locked";
    Panel().ToggleLock();

    const std::vector<platform::GameObject*> cards = HudCards();
    ASSERT_EQ(cards.size(), 7u);
    ASSERT_TRUE(cards.back()->ActiveInHierarchy()) << "the key guide shows in the lower-right corner";
    const platform::SizeI shapes[] = {{1600, 900}, {1280, 720}, {1280, 1024}, {2560, 1080}, {700, 300}};
    for (const platform::SizeI shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        platform::Canvas::SetOutputSize(shape);
        Frames(3);
        const platform::RectF panel = RectOf(shown);
        EXPECT_GE(panel.x, 0.0f);
        EXPECT_GE(panel.y, 0.0f);
        EXPECT_LE(panel.x + panel.width, static_cast<float>(shape.width) + 0.5f);
        EXPECT_LE(panel.y + panel.height, static_cast<float>(shape.height) + 0.5f);
        for (platform::GameObject* card : cards) EXPECT_FALSE(Overlap(panel, RectOf(*card))) << card->Name();
    }
    platform::Canvas::SetOutputSize({1600, 900});
}

// The panel goes by its own close button, by Escape and by the pad's Cancel, locked or not: with the
// cancel sound, unlocked, and with no system menu behind it. The cursor brings it back.
TEST_F(MainOfficeEquipmentTest, ThePanelClosesByItsCloseButtonEscapeAndThePadLockedOrNot) {
    pad = &platform::InputSystem::Instance().AddDevice<platform::Gamepad>("Pad", platform::GamepadFamily::XInput);
    EnterOffice();
    CursorTo(DeskCell);
    ASSERT_TRUE(Panel().IsShowing());
    CustomButton* close = Panel().View()->CloseButton();
    ASSERT_NE(close, nullptr) << "a mouse player can close the panel on the panel";
    struct Case {
        const char* what;
        std::function<void()> closeIt;
    };
    const Case cases[] = {
        {"its close button", [&] { Click(close->GetGameObject()); }},
        {"escape", [&] { PressCancel(); }},
        {"the pad's cancel", [&] { PadTap(platform::GamepadButton::East); }},
    };
    for (bool locked : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (locked ? ", locked" : ""));
            CursorTo(FloorCell);
            CursorTo(DeskCell);
            ASSERT_TRUE(Panel().IsShowing());
            if (locked) {
                // A click on the panel's name locks it, as the player does.
                Click(Panel().View()->NameText()->GetGameObject());
                Frames(2);
                ASSERT_TRUE(Panel().IsLocked());
            }
            Frames(10);
            played->clear();
            c.closeIt();
            Frames(3);
            EXPECT_FALSE(Panel().IsShowing());
            EXPECT_FALSE(Panel().IsLocked());
            EXPECT_FALSE(GameStore::Instance()->State->IsLockedCell().Value());
            EXPECT_EQ(PlayedCount("Audio/SE/SE_Common_Cancel"), 1);
            EXPECT_EQ(PlayedCount("Audio/SE/SE_Common_Lock"), 0);
            EXPECT_FALSE(handler->IsSubPanelOpen()) << "the press closed the panel, nothing else";
            Frames(10);
        }
    }
    CursorTo(FloorCell);
    CursorTo(DeskCell);
    EXPECT_TRUE(Panel().IsShowing());
}

// The lock by the keyboard, the pad and a click on the panel: it holds the panel over its piece
// while the cursor moves on, and the same press again lets it go.
TEST_F(MainOfficeEquipmentTest, TheLockKeysAndAClickOnThePanelHoldItWhileTheCursorMoves) {
    pad = &platform::InputSystem::Instance().AddDevice<platform::Gamepad>("Pad", platform::GamepadFamily::XInput);
    EnterOffice();
    struct Case {
        const char* what;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"F", [&] { Tap("f"); }},
        {"the pad's south button", [&] { PadTap(platform::GamepadButton::South); }},
        {"a click on the panel", [&] { Click(Panel().View()->NameText()->GetGameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CursorTo(FloorCell);
        CursorTo(DeskCell);
        ASSERT_TRUE(Panel().IsShowing());
        Frames(10);
        played->clear();
        c.press();
        Frames(2);
        EXPECT_TRUE(Panel().IsLocked());
        EXPECT_TRUE(GameStore::Instance()->State->IsLockedCell().Value());
        EXPECT_EQ(PlayedCount("Audio/SE/SE_Common_Lock"), 1) << "one press, one lock";
        CursorTo(FloorCell);
        EXPECT_TRUE(Panel().IsShowing()) << "held over the desk";
        Frames(10);
        c.press();
        Frames(2);
        EXPECT_FALSE(Panel().IsLocked());
        EXPECT_FALSE(GameStore::Instance()->State->IsLockedCell().Value());
        EXPECT_EQ(PlayedCount("Audio/SE/SE_Common_Lock"), 2);
        CursorTo({1, 0, 0});
        EXPECT_FALSE(Panel().IsShowing()) << "let go, it follows the cursor again";
    }
}

// A press on the panel and its release up to ten pixels away is a click that locks it; further
// away it is a drag and changes nothing.
TEST_F(MainOfficeEquipmentTest, APressAndReleaseOnThePanelLocksItUpToTenPixelsApart) {
    EnterOffice();
    CursorTo(DeskCell);
    ASSERT_TRUE(Panel().IsShowing());
    platform::GameObject& body = Panel().View()->NameText()->GetGameObject();
    for (const auto& [moved, locks] : {std::pair{0.0f, true}, std::pair{10.0f, true}, std::pair{10.5f, false}, std::pair{40.0f, false}}) {
        SCOPED_TRACE(moved);
        PointAt(body);
        const platform::Vector2 from = pointer.pointerPosition;
        Frame();
        pointer.Press();
        Frame();
        pointer.pointerPosition = {from.x + moved, from.y};
        Frame();
        pointer.Release();
        Frame();
        Frames(2);
        EXPECT_EQ(Panel().IsLocked(), locks);
        if (Panel().IsLocked()) Panel().ToggleLock();
        Frames(10);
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
