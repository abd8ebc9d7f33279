/*
 * Tests two controls that show a state but leave changing it to their owner: a tab-like toggle
 * button and a radio button. Clicks are counted and must not alter the state, which the tests set
 * through SetToggled, SetSelected or Toggle; marks, colours and scale are then checked against
 * state and input. Both fixtures build a pair of controls, move the pointer away and run a frame,
 * so a test starts from controls that are not hovered. Pointer moves and presses get a further
 * Frame before they are checked, while calls on a control are checked at once.
 */
#include <gtest/gtest.h>

#include "support/ControlsTestSupport.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/RadioButton.h"
#include "UIParts/Common/RadioButtonStyle.h"
#include "UIParts/Common/ToggleButtonView.h"
#include "UIParts/Common/ToggleButtonViewStyle.h"

namespace game::testing {
namespace {

using Look = ToggleButtonView::Look;

class ToggleButtonViewTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        tab = ToggleButtonViewStyle::Make(layer, "Tab", "Sound", {0, 0}, {240, 64});
        other = ToggleButtonViewStyle::Make(layer, "Other", "Video", {0, -200}, {240, 64});
        PointAway();
        Frame();
    }
    platform::GameObject& Indicator() const { return *tab->GetGameObject().FindChild("Indicator"); }
    float ScaleX() const { return tab->GetGameObject().GetTransform().localScale.x; }

    ToggleButtonView* tab = nullptr;
    ToggleButtonView* other = nullptr;
};

// The toggled state stays false after the click until the test, in the owner's place, sets it.
// IsSelected follows the same state as IsToggled.
TEST_F(ToggleButtonViewTest, AClickLeavesTheStateToTheOwner) {
    int clicks = 0;
    auto sub = tab->GetCustomButton()->OnClickAsObservable().Subscribe([&] { ++clicks; });
    Click(tab->GetGameObject());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(tab->IsToggled().Value());
    tab->SetToggled(true);
    EXPECT_TRUE(tab->IsSelected().Value());
    tab->Toggle();
    EXPECT_FALSE(tab->IsToggled().Value());
    EXPECT_TRUE(played->empty());  // no sound of its own
}

// The look table, first matching row wins.
TEST_F(ToggleButtonViewTest, TheLookTable) {
    struct Case {
        bool interactable, hovered, pressed, toggled;
        Look look;
        bool indicator;
    };
    // The rows run from the strongest state to the weakest: disabled beats hovered and toggled,
    // and pressed beats them too. The indicator follows the toggled flag except on a disabled tab,
    // where it stays hidden.
    const Case cases[] = {
        {false, true, false, true, Look::Disabled, false},
        {true, true, true, true, Look::Pressed, true},
        {true, true, true, false, Look::Pressed, false},
        {true, true, false, true, Look::ToggledHover, true},
        {true, false, false, true, Look::Toggled, true},
        {true, true, false, false, Look::Hover, false},
        {true, false, false, false, Look::Normal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.look));
        // State carries over from row to row: the first leaves the tab disabled, the second leaves
        // the pointer pressed. Moving away, releasing, running a frame and enabling the tab undo
        // that before the row is set up.
        PointAway();
        pointer.Release();
        Frame();
        tab->SetInteractable(true);
        tab->SetToggled(c.toggled);
        if (c.hovered) {
            PointAt(tab->GetGameObject());
            Frame();
        }
        if (c.pressed) {
            pointer.Press();
            Frame();
        }
        // This comes last, so the tab is switched off while already hovered and toggled, and the
        // disabled look has to replace those at once.
        tab->SetInteractable(c.interactable);
        EXPECT_EQ(tab->CurrentLook(), c.look);
        EXPECT_EQ(Indicator().ActiveSelf(), c.indicator);
    }
}

TEST_F(ToggleButtonViewTest, ToggledWhileHoveredShowsTheToggledHoverLook) {
    PointAt(tab->GetGameObject());
    Frame();
    tab->SetToggled(true);
    EXPECT_EQ(tab->CurrentLook(), Look::ToggledHover);
    EXPECT_TRUE(Indicator().ActiveSelf());
    EXPECT_EQ(tab->GetGameObject().GetComponent<platform::Image>()->GetColor(), tab->GetStyle().toggledHoverBackgroundColor);
}

// The toggled state survives being disabled: after enabling, the look and the indicator return
// without another SetToggled.
TEST_F(ToggleButtonViewTest, ADisabledToggledTabHidesItsIndicatorUntilEnabled) {
    tab->SetToggled(true);
    tab->SetInteractable(false);
    EXPECT_EQ(tab->CurrentLook(), Look::Disabled);
    EXPECT_FALSE(Indicator().ActiveSelf());
    tab->SetInteractable(true);
    EXPECT_EQ(tab->CurrentLook(), Look::Toggled);
    EXPECT_TRUE(Indicator().ActiveSelf());
}

TEST_F(ToggleButtonViewTest, WithoutAHoverSpriteHoveringKeepsTheNormalSprite) {
    tab->GetStyle().normalBackgroundSprite = "Images/Tab";
    // The style was changed in place through the reference, and UpdateVisual has the tab draw from
    // it. Hovering then changes the tint but has to keep the sprite.
    tab->UpdateVisual();
    PointAt(tab->GetGameObject());
    Frame();
    auto* body = tab->GetGameObject().GetComponent<platform::Image>();
    EXPECT_EQ(tab->CurrentLook(), Look::Hover);
    EXPECT_EQ(body->Sprite(), "Images/Tab");
    EXPECT_EQ(body->GetColor(), tab->GetStyle().hoverBackgroundColor);
}

