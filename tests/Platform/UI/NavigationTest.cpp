/*
 * Drives selection, submit, cancel and pointer clicks through the event system and checks which
 * button reacts. The fixture owns the input state that the event system was created with: a test
 * writes to it, runs frames with Frames, and reads the selection or the click counts. Neighbour
 * searches are also called directly on the buttons, without any input or frame. Presses are
 * followed by a frame and then EndFrame on the input state, so that each press and release gets a
 * frame of its own.
 */
#include <gtest/gtest.h>

#include <map>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/EventTrigger.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

using namespace platform;

// Nine buttons in a 3 x 3 grid on one canvas:  A B C / D E F / G H I.
class NavigationTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The event system is given the address of the fixture's input, so later writes to that
        // member are what the frames read.
        system = UIFactory::CreateEventSystem(&input);
        canvas = UIFactory::CreateCanvas("Canvas", 0);
        const char* names = "ABCDEFGHI";
        for (int i = 0; i < 9; ++i) {
            std::string name(1, names[i]);
            Button* b = UIFactory::CreateButton(canvas, name, name);
            // Columns lie at x -300, 0 and 300 and rows at y 200, 0 and -200. For example, F has
            // index 5 and lands at (300, 0), while E sits in the centre of the canvas.
            UIFactory::Rect(b->GetGameObject()).SetAnchoredPosition({(i % 3 - 1) * 300.0f, (1 - i / 3) * 200.0f});
            buttons[name] = b;
        }
    }
    // A dash stands for no selection, so that comparisons need no null check.
    std::string Selected() const {
        GameObject* o = system->CurrentSelectedGameObject();
        return o ? o->Name() : "-";
    }
    // The neutral frame at the end makes the next call count as a new press instead of a held
    // direction, which would have to wait for the repeat delay.
    void Navigate(Vector2 v) {
        input.navigate = v;
        Frames(1);
        input.navigate = {};
        Frames(1);
    }

    UIInputState input;
    EventSystem* system = nullptr;
    GameObject* canvas = nullptr;
    std::map<std::string, Button*> buttons;
};

struct MoveCase {
    const char* from;
    MoveDirection direction;
    const char* to;  // "-": nothing there
};

TEST_F(NavigationTest, AutomaticNavigationFindsTheNearestNeighbourInTheDirection) {
    const MoveCase cases[] = {
        {"E", MoveDirection::Up, "B"},    {"E", MoveDirection::Down, "H"},  {"E", MoveDirection::Left, "D"},
        {"E", MoveDirection::Right, "F"}, {"A", MoveDirection::Left, "-"},  {"A", MoveDirection::Up, "-"},
        {"A", MoveDirection::Right, "B"}, {"A", MoveDirection::Down, "D"},  {"I", MoveDirection::Down, "-"},
        {"I", MoveDirection::Up, "F"},    {"C", MoveDirection::Right, "-"}, {"G", MoveDirection::Right, "H"},
    };
    for (const auto& c : cases) {
        Selectable* found = buttons[c.from]->FindSelectableOn(c.direction);
        // The dash again means that no neighbour was found, so edge buttons can share the table
        // with the others.
        EXPECT_EQ(found ? found->Name() : "-", c.to) << c.from << " moving " << static_cast<int>(c.direction);
    }
}

// Each of E's four direct neighbours is ruled out in a different way, so every search has to
// settle for a diagonal one. The two diagonals are equally far away, and the button enabled first
// wins.
TEST_F(NavigationTest, SkipsWhatCannotBeSelected) {
    buttons["F"]->SetInteractable(false);
    buttons["B"]->GetGameObject().SetActive(false);
    auto* group = buttons["D"]->GetGameObject().AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    // H stays interactable, yet turning its navigation off also removes it as a target for others.
    buttons["H"]->SetNavigationMode(Navigation::Mode::None);
    EXPECT_EQ(buttons["E"]->FindSelectableOnRight()->Name(), "C");  // C and I tie; C was enabled first
    EXPECT_EQ(buttons["E"]->FindSelectableOnUp()->Name(), "A");
    EXPECT_EQ(buttons["E"]->FindSelectableOnLeft()->Name(), "A");
    EXPECT_EQ(buttons["E"]->FindSelectableOnDown()->Name(), "G");
}

TEST_F(NavigationTest, ExplicitTargetsWinAndMissingOnesFallBackOnlyWhenAllowed) {
    Button* e = buttons["E"];
    Navigation nav;
    nav.mode = Navigation::Mode::Explicit;
    e->SetNavigation(nav);
    // Only the right side gets a target. The other directions stay empty to exercise the fallback.
    e->SetNavigationTarget(MoveDirection::Right, buttons["A"]);
    EXPECT_EQ(e->FindSelectableOnRight()->Name(), "A");
    EXPECT_EQ(e->FindSelectableOnUp()->Name(), "B");  // no target: the spatial search
    // Starts from the button's current navigation, because the local copy was filled in before the
    // target was set.
    nav = e->GetNavigation();
    nav.spatialFallback = false;
    e->SetNavigation(nav);
    EXPECT_EQ(e->FindSelectableOnUp(), nullptr);
    EXPECT_EQ(e->FindSelectableOnRight()->Name(), "A");
    // A destroyed target counts as none.
    GameObject::DestroyImmediate(&buttons["A"]->GetGameObject());
    // F lies to the right, but with the fallback off the lost target is not replaced by a search.
    EXPECT_EQ(e->FindSelectableOnRight(), nullptr);
}

