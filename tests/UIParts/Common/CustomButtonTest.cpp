/*
 * Drives a styled button with simulated pointer, keyboard and navigation input, and checks the
 * events it emits, the look its view takes and the sounds played. The set-up subscribes a counter
 * to the button's streams, so a test acts, steps some frames and compares counts. Hold and pulse
 * lengths are checked in frames at 60 a second, with the frames used up by the input helpers
 * included. A second button serves to take the selection away.
 */
#include <gtest/gtest.h>

#include "support/Game/PanelViewTestSupport.h"
#include "Platform/UI/Image.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"

namespace game::testing {
namespace {

using platform::Unit;

// The interactable values are kept as a list in order of arrival, because repeated equal values
// matter, not just how many came.
struct StreamCounts {
    int click = 0, down = 0, up = 0, enter = 0, exit = 0, longPress = 0, select = 0, deselect = 0;
    std::vector<bool> state;
};

class CustomButtonTest : public PanelViewFixture {
protected:
    void SetUp() override {
        PanelViewFixture::SetUp();
        view = PanelStyle::MakeButton(&canvases[0]->GetGameObject(), "Button", PanelStyle::ButtonRole::Primary, {0, 0},
                                      {240, 64});
        other = PanelStyle::MakeButton(&canvases[0]->GetGameObject(), "Other", PanelStyle::ButtonRole::Secondary,
                                       {0, -200}, {240, 64});
        button = view->GetCustomButton();
        auto& b = *button;
        b.OnClickAsObservable().Subscribe([this] { ++counts.click; }).AddTo(subscriptions);
        b.OnPointerDownAsObservable().Subscribe([this] { ++counts.down; }).AddTo(subscriptions);
        b.OnPointerUpAsObservable().Subscribe([this] { ++counts.up; }).AddTo(subscriptions);
        b.OnPointerEnterAsObservable().Subscribe([this] { ++counts.enter; }).AddTo(subscriptions);
        b.OnPointerExitAsObservable().Subscribe([this] { ++counts.exit; }).AddTo(subscriptions);
        b.OnLongPressAsObservable().Subscribe([this] { ++counts.longPress; }).AddTo(subscriptions);
        b.OnSelectAsObservable().Subscribe([this] { ++counts.select; }).AddTo(subscriptions);
        b.OnDeselectAsObservable().Subscribe([this] { ++counts.deselect; }).AddTo(subscriptions);
        b.OnInteractableChangedAsObservable().Subscribe([this](bool s) { counts.state.push_back(s); }).AddTo(subscriptions);
        // Starts with the pointer off both buttons and the sound record empty, so that sounds from
        // coming alive are not counted.
        PointAway();
        Frame();
        played->clear();
    }
    void TearDown() override {
        // The handlers write into this fixture, so they are detached before the base takes the
        // scene down.
        subscriptions.Dispose();
        PanelViewFixture::TearDown();
    }
    // The horizontal scale shows the press effect: 0.95 while pressed and 1 at rest.
    float ScaleX() const { return view->GetGameObject().GetTransform().localScale.x; }

