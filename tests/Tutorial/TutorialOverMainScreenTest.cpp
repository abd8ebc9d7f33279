#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "Tutorial/TutorialManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "Platform/UI/Image.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/TutorialGuidePanel/TutorialGuideView.h"

namespace game::testing {
namespace {

// The first tutorial over the real main screen: its menu follows the guide without any hook.
class TutorialOverMainScreenTest : public MainScreenFixture {
protected:
    void TearDown() override {
        TutorialManager::ResetForTesting();
        MainScreenFixture::TearDown();
    }
    bool Live(MainMenuPanelView::Button which) { return ButtonOf(which).GetCustomButton()->IsInteractable(); }
};

TEST_F(TutorialOverMainScreenTest, MessagesBlockTheMenuAndAnActionLeavesOnlyItsOwnButton) {
    Enter();
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    System().SetTutorialProgress("Tutorial01", 17);
    TutorialManager& runner = *TutorialManager::Instance();
    auto run = Start(runner.RunAsync("Tutorial01", {}));
    ASSERT_TRUE(FramesUntil([&] { return runner.IsShowingGuide(); }, 60));
    using B = MainMenuPanelView::Button;
    for (B which : {B::Building, B::Streaming, B::Story, B::Achievement, B::AutoMode, B::SystemMenu}) EXPECT_FALSE(Live(which));
    // Drawn as it acts: the system button in its disabled colour while the message shows.
    EXPECT_EQ(ButtonOf(B::SystemMenu).GetCustomButton()->TargetGraphic()->GetColor(), PanelStyle::Disabled);
    EXPECT_FALSE(WorldTimeRunning());

    TutorialGuideView& guide = *runner.GuideView();
    ASSERT_TRUE(FramesUntil([&] { return !guide.IsTypewriting(); }, 600));
    Frames(6);
    PressSubmit();
    ASSERT_TRUE(FramesUntil([&] { return runner.IsWaitingForAction(); }, 60));
    EXPECT_TRUE(Live(B::Building));
    EXPECT_TRUE(Live(B::SystemMenu));
    for (B which : {B::Streaming, B::Story, B::Achievement, B::AutoMode}) EXPECT_FALSE(Live(which));
    EXPECT_TRUE(WorldTimeRunning());

    runner.NotifyActionCompleted(TutorialActionType::PlaceEquipment);
    Frames(2);
    // The next message blocks them again; after the run they are all back.
    EXPECT_FALSE(Live(B::Building));
    runner.ResetState();
    Frames(2);
    EXPECT_TRUE(run.Done());
}

// What the message shows disabled does not act by a key either: Escape opens no system menu over
// it, nor while its panel comes up; once the message is gone Escape opens the menu again.
TEST_F(TutorialOverMainScreenTest, NoKeyOpensWhatAMessageShowsDisabled) {
    Enter();
    auto system = Fake(SubPanelKind::SystemMenu);
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    System().SetTutorialProgress("Tutorial01", 17);
    TutorialManager& runner = *TutorialManager::Instance();
    auto run = Start(runner.RunAsync("Tutorial01", {}));
    // While its panel still comes up, before the message is there.
    ASSERT_FALSE(runner.IsShowingGuide());
    EXPECT_FALSE(Live(MainMenuPanelView::Button::SystemMenu));
    PressCancel();
    Frames(10);
    EXPECT_FALSE(handler->IsSubPanelOpen()) << "the system menu opened as the message came up";
    EXPECT_EQ(system->shown, 0);
    ASSERT_TRUE(FramesUntil([&] { return runner.IsShowingGuide(); }, 60));
    ASSERT_FALSE(Live(MainMenuPanelView::Button::SystemMenu));
    for (int frame = 0; frame < 3; ++frame) {
        // While the text types and once it is whole.
        PressCancel();
        Frames(10);
        EXPECT_FALSE(handler->IsSubPanelOpen()) << frame;
        EXPECT_EQ(system->shown, 0) << frame;
    }
    TutorialGuideView& guide = *runner.GuideView();
    ASSERT_TRUE(FramesUntil([&] { return !guide.IsTypewriting(); }, 600));
    PressCancel();
    Frames(10);
    EXPECT_FALSE(handler->IsSubPanelOpen());
    EXPECT_TRUE(runner.IsShowingGuide());

    Frames(6);
    PressSubmit();
    ASSERT_TRUE(FramesUntil([&] { return runner.IsWaitingForAction(); }, 60));
    ASSERT_TRUE(Live(MainMenuPanelView::Button::SystemMenu));
    PressCancel();
    Frames(10);
    EXPECT_EQ(handler->CurrentSubPanelKind(), SubPanelKind::SystemMenu);
    Close(*system);
    runner.ResetState();
    Frames(2);
}

// The real main state, with a look at the tutorial the moment its entry has ended.
class EntryProbe : public IStateHandler {
public:
    EntryProbe(std::shared_ptr<MainStateHandler> inner, std::function<void()> atEnd)
        : _inner(std::move(inner)), _atEnd(std::move(atEnd)) {}
    GameState State() const override { return GameState::Main; }
    platform::Task<> EnterAsync(GameStateContextPtr context, platform::CancellationToken ct) override {
        co_await _inner->EnterAsync(std::move(context), ct);
        _atEnd();
    }
    platform::Task<> ExitAsync(platform::CancellationToken ct) override { return _inner->ExitAsync(ct); }

private:
    std::shared_ptr<MainStateHandler> _inner;
    std::function<void()> _atEnd;
};

TEST_F(TutorialOverMainScreenTest, AfterTheFirstEpisodeTheTutorialStartsOnlyOnceTheClearCheckIsDone) {
    // Back from the first episode: the main screen looks for a clear screen first, and only then
    // may the tutorial put up its first message.
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    std::optional<bool> runningAtEntryEnd;
    GameFlowManager::Instance().RegisterHandler(std::make_shared<EntryProbe>(handler, [&] {
        runningAtEntryEnd = TutorialManager::Instance()->IsRunning();
    }));
    auto context = std::make_shared<GameStateContext>();
    context->CompletedStoryEpisodeKey = StoryEpisodeKey::Ep01;
    Await(GameFlowManager::Instance().TransitionAsync(GameState::Main, context, StateTransitionConfig::NoFade()));
    ASSERT_TRUE(runningAtEntryEnd.has_value());
    EXPECT_FALSE(*runningAtEntryEnd) << "the tutorial started before the clear check";
    TutorialManager& runner = *TutorialManager::Instance();
    ASSERT_TRUE(FramesUntil([&] { return runner.IsShowingGuide(); }, 60));
    EXPECT_FALSE(PanelManager::Instance()->HasPanel("ClearPanel"));
    EXPECT_EQ(System().GetTutorialProgress("Tutorial01"), 0);
    EXPECT_FALSE(WorldTimeRunning());
}

}  // namespace
}  // namespace game::testing
