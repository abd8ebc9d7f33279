/*
 * Drives a drop-down list by keyboard, mouse and direct calls, and checks what it shows, what it
 * reports and where the focus ends up. The fixture builds one drop-down and a button outside it,
 * and its subscriptions record reported indices, chosen texts and close notices. A usual test
 * fills the options, opens the list, acts on it, then compares those records with the drop-down's
 * own state. Input takes effect through frames, so the order of queueing, stepping and checking
 * matters. The last test leaves the drop-down aside and calls one row's pointer handlers directly.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "support/ControlsTestSupport.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/CustomDropdown.h"
#include "UIParts/Common/CustomDropdownItem.h"
#include "UIParts/Common/CustomDropdownStyle.h"
#include "UIParts/Common/PanelStyle.h"

namespace game::testing {
namespace {

using platform::Unit;

class CustomDropdownTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        // Something outside the drop-down to click on.
        outside = PanelStyle::MakeButton(layer, "Elsewhere", PanelStyle::ButtonRole::Secondary, {0, 350}, {240, 64});
        dropdown = CustomDropdownStyle::Make(layer, "Dropdown", {0, 200}, {420, 64});
        // The three records tell the kinds of close apart: a changed choice adds to all of them, a
        // cancel raises closed and leaves values empty, and a click outside raises nothing.
        dropdown->OnValueChanged().Subscribe([this](int i) { values.push_back(i); }).AddTo(subscriptions);
        dropdown->OnOptionSelected()
            .Subscribe([this](const CustomDropdownOption& o) { chosen.push_back(o.Text); })
            .AddTo(subscriptions);
        dropdown->OnClosed().Subscribe([this] { ++closed; }).AddTo(subscriptions);
        PointAway();
        mouse->QueueMotion({2, 2}, {});
        Frame();
    }
    void TearDown() override {
        // The handlers capture this, so they are cut off before the base fixture takes the scene
        // down; a late notice would otherwise still write into these records.
        subscriptions.Dispose();
        ControlsFixture::TearDown();
    }

    // Each option carries its index as an int, so Fill(3) gives "Option 0" to "Option 2" with the
    // values 0 to 2. Reading a value back needs any_cast with that same type, since a cast to
    // another type throws.
    void Fill(int count) {
        std::vector<CustomDropdownOption> options;
        for (int i = 0; i < count; ++i) options.emplace_back("Option " + std::to_string(i), i);
        dropdown->SetOptions(options);
    }
    std::string Label() const { return dropdown->OpenButtonView()->Text(); }
    platform::GameObject& OpenButton() const { return dropdown->OpenButtonView()->GetGameObject(); }
    // Opens the list with the keyboard, as a pad or keyboard player does.
    void OpenByKeyboard() {
        dropdown->OpenButtonView()->Select();
        Submit();
        Frames(10);
        // A failed ASSERT returns from this helper only and the calling test runs on, so this
        // failure comes first and later ones may follow from it.
        ASSERT_TRUE(dropdown->IsOpen());
    }
    // Collects every row that is hovering instead of stopping at the first, so a comparison with a
    // one-element list also proves that no second row is lit.
    std::vector<int> HoveredRows() const {
        std::vector<int> rows;
        for (CustomDropdownItem* item : dropdown->Items())
            if (item->IsHovering()) rows.push_back(item->Index());
        return rows;
    }

    CustomButtonView* outside = nullptr;
    CustomDropdown* dropdown = nullptr;
    std::vector<int> values;
    std::vector<std::string> chosen;
    int closed = 0;
    platform::CompositeDisposable subscriptions;
};

// Valid indices run from -1, meaning no choice, to one less than the option count; others leave
// the choice as it was. With three options, 3 and -2 are ignored while the choice stays at 2, and
// -1 clears it and brings the placeholder back.
TEST_F(CustomDropdownTest, WithNothingChosenTheLabelAsksForAChoice) {
    const std::string placeholder = LocalizationHelper::GetString("StringUITable", "選択");
    Fill(3);
    EXPECT_EQ(Label(), placeholder);
    EXPECT_EQ(dropdown->SelectedOption(), nullptr);

    dropdown->SetValueWithoutNotify(2);
    EXPECT_EQ(Label(), "Option 2");
    ASSERT_NE(dropdown->SelectedOption(), nullptr);
    EXPECT_EQ(std::any_cast<int>(dropdown->SelectedOption()->Value), 2);

    dropdown->SetValueWithoutNotify(3);  // the option count: ignored
    EXPECT_EQ(dropdown->SelectedIndex(), 2);
    dropdown->SetValueWithoutNotify(-2);
    EXPECT_EQ(dropdown->SelectedIndex(), 2);
    dropdown->SetValueWithoutNotify(-1);
    EXPECT_EQ(dropdown->SelectedIndex(), -1);
    EXPECT_EQ(Label(), placeholder);
    EXPECT_TRUE(values.empty());

    // Replacing the options while index 1 is chosen must drop the choice, or the index would point
    // past the end of the empty list.
    dropdown->SetValueWithoutNotify(1);
    dropdown->SetOptions({});
    EXPECT_TRUE(dropdown->Options().empty());
    EXPECT_EQ(dropdown->SelectedIndex(), -1);
    EXPECT_EQ(Label(), placeholder);
}

TEST_F(CustomDropdownTest, AnOptionWithoutAValueCarriesItsText) {
    dropdown->AddOption("English");
    ASSERT_EQ(dropdown->Options().size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(dropdown->Options()[0].Value), "English");
}

// Option 2 is chosen beforehand so that three things can be told apart: the highlight starts at
// row 0, the radio mark stays on row 2, and Submit follows the highlight.
TEST_F(CustomDropdownTest, OpeningHighlightsTheFirstRowAndSubmitChoosesIt) {
    Fill(4);
    dropdown->SetValueWithoutNotify(2);
    OpenByKeyboard();
    ASSERT_EQ(dropdown->Items().size(), 4u);
    EXPECT_EQ(dropdown->HighlightedIndex(), 0);
    EXPECT_EQ(HoveredRows(), std::vector<int>{0});
    EXPECT_TRUE(dropdown->Items()[2]->IsSelected());  // the chosen one wears the radio mark
    // Not selected behind the list: the focus ring is off.
    EXPECT_NE(dropdown->OpenButtonView()->CurrentLook(), ButtonState::Selected);

    PressSubmit();
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(values, std::vector<int>{0});
    EXPECT_EQ(chosen, std::vector<std::string>{"Option 0"});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Label(), "Option 0");
}

// With three rows, up from 0 goes to 2 and down from 2 goes to 0. Each key press has to move
// exactly one step for the indices to come out.
TEST_F(CustomDropdownTest, TheHighlightWrapsAtBothEnds) {
    Fill(3);
    OpenByKeyboard();
    Key("upArrow");
    EXPECT_EQ(dropdown->HighlightedIndex(), 2);
    EXPECT_EQ(HoveredRows(), std::vector<int>{2});
    Key("downArrow");
    EXPECT_EQ(dropdown->HighlightedIndex(), 0);
    Key("downArrow");
    Key("downArrow");
    EXPECT_EQ(dropdown->HighlightedIndex(), 2);
    Key("s");  // the other binding of down
    EXPECT_EQ(dropdown->HighlightedIndex(), 0);
    // The event system's selection stays where opening put it.
    EXPECT_EQ(events->CurrentSelectedGameObject(), &dropdown->Items()[0]->GetGameObject());
}

// Twenty rows keep the run clear of the wrap: seven moves from row 0 end on row 7, so the index
// equals the number of moves.
TEST_F(CustomDropdownTest, HoldingADirectionRepeatsAfterADelay) {
    Fill(20);
    OpenByKeyboard();
    std::vector<int> movedAt;  // frame numbers, from the press
    int last = dropdown->HighlightedIndex();
    keyboard->QueueKey("downArrow", true);
    for (int frame = 0; frame < 60; ++frame) {  // one second at 60 frames a second
        Frames(1);
        if (dropdown->HighlightedIndex() != last) movedAt.push_back(frame);
        last = dropdown->HighlightedIndex();
    }
    ASSERT_FALSE(movedAt.empty());
    EXPECT_EQ(movedAt.front(), 0);  // at once
    ASSERT_GE(movedAt.size(), 2u);
    EXPECT_GE(movedAt[1], 27);  // about half a second later
    EXPECT_LE(movedAt[1], 33);
    for (std::size_t i = 2; i < movedAt.size(); ++i) EXPECT_EQ(movedAt[i] - movedAt[i - 1], 6) << i;  // every 0.1 s
    // If the second move falls on frame 29, the repeats follow on 35, 41, 47, 53 and 59, which
    // with the first at frame 0 makes seven. A second move on frame 30 would leave only six, so
    // this count is stricter than the range above.
    EXPECT_EQ(movedAt.size(), 7u);
    EXPECT_EQ(dropdown->HighlightedIndex(), 7);

    keyboard->QueueKey("downArrow", false);
    Frames(1);
    const int stoppedAt = dropdown->HighlightedIndex();
    Frames(60);
    EXPECT_EQ(dropdown->HighlightedIndex(), stoppedAt);
}

// Index 0 is both the current choice and the row that opening highlights, so Submit picks what is
// already chosen. The list closes and says so, but no change is reported.
TEST_F(CustomDropdownTest, ChoosingTheChosenOptionOnlyCloses) {
    Fill(3);
    dropdown->SetValueWithoutNotify(0);
    OpenByKeyboard();
    PressSubmit();
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(chosen.empty());
}

// The key is pressed and released by hand because the flag holds for a single frame: the frame
// that takes the press sees it set, and the next finds it cleared.
TEST_F(CustomDropdownTest, CancelClosesAndSaysSoForThatFrameOnly) {
    Fill(3);
    OpenByKeyboard();
    keyboard->QueueKey("escape", true);
    Frames(1);
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(dropdown->WasClosedByCancelThisFrame());
    keyboard->QueueKey("escape", false);
    Frames(1);
    EXPECT_FALSE(dropdown->WasClosedByCancelThisFrame());
}

// Both ways of closing by key are tried, a cancel and then Submit on row 1. The row that held the
// focus goes away with the list, so without the hand-back the next key press would have nothing to
// act on.
TEST_F(CustomDropdownTest, AKeyboardCloseHandsTheFocusBackToTheOpenButton) {
    Fill(3);
    OpenByKeyboard();
    PressCancel();
    EXPECT_EQ(events->CurrentSelectedGameObject(), &OpenButton());
    OpenByKeyboard();
    Key("downArrow");
    PressSubmit();
    EXPECT_EQ(dropdown->SelectedIndex(), 1);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &OpenButton());
    // The same Submit reaching the button again does not reopen the list.
    Frames(10);
    EXPECT_FALSE(dropdown->IsOpen());
}

TEST_F(CustomDropdownTest, TheOpenButtonClosesTheListWithoutReopeningIt) {
    Fill(3);
    Click(OpenButton());
    ASSERT_TRUE(dropdown->IsOpen());
    const platform::Image* icon = nullptr;
    // The loop keeps the last Image found under Arrow. Its vertical scale is -1 while the list is
    // open, which turns the arrow over, and 1 when shut.
    for (auto* image : OpenButton().FindChild("Arrow")->GetComponents<platform::Image>()) icon = image;
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetGameObject().GetTransform().localScale.y, -1.0f);

    Click(OpenButton());
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(icon->GetGameObject().GetTransform().localScale.y, 1.0f);

    // Within the frame that closed it the list stays shut; a later frame opens it.
    dropdown->Toggle();
    EXPECT_FALSE(dropdown->IsOpen());
    Frame();
    dropdown->Toggle();
    ASSERT_TRUE(dropdown->IsOpen());
    // Closing and toggling again within one frame must leave the list shut: the second call here
    // is ignored, and Toggle opens the list again only after a Frame.
    dropdown->Toggle();
    dropdown->Toggle();
    EXPECT_FALSE(dropdown->IsOpen());
    Frame();
    dropdown->Toggle();
    EXPECT_TRUE(dropdown->IsOpen());
}

// A click outside closes the list without a word to its owner; the focus the list had goes back
// to the open button, so the keys and the pad go on from there, unless the click took it elsewhere.
TEST_F(CustomDropdownTest, AMouseClickOutsideClosesSilentlyAndKeysGoOnFromTheOpenButton) {
    Fill(3);
    OpenByKeyboard();
    MouseClick({2, 2});  // empty space
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(events->CurrentSelectedGameObject(), &OpenButton());
    // Submit opens the list again and the arrows move in it.
    PressSubmit();
    Frames(10);
    ASSERT_TRUE(dropdown->IsOpen());
    Key("downArrow");
    EXPECT_EQ(dropdown->HighlightedIndex(), 1);
    PressSubmit();
    EXPECT_EQ(values, std::vector<int>{1});

    // Opened by the mouse, closed on another button: that button keeps the focus it took.
    Click(OpenButton());
    ASSERT_TRUE(dropdown->IsOpen());
    MouseClick(CentreOf(outside->GetGameObject()));
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &outside->GetGameObject());
}

// A click on a row chooses it and is no click outside. The row goes with the list, so the keys and
// the pad go on from the open button, however the list was opened.
TEST_F(CustomDropdownTest, AMouseClickOnARowChoosesItAndKeysGoOnFromTheOpenButton) {
    // The rows have to differ: after the first case option 1 stays chosen, so picking row 1 again
    // would only close the list and report nothing.
    struct Case {
        const char* name;
        bool openedByKeys;
        int row;
    } cases[] = {{"opened by the mouse", false, 1}, {"opened by the keys", true, 2}};
    Fill(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values.clear();
        chosen.clear();
        closed = 0;
        if (c.openedByKeys) {
            OpenByKeyboard();
        } else {
            Click(OpenButton());
            ASSERT_TRUE(dropdown->IsOpen());
        }
        ASSERT_EQ(dropdown->Items().size(), 3u);
        MouseClick(CentreOf(dropdown->Items()[static_cast<std::size_t>(c.row)]->GetGameObject()));
        // The pointer leaves the row before the list reopens; left there it could take the
        // highlight, and the down arrow below would not go from 0 to 1.
        PointAway();
        Frames(2);
        EXPECT_FALSE(dropdown->IsOpen());
        EXPECT_EQ(values, std::vector<int>{c.row});
        EXPECT_EQ(chosen, std::vector<std::string>{"Option " + std::to_string(c.row)});
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(Label(), "Option " + std::to_string(c.row));
        EXPECT_EQ(events->CurrentSelectedGameObject(), &OpenButton());
        // Submit opens the list again from its button and the arrows move in it.
        PressSubmit();
        Frames(10);
        ASSERT_TRUE(dropdown->IsOpen());
        Key("downArrow");
        EXPECT_EQ(dropdown->HighlightedIndex(), 1);
        PressCancel();
        EXPECT_FALSE(dropdown->IsOpen());
    }
}

TEST_F(CustomDropdownTest, ThePointerOverARowTakesTheHighlight) {
    Fill(4);
    OpenByKeyboard();
    MouseTo(CentreOf(dropdown->Items()[2]->GetGameObject()));
    EXPECT_EQ(HoveredRows(), std::vector<int>{2});
    PressSubmit();
    EXPECT_EQ(values, std::vector<int>{2});
}

TEST_F(CustomDropdownTest, OptionTextsFollowWhileOpen) {
    Fill(3);
    dropdown->SetValueWithoutNotify(1);
    Click(OpenButton());
    dropdown->UpdateOptionText(1, "Renamed");
    EXPECT_EQ(Label(), "Renamed");
    EXPECT_EQ(dropdown->Items()[1]->Text(), "Renamed");
    dropdown->UpdateOptionText(7, "Nowhere");  // ignored

    dropdown->AddOption("Late");
    // RefreshList brings the rows in line with the options after an addition; clearing is expected
    // to empty them at once, without that call.
    dropdown->RefreshList();
    EXPECT_EQ(dropdown->Items().size(), 4u);
    EXPECT_EQ(dropdown->Items()[3]->Text(), "Late");
    dropdown->ClearOptions();
    EXPECT_TRUE(dropdown->IsOpen());
    EXPECT_TRUE(dropdown->Items().empty());
    PressSubmit();  // nothing to choose: closes without a choice
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_TRUE(values.empty());
}

// As with a click outside, switching off closes the list without a notice, so closed stays at 0,
// and the next click on the button must not open it.
TEST_F(CustomDropdownTest, SwitchingItOffWhileOpenClosesTheList) {
    Fill(3);
    Click(OpenButton());
    dropdown->SetInteractable(false);
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(closed, 0);
    Click(OpenButton());
    EXPECT_FALSE(dropdown->IsOpen());
}

// Row looks: each state's background, label and radio colours, and the marks.
TEST_F(CustomDropdownTest, RowsDrawTheirState) {
    // No drop-down owns this row and its handlers are called directly, so no frame has to pass
    // between a call and its check.
    platform::GameObject* content = platform::UIFactory::CreateRect(layer, "Content");
    CustomDropdownItem* item = CustomDropdownStyle::MakeItem(*content);
    DropdownItemVisualSettings looks;  // the defaults of a new row, radio colours on
    looks.EnableLabelColorChange = true;
    looks.EnableRadioColorChange = true;
    looks.HoverRadioColor = {0, 1, 0, 1};
    looks.DisabledRadioColor = {1, 0, 0, 1};
    looks.EnablePressAnimation = true;
    item->SetVisualSettings(looks);
    item->Setup(0, "Row", true);
    auto* background = item->GetGameObject().GetComponent<platform::Image>();
    auto* label = item->GetGameObject().FindChild("Label")->GetComponent<platform::Text>();
    auto* on = item->GetGameObject().FindChild("RadioOn");
    auto* off = item->GetGameObject().FindChild("RadioOff");
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    EXPECT_EQ(background->GetColor(), looks.NormalBackgroundColor);

    platform::PointerEventData e;
    item->OnPointerEnter(e);
    EXPECT_EQ(item->CurrentState(), DropdownItemState::Hover);
    EXPECT_EQ(background->GetColor(), looks.HoverBackgroundColor);
    EXPECT_EQ(on->GetComponent<platform::Image>()->GetColor(), looks.HoverRadioColor);
    item->OnPointerDown(e);
    EXPECT_EQ(item->CurrentState(), DropdownItemState::Pressed);
    EXPECT_EQ(background->GetColor(), looks.PressedBackgroundColor);
    EXPECT_EQ(label->GetColor(), looks.PressedLabelColor);
    EXPECT_EQ(on->GetComponent<platform::Image>()->GetColor(), looks.NormalRadioColor);  // no pressed radio colour
    EXPECT_FLOAT_EQ(item->GetGameObject().GetTransform().localScale.x, 0.98f);
    item->OnPointerUp(e);
    EXPECT_FLOAT_EQ(item->GetGameObject().GetTransform().localScale.x, 1.0f);
    item->OnPointerExit(e);
    EXPECT_EQ(item->CurrentState(), DropdownItemState::Normal);

    item->SetInteractable(false);
    EXPECT_EQ(background->GetColor(), looks.DisabledBackgroundColor);
    EXPECT_EQ(on->GetComponent<platform::Image>()->GetColor(), looks.DisabledRadioColor);
    int clicks = 0;
    auto sub = item->OnClicked().Subscribe([&](int) { ++clicks; });
    // A disabled row must ignore both the click and the pointer entering, or it would light up
    // while it cannot be chosen.
    item->OnPointerClick(e);
    item->OnPointerEnter(e);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(item->IsHovering());

    item->SetIsSelected(false);
    item->UpdateVisual();
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
