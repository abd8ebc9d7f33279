/*
 * Drives the building-mode state handler from entry to exit against a real placement model, with
 * fakes standing in for the screen, the input and the move back to the main state. A test sets
 * money and pieces, calls Enter, fires subjects as a player would press buttons, then reads what
 * the fakes recorded and what the office map holds. The handler and the test share one
 * FakeServices, so its recorded sounds, alerts and returns add up across several entries in the
 * same test. Enter comes before input is fired, and Exit ends the session, restoring world time
 * and putting back a piece still in hand.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameFlow/BuildingTestSupport.h"
#include "GameFlow/GameStateContext.h"
#include "GameFlow/StateHandlers/BuildingStateHandler.h"
#include "GameFlow/Transition/StateTransitionConfig.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "UIParts/InputGlyph/InputGuidePreset.h"
#include "Repository/Stores/StateStore.h"

namespace game::testing {
namespace {

using platform::Subject;
using platform::Unit;

// The controller panel as building mode sees it: its buttons are subjects, its banners are kept.
class FakeControllerView : public IBuildingControllerView {
public:
    Subject<Unit> cancel, rotate, decide, close, buildingMode, relocationMode, removalMode;
    std::vector<std::string> alerts;
    // Empty means hidden, which keeps HideGuide distinct from showing an empty text.
    std::optional<std::string> guide;
    std::optional<BuildingName> detail;
    // Starts at -1, so a balance of 0 pushed to the view can be told from no update at all.
    int money = -1;
    bool decideVisible = false;
    BuildingMode shownMode = BuildingMode::None;

    platform::Observable<Unit> OnCancelButtonClicked() override { return cancel.AsObservable(); }
    platform::Observable<Unit> OnRotateButtonClicked() override { return rotate.AsObservable(); }
    platform::Observable<Unit> OnDecideButtonClicked() override { return decide.AsObservable(); }
    platform::Observable<Unit> OnCloseButtonClicked() override { return close.AsObservable(); }
    bool HasModeSwitcher() const override { return true; }
    platform::Observable<Unit> OnBuildingModeButtonClicked() override { return buildingMode.AsObservable(); }
    platform::Observable<Unit> OnRelocationModeButtonClicked() override { return relocationMode.AsObservable(); }
    platform::Observable<Unit> OnRemovalModeButtonClicked() override { return removalMode.AsObservable(); }
    void UpdateModeSelection(BuildingMode mode) override { shownMode = mode; }
    void ShowAlert(const std::string& message) override { alerts.push_back(message); }
    void ShowGuide(const std::string& text) override { guide = text; }
    void HideGuide() override { guide.reset(); }
    void UpdateDetailView(const EquipmentData& equipment, int, int) override { detail = equipment.BuildingName; }
    void ClearDetailView() override { detail.reset(); }
    void UpdateCurrentMoney(int value) override { money = value; }
    void SetDecideButtonVisible(bool visible) override { decideVisible = visible; }
};

// Supplies what the handler asks of the game around it. Tests steer it through plain fields set
// before an action and read its recordings afterwards; nothing here changes the office map, which
// is left to the model and its world.
class FakeServices : public IBuildingStateServices {
public:
    // Borrowed from the fixture, which owns the model. Setting it to null plays an entry that has
    // no placement model to work with.
    BuildingControllerPanelModel* model = nullptr;
    bool panelFails = false;
    FakeControllerView view;
    bool panelShown = false;
    Subject<Unit> build, press, release, right, left, cancel, moveMode, deleteMode;
    platform::Vector2 pointer;
    platform::ReactiveProperty<InputDeviceType> device{InputDeviceType::KeyboardMouse};
    // Read when the handler asks for the cell. Changing it does not fire cursorMoved, so a test's
    // cursor move is noticed only at the next request.
    std::optional<platform::Vector3Int> cursor = platform::Vector3Int{0, 0, 0};
    Subject<platform::Vector3Int> cursorMoved;
    bool pointerOverUI = false;
    std::vector<std::string> sounds;
    // Answer given when a placement is reported; true means the tutorial was waiting for it.
    bool tutorialTakesPlacement = false;
    std::vector<bool> wentToMain;  // openBuildingPanel of each return
    std::vector<InputGuideEntry> guides;

    BuildingControllerPanelModel* PlacementModel() override { return model; }
    std::optional<BuildingInputs> Inputs() override {
        // The pointer is passed as a function that reads the field at call time, so press and
        // release can see different positions. It captures this, so it must not be called once
        // these services are gone.
        return BuildingInputs{build.AsObservable(),   press.AsObservable(),  release.AsObservable(),
                              right.AsObservable(),   left.AsObservable(),   cancel.AsObservable(),
                              moveMode.AsObservable(), deleteMode.AsObservable(), [this] { return pointer; },
                              device.AsReadOnly()};
    }
    platform::Task<IBuildingControllerView*> ShowPanelsAsync(bool, platform::CancellationToken) override {
        // Thrown inside a coroutine, so the error travels through the returned task and reaches
        // the handler when it awaits the panel.
        if (panelFails) throw std::runtime_error("no template");
        panelShown = true;
        // Hands out the address of a member, so each entry gets the same view, still holding its
        // earlier alerts, and the pointer is good only while the services live.
        co_return &view;
    }
    platform::Task<> DestroyControllerPanelAsync(platform::CancellationToken) override {
        panelShown = false;
        co_return;
    }
    std::optional<platform::Vector3Int> CursorCell() override { return cursor; }
    platform::Observable<platform::Vector3Int> CursorCellChanged() override { return cursorMoved.AsObservable(); }
    void RefreshCursor() override {}
    void SetInputGuides(const std::vector<InputGuideEntry>& entries) override { guides = entries; }
    void ClearInputGuides() override { guides.clear(); }
    bool IsPointerOverUI(platform::Vector2) override { return pointerOverUI; }
    void PlaySe(const std::string& address) override { sounds.push_back(address); }
    bool ReportPlacementToTutorial(BuildingName) override { return tutorialTakesPlacement; }
    platform::Task<> GoToMainAsync(bool openBuildingPanel) override {
        wentToMain.push_back(openBuildingPanel);
        co_return;
    }

    int Count(const std::string& address) const {
        int n = 0;
        // Adds 1 for each exact match of the address, so a sound played twice counts as 2.
        for (const auto& s : sounds) n += s == address;
        return n;
    }
};

// Adds the handler and its fake services to the small office of the base fixture. Run, State and
// the money helpers are inherited; pieces a test needs beforehand are placed straight through the
// model.
class BuildingStateTest : public BuildingOfficeFixture {
protected:
    void SetUp() override {
        // The base builds the model, so it must run before services borrows the pointer below.
        BuildingOfficeFixture::SetUp();
        services = std::make_shared<FakeServices>();
        services->model = model.get();
        handler = std::make_unique<BuildingStateHandler>(services);
    }
    void TearDown() override {
        // Taken down in reverse order: the handler uses the services, and the services point at
        // the model that the base TearDown destroys.
        handler.reset();
        services.reset();
        BuildingOfficeFixture::TearDown();
    }

    // Builds the context an entry receives and runs the entry. The equipment must have a row in
    // the equipment table, because the lookup result is dereferenced unchecked; Boxes, which is
    // listed only among the buildings, would not do.
    void Enter(BuildingMode mode = BuildingMode::None, std::optional<BuildingName> equipment = std::nullopt,
               std::any extra = {}) {
        auto context = std::make_shared<GameStateContext>();
        context->BuildingMode = mode;
        // Asks for the building list to reopen on return, so an ordinary departure records true in
        // wentToMain.
        context->ReturnToBuildingPanel = true;
        context->ExtraData = std::move(extra);
        if (equipment) context->SelectedEquipment = *StoreAccess::Static()->EquipmentDataDictionary().Find(*equipment);
        Run(handler->EnterAsync(context, platform::CancellationToken::None()));
    }
    void Exit() { Run(handler->ExitAsync(platform::CancellationToken::None())); }
    BuildingMode Mode() { return State().CurrentBuildingMode().Value(); }
    // Moves the cursor and hides the base At, which reads the building on a cell. That is why map
    // checks here spell out BuildingOfficeFixture::At.
    void At(int x, int y) { services->cursor = platform::Vector3Int{x, y, 0}; }
    // Presses at one point and releases at another with no movement event between, so only the two
    // pointer positions can tell a tap from a drag.
    void Tap(platform::Vector2 from, platform::Vector2 to) {
        services->pointer = from;
        services->press.OnNext(Unit{});
        services->pointer = to;
        services->release.OnNext(Unit{});
    }

    std::shared_ptr<FakeServices> services;
    std::unique_ptr<BuildingStateHandler> handler;
};

// A mode of None with equipment chosen must resolve to Building. World time is checked from both
// starting values, which shows that Exit restores the earlier state and doesn't simply switch time
// on.
TEST_F(BuildingStateTest, EnteringShowsTheChosenEquipmentAndStopsWorldTimeUntilMainReturns) {
    State().SetIsWorldTimeRunning(true);
    SetMoney(321);
    Enter(BuildingMode::None, Desk);
    EXPECT_EQ(Mode(), BuildingMode::Building);
    EXPECT_EQ(services->view.shownMode, BuildingMode::Building);
    EXPECT_EQ(services->view.detail, Desk);
    EXPECT_EQ(services->view.money, 321);
    EXPECT_EQ(services->view.guide, Text("設置場所を選択"));
    EXPECT_EQ(services->guides, InputGuidePreset::BuildingModeBuild());
    EXPECT_FALSE(State().IsWorldTimeRunning().Value());
    ASSERT_TRUE(model->CurrentBuildingData().Value().has_value());
    EXPECT_EQ(model->CurrentBuildingData().Value()->BuildingName, Desk);
    Exit();
    EXPECT_EQ(Mode(), BuildingMode::None);
    EXPECT_TRUE(State().IsWorldTimeRunning().Value());
    EXPECT_FALSE(model->CurrentBuildingData().Value().has_value());

    // A pause the player set before is still set after.
    State().SetIsWorldTimeRunning(false);
    Enter(BuildingMode::None, Desk);
    Exit();
    EXPECT_FALSE(State().IsWorldTimeRunning().Value());
}

// A mode in the extra data outranks the context's own: Relocation with Removal as extra enters
// Removal, and the chosen desk is then not taken up as building data. With no extra data, the
// context's Relocation stands.
TEST_F(BuildingStateTest, TheStartingModeComesFromTheContextAndItsExtraData) {
    Enter(BuildingMode::Relocation, Desk, BuildingMode::Removal);
    EXPECT_EQ(Mode(), BuildingMode::Removal);
    EXPECT_FALSE(model->CurrentBuildingData().Value().has_value());
    Exit();
    Enter(BuildingMode::Relocation);
    EXPECT_EQ(Mode(), BuildingMode::Relocation);
    Exit();
}

// Two ways to fail, a panel that throws and a missing model, must each lead back to main. The list
// of returns keeps growing, so the second failure is seen as a size of 2.
TEST_F(BuildingStateTest, AnEntryThatCannotShowItsScreenReturnsToMain) {
    services->panelFails = true;
    Enter(BuildingMode::None, Desk);
    EXPECT_EQ(services->wentToMain.size(), 1u);
    EXPECT_FALSE(handler->IsExiting());
    Exit();

    services->panelFails = false;
    services->model = nullptr;
    Enter(BuildingMode::None, Desk);
    EXPECT_EQ(services->wentToMain.size(), 2u);
    Exit();
}

// The drag limit is pinned from both sides: 11.9 pixels still places, exactly 12 does not. The
// cases run inside one entry, so the device changes while the mode is active and the decide button
// has to follow it.
TEST_F(BuildingStateTest, ATapPlacesOnlyWhenItDidNotDragOrStartOnThePanel) {
    SetMoney(10 * DeskCost);
    Enter(BuildingMode::None, Desk);
    struct Case {
        const char* what;
        platform::Vector2 release;
        bool overUI;
        InputDeviceType device;
        bool places;
    };
    const Case cases[] = {
        {"11.9 pixels away", {11.9f, 0.0f}, false, InputDeviceType::KeyboardMouse, true},
        {"12 pixels away", {0.0f, 12.0f}, false, InputDeviceType::KeyboardMouse, false},
        {"began over the panel", {0.0f, 0.0f}, true, InputDeviceType::KeyboardMouse, false},
        {"on a touch screen", {0.0f, 0.0f}, false, InputDeviceType::Touch, false},
    };
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        At(x, 0);
        // Set before the press, since the rule concerns where the tap began, and cleared again
        // after the release.
        services->pointerOverUI = c.overUI;
        services->device.SetValue(c.device);
        EXPECT_EQ(services->view.decideVisible, c.device == InputDeviceType::Touch);
        Tap({0.0f, 0.0f}, c.release);
        services->pointerOverUI = false;
        EXPECT_EQ(BuildingOfficeFixture::At(x, 0) == Desk, c.places);
        // Moves on only after a placement, so refused taps keep aiming at a free cell. The first
        // case fills (0, 0), the next three leave (1, 0) empty, and the decide button then fills
        // it, which makes two desks, the most the count table allows.
        if (c.places) ++x;
    }
    // The decide button does what a tap would on a touch screen.
    At(x, 0);
    services->view.decide.OnNext(Unit{});
    EXPECT_EQ(BuildingOfficeFixture::At(x, 0), Desk);
    ExpectOfficeSurvivesSave();
    Exit();
}

// Covers two refusals, too little money (0 against a cost of 100) and a cell outside the floor.
// Neither may leave the mode or alter the map.
TEST_F(BuildingStateTest, ARefusedPlacementSaysWhyAndChangesNothing) {
    SetMoney(0);
    Enter(BuildingMode::None, Desk);
    At(0, 0);
    services->build.OnNext(Unit{});
    ASSERT_EQ(services->view.alerts.size(), 1u);
    EXPECT_EQ(services->view.alerts[0], Text("資材が不足しています"));
    EXPECT_EQ(services->Count("Audio/SE/SE_Common_BuildFail"), 1);
    EXPECT_EQ(BuildingOfficeFixture::At(0, 0), BuildingName::None);
    EXPECT_TRUE(services->wentToMain.empty());

    // A click off the floor: the place itself takes nothing, whatever the piece's size.
    SetMoney(10 * DeskCost);
    At(7, 7);
    Tap({0.0f, 0.0f}, {0.0f, 0.0f});
    ASSERT_EQ(services->view.alerts.size(), 2u);
    EXPECT_EQ(services->view.alerts[1], Text("この場所には設置できません"));
    // The fake world creates a missing cell when it places something, so a cell still absent here
    // shows that no placement got through.
    EXPECT_EQ(FakeOfficeWorld::Office()->GetCell({7, 7, 0}), nullptr);
    Exit();
}

// The first cancel only drops the pick, and the second leaves. The sofa faces BR and covers (0, 0)
// and (1, 0), so picking at (1, 0) also shows that a linked cell leads to the whole piece.
TEST_F(BuildingStateTest, CancelPutsAPickBackFirstAndLeavesOnTheSecondPress) {
    SetMoney(50);
    ASSERT_TRUE(PlaceAt(Sofa, 0, 0).CanBuild);
    Enter(BuildingMode::Relocation);
    // Turning does nothing until something is picked.
    services->right.OnNext(Unit{});
    EXPECT_EQ(model->CurrentBuildingDirection().Value(), Orientation::BR);
    At(1, 0);
    services->build.OnNext(Unit{});
    EXPECT_EQ(model->CurrentRelocationStep().Value(), RelocationStep::Relocate);
    EXPECT_EQ(services->view.guide, Text("移設先を選択"));
    EXPECT_EQ(services->view.detail, Sofa);
    services->right.OnNext(Unit{});
    EXPECT_EQ(model->CurrentBuildingDirection().Value(), Orientation::BL);

    services->cancel.OnNext(Unit{});
    EXPECT_EQ(Mode(), BuildingMode::Relocation);
    EXPECT_EQ(BuildingOfficeFixture::At(1, 0), Sofa);
    // The piece was turned to BL while in hand, yet it must return with the facing it had on the
    // floor, read here from its anchor cell.
    EXPECT_EQ(FakeOfficeWorld::Office()->GetCell({0, 0, 0})->CurrentBuilding()->BuildingDirection(), Orientation::BR);
    EXPECT_EQ(services->view.guide, Text("移設する機材を選択"));
    EXPECT_TRUE(services->wentToMain.empty());

    services->cancel.OnNext(Unit{});
    // Braces make a list with one element, so this checks both that there was a single return and
    // that it asked for the building list.
    EXPECT_EQ(services->wentToMain, std::vector<bool>{true});
    EXPECT_EQ(services->Count("Audio/SE/SE_Common_Cancel"), 2);
    Exit();
    ExpectOfficeSurvivesSave();
}

// Cancel can arrive from the input or from the panel's button. One press of the button must give
// one sound and one return, and with nothing picked it leaves straight away.
TEST_F(BuildingStateTest, ThePanelsCancelButtonIsHeardOnce) {
    Enter(BuildingMode::Removal);
    services->view.cancel.OnNext(Unit{});
    EXPECT_EQ(services->Count("Audio/SE/SE_Common_Cancel"), 1);
    EXPECT_EQ(services->wentToMain.size(), 1u);
    Exit();
}

// Close leaves at once even with a piece in hand, unlike cancel. The desk is off the map from the
// moment it is picked, so Exit has to put it back or it would be lost from the save.
TEST_F(BuildingStateTest, ClosingWithAPickInHandLeavesAndExitPutsItBack) {
    SetMoney(DeskCost);
    ASSERT_TRUE(PlaceAt(Desk, 1, 1).CanBuild);
    Enter(BuildingMode::Relocation);
    At(1, 1);
    services->build.OnNext(Unit{});
    ASSERT_EQ(BuildingOfficeFixture::At(1, 1), BuildingName::None);
    services->view.close.OnNext(Unit{});
    EXPECT_EQ(services->wentToMain.size(), 1u);
    Exit();
    EXPECT_EQ(BuildingOfficeFixture::At(1, 1), Desk);
    EXPECT_EQ(Mode(), BuildingMode::None);
    ExpectOfficeSurvivesSave();
}

// Switching to removal must first end the relocation: the desk is back on (2, 0) and the step is
// Pick again before the next confirm, which would otherwise act on an empty cell.
TEST_F(BuildingStateTest, SwitchingModesPutsAPickBackBeforeRemovalTakesInput) {
    SetMoney(DeskCost);
    ASSERT_TRUE(PlaceAt(Desk, 2, 0).CanBuild);
    Enter(BuildingMode::Relocation);
    At(2, 0);
    services->build.OnNext(Unit{});
    ASSERT_EQ(model->CurrentRelocationStep().Value(), RelocationStep::Relocate);
    services->deleteMode.OnNext(Unit{});
    EXPECT_EQ(Mode(), BuildingMode::Removal);
    EXPECT_EQ(services->view.shownMode, BuildingMode::Removal);
    EXPECT_EQ(model->CurrentRelocationStep().Value(), RelocationStep::Pick);
    EXPECT_EQ(BuildingOfficeFixture::At(2, 0), Desk);
    EXPECT_EQ(services->guides, InputGuidePreset::BuildingModeRemoval());

    // Removal: the box stack stays, the desk goes, an empty cell says so.
    struct Case {
        int x, y;
        const char* alert;
    };
    // A null alert marks the case that must succeed. (3, 2) holds the box stack, (1, 2) is bare
    // floor and (2, 0) holds the desk just put back.
    const Case cases[] = {{3, 2, "この機材は撤去できません"}, {1, 2, "撤去する機材がありません"}, {2, 0, nullptr}};
    for (const Case& c : cases) {
        // Cleared for each case so that the comparison sees only the alert this confirm raised.
        services->view.alerts.clear();
        At(c.x, c.y);
        services->build.OnNext(Unit{});
        if (c.alert) {
            EXPECT_EQ(services->view.alerts, std::vector<std::string>{Text(c.alert)});
        } else {
            EXPECT_TRUE(services->view.alerts.empty());
            EXPECT_EQ(BuildingOfficeFixture::At(c.x, c.y), BuildingName::None);
        }
    }
    // Back in relocation: the box stack cannot be moved and an empty cell has nothing to move.
    services->moveMode.OnNext(Unit{});
    // The same two cells as in removal, now expecting the relocation wording. The same build input
    // confirms in each mode, so the current mode alone decides which message appears.
    for (const Case& c : {Case{3, 2, "この機材は移設できません"}, Case{1, 2, "移設する機材がありません"}}) {
        services->view.alerts.clear();
        At(c.x, c.y);
        services->build.OnNext(Unit{});
        EXPECT_EQ(services->view.alerts, std::vector<std::string>{Text(c.alert)});
    }
    Exit();
    ExpectOfficeSurvivesSave();
}

// Enter asks for the building list on return, but a placement the tutorial takes overrides that:
// the desk is placed, and the single recorded return is false.
TEST_F(BuildingStateTest, APlacementATutorialWaitsForLeavesWithoutReopeningTheList) {
    SetMoney(DeskCost);
    services->tutorialTakesPlacement = true;
    Enter(BuildingMode::None, Desk);
    At(0, 0);
    services->build.OnNext(Unit{});
    EXPECT_EQ(BuildingOfficeFixture::At(0, 0), Desk);
    EXPECT_EQ(services->wentToMain, std::vector<bool>{false});
    Exit();
}

}  // namespace
}  // namespace game::testing