    CustomButtonView* view = nullptr;
    // The navigation target, and the way to deselect the button under test.
    CustomButtonView* other = nullptr;
    CustomButton* button = nullptr;
    StreamCounts counts;
    platform::CompositeDisposable subscriptions;
};

// The default hold is one second. One frame after the press plus 55 makes 56 frames, or 0.93 s,
// which is too short; six more make 62, or 1.03 s, which is enough.
TEST_F(CustomButtonTest, AHeldPressGivesOneLongPressPerHold) {
    PointAt(view->GetGameObject());
    Frame();
    pointer.Press();
    Frame();
    EXPECT_EQ(counts.down, 1);
    Frames(55);  // 0.93 s in
    EXPECT_EQ(counts.longPress, 0);
    Frames(6);
    EXPECT_EQ(counts.longPress, 1);
    Frames(120);  // 3 s held
    EXPECT_EQ(counts.longPress, 1);
    pointer.Release();
    Frame();
    EXPECT_EQ(counts.click, 1);  // the long press does not eat the click

    // The pointer never left the button, so pressing again is enough to start a new hold.
    pointer.Press();
    Frame();
    Frames(62);
    EXPECT_EQ(counts.longPress, 2);  // a new hold counts afresh
    pointer.Release();
    Frame();
}

// The hold is cut to 0.5 s, or 30 frames, and the pointer leaves after 11. The 60 frames that
// follow would complete it if leaving had only paused the count.
TEST_F(CustomButtonTest, LeavingTheButtonWhileHeldCancelsTheLongPress) {
    button->SetLongPressDuration(0.5f);
    PointAt(view->GetGameObject());
    Frame();
    pointer.Press();
    Frame();
    Frames(10);
    PointAway();
    Frame();
    EXPECT_EQ(counts.exit, 1);
    Frames(60);
    EXPECT_EQ(counts.longPress, 0);
    // Released away from the button, the press is no click either.
    pointer.Release();
    Frame();
    EXPECT_EQ(counts.click, 0);
}

// The click and the press come at once, and the release follows 0.1 s, or 6 frames, later. Submit
// uses two frames itself, so three more make 5, just before the release, and another two make 7,
// just after it.
TEST_F(CustomButtonTest, SubmitClicksThenPulsesPressedForATenthOfASecond) {
    view->Select();
    Frame();
    Submit();
    EXPECT_EQ(counts.click, 1);
    EXPECT_EQ(counts.down, 1);
    EXPECT_EQ(counts.up, 0);
    EXPECT_FLOAT_EQ(ScaleX(), 0.95f);
    EXPECT_EQ(view->CurrentLook(), ButtonState::Pressed);
    Frames(3);  // 0.083 s after the key went down, its release frame included
    EXPECT_EQ(counts.up, 0);
    Frames(2);
    EXPECT_EQ(counts.up, 1);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    Frames(120);
    EXPECT_EQ(counts.longPress, 0);  // a submit never holds
}

// The pulse is dropped, not finished early: no release event comes, so a listener that pairs
// presses with releases must allow for this.
TEST_F(CustomButtonTest, DeactivatingTheButtonStopsItsSubmitPulse) {
    view->Select();
    Frame();
    Submit();
    view->GetGameObject().SetActive(false);
    Frames(10);
    EXPECT_EQ(counts.up, 0);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);  // disabling restores the rest scale
}

// Follows one running count of cursor sounds: hovering makes it 1, selecting by press and hovering
// again while selected leave it at 1, and navigating to the other button makes it 2.
TEST_F(CustomButtonTest, CursorSoundOnHoverAndOnNavigationButNotTwice) {
    const std::string cursor = CustomButtonView::CursorSound;
    // Hover: the hover look and one cursor sound.
    PointAt(view->GetGameObject());
    Frame();
    Frame();
    EXPECT_EQ(view->CurrentLook(), ButtonState::Hover);
    EXPECT_EQ(PlayedCount(cursor), 1);
    // A press on the hovered button selects it: no second sound.
    pointer.Press();
    Frame();
    pointer.Release();
    Frame();
    Frame();
    EXPECT_EQ(counts.select, 1);
    EXPECT_EQ(PlayedCount(cursor), 1);
    // Leaving and coming back while it is selected: Selected look, no sound.
    PointAway();
    Frame();
    EXPECT_EQ(view->CurrentLook(), ButtonState::Selected);
    PointAt(view->GetGameObject());
    Frame();
    Frame();
    EXPECT_EQ(view->CurrentLook(), ButtonState::Selected);
    EXPECT_EQ(PlayedCount(cursor), 1);
    PointAway();
    Frame();

    // Keyboard or pad navigation onto the other button sounds once.
    view->SetNavigationTarget(NavigationDirection::Down, other->GetCustomButton());
    Navigate({0, -1});
    Frame();
    EXPECT_EQ(events->CurrentSelectedGameObject(), &other->GetGameObject());
    EXPECT_EQ(counts.deselect, 1);
    EXPECT_EQ(view->CurrentLook(), ButtonState::Normal);
    EXPECT_EQ(other->CurrentLook(), ButtonState::Selected);
    EXPECT_EQ(PlayedCount(cursor), 2);
}

TEST_F(CustomButtonTest, ExplicitNavigationGoesOnlyWhereItIsLinked) {
    view->Select();
    Frame();
    Navigate({0, -1});  // nothing linked below: the selection stays
    EXPECT_EQ(events->CurrentSelectedGameObject(), &view->GetGameObject());
}

// The state stream does not filter repeats. It emits false when the button is disabled, again when
// it is disabled a second time, and once more when its object is reactivated, so listeners must
// accept equal values in a row.
TEST_F(CustomButtonTest, ADisabledButtonEmitsOnlyItsState) {
    // Drops the values that arrived while the button was coming alive.
    counts.state.clear();
    view->SetInteractable(false);
    EXPECT_EQ(counts.state, std::vector<bool>{false});
    EXPECT_EQ(view->CurrentLook(), ButtonState::Disabled);
    view->SetInteractable(false);
    EXPECT_EQ(counts.state, (std::vector<bool>{false, false}));
    view->GetGameObject().SetActive(false);
    view->GetGameObject().SetActive(true);  // enabled again, still disabled
    EXPECT_EQ(counts.state, (std::vector<bool>{false, false, false}));

    Click(view->GetGameObject());
    view->Select();
    Frame();
    Submit();
    PointAway();
    Frame();
    // The counters only ever go up, so a sum of zero means that each of them is zero.
    EXPECT_EQ(counts.click + counts.down + counts.up + counts.enter + counts.exit + counts.select + counts.deselect, 0);
    EXPECT_TRUE(played->empty());
    EXPECT_EQ(view->CurrentLook(), ButtonState::Disabled);

    view->SetInteractable(true);
    EXPECT_EQ(counts.state.back(), true);
    EXPECT_EQ(view->CurrentLook(), ButtonState::Normal);
}

// Setting interactable again, even to the value it already has, resets the look to Normal without
// regard to the selection.
TEST_F(CustomButtonTest, EnablingASelectedButtonShowsItNormalUntilTheNextEvent) {
    view->Select();
    Frame();
    EXPECT_EQ(view->CurrentLook(), ButtonState::Selected);
    view->SetInteractable(true);
    EXPECT_EQ(view->CurrentLook(), ButtonState::Normal);
}

// The ring is hidden through its alpha, and both changes are checked without a frame between, so
// it must follow the selection at once. One side of the ring stands for the whole.
TEST_F(CustomButtonTest, TheFocusRingShowsOnlyWhileSelected) {
    auto* ring = view->GetGameObject().FindChild("FocusTop")->GetComponent<platform::Image>();
    EXPECT_EQ(ring->GetColor().a, 0.0f);
    view->Select();
    EXPECT_EQ(ring->GetColor(), PanelStyle::Focus);
    other->Select();
    EXPECT_EQ(ring->GetColor().a, 0.0f);
}

// Builds the button by hand in sprite mode, with sprites for only two states. The expected tints
// are the style's defaults, as none are set here.
TEST_F(CustomButtonTest, LooksFollowTheStyleAndLeaveTheLabelAloneWhenAsked) {
    platform::GameObject* parent = &canvases[0]->GetGameObject();
    auto* image = platform::UIFactory::CreateImage(parent, "Plain");
    auto* label = platform::UIFactory::CreateText(&image->GetGameObject(), "Label", "Go");
    label->SetColor({0.1f, 0.2f, 0.3f, 1});
    auto* plain = image->GetGameObject().AddComponent<CustomButton>();
    auto* look = image->GetGameObject().AddComponent<CustomButtonView>(plain, image, label);
    look->GetStyle().visualMode = ButtonVisualMode::Sprite;
    look->GetStyle().selectedSprite = "Assets/Project/UI/Button/Selected.png";
    look->GetStyle().normalSprite = "Assets/Project/UI/Button/Normal.png";
    look->Select();
    EXPECT_EQ(image->Sprite(), "Assets/Project/UI/Button/Selected.png");
    EXPECT_EQ(image->GetColor(), (platform::Color{1, 1, 0.7f, 1}));
    // Moving the selection away puts the normal sprite in place, which the hover check below then
    // expects to find unchanged.
    other->Select();
    Frame();
    // No sprite for the hover state: only the colour changes.
    PointAt(image->GetGameObject());
    Frame();
    Frame();
    EXPECT_EQ(look->CurrentLook(), ButtonState::Hover);
    EXPECT_EQ(image->Sprite(), "Assets/Project/UI/Button/Normal.png");  // kept from the deselection
    EXPECT_EQ(image->GetColor(), (platform::Color{0.9f, 0.9f, 0.9f, 1}));
    EXPECT_EQ(label->GetColor(), (platform::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(look->Text(), "Go");
}

TEST_F(CustomButtonTest, AViewWithoutItsButtonSaysSo) {
    // The capture must exist before the component is added, since that is when the error is
    // logged. The message carries the name of the object, so the faulty one can be found.
    platform::ScopedLogCapture log;
    platform::GameObject::Create("Orphan", &canvases[0]->GetGameObject())->AddComponent<CustomButtonView>();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "CustomButton reference is not set in Orphan!"));
}

}  // namespace
}  // namespace game::testing
