#include <gtest/gtest.h>

#include "GameFlow/SubPanelHandlers/StoryPanelHandler.h"
#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/UI/Text.h"
#include "UI/PanelSystem/PanelNames.h"
#include "Repository/Enums/EnumUtility.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/ToggleButtonView.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/StoryPanel/StoryPanelModel.h"
#include "UIParts/StoryPanel/StoryPanelView.h"

namespace game::testing {
namespace {

StoryData Row(StoryEpisodeKey key, int num, int fans = 0, std::string release = {}) {
    StoryData row;
    row.StoryEpisodeKey = key;
    row.Num = num;
    const std::string name = EnumUtility::ToString(key);
    row.TitleKey = name + "_title";
    row.OverviewKey = name + "_overview";
    row.ReleaseConditionKey = release.empty() ? name + "_release" : release;
    row.RequiredFans = fans;
    return row;
}

// The story list opened from the main screen's Story button over a new game whose table holds
// six Main episodes and two Bonus ones; the chosen episode is recorded instead of staged.
class StoryPanelTest : public MainScreenFixture {
protected:
    StoryPanelTest() {
        data.Stories = {Row(StoryEpisodeKey::Ep01, 1),
                        Row(StoryEpisodeKey::Ep02, 2, 0),
                        Row(StoryEpisodeKey::Ep03, 3, 30),
                        Row(StoryEpisodeKey::Ep04, 4, 100000, "Read the third / Reach many fans"),
                        Row(StoryEpisodeKey::Ep05, 5, 200000),
                        Row(StoryEpisodeKey::Ep06, 6, 300000),
                        Row(StoryEpisodeKey::Ep21, 21, 0),
                        Row(StoryEpisodeKey::Ep22, 22, 0)};
    }
    void SetUp() override {
        MainScreenFixture::SetUp();
        StoryPanelHandler::SetStoryStarterForTesting([this](StoryEpisodeKey key) -> platform::Task<> {
            started.push_back(key);
            co_return;
        });
        SubPanelRegistry::Instance().Register(SubPanelKind::Story, [this] {
            auto made = std::make_shared<StoryPanelHandler>();
            last = made;
            return made;
        });
        Enter();
    }
    void TearDown() override {
        StoryPanelHandler::SetStoryStarterForTesting(nullptr);
        last.reset();
        MainScreenFixture::TearDown();
    }

    StoryPanelView* Open() {
        ClickButton(MainMenuPanelView::Button::Story);
        Frames(30);  // the panel fades in
        return manager->GetPanel<StoryPanelView>(PanelNames::Story);
    }
    std::vector<std::string> Numbers(StoryPanelView& view) {
        std::vector<std::string> numbers;
        for (const auto& button : view.StoryButtons())
            if (button) numbers.push_back(button->NumberText()->GetText());
        return numbers;
    }
    void PadTap(platform::GamepadButton button) {
        if (!pad) pad = &platform::InputSystem::Instance().AddDevice<platform::Gamepad>("Xbox Controller", platform::GamepadFamily::XInput);
        pad->QueueButton(button, true);
        Frames(1);
        pad->QueueButton(button, false);
        Frames(6);
    }
    static platform::GameObject* FindDeep(platform::GameObject& root, const std::string& name) {
        if (root.Name() == name) return &root;
        for (std::size_t i = 0; i < root.ChildCount(); ++i)
            if (auto* found = FindDeep(*root.Child(i), name)) return found;
        return nullptr;
    }
    std::optional<StoryEpisodeKey> Remembered() { return GameStore::Instance()->State->SelectedStoryEpisodeName().Value(); }
    platform::GameObject* Selected() const { return events->CurrentSelectedGameObject(); }
    bool Closed() { return !manager->HasPanel(PanelNames::Story) && !handler->IsSubPanelOpen(); }

