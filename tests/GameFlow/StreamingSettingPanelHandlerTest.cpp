/*
 * Opens the streaming set-up panel, works it with clicks, typing, pad and keyboard, and checks the
 * settings it gathers and how it ends. A test calls NewGame and then Open, which starts ShowAsync
 * as a running task; after that input goes in, frames pass, and the outcome is read from the view,
 * the model and the task. Closed waits for the task's end, whose value is true when Start was
 * pressed and false when the set-up was cancelled. Settings handed over by Start are collected in
 * a vector. The last settings sit in static state of the handler, so they pass from one opening to
 * the next until ClearStaticState.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameFlow/SubPanelRegistry.h"
#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Input/TextInput.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/CustomDropdown.h"
#include "UIParts/Common/CustomDropdownItem.h"
#include "UIParts/StreamingSettingPanel/ArchivePage/ArchivePageView.h"
#include "UIParts/Common/ToggleButtonView.h"
#include "UIParts/StreamingSettingPanel/RankingPage/RankingPageView.h"
#include "UIParts/StreamingSettingPanel/RankingPage/RankingScrollbar.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/SettingsPageView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/TitleInputField.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingModel.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingPanelView.h"
#include "UIParts/StreamingSettingPanel/StreamSetupTestSupport.h"
#include "Utilities/CommissionTexts.h"
#include "Localization/LocalizationHelper.h"

namespace game::testing {
namespace {

constexpr const char* DecideSound = "Audio/SE/SE_Common_Decide";
constexpr const char* CancelSound = "Audio/SE/SE_Common_Cancel";

// One opening of the set-up as the main screen makes it; Start is recorded instead of entering
// the stream.
class StreamingSettingPanelHandlerTest : public StreamScreenFixture {
protected:
    // The task may still be waiting when a test ends or fails halfway, so it is cancelled and
    // given five frames to unwind before the handler it runs on is destroyed. The base tear-down
    // comes last, once nothing here uses its panels any more.
    void TearDown() override {
        if (running && !running->Done()) cts.Cancel();
        Frames(5);
        handler.reset();
        StreamScreenFixture::TearDown();
    }
    // Replaces the earlier handler and task, so one test can open the set-up several times; the
    // earlier showing must have finished, because its handler is destroyed here. The wait watches
    // both conditions since a refused opening ends without becoming active. The view can be null,
    // so callers assert on it before going on.
    StreamingSettingPanelView* Open() {
        handler = std::make_unique<StreamingSettingPanelHandler>(
            [this](std::shared_ptr<StreamingSettingData> settings) { started.push_back(std::move(settings)); }, &random);
        running = std::make_unique<Running<bool>>(Start(handler->ShowAsync(cts.Token())));
        FramesUntil([&] { return handler->IsActive() || running->Done(); }, 120);
        return handler->View();
    }
    // Gives the task at most 120 frames, so a panel that never closes fails the caller's assertion
    // instead of hanging the test.
    bool Closed() {
        FramesUntil([&] { return running->Done(); }, 120);
        return running->Done();
    }
    SettingsPageView* Page() { return handler->View()->SettingsPage(); }
    // Reads through the model, which is null after a cancelled showing, so call it only while the
    // panel is open. Copy what must be compared after closing, or use LastSettings.
    const StreamingSettingData& Settings() { return *handler->Model()->CurrentSettings().Value(); }
    // Together with the default title this makes the settings valid and Start interactable. The
    // style goes first because the categories on offer depend on it, and the frame lets the view
    // take up both changes.
    void ChooseTalk() {
        handler->Model()->SetStyle(StreamingStyle::Talk);
        handler->Model()->SetCategory(StreamingCategory::Talk01);
        Frame();
    }
    bool StartInteractable() { return handler->View()->StartButton()->GetCustomButton()->Interactable(); }
    void PressStart() {
        if (StreamingSettingPanelView* view = handler->View()) Click(view->StartButton()->GetGameObject());
    }

    // Shared by all openings of a test: after Cancel, a further Open would start with a token that
    // is already cancelled.
    platform::CancellationTokenSource cts;
    std::unique_ptr<StreamingSettingPanelHandler> handler;
    std::unique_ptr<Running<bool>> running;
    // The size tells how often Start got through, and the pointers let a test check which object
    // was handed over.
    std::vector<std::shared_ptr<StreamingSettingData>> started;
};

TEST_F(StreamingSettingPanelHandlerTest, TheMainScreensStreamButtonFindsTheSetUp) {
    // The registry is reset first so that the entry can only come from RegisterSubPanel, and again
    // at the end so that it does not reach other tests.
    SubPanelRegistry::ResetForTesting();
    StreamingSettingPanelHandler::RegisterSubPanel();
    const std::shared_ptr<ISubPanelHandler> made = SubPanelRegistry::Instance().Create(SubPanelKind::StreamingSetting);
    // The cast gives null both for a missing handler and for one of another type, so a single
    // check covers the two.
    EXPECT_NE(dynamic_cast<StreamingSettingPanelHandler*>(made.get()), nullptr);
    SubPanelRegistry::ResetForTesting();
}

// The limit counts characters, not bytes. The first title has 22 characters and keeps 20, which
// take 60 bytes; the third keeps nineteen digits and one four-byte character, 23 bytes, and loses
// the x. Each case cancels the panel, because the title must also be found in the settings
// remembered from a set-up that was not started.
TEST_F(StreamingSettingPanelHandlerTest, ATypedTitleIsCutAtTwentyCharactersAndStoredAsTyped) {
    NewGame();
    struct Case {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"ルヴィの朝までゲーム実況スペシャル第三夜です", "ルヴィの朝までゲーム実況スペシャル第三夜"},
        {"Late night chat with everyone!", "Late night chat with"},
        // A character outside the basic plane is one of the twenty, kept whole.
        {"1234567890123456789\xF0\x9F\x8E\xAEx", "1234567890123456789\xF0\x9F\x8E\xAE"},
        {"<b>bold</b>", "<b>bold</b>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_NE(Open(), nullptr);
        TitleInputField* input = Page()->TitleInput();
        ASSERT_NE(input, nullptr);
        // The field opens with the default title of sixteen characters. Without emptying it, only
        // four of the typed characters would fit under the limit.
        input->SetText({});
        input->Insert(c.typed);
        Frame();
        EXPECT_EQ(input->Text(), c.kept);
        EXPECT_EQ(Settings().Title, c.kept);
        // What is typed is shown as it is, never read as markup.
        platform::Text* shown = input->GetGameObject().FindChild("Text")->GetComponent<platform::Text>();
        EXPECT_EQ(shown->GetText(), c.kept);
        EXPECT_FALSE(shown->RichTextEnabled());
        PressCancel();
        ASSERT_TRUE(Closed());
        EXPECT_FALSE(running->Value());
        ASSERT_NE(StreamingSettingPanelHandler::LastSettings(), nullptr);
        EXPECT_EQ(StreamingSettingPanelHandler::LastSettings()->Title, c.kept);
    }
    // The next opening names the stream afresh.
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Settings().Title, "Ruvi's Stream #1");
    EXPECT_EQ(Page()->TitleInput()->Text(), "Ruvi's Stream #1");
}

// A title of spaces alone is blank, whichever spaces: the check mark and Go Live agree.
TEST_F(StreamingSettingPanelHandlerTest, ATitleOfSpacesAloneIsBlankForTheCheckMarkAndForGoLive) {
    NewGame();
    // The last title is written as two literals because a is also a hexadecimal digit: in one
    // literal it would be read as part of the escape before it.
    struct Case {
        const char* typed;
        bool blank;
    } cases[] = {
        {"\xE2\x80\x83", true},              // em space
        {"\xE3\x80\x80\xE3\x80\x80", true},  // ideographic spaces
        {" \xC2\xA0\xE2\x80\xAF", true},       // space, no-break, narrow no-break
        {"\xE2\x80\x83" "a", false},
    };
    // One opening serves all cases. Style and category stay fixed, so a change in the check icon,
    // in Start or in IsValid can only come from the title. In the last case a single visible
    // character after an em space is enough to make the title count.
    ASSERT_NE(Open(), nullptr);
    ChooseTalk();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TitleInputField* input = Page()->TitleInput();
        input->SetText({});
        input->Insert(c.typed);
        Frame();
        EXPECT_EQ(handler->View()->CheckIcon(0)->ActiveSelf(), !c.blank);
        EXPECT_EQ(StartInteractable(), !c.blank);
        EXPECT_EQ(Settings().IsValid(), !c.blank);
    }
}

// The Cancel key reaches both the event system and the game's Cancel action in one frame, as in
// the game, where the input provider feeds both.
void CancelBoth(platform::UIInputState& pointer, platform::Keyboard& keyboard) {
    // Both signals are set before the tick so that the same frame sees them. Split over two
    // frames, the first could end the typing and the second close the panel, and the test would no
    // longer show that one press does one thing.
    pointer.cancel = true;
    keyboard.QueueKey("escape", true);
    platform::FrameLoop::Instance().Tick(1.0f / 60.0f);
    // The pointer's frame is ended and the key let go before the second tick, so that the next
    // call counts as a new press.
    pointer.EndFrame();
    keyboard.QueueKey("escape", false);
    platform::FrameLoop::Instance().Tick(1.0f / 60.0f);
}

// Follows one title through the platform's text entry: focus switches it on, the end of the edit
// switches it off, and what is queued in between reaches the field on the next frame.
TEST_F(StreamingSettingPanelHandlerTest, TitleTypingGoesThroughTextEntryWhileTheFieldHasFocus) {
    NewGame();
    ASSERT_NE(Open(), nullptr);
    platform::TextInput& typing = platform::TextInput::Instance();
    TitleInputField* input = Page()->TitleInput();
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(typing.IsActive()) << "nothing takes typing until the field has focus";

    Click(input->GetGameObject());
    ASSERT_TRUE(input->IsEditing());
    EXPECT_TRUE(typing.IsActive());
    // The queue is worked off in order within one frame: sixteen backspaces empty the field, then
    // the two commits join into seven characters.
    for (int i = 0; i < 16; ++i) typing.QueueBackspace();  // the default title, "Ruvi's Stream #1"
    typing.QueueCommit("ルヴィの");
    typing.QueueCommit("朝まで");
    Frame();
    EXPECT_EQ(Settings().Title, "ルヴィの朝まで");
    // An IME's text in progress is shown but neither stored nor published.
    typing.SetComposition("げーむ");
    Frame();
    EXPECT_EQ(Settings().Title, "ルヴィの朝まで");
    platform::Text* shown = input->GetGameObject().FindChild("Text")->GetComponent<platform::Text>();
    EXPECT_NE(shown->GetText().find("げーむ"), std::string::npos);
    // The composition is cleared before its finished text is committed. Seven characters are held
    // and fifteen come in, 22 in all; the cut leaves twenty, ending in 夜, and the backspace then
    // leaves nineteen. Were the cut made only after the backspace, 21 would be cut to twenty and 夜
    // would remain, so the expected title also fixes the order of the two steps.
    typing.SetComposition({});
    typing.QueueCommit("ゲーム実況スペシャル第三夜です");
    typing.QueueBackspace();
    Frame();
    // Cut to twenty characters (sixty bytes here), then one whole character erased.
    EXPECT_EQ(Settings().Title, "ルヴィの朝までゲーム実況スペシャル第三");
    EXPECT_EQ(input->Text(), Settings().Title);

    // Cancel ends the typing and keeps the text; only the next one closes the panel.
    Frames(8);
    CancelBoth(pointer, *keyboard);
    EXPECT_FALSE(input->IsEditing());
    EXPECT_FALSE(typing.IsActive());
    Frames(8);
    // The cancel also reached the game's Cancel action, yet the task still runs and no cancel
    // sound was played, so the field used up the whole press.
    EXPECT_FALSE(running->Done());
    EXPECT_EQ(PlayedCount(CancelSound), 0);
    EXPECT_TRUE(handler->IsActive());
    EXPECT_EQ(shown->GetText(), "ルヴィの朝までゲーム実況スペシャル第三");
    typing.QueueCommit("lost");  // typed with no field in focus: nobody's
    Frames(8);
    CancelBoth(pointer, *keyboard);
    ASSERT_TRUE(Closed());
    ASSERT_NE(StreamingSettingPanelHandler::LastSettings(), nullptr);
    // The remembered title is the one held when the typing ended, so the later commit changed
    // nothing.
    EXPECT_EQ(StreamingSettingPanelHandler::LastSettings()->Title, "ルヴィの朝までゲーム実況スペシャル第三");
    EXPECT_FALSE(typing.IsActive()) << "a closed panel leaves text entry off";
}

// Submit both starts and finishes the edit here. Since nothing is typed in between, the default
// title has to come through unchanged, and text entry has to be off again after the second press.
TEST_F(StreamingSettingPanelHandlerTest, WithOnlyAPadTheFieldIsSteppedThroughAndKeepsTheDefaultTitle) {
    NewGame();
    ASSERT_NE(Open(), nullptr);
    TitleInputField* input = Page()->TitleInput();
    // Up from the first list reaches the title field.
    Navigate({0.0f, 1.0f});
    ASSERT_EQ(events->CurrentSelectedGameObject(), &input->GetGameObject());
    Submit();
    EXPECT_TRUE(input->IsEditing()) << "confirm opens typing (and a system keyboard where there is one)";
    Submit();
    EXPECT_FALSE(input->IsEditing()) << "confirm again finishes with what the field holds";
    EXPECT_EQ(Settings().Title, "Ruvi's Stream #1");
    EXPECT_FALSE(platform::TextInput::Instance().IsActive());
    // Moving on while typing also finishes it.
    Submit();
    ASSERT_TRUE(input->IsEditing());
    // A single Down ends the edit and moves the selection to the style list, so a pad user is not
    // caught in the field.
    Navigate({0.0f, -1.0f});
    EXPECT_FALSE(input->IsEditing());
    EXPECT_EQ(events->CurrentSelectedGameObject(), &Page()->StyleDropdown()->OpenButtonView()->GetGameObject());
}

TEST_F(StreamingSettingPanelHandlerTest, StartHandsTheModelsOwnSettingsToTheFlowOnce) {
    NewGame();
    ASSERT_NE(Open(), nullptr);
    ChooseTalk();
    ASSERT_TRUE(StartInteractable());
    // Taken before the press, as the panel is expected to be gone afterwards. Comparing the
    // pointers later shows that the flow receives the model's object itself and not a copy with
    // equal values.
    const std::shared_ptr<StreamingSettingData> own = handler->Model()->CurrentSettings().Value();
    // The first click may close the panel and destroy the button, so the second goes through a
    // weak reference and is left out when the button no longer exists.
    const platform::WeakRef<platform::GameObject> start = handler->View()->StartButton()->GetGameObject().Ref();
    PressStart();
    if (platform::GameObject* again = start.Get()) Click(*again);
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(running->Value());
    // Two presses may give only one hand-over and, below, one decide sound.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], own);
    EXPECT_EQ(started[0]->Category, StreamingCategory::Talk01);
    EXPECT_EQ(PlayedCount(DecideSound), 1);
    EXPECT_FALSE(manager->HasPanel("StreamingSettingPanel"));
}

TEST_F(StreamingSettingPanelHandlerTest, ASetUpIsRefusedWhileSheIsBrokenOrResting) {
    enum class After { Break, Rest, BedRest };
    // BedRest comes last because the futon it adds is not taken out again, while the plain Rest
    // pass expects the Resting state and not an equipment action.
    for (const After after : {After::Break, After::Rest, After::BedRest}) {
        const bool resting = after == After::Rest;
        SCOPED_TRACE(after == After::Break ? "broken" : resting ? "resting" : "sleeping in her bed after the break");
        if (after == After::BedRest) {
            // A futon in the office: the break's rest starts there, as an equipment action.
            data.AddOfficeFuton({4, 4, 0});
        }
        // The action manager is a single shared instance and still holds the state of the pass
        // before, so it is reset ahead of each new game.
        RuviActionManager::Reset();
        NewGame();
        RuviActionManager& ruvi = RuviActionManager::Instance();
        // Using up all the mental held brings on the break, and closing the break's panel turns it
        // into a rest. Without a futon that rest is the Resting state; with one it is
        // DoingEquipmentAction.
        ruvi.ConsumeMental(Count(ItemName::Item_Mental));
        if (after != After::Break) ruvi.OnMentalBreakPanelClosed();
        ASSERT_EQ(ruvi.CurrentState().Value(), after == After::Break ? RuviActionState::MentalBreak
                                               : resting              ? RuviActionState::Resting
                                                                      : RuviActionState::DoingEquipmentAction);
        // DoingEquipmentAction alone would not tell this rest from other work at equipment, so the
        // flag is checked too. It is false in the plain Resting state.
        ASSERT_EQ(ruvi.IsMentalBreakResting(), after == After::BedRest);
        ASSERT_NE(Open(), nullptr);
        ChooseTalk();
        // Valid settings rule out an unfinished form as the reason for the alert and the greyed
        // Start.
        ASSERT_TRUE(handler->Model()->IsSettingsValid().Value());
        StreamingSettingPanelView* view = handler->View();
        EXPECT_TRUE(view->AlertArea()->ActiveSelf());
        EXPECT_EQ(view->AlertText()->GetText(), "No streaming while resting");
        EXPECT_FALSE(StartInteractable());
        PressStart();
        Frames(3);
        EXPECT_FALSE(running->Done());
        EXPECT_TRUE(started.empty());
        if (resting) {
            // The rest ends while the panel is open: the alert goes and Start follows the settings.
            ruvi.ResetState();
            Frame();
            EXPECT_FALSE(view->AlertArea()->ActiveSelf());
            EXPECT_TRUE(StartInteractable());
        }
        PressCancel();
        ASSERT_TRUE(Closed());
        // Freed here so that no handler of this pass is left when the next one resets the action
        // manager and starts a new game.
        handler.reset();
    }
}

TEST_F(StreamingSettingPanelHandlerTest, TheCostShownIsTheSumChargedAndMarksWhatIsShort) {
    NewGame();
    ASSERT_NE(Open(), nullptr);
    ChooseTalk();
    SettingsPageView* page = Page();
    struct Case {
        StreamingPolicy policy;
        const char* money;
        int moneyCharged;
        const char* power;
        bool moneyShort;
    } cases[] = {
        // 600 twice, with 1,000 held; the figure takes the thousands comma.
        {StreamingPolicy::QualityPriority, "1,200", 1200, "3", true},
        {StreamingPolicy::Standard, "100", 100, "2", false},
    };
    // Text, model cost, icon, colour and Start must all agree. For QualityPriority 1,200 is set
    // against 1,000 held, so the money is short and Start is off; for Standard 100 is covered and
    // Start is on. The power cost of 3 or 2 is covered in both cases, so its icon stays disabled.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.policy));
        handler->Model()->SetPolicy(c.policy);
        Frame();
        EXPECT_EQ(page->CostMoneyText()->GetText(), c.money);
        EXPECT_EQ(page->CostPowerText()->GetText(), c.power);
        EXPECT_EQ(handler->Model()->Cost().Value()->Money, c.moneyCharged);
        EXPECT_EQ(page->CostMoneyAlertIcon()->Enabled(), c.moneyShort);
        EXPECT_FALSE(page->CostPowerAlertIcon()->Enabled());
        // Only the green part is compared, below one half for the alert colour, so the exact
        // shades can change without touching this test.
        EXPECT_EQ(page->CostMoneyText()->GetColor().g < 0.5f, c.moneyShort);
        EXPECT_EQ(StartInteractable(), !c.moneyShort);
        // Go Live greyed says why, and the mark beside the figure is a picture, not a bare square.
        EXPECT_EQ(handler->View()->AlertArea()->ActiveSelf(), c.moneyShort);
        if (c.moneyShort) {
            EXPECT_NE(handler->View()->AlertText()->GetText().find("Not enough"), std::string::npos);
        }
        // The sprites are checked in both cases, so they have to be set even while the icon is
        // disabled.
        EXPECT_FALSE(page->CostMoneyAlertIcon()->Sprite().empty());
        EXPECT_FALSE(page->CostPowerAlertIcon()->Sprite().empty());
    }
}

// Picked with the mouse from the lists, in any order: the line under Go Live names what the cost
// now on show lacks, and goes when nothing is short.
TEST_F(StreamingSettingPanelHandlerTest, TheShortfallLineFollowsEveryCostChange) {
    NewGame();
    ASSERT_NE(Open(), nullptr);
    SettingsPageView* page = Page();
    // Works a list as a player would, with one click to open it and one on the item, and checks
    // that picking closes it again. A failed ASSERT in here leaves only the lambda, so the checks
    // after each call confirm that the choice was made.
    const auto choose = [&](CustomDropdown* list, int index) {
        Click(list->OpenButtonView()->GetGameObject());
        Frames(2);
        ASSERT_TRUE(list->IsOpen());
        ASSERT_LT(static_cast<std::size_t>(index), list->Items().size());
        Click(list->Items()[static_cast<std::size_t>(index)]->GetGameObject());
        Frames(2);
        ASSERT_FALSE(list->IsOpen());
    };
    // Takes the position from the page's own options, so the test does not depend on their order.
    // A policy that is not on offer yields the number of options, which the bound check in choose
    // turns down when the list has one item for each.
    const auto policyIndex = [&](StreamingPolicy policy) {
        const auto& options = page->PolicyOptions();
        return static_cast<int>(std::find(options.begin(), options.end(), policy) - options.begin());
    };
    // The expected line is built from the same string table and item name as the game's texts, not
    // written out, so a change of wording does not break the comparison.
    const std::string moneyShort = CommissionTexts::FillPositional(
        LocalizationHelper::GetString("StringUITable", "Xが不足しています"), {CommissionTexts::ItemDisplayName(ItemName::Item_Money)});
    // An empty string stands for a hidden alert, so text left behind in the hidden label does not
    // count as a line on show.
    const auto shortfall = [&]() -> std::string {
        StreamingSettingPanelView* view = handler->View();
        return view->AlertArea()->ActiveSelf() ? view->AlertText()->GetText() : std::string();
    };
    // 1,200 money with 1,000 held, chosen before anything else.
    choose(page->PolicyDropdown(), policyIndex(StreamingPolicy::QualityPriority));
    ASSERT_EQ(Settings().Policy, StreamingPolicy::QualityPriority);
    // No style or category has been picked yet, so the line must follow the cost alone and not
    // wait until the settings are valid.
    EXPECT_EQ(shortfall(), moneyShort);
    choose(page->StyleDropdown(), 2);  // Planning, Game, Talk, Voice
    ASSERT_EQ(Settings().Style, StreamingStyle::Talk);
    choose(page->CategoryDropdown(), 0);
    ASSERT_EQ(Settings().Category, StreamingCategory::Talk01);
    EXPECT_EQ(shortfall(), moneyShort);
    EXPECT_FALSE(StartInteractable());
    // The affordable policy: nothing is short any more.
    choose(page->PolicyDropdown(), policyIndex(StreamingPolicy::Standard));
    EXPECT_EQ(shortfall(), "");
    EXPECT_TRUE(StartInteractable());
    // And back: the line comes again with the cost.
    choose(page->PolicyDropdown(), policyIndex(StreamingPolicy::QualityPriority));
    EXPECT_EQ(shortfall(), moneyShort);
    EXPECT_FALSE(StartInteractable());
}

TEST_F(StreamingSettingPanelHandlerTest, ShouldersCycleTheTabsBothWaysExceptUnderThePopup) {
    NewGame();
    ASSERT_NE(Open(), nullptr);
    auto& pad = platform::InputSystem::Instance().AddDevice<platform::Gamepad>("pad", platform::GamepadFamily::XInput);
    // The button goes down for one frame and is let go again, so each call is a separate press;
    // the further six frames let the tab change settle before the next.
    const auto press = [&](platform::GamepadButton button) {
        pad.QueueButton(button, true);
        Frames(1);
        pad.QueueButton(button, false);
        Frames(6);
    };
    StreamingSettingPanelView* view = handler->View();
    // Three steps from tab 0 pass 1 and 2 and wrap round to 0. The step left that follows wraps
    // the other way, from 0 to 2.
    const int right[] = {1, 2, 0};
    for (int expected : right) {
        press(platform::GamepadButton::RightShoulder);
        EXPECT_EQ(view->CurrentTab(), expected);
    }
    press(platform::GamepadButton::LeftShoulder);
    EXPECT_EQ(view->CurrentTab(), 2);
    EXPECT_FALSE(view->SettingsPage()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(view->ArchivePage()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(view->SubModal()->ActiveSelf());
    // Back to tab 0, because the equipment button sits on the settings page.
    press(platform::GamepadButton::RightShoulder);
    ASSERT_EQ(view->CurrentTab(), 0);

    Click(Page()->EquipmentSelectButton()->GetGameObject());
    FramesUntil([&] { return manager->HasPanel("EquipmentSelectPanel"); }, 60);
    ASSERT_TRUE(handler->IsEquipmentSelectPanelVisible());
    // The same press that moved the tabs above must leave tab 0 in place while the popup is up.
    press(platform::GamepadButton::RightShoulder);
    EXPECT_EQ(view->CurrentTab(), 0);
    // Cancel closes the popup only, and the equipment button has the focus again.
    PressCancel();
    FramesUntil([&] { return !handler->IsEquipmentSelectPanelVisible(); }, 120);
    EXPECT_FALSE(manager->HasPanel("EquipmentSelectPanel"));
    EXPECT_FALSE(running->Done());
    EXPECT_EQ(events->CurrentSelectedGameObject(), &Page()->EquipmentSelectButton()->GetGameObject());
}

// The keyboard's tab keys cycle the pages as the shoulders do, also under a typed title they
// type into the field instead.
TEST_F(StreamingSettingPanelHandlerTest, TheTabKeysCycleThePagesLikeTheShoulders) {
    NewGame();
    ASSERT_NE(Open(), nullptr);
    StreamingSettingPanelView* view = handler->View();
    // Three presses of each key make a full round from tab 0, so both wraps are covered: 2 to 0
    // with e and 0 to 2 with q.
    const struct {
        const char* key;
        int tab;
    } presses[] = {{"e", 1}, {"e", 2}, {"e", 0}, {"q", 2}, {"q", 1}, {"q", 0}};
    for (const auto& press : presses) {
        Tap(press.key);
        Frames(6);
        EXPECT_EQ(view->CurrentTab(), press.tab) << press.key;
    }
    EXPECT_FALSE(running->Done());
}

// From the first selection the arrows reach every tab, the close button, the page shown and
// Start, and Submit on a tab opens its page.
TEST_F(StreamingSettingPanelHandlerTest, TheArrowsReachTheTabsTheCloseButtonAndEachPage) {
    NewGame();
    ASSERT_NE(Open(), nullptr);
    // Start has to be interactable before the walk begins, since the route passes through it and
    // the arrows could not be expected to stop on a greyed button.
    ChooseTalk();
    StreamingSettingPanelView* view = handler->View();
    ASSERT_TRUE(StartInteractable());
    Page()->SelectStyleDropdown();
    const auto selected = [&] { return events->CurrentSelectedGameObject(); };
    const auto tab = [&](int i) { return &view->TabButton(i)->GetGameObject(); };
    // The style list is selected first; Up twice passes the title to the Settings tab.
    Navigate({0, 1});
    ASSERT_EQ(selected(), &Page()->TitleInput()->GetGameObject());
    Navigate({0, 1});
    ASSERT_EQ(selected(), tab(0));
    Navigate({1, 0});
    ASSERT_EQ(selected(), tab(1));
    Submit();
    Frames(4);
    ASSERT_EQ(view->CurrentTab(), 1);
    // The ranking page's bar at the top of its list leads up to its tab.
    EXPECT_EQ(selected(), &view->RankingPage()->Scrollbar()->GetGameObject());
    Navigate({0, 1});
    EXPECT_EQ(selected(), tab(1));
    // From tab 1 the first step right is tab 2 and the second the close button.
    Navigate({1, 0});
    Navigate({1, 0});
    ASSERT_EQ(selected(), &view->CloseButton()->GetGameObject());
    Navigate({0, -1});
    ASSERT_EQ(selected(), &view->StartButton()->GetGameObject());
    // Left from Start goes into the page on show, which is the ranking page here, and Right leads
    // back out.
    Navigate({-1, 0});
    EXPECT_EQ(selected(), &view->RankingPage()->Scrollbar()->GetGameObject());
    Navigate({1, 0});
    ASSERT_EQ(selected(), &view->StartButton()->GetGameObject());
    Navigate({0, 1});
    ASSERT_EQ(selected(), &view->CloseButton()->GetGameObject());
    // Left from the close button lands on the last tab in the row, although tab 1 is the one whose
    // page is open.
    Navigate({-1, 0});
    ASSERT_EQ(selected(), tab(2));
    Submit();
    Frames(4);
    EXPECT_EQ(view->CurrentTab(), 2);
    Navigate({1, 0});
    ASSERT_EQ(selected(), &view->CloseButton()->GetGameObject());
    // Submit on the close button ends the set-up without handing anything over, even though the
    // settings are valid and Start was available.
    Submit();
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(started.empty());
}

TEST_F(StreamingSettingPanelHandlerTest, CancelWithAListOpenClosesTheListAndTheNextClosesThePanel) {
    NewGame();
    ASSERT_NE(Open(), nullptr);
    CustomDropdown* style = Page()->StyleDropdown();
    style->Toggle();
    Frame();
    ASSERT_TRUE(style->IsOpen());
    PressCancel();
    Frames(2);
    EXPECT_FALSE(style->IsOpen());
    EXPECT_FALSE(running->Done());
    // The sound belongs to closing the panel: the count is still 0 after the cancel that shut the
    // list and becomes 1 after the next.
    EXPECT_EQ(PlayedCount(CancelSound), 0);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &style->OpenButtonView()->GetGameObject());
    Frames(6);
    PressCancel();
    ASSERT_TRUE(Closed());
    EXPECT_FALSE(running->Value());
    EXPECT_EQ(PlayedCount(CancelSound), 1);
}

TEST_F(StreamingSettingPanelHandlerTest, TheSecondOpeningKeepsTheChoicesButNamesTheStreamAfresh) {
    NewGame();
    ASSERT_NE(Open(), nullptr);
    handler->Model()->SetStyle(StreamingStyle::Game);
    handler->Model()->SetCategory(StreamingCategory::Game01);
    handler->Model()->SetPolicy(StreamingPolicy::QualityPriority);
    // A title is set as well, to show that it is left out when the other choices are restored.
    Page()->TitleInput()->SetText("Speedrun");
    PressCancel();
    ASSERT_TRUE(Closed());
    // The next opening uses a new handler, so whatever it restores must come from the static state
    // and not from this object.
    handler.reset();

    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Settings().Style, StreamingStyle::Game);
    EXPECT_EQ(Settings().Category, StreamingCategory::Game01);
    EXPECT_EQ(Settings().Policy, StreamingPolicy::QualityPriority);
    EXPECT_EQ(Settings().Title, "Ruvi's Stream #1");
    // The page shows the restored choice in its lists.
    SettingsPageView* page = Page();
    ASSERT_NE(page->StyleDropdown()->SelectedOption(), nullptr);
    EXPECT_EQ(page->StyleDropdown()->SelectedIndex(), 1);  // Planning, Game, Talk, Voice
    // The category list follows the restored style: Game offers Game01 alone, so the selected
    // index 0 is a position in that short list and not among all categories.
    EXPECT_EQ(page->CategoryOptions(), (std::vector<StreamingCategory>{StreamingCategory::Game01}));
    EXPECT_EQ(page->CategoryDropdown()->SelectedIndex(), 0);

    // The return to title forgets them.
    PressCancel();
    ASSERT_TRUE(Closed());
    handler.reset();
    // Once the static state is cleared, the new handler starts from None and Standard instead of
    // the Game and QualityPriority chosen above.
    StreamingSettingPanelHandler::ClearStaticState();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Settings().Style, StreamingStyle::None);
    EXPECT_EQ(Settings().Policy, StreamingPolicy::Standard);
}

TEST_F(StreamingSettingPanelHandlerTest, WithoutAPanelTheSetUpEndsFalseAndWithACancelledTokenItFails) {
    NewGame();
    // The moment of cancelling decides how the task ends. With a token cancelled beforehand the
    // task itself counts as cancelled; with one cancelled while the panel is open it finishes
    // normally with the value false.
    platform::CancellationTokenSource cancelled;
    cancelled.Cancel();
    // Declared before its task, so that it is destroyed after it.
    StreamingSettingPanelHandler refused;
    auto failing = Start(refused.ShowAsync(cancelled.Token()));
    Frames(2);
    ASSERT_TRUE(failing.Done());
    EXPECT_TRUE(failing.Canceled());

    ASSERT_NE(Open(), nullptr);
    cts.Cancel();
    ASSERT_TRUE(Closed());
    EXPECT_FALSE(running->Value());
    EXPECT_TRUE(started.empty());
    // The model and the panel go with the showing, but the settings stay remembered for the next
    // opening, even when the token ended it.
    EXPECT_EQ(handler->Model(), nullptr);
    EXPECT_FALSE(manager->HasPanel("StreamingSettingPanel"));
    ASSERT_NE(StreamingSettingPanelHandler::LastSettings(), nullptr);
}

}  // namespace
}  // namespace game::testing