// B and D are there to be found in both halves, so a null result comes from the mode and not from
// a missing neighbour.
TEST_F(NavigationTest, HorizontalAndVerticalModesOnlyMoveAlongTheirAxis) {
    buttons["E"]->SetNavigationMode(Navigation::Mode::Horizontal);
    EXPECT_EQ(buttons["E"]->FindSelectableOnUp(), nullptr);
    EXPECT_EQ(buttons["E"]->FindSelectableOnLeft()->Name(), "D");
    buttons["E"]->SetNavigationMode(Navigation::Mode::Vertical);
    EXPECT_EQ(buttons["E"]->FindSelectableOnLeft(), nullptr);
    EXPECT_EQ(buttons["E"]->FindSelectableOnDown()->Name(), "H");
}

TEST_F(NavigationTest, NavigateInputMovesTheSelectionAndRepeatsWhileHeld) {
    Frames(1);
    Navigate({1, 0});
    EXPECT_EQ(Selected(), "-");  // nothing selected: nothing to move from
    system->SetSelectedGameObject(&buttons["A"]->GetGameObject());
    Navigate({1, 0});
    EXPECT_EQ(Selected(), "B");
    Navigate({0, -0.3f});  // inside the dead zone
    EXPECT_EQ(Selected(), "B");
    // The larger component decides the direction, so this slanted input moves down from B to E.
    Navigate({0.2f, -0.9f});
    EXPECT_EQ(Selected(), "E");

    // Held left from C: one move at once, the next after 0.5 s, then every 0.1 s.
    system->SetSelectedGameObject(&buttons["C"]->GetGameObject());
    // Set directly rather than through Navigate, which would let go after one frame.
    input.navigate = {-1, 0};
    Frames(1, 0.1f);
    EXPECT_EQ(Selected(), "B");
    // These four frames bring the time since the first move to 0.4 s, still short of the 0.5 s
    // delay. The next frame reaches it and moves on to A.
    Frames(4, 0.1f);
    EXPECT_EQ(Selected(), "B");
    Frames(1, 0.1f);
    EXPECT_EQ(Selected(), "A");
    input.navigate = {};
    Frames(1);
}

TEST_F(NavigationTest, SubmitAndCancelGoToTheSelectedObjectOnly) {
    // Counts cancel events on the object it is attached to, which shows whether the event went to
    // the selected button or elsewhere.
    struct CancelCounter : Component, ICancelHandler {
        int count = 0;
        void OnCancel(BaseEventData&) override { ++count; }
    };
    auto* cancelOnB = buttons["B"]->GetGameObject().AddComponent<CancelCounter>();
    auto* cancelOnA = buttons["A"]->GetGameObject().AddComponent<CancelCounter>();
    int clicksA = 0, clicksB = 0;
    buttons["A"]->OnClick().AddListener([&] { ++clicksA; });
    buttons["B"]->OnClick().AddListener([&] { ++clicksB; });

    input.submit = true;
    Frames(1);  // nothing selected
    input.EndFrame();
    EXPECT_EQ(clicksA + clicksB, 0);

    buttons["B"]->Select();
    input.submit = true;
    // Submit and cancel arrive in the same frame, and both have to be delivered.
    input.cancel = true;
    Frames(1);
    input.EndFrame();
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(cancelOnB->count, 1);
    EXPECT_EQ(cancelOnA->count, 0);

    buttons["B"]->SetInteractable(false);  // drops the selection
    EXPECT_EQ(Selected(), "-");
}

TEST_F(NavigationTest, AModalLayerKeepsPadInputAboveIt) {
    GameObject* popUp = UIFactory::CreateCanvas("PopUp", 100);
    UIFactory::CreateModalBlocker(popUp);
    Button* ok = UIFactory::CreateButton(popUp, "Ok", "ok");
    // Ok lies beyond the right-hand column at x 300, in the same row as E and F.
    UIFactory::Rect(ok->GetGameObject()).SetAnchoredPosition({600, 0});
    int clicksE = 0;
    buttons["E"]->OnClick().AddListener([&] { ++clicksE; });
    system->SetSelectedGameObject(&buttons["E"]->GetGameObject());

    input.submit = true;
    Frames(1);
    input.EndFrame();
    EXPECT_EQ(clicksE, 0);  // the selection is under the modal layer
    // F is closer to E but lies under the blocker, so the search passes over it and finds Ok.
    EXPECT_EQ(buttons["E"]->FindSelectableOnRight(), ok);
    EXPECT_EQ(buttons["E"]->FindSelectableOnUp(), nullptr);
    // A covered selection cannot submit, but navigation can still leave it for the layer above.
    Navigate({1, 0});
    EXPECT_EQ(Selected(), "Ok");
    // All the grid buttons are to the left of Ok and all are covered, so the selection cannot go
    // back down.
    EXPECT_EQ(ok->FindSelectableOnLeft(), nullptr);
}