    std::vector<StoryEpisodeKey> started;
    std::shared_ptr<StoryPanelHandler> last;
    platform::Gamepad* pad = nullptr;
};

TEST_F(StoryPanelTest, TheFirstOpeningShowsTheMainEpisodesAndSelectsTheFirst) {
    StoryPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Numbers(*view), (std::vector<std::string>{"Ep01", "Ep02", "Ep03", "Ep04", "Ep05", "Ep06"}));
    EXPECT_TRUE(view->MainButton()->IsToggled().Value());
    EXPECT_FALSE(view->BonusButton()->IsToggled().Value());
    EXPECT_EQ(Remembered(), StoryEpisodeKey::Ep01);
    EXPECT_EQ(Selected(), &view->StoryButton(0)->GetGameObject());
    EXPECT_EQ(view->TitleText()->GetText(), "The First Stream");
    EXPECT_TRUE(view->ApplyButton()->GetCustomButton()->IsInteractable());
    // The first episode has no conditions, so no checkbox shows.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(view->Checkbox(i)->ActiveSelf()) << i;
    // Unlocked and unread: NEW; a locked one shows its mark instead of its title.
    EXPECT_TRUE(view->StoryButton(0)->NewIconObject()->ActiveSelf());
    EXPECT_FALSE(view->StoryButton(5)->TitleText()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(view->StoryButton(5)->NotUnlockObject()->ActiveSelf());
    EXPECT_FALSE(view->StoryButton(5)->NewIconObject()->ActiveSelf());

    // Down from the last row wraps to the first; Up from the first leaves the list for its tab.
    for (int i = 0; i < 5; ++i) Navigate({0, -1});
    EXPECT_EQ(Selected(), &view->StoryButton(5)->GetGameObject());
    EXPECT_EQ(Remembered(), StoryEpisodeKey::Ep06);
    Navigate({0, -1});
    EXPECT_EQ(Selected(), &view->StoryButton(0)->GetGameObject());
    Navigate({0, 1});
    EXPECT_EQ(Selected(), &view->MainButton()->GetGameObject());
}

TEST_F(StoryPanelTest, ALockedEpisodeShowsItsConditionsButCannotBeStarted) {
    StoryPanelView* view = Open();
    Click(view->StoryButton(3)->GetGameObject());
    EXPECT_EQ(Remembered(), StoryEpisodeKey::Ep04);
    EXPECT_EQ(view->TitleText()->GetText(), "???");
    EXPECT_EQ(view->OverviewText()->GetText(), "???");
    EXPECT_EQ(view->ReleaseConditionText()->GetText(), "Read the third\nReach many fans");
    // Fans asked and not reached; no second condition; the previous episode asked and unread.
    EXPECT_TRUE(view->Checkbox(0)->ActiveSelf());
    EXPECT_FALSE(view->CheckIcon(0)->ActiveSelf());
    EXPECT_FALSE(view->Checkbox(1)->ActiveSelf());
    EXPECT_TRUE(view->Checkbox(2)->ActiveSelf());
    EXPECT_FALSE(view->CheckIcon(2)->ActiveSelf());
    EXPECT_FALSE(view->ApplyButton()->GetCustomButton()->IsInteractable());
    Click(view->ApplyButton()->GetGameObject());
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(manager->HasPanel(PanelNames::Story));

    // Read episodes lose their NEW badge and mark the third condition of the next one.
    PressCancel();
    Frames(30);
    ASSERT_TRUE(Closed());
    System().AddReadStoryName(StoryEpisodeKey::Ep03);
    view = Open();
    EXPECT_FALSE(view->StoryButton(2)->NewIconObject()->ActiveSelf());
    EXPECT_TRUE(view->StoryButton(2)->TitleText()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(view->CheckIcon(2)->ActiveSelf());
    EXPECT_FALSE(view->CheckIcon(0)->ActiveSelf());
}

TEST_F(StoryPanelTest, ARefusedApplyPressLeavesTheButtonLiveAndAReadEpisodeIsReplayed) {
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    System().AddReadStoryName(StoryEpisodeKey::Ep02);
    StoryPanelView* view = Open();
    Click(view->StoryButton(4)->GetGameObject());  // locked
    // The button made live on a locked episode (as an unlock that went away would leave it).
    view->SetApplyButtonInteractable(true);
    Click(view->ApplyButton()->GetGameObject());
    EXPECT_EQ(PlayedCount(StoryPanelHandler::RefusedSound), 1);
    EXPECT_TRUE(manager->HasPanel(PanelNames::Story));

    // An episode already read, without its NEW badge, starts again.
    Click(view->StoryButton(1)->GetGameObject());
    EXPECT_FALSE(view->StoryButton(1)->NewIconObject()->ActiveSelf());
    const int decided = PlayedCount(StoryPanelHandler::DecideSound);
    Click(view->ApplyButton()->GetGameObject());
    Frames(30);
    EXPECT_EQ(PlayedCount(StoryPanelHandler::DecideSound), decided + 1);
    EXPECT_EQ(started, (std::vector<StoryEpisodeKey>{StoryEpisodeKey::Ep02}));
    EXPECT_TRUE(Closed());
}

TEST_F(StoryPanelTest, TheChosenEpisodeGoesToTheStoryStageOnceTheListIsGone) {
    StoryPanelHandler::SetStoryStarterForTesting(nullptr);
    StoryPanelView* view = Open();
    Click(view->StoryButton(0)->GetGameObject());
    Click(view->ApplyButton()->GetGameObject());
    ASSERT_TRUE(FramesUntil([] { return GameFlowManager::Instance().CurrentState() == GameState::StoryStage; }, 600));
    EXPECT_FALSE(manager->HasPanel(PanelNames::Story));
    ASSERT_NE(GameFlowManager::Instance().CurrentContext(), nullptr);
    EXPECT_EQ(GameFlowManager::Instance().CurrentContext()->StoryEpisodeKey, StoryEpisodeKey::Ep01);
    EXPECT_TRUE(FramesUntil([] { return !GameFlowManager::Instance().IsTransitioning(); }, 600));
}

TEST_F(StoryPanelTest, TabsSwitchByButtonAndShoulderAndEachRebuildSelectsItsFirstEpisode) {
    StoryPanelView* view = Open();
    Click(view->BonusButton()->GetGameObject());
    EXPECT_EQ(Numbers(*view), (std::vector<std::string>{"Ep21", "Ep22"}));
    EXPECT_TRUE(view->BonusButton()->IsToggled().Value());
    EXPECT_EQ(Remembered(), StoryEpisodeKey::Ep21);
    const int cursor = PlayedCount(StoryPanelHandler::CursorSound);
    PadTap(platform::GamepadButton::LeftShoulder);
    EXPECT_EQ(Numbers(*view).front(), "Ep01");
    EXPECT_EQ(Remembered(), StoryEpisodeKey::Ep01);
    EXPECT_GT(PlayedCount(StoryPanelHandler::CursorSound), cursor);
    // The tab already shown changes nothing.
    Click(view->MainButton()->GetGameObject());
    EXPECT_EQ(Numbers(*view).size(), 6u);
}

// The keyboard's tab keys do what the pad's shoulders do: each toggles the tab and the focus
// lands on the new tab's first episode.
TEST_F(StoryPanelTest, TheTabKeysSwitchTabsLikeTheShoulders) {
    StoryPanelView* view = Open();
    const struct {
        const char* key;
        std::vector<std::string> shown;
    } presses[] = {{"e", {"Ep21", "Ep22"}}, {"e", {"Ep01", "Ep02", "Ep03", "Ep04", "Ep05", "Ep06"}},
                   {"q", {"Ep21", "Ep22"}}, {"q", {"Ep01", "Ep02", "Ep03", "Ep04", "Ep05", "Ep06"}}};
    for (const auto& press : presses) {
        Tap(press.key);
        Frames(6);
        EXPECT_EQ(Numbers(*view), press.shown) << press.key;
        EXPECT_EQ(view->BonusButton()->IsToggled().Value(), press.shown.front() == "Ep21") << press.key;
        EXPECT_EQ(Selected(), &view->StoryButton(0)->GetGameObject()) << press.key;
    }
    EXPECT_TRUE(manager->HasPanel(PanelNames::Story));
    EXPECT_TRUE(started.empty());
}

// The arrows reach both tabs and the close button, and Submit on them does what a click does.
TEST_F(StoryPanelTest, TheArrowsReachTheTabsAndTheCloseButton) {
    StoryPanelView* view = Open();
    CustomButton* close = view->CloseButton();
    ASSERT_NE(close, nullptr);
    Navigate({0, 1});
    ASSERT_EQ(Selected(), &view->MainButton()->GetGameObject());
    Navigate({1, 0});
    ASSERT_EQ(Selected(), &view->BonusButton()->GetGameObject());
    Submit();
    Frames(6);
    EXPECT_EQ(Numbers(*view), (std::vector<std::string>{"Ep21", "Ep22"}));
    ASSERT_EQ(Selected(), &view->StoryButton(0)->GetGameObject());
    // Up from the first row goes to the tab shown, Down from the tabs back to the episode.
    Navigate({0, 1});
    EXPECT_EQ(Selected(), &view->BonusButton()->GetGameObject());
    Navigate({0, -1});
    EXPECT_EQ(Selected(), &view->StoryButton(0)->GetGameObject());
    Navigate({0, 1});
    Navigate({1, 0});
    ASSERT_EQ(Selected(), &close->GetGameObject());
    Navigate({-1, 0});
    EXPECT_EQ(Selected(), &view->BonusButton()->GetGameObject());
    Navigate({-1, 0});
    EXPECT_EQ(Selected(), &view->MainButton()->GetGameObject());
    Submit();
    Frames(6);
    EXPECT_EQ(Numbers(*view).size(), 6u);
    // Play leads up to the close button, and the close button down to Play.
    ASSERT_EQ(Selected(), &view->StoryButton(0)->GetGameObject());
    Navigate({1, 0});
    ASSERT_EQ(Selected(), &view->ApplyButton()->GetGameObject());
    Navigate({0, 1});
    ASSERT_EQ(Selected(), &close->GetGameObject());
    Navigate({0, -1});
    EXPECT_EQ(Selected(), &view->ApplyButton()->GetGameObject());
    Navigate({0, 1});
    Submit();
    Frames(30);
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(started.empty());
}

TEST_F(StoryPanelTest, WithAPadAnUnlockedEpisodeLeadsToApplyAndCancelLeadsBack) {
    StoryPanelView* view = Open();
    PadTap(platform::GamepadButton::North);  // the pad becomes the device in use
    ASSERT_NE(input->CurrentDeviceType().Value(), InputDeviceType::KeyboardMouse);
    // Every press below is on the pad, so it stays the device in use. A locked episode is only selected.
    PadTap(platform::GamepadButton::DpadDown);
    ASSERT_EQ(Selected(), &view->StoryButton(1)->GetGameObject());
    PadTap(platform::GamepadButton::South);
    Frames(2);
    EXPECT_EQ(Selected(), &view->StoryButton(1)->GetGameObject());
    EXPECT_FALSE(last->IsOnApplyButton());
    // An unlocked one moves the focus to apply; Cancel brings it back and keeps the list open.
    PadTap(platform::GamepadButton::DpadUp);
    ASSERT_EQ(Selected(), &view->StoryButton(0)->GetGameObject());
    PadTap(platform::GamepadButton::South);
    Frames(2);
    EXPECT_EQ(Selected(), &view->ApplyButton()->GetGameObject());
    EXPECT_TRUE(last->IsOnApplyButton());
    PadTap(platform::GamepadButton::East);
    Frames(6);
    EXPECT_EQ(Selected(), &view->StoryButton(0)->GetGameObject());
    EXPECT_TRUE(manager->HasPanel(PanelNames::Story));
    EXPECT_EQ(PlayedCount(StoryPanelHandler::CancelSound), 0);
    PadTap(platform::GamepadButton::East);
    Frames(30);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(PlayedCount(StoryPanelHandler::CancelSound), 1);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(input->CurrentDeviceType().Value(), InputDeviceType::Xbox);
}

// Keys only, from the main menu: Submit on an episode goes on to Play as with a pad, and Right
// reaches Play from any row; Cancel from Play leads back to the episode.
TEST_F(StoryPanelTest, WithTheKeysAloneAnEpisodeIsStartedBySubmitOrByRightToPlay) {
    // Shift held for the menu, Down along the bar from Stream to Story, Submit.
    keyboard->QueueKey("leftShift", true);
    Frames(2);
    Navigate({0, -1});
    Navigate({0, -1});
    Submit();
    keyboard->QueueKey("leftShift", false);
    Frames(30);
    StoryPanelView* view = manager->GetPanel<StoryPanelView>(PanelNames::Story);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(input->CurrentDeviceType().Value(), InputDeviceType::KeyboardMouse);
    // A locked episode (the second, its first unread) is only selected.
    Navigate({0, -1});
    ASSERT_EQ(Selected(), &view->StoryButton(1)->GetGameObject());
    Submit();
    Frames(2);
    EXPECT_EQ(Selected(), &view->StoryButton(1)->GetGameObject());
    Navigate({0, 1});
    ASSERT_EQ(Selected(), &view->StoryButton(0)->GetGameObject());
    Submit();
    Frames(2);
    EXPECT_EQ(Selected(), &view->ApplyButton()->GetGameObject());
    EXPECT_TRUE(started.empty());
    Submit();
    Frames(30);
    EXPECT_EQ(started, (std::vector<StoryEpisodeKey>{StoryEpisodeKey::Ep01}));
    ASSERT_TRUE(Closed());

    // Reopened on Ep01: Right to Play, Cancel back to the row and the list stays.
    view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Selected(), &view->StoryButton(0)->GetGameObject());
    Navigate({1, 0});
    EXPECT_EQ(Selected(), &view->ApplyButton()->GetGameObject());
    PressCancel();
    Frames(6);
    EXPECT_EQ(Selected(), &view->StoryButton(0)->GetGameObject());
    EXPECT_TRUE(manager->HasPanel(PanelNames::Story));
    // A locked episode's Play cannot be reached.
    Navigate({0, -1});
    ASSERT_EQ(Selected(), &view->StoryButton(1)->GetGameObject());
    Navigate({1, 0});
    EXPECT_EQ(Selected(), &view->StoryButton(1)->GetGameObject());
    Navigate({0, 1});
    Navigate({1, 0});
    ASSERT_EQ(Selected(), &view->ApplyButton()->GetGameObject());
    // Left goes back to the episode; Right and Submit start it.
    Navigate({-1, 0});
    EXPECT_EQ(Selected(), &view->StoryButton(0)->GetGameObject());
    Navigate({1, 0});
    Submit();
    Frames(30);
    EXPECT_EQ(started, (std::vector<StoryEpisodeKey>{StoryEpisodeKey::Ep01, StoryEpisodeKey::Ep01}));
}

// With the mouse a click on an episode only picks it; Play takes a click of its own.
TEST_F(StoryPanelTest, AMouseClickOnAnEpisodeOnlyPicksIt) {
    StoryPanelView* view = Open();
    Tap("m");  // any key makes keyboard and mouse the devices in use
    Frames(6);
    ASSERT_EQ(input->CurrentDeviceType().Value(), InputDeviceType::KeyboardMouse);
    Navigate({0, -1});
    Click(view->StoryButton(0)->GetGameObject());
    Frames(2);
    EXPECT_EQ(Remembered(), StoryEpisodeKey::Ep01);
    EXPECT_EQ(Selected(), &view->StoryButton(0)->GetGameObject());
    EXPECT_FALSE(last->IsOnApplyButton());
    EXPECT_TRUE(started.empty());
}

TEST_F(StoryPanelTest, ReopeningRestoresAMainSelectionButNotABonusOne) {
    StoryPanelView* view = Open();
    Click(view->StoryButton(4)->GetGameObject());
    PressCancel();
    Frames(30);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(PlayedCount(StoryPanelHandler::CancelSound), 1);
    EXPECT_TRUE(started.empty());

    view = Open();
    EXPECT_EQ(Remembered(), StoryEpisodeKey::Ep05);
    EXPECT_EQ(Selected(), &view->StoryButton(4)->GetGameObject());
    Click(view->BonusButton()->GetGameObject());
    Click(view->StoryButton(1)->GetGameObject());
    EXPECT_EQ(Remembered(), StoryEpisodeKey::Ep22);
    Click(*FindDeep(view->GetGameObject(), "CloseButton"));
    Frames(30);
    ASSERT_TRUE(Closed());

    view = Open();
    EXPECT_TRUE(view->MainButton()->IsToggled().Value());
    EXPECT_EQ(Remembered(), StoryEpisodeKey::Ep01);
}

TEST_F(StoryPanelTest, AnEmptyTabHasNoButtonsNoDetailAndNoApply) {
    StoryPanelView* view = Open();
    view->UpdateStoryList(nullptr);
    EXPECT_TRUE(view->StoryButtons().empty());
    EXPECT_EQ(view->TitleText()->GetText(), "");
    EXPECT_EQ(view->ReleaseConditionText()->GetText(), "");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(view->Checkbox(i)->ActiveSelf());
    EXPECT_FALSE(view->ApplyButton()->GetCustomButton()->IsInteractable());
    // Rebuilding with the same first episode publishes it again.
    std::vector<StoryEpisodeKey> published;
    auto watch = view->OnStoryEpisodeSelected().Subscribe([&](StoryEpisodeKey k) { published.push_back(k); });
    const std::vector<UnionStoryData> one{UnionStoryData(Row(StoryEpisodeKey::Ep01, 1), true, false)};
    for (int i = 0; i < 2; ++i) {
        view->UpdateStoryList(&one);
        view->SelectButton(std::nullopt);
    }
    EXPECT_EQ(published, (std::vector<StoryEpisodeKey>{StoryEpisodeKey::Ep01, StoryEpisodeKey::Ep01}));
}

}  // namespace
}  // namespace game::testing
