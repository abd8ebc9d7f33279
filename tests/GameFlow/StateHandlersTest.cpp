/*
 * Runs the game's start-up state through the real state flow with its four pieces of work
 * replaced, so that a test decides whether a phase finishes, hangs, throws or is cancelled. Each
 * test registers its handler first, enters Initialize, then reads the loading panel's message and
 * progress, the fade cover and the state reached. The last test uses the plain flow fixture to
 * check how the tutorial stage passes on to Main.
 */
#include <stdexcept>

#include "GameFlow/FlowTestSupport.h"
#include "GameFlow/StateHandlers/InitializeStateHandler.h"
#include "GameFlow/StateHandlers/TutorialStageStateHandler.h"
#include "GameFlow/Transition/TransitionService.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "UIParts/GlobalFade/GlobalFadeView.h"
#include "UIParts/LoadingPanel/LoadingPanelView.h"

using namespace game;
using namespace game::platform;

namespace {

using Works = InitializeStateHandler::Works;
using Log = std::vector<std::string>;

// Never suspends, so a phase given this is over as soon as it is awaited.
Task<> Instant(CancellationToken) { co_return; }

class InitializeStateHandlerTest : public game::testing::FlowFixture {
protected:
    // The phases' messages read in English, whatever a test before chose.
    void SetUp() override {
        FlowFixture::SetUp();
        LocalizationService::Instance().WaitForInitialization();
        LocalizationService::Instance().SetSelectedLocale("en");
    }
    // Every phase finishes at once unless the test replaces it.
    Works Quick() { return Works{&Instant, &Instant, &Instant, &Instant}; }
    // Has to come before the transition to Initialize, which looks for the registered handler.
    void Use(Works works) { Flow().RegisterHandler(std::make_shared<InitializeStateHandler>(std::move(works))); }
    // Null until the loading panel exists. Message and Settle use the result unchecked, so call
    // them only after Initialize has been entered.
    LoadingPanelView* Panel() { return PanelManager::Instance()->GetPanel<LoadingPanelView>("LoadingPanel"); }
    std::string Message() {
        return Panel()->GetGameObject().FindChild("Message")->GetComponent<Text>()->GetText();
    }
    // The shown progress moves towards its target over several frames. Waiting for it to stop lets
    // a test compare with the target itself.
    void Settle() { FramesUntil([&] { return !Panel()->IsAnimating(); }, 120); }
};

TEST_F(InitializeStateHandlerTest, TheStartUpEndsCompleteAndAsksForTheTitle) {
    Use(Quick());
    Handler(GameState::Title);
    // As at a start without the splash: the global fade covers the start-up.
    Run(Flow().TransitionAsync(GameState::Initialize));
    EXPECT_EQ(Flow().CurrentState(), GameState::Title);
    // The Title handler registered above writes to the log when entered, so a single entry means
    // one entry and no other recorded state.
    EXPECT_EQ(*log, (Log{"enter Title"}));
    ASSERT_TRUE(Panel());  // left for the title to take down
    Settle();
    EXPECT_FLOAT_EQ(Panel()->CurrentDisplayProgress(), 1.0f);
    EXPECT_EQ(Message(), "Complete!");
    GlobalFadeView* cover = TransitionService::Instance().CurrentGlobalFadeView();
    ASSERT_TRUE(cover);
    EXPECT_FLOAT_EQ(cover->Cover()->Alpha(), 0.0f);
}

TEST_F(InitializeStateHandlerTest, ASlowPhaseCreepsBelowItsEndAndJumpsThereOnlyWhenDone) {
    // Holds the save data phase open until the test completes it. The work refers to it, so it
    // must outlive the transition.
    CompletionSource<> store;
    Works works = Quick();
    works.GameStore = [&](CancellationToken) -> Task<> { co_await store.Task(); };
    Use(works);
    // Started and not run to its end, because it cannot finish before the store does.
    auto entering = game::testing::Start(
        Flow().TransitionAsync(GameState::Initialize, nullptr, StateTransitionConfig::NoFade()));
    Frames(60 * 20);  // far longer than the creep needs
    ASSERT_FALSE(entering.Done());
    Settle();
    EXPECT_EQ(Message(), "Loading Save Data...");
    // After 1200 frames the creep has come to rest at 0.59 and waits there: time alone does not
    // complete the phase.
    EXPECT_NEAR(Panel()->CurrentDisplayProgress(), 0.59f, 1e-4f);

    store.TrySetResult();
    EXPECT_TRUE(FramesUntil([&] { return entering.Done(); }, 120));
    // No Title handler is registered in this test, and the flow still moves on to that state.
    EXPECT_EQ(Flow().CurrentState(), GameState::Title);
}

TEST_F(InitializeStateHandlerTest, AFailedStartUpShowsItsMessageUncoveredAndStaysThere) {
    Works works = Quick();
    works.GameStore = [](CancellationToken) -> Task<> {
        // The wait comes before the throw so that the phase is under way, with its progress
        // creeping, when it fails.
        co_await Delay(1.0);
        throw std::runtime_error("data assets missing");
    };
    Use(works);
    Handler(GameState::Title);
    auto entering = game::testing::Start(Flow().TransitionAsync(GameState::Initialize));
    FramesUntil([&] { return entering.Done(); });
    // The exception stops inside the start-up and does not reach whoever awaits the transition.
    EXPECT_FALSE(*entering.error);
    GlobalFadeView* cover = TransitionService::Instance().CurrentGlobalFadeView();
    ASSERT_TRUE(cover);
    EXPECT_FLOAT_EQ(cover->Cover()->Alpha(), 0.0f);
    // The cover must be both clear and open to input, or the failure message would sit beneath it.
    EXPECT_FALSE(cover->Cover()->BlocksRaycasts());
    EXPECT_EQ(Flow().CurrentState(), GameState::Initialize);
    EXPECT_TRUE(log->empty());
    Settle();
    // The exact value depends on how far the creep had come when the phase failed, so only the
    // phase's range is checked.
    EXPECT_GE(Panel()->CurrentDisplayProgress(), 0.2f);
    EXPECT_LE(Panel()->CurrentDisplayProgress(), 0.59f + 1e-4f);
    EXPECT_EQ(Message(), "Initialization failed. Please restart.");
}

TEST_F(InitializeStateHandlerTest, ACancelledStartUpShowsNoFailure) {
    Works works = Quick();
    // The condition is never true, so only the token can end this wait.
    works.GameStore = [](CancellationToken ct) -> Task<> { co_await WaitUntil([] { return false; }, ct); };
    Use(works);
    CancellationTokenSource cts;
    auto entering = game::testing::Start(
        Flow().TransitionAsync(GameState::Initialize, nullptr, StateTransitionConfig::NoFade(), cts.Token()));
    Frames(5);
    cts.Cancel();
    EXPECT_TRUE(FramesUntil([&] { return entering.Done(); }, 5));
    // The cancel is passed on to the awaiting side as a cancel, unlike a failure, and the phase's
    // own message stays on the panel.
    EXPECT_TRUE(entering.Canceled());
    EXPECT_EQ(Message(), "Loading Save Data...");
}

TEST_F(InitializeStateHandlerTest, LanguagesMapToTheirLocaleTags) {
    EXPECT_EQ(InitializeStateHandler::GetCultureInfo(Language::ja), "ja");
    EXPECT_EQ(InitializeStateHandler::GetCultureInfo(Language::en), "en");
    EXPECT_EQ(InitializeStateHandler::GetCultureInfo(Language::zh_CN), "zh-CN");
    EXPECT_EQ(InitializeStateHandler::GetCultureInfo(Language::zh_TW), "zh-TW");
    EXPECT_EQ(InitializeStateHandler::GetCultureInfo(Language::ko), "ko");
    // Values outside the listed languages give no tag, and an unknown phase falls back to a
    // general message.
    EXPECT_EQ(InitializeStateHandler::GetCultureInfo(static_cast<Language>(9)), std::nullopt);
    EXPECT_STREQ(InitializeStateHandler::MessageOf(static_cast<InitializeStateHandler::InitPhase>(7)), "Loading...");
}

using TutorialStageStateHandlerTest = game::testing::FlowFixture;

TEST_F(TutorialStageStateHandlerTest, TheTutorialStageGoesStraightOnToMainWithAGlobalFade) {
    Flow().RegisterHandler(std::make_shared<TutorialStageStateHandler>());
    auto main = Handler(GameState::Main);
    // NoFade applies to entering the tutorial stage only. The handler goes on to Main by itself
    // within this one call, with a configuration of its own that fades on the global layer.
    Run(Flow().ShowTutorialStageAsync("Tutorial01", StateTransitionConfig::NoFade(), CancellationToken{}, true));
    EXPECT_EQ(Flow().CurrentState(), GameState::Main);
    // Stops the test here if Main was never entered, as the lines below read its recorded context.
    ASSERT_TRUE(main->entered);
    EXPECT_EQ(main->entered->PreviousState, GameState::TutorialStage);
    EXPECT_FALSE(main->entered->OpenBuildingPanelAfterTutorial);  // a fresh context, not the tutorial's
    EXPECT_EQ(main->entered->TransitionConfig->FadeLayer, FadeLayer::Global);
}

}  // namespace