TEST_F(NavigationTest, PointerPressSelectsClickNeedsReleaseOverTheSameButton) {
    int clicks = 0;
    buttons["E"]->OnClick().AddListener([&] { ++clicks; });
    auto at = [&](Vector2 p) { input.pointerPosition = p; };
    // The centre of the 1600 x 900 output, where E sits. The first frame only hovers, so the
    // highlighted state is seen before any press.
    at({800, 450});
    Frames(1);
    EXPECT_TRUE(buttons["E"]->IsPointerInside());
    EXPECT_EQ(buttons["E"]->CurrentSelectionState(), SelectionState::Highlighted);
    input.Press();
    Frames(1);
    input.EndFrame();
    // The press alone selects; the click is counted only after the release.
    EXPECT_EQ(Selected(), "E");
    EXPECT_EQ(buttons["E"]->CurrentSelectionState(), SelectionState::Pressed);
    input.Release();
    Frames(1);
    input.EndFrame();
    EXPECT_EQ(clicks, 1);
    // The pointer is still over E, so being selected takes precedence over being highlighted.
    EXPECT_EQ(buttons["E"]->CurrentSelectionState(), SelectionState::Selected);

    // Pressed on E, released over F: no click anywhere.
    input.Press();
    Frames(1);
    input.EndFrame();
    // F is 300 to the right of E: 800 + 300 = 1100.
    at({1100, 450});
    Frames(1);
    EXPECT_FALSE(buttons["E"]->IsPointerInside());
    EXPECT_TRUE(buttons["F"]->IsPointerInside());
    input.Release();
    Frames(1);
    input.EndFrame();
    EXPECT_EQ(clicks, 1);

    // A right click does not select or click a button.
    at({800, 450});
    input.Press(PointerButton::Right);
    Frames(1);
    input.EndFrame();
    input.Release(PointerButton::Right);
    Frames(1);
    input.EndFrame();
    EXPECT_EQ(clicks, 1);

    // A press on empty space drops the selection.
    at({50, 50});
    input.Press();
    Frames(1);
    input.EndFrame();
    input.Release();
    Frames(1);
    // The earlier presses left E selected, so the dash shows that this press cleared the
    // selection.
    EXPECT_EQ(Selected(), "-");
}

TEST_F(NavigationTest, ATriggerOnALabelForwardsItsClicksAndAGroupCanDisableClicks) {
    int clicks = 0;
    buttons["E"]->OnClick().AddListener([&] { ++clicks; });
    Text* label = UIFactory::CreateText(canvas, "Label", "label");
    UIFactory::Rect(label->GetGameObject()).SetAnchoredPosition({0, -350});
    auto* trigger = label->GetGameObject().AddComponent<EventTrigger>();
    // The label and E add to the same counter. The first click lands on the label, away from E, so
    // that count can only come from the trigger.
    trigger->Add(EventTrigger::EventType::PointerClick, [&](PointerEventData&) { ++clicks; });
    // One full click at a point, with the press and the release in separate frames.
    auto click = [&](Vector2 at) {
        input.pointerPosition = at;
        input.Press();
        Frames(1);
        input.EndFrame();
        input.Release();
        Frames(1);
        input.EndFrame();
    };
    // Pointer positions count downwards from the top while anchored positions count upwards, so
    // the label at y -350 is reached at 450 + 350 = 800.
    click({800, 800});
    EXPECT_EQ(clicks, 1);
    auto* group = canvas->AddComponent<CanvasGroup>();
    // The group sits on the canvas, so it disables E without any change to the button itself.
    group->SetInteractable(false);
    click({800, 450});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(buttons["E"]->CurrentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(buttons["E"]->TargetGraphic()->TransitionTint(), buttons["E"]->Colors().disabledColor);
    group->SetInteractable(true);
    click({800, 450});
    // The listener outlived the disabled period, so the same click counts again once the group
    // allows it.
    EXPECT_EQ(clicks, 2);
}

// No frame runs between a change of state and the check of its colour, so the tint has to follow
// at once.
TEST_F(NavigationTest, SelectionEventsAndColourTintFollowTheState) {
    Graphic* graphic = buttons["E"]->TargetGraphic();
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->TransitionTint(), buttons["E"]->Colors().normalColor);
    buttons["E"]->Select();
    EXPECT_TRUE(buttons["E"]->HasSelection());
    EXPECT_EQ(graphic->TransitionTint(), buttons["E"]->Colors().selectedColor);
    // Selecting F has to deselect E, which returns E to its normal colour without a call on E.
    buttons["F"]->Select();
    EXPECT_FALSE(buttons["E"]->HasSelection());
    EXPECT_EQ(graphic->TransitionTint(), buttons["E"]->Colors().normalColor);
    buttons["E"]->SetInteractable(false);
    EXPECT_EQ(graphic->TransitionTint(), buttons["E"]->Colors().disabledColor);
}

}  // namespace
}  // namespace game::testing