TEST_F(ToggleButtonViewTest, LeavingAHeldTabRestoresItsScale) {
    PointAt(tab->GetGameObject());
    Frame();
    pointer.Press();
    Frame();
    EXPECT_FLOAT_EQ(ScaleX(), 0.95f);
    EXPECT_EQ(tab->CurrentLook(), Look::Pressed);
    // The pointer leaves with the button still held, so the scale must come back from 0.95 on
    // leaving and not wait for a release.
    PointAway();
    Frame();
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_EQ(tab->CurrentLook(), Look::Normal);
}

TEST_F(ToggleButtonViewTest, KeyboardSelectionShowsTheHoverLook) {
    // The link upward is set by hand, so that {0, 1}, which is up, leads to tab without relying on
    // where the two stand.
    other->GetCustomButton()->SetNavigationTarget(NavigationDirection::Up, tab->GetCustomButton());
    events->SetSelectedGameObject(&other->GetGameObject());
    Frame();
    Navigate({0, 1});
    EXPECT_EQ(events->CurrentSelectedGameObject(), &tab->GetGameObject());
    EXPECT_EQ(tab->CurrentLook(), Look::Hover);
    EXPECT_EQ(other->CurrentLook(), Look::Normal);
}

class RadioButtonTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        normal = RadioButtonStyle::Make(layer, "Normal", "Normal", {0, 0}, {320, 56});
        high = RadioButtonStyle::Make(layer, "High", "High", {0, -80}, {320, 56});
        normal->SetNavigationTarget(NavigationDirection::Down, high);
        high->SetNavigationTarget(NavigationDirection::Up, normal);
        normal->OnClickAsObservable().Subscribe([this] { ++clicks; }).AddTo(subscriptions);
        PointAway();
        Frame();
        played->clear();
    }
    void TearDown() override {
        subscriptions.Dispose();
        ControlsFixture::TearDown();
    }
    // The label hangs beside the button under a common parent, while the marks are the button's
    // own children, so this lookup goes through Parent() and the one for the mark does not.
    platform::Text& LabelOf(RadioButton& radio) const {
        return *radio.GetGameObject().Parent()->FindChild("Label")->GetComponent<platform::Text>();
    }
    bool Marked(RadioButton& radio) const { return radio.GetGameObject().FindChild("MarkOn")->ActiveSelf(); }

    RadioButton* normal = nullptr;
    RadioButton* high = nullptr;
    int clicks = 0;
    platform::CompositeDisposable subscriptions;
};

TEST_F(RadioButtonTest, AClickOnTheButtonOrItsLabelOnlyReports) {
    Click(normal->GetGameObject());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(normal->IsSelected());
    EXPECT_FALSE(Marked(*normal));
    Click(LabelOf(*normal).GetGameObject());
    EXPECT_EQ(clicks, 2);
    normal->SetSelected(true);
    EXPECT_TRUE(Marked(*normal));
    EXPECT_EQ(clicks, 2);  // setting the state fires nothing

    events->SetSelectedGameObject(&normal->GetGameObject());
    // Submit on the selected button counts as a click as well, the third. Once the button is
    // switched off, a click leaves the count at 3.
    Submit();
    EXPECT_EQ(clicks, 3);
    normal->SetInteractable(false);
    Click(normal->GetGameObject());
    EXPECT_EQ(clicks, 3);
}

TEST_F(RadioButtonTest, NavigationSoundsTheCursorAndMovesTheHighlight) {
    events->SetSelectedGameObject(&normal->GetGameObject());
    Frame();
    EXPECT_TRUE(normal->IsHoverShown());
    EXPECT_EQ(LabelOf(*normal).GetColor(), normal->GetStyle().hoverTextColor);
    Navigate({0, -1});
    EXPECT_EQ(events->CurrentSelectedGameObject(), &high->GetGameObject());
    EXPECT_FALSE(normal->IsHoverShown());
    EXPECT_EQ(LabelOf(*normal).GetColor(), normal->GetStyle().normalTextColor);
    EXPECT_TRUE(high->IsHoverShown());
    // One sound comes from selecting normal directly and one from the move to high.
    EXPECT_EQ(PlayedCount(CustomButtonView::CursorSound), 2);

    played->clear();
    PointAt(normal->GetGameObject());  // the pointer alone makes no sound
    Frame();
    EXPECT_TRUE(normal->IsHoverShown());
    EXPECT_EQ(PlayedCount(CustomButtonView::CursorSound), 0);
}

TEST_F(RadioButtonTest, WithoutTextColourChangeTheLabelKeepsItsColour) {
    normal->GetStyle().enableTextColorChange = false;
    const platform::Color set{0.2f, 0.3f, 0.4f, 1};
    // With the option off, neither hovering nor leaving may write a colour, so the one set here
    // has to survive both.
    LabelOf(*normal).SetColor(set);
    PointAt(normal->GetGameObject());
    Frame();
    PointAway();
    Frame();
    EXPECT_EQ(LabelOf(*normal).GetColor(), set);
}

TEST_F(RadioButtonTest, ToggleTwiceRestoresTheMarks) {
    high->SetSelected(true);
    high->Toggle();
    EXPECT_FALSE(Marked(*high));
    EXPECT_TRUE(high->GetGameObject().FindChild("MarkOff")->ActiveSelf());
    high->Toggle();
    EXPECT_TRUE(Marked(*high));
    EXPECT_FALSE(high->GetGameObject().FindChild("MarkOff")->ActiveSelf());
}

// No frame runs between switching off and the check, so the highlight must drop within the call
// itself.
TEST_F(RadioButtonTest, SwitchedOffUnderThePointerItDropsTheHighlight) {
    PointAt(normal->GetGameObject());
    Frame();
    ASSERT_TRUE(normal->IsHoverShown());
    normal->SetInteractable(false);
    EXPECT_FALSE(normal->IsHoverShown());
}

}  // namespace
}  // namespace game::testing
