/*
 * Checks game state transitions through the real flow manager, with recording handlers standing in
 * for the states. A test registers a handler per state, requests a transition, then compares the
 * shared log of enter, exit and dispose calls with the expected order. Most requests run to
 * completion before the checks; those that must be caught halfway are started without waiting,
 * held inside an entry by a completion source and moved on by frames. The cases cover nested and
 * overlapping requests, failures, cancellation, disposal and the contexts that the entry points
 * build.
 */
#include <stdexcept>

#include "GameFlow/GameBGMManager.h"
#include "GameFlow/FlowTestSupport.h"
#include "GameFlow/Transition/TransitionService.h"

using namespace game;
using namespace game::platform;
using game::testing::Start;

namespace {

using Log = std::vector<std::string>;

class GameFlowManagerTest : public game::testing::FlowFixture {
protected:
    // Runs one transition to its end without a fade, so the checks after it see the final state.
    // An exception from the transition comes out of this call, which the failing-entry test relies
    // on. Without a context the handler is entered on whatever the flow makes of null.
    void Go(GameState state, GameStateContextPtr context = nullptr) {
        Run(Flow().TransitionAsync(state, std::move(context), StateTransitionConfig::NoFade()));
    }
};

TEST_F(GameFlowManagerTest, ATransitionLeavesAnnouncesEntersAndCarriesTheContext) {
    auto title = Handler(GameState::Title);
    auto loading = Handler(GameState::Loading);
    std::vector<GameState> seen;
    // Subscribing replays the current state at once, so "announce None" is logged here, before any
    // transition has been requested.
    auto subscription = Flow().OnStateChanged().Subscribe([&](GameState s) {
        seen.push_back(s);
        log->push_back(std::string("announce ") + ToString(s));
    });

    Go(GameState::Title);  // the first transition leaves nothing
    auto context = GameStateContext::Continue(3);
    Go(GameState::Loading, context);

    // The order is exit old, announce new, enter new. "announce Loading" stands between "exit
    // Title" and "enter Loading", so subscribers hear of a state before its handler is entered.
    // There is no "exit None" for the first transition.
    EXPECT_EQ(*log, (Log{"announce None", "announce Title", "enter Title", "exit Title", "announce Loading",
                         "enter Loading"}));
    EXPECT_EQ(seen, (std::vector<GameState>{GameState::None, GameState::Title, GameState::Loading}));
    EXPECT_EQ(Flow().CurrentState(), GameState::Loading);
    EXPECT_EQ(Flow().CurrentContext(), context);
    EXPECT_EQ(loading->entered, context);
    // The flow writes into the context object it was given: the previous state and the config used
    // are filled in on the caller's own instance, while the slot 3 set by Continue stays.
    EXPECT_EQ(context->PreviousState, GameState::Title);
    EXPECT_EQ(context->SaveSlot, 3);
    ASSERT_TRUE(context->TransitionConfig);
    EXPECT_EQ(context->TransitionConfig->FadeLayer, FadeLayer::None);
    // The target is known while the old state leaves, and no longer while the new one enters.
    EXPECT_EQ(title->nextStateOnExit, GameState::Loading);
    EXPECT_EQ(loading->nextStateOnEnter, GameState::None);
    EXPECT_FALSE(Flow().IsTransitioning());

    // A late subscriber hears the current state first.
    std::optional<GameState> late;
    auto lateSubscription = Flow().OnStateChanged().Subscribe([&](GameState s) { late = s; });
    EXPECT_EQ(late, GameState::Loading);
}

TEST_F(GameFlowManagerTest, ARequestForTheCurrentStateDoesNothing) {
    Handler(GameState::Main);
    Go(GameState::Main);
    auto* music = &GameBGMManager::Instance();
    // Read after the first transition has set its music, so an equal number later means the
    // repeated request did not touch the music at all.
    const int version = music->OperationVersion();
    int announced = 0;
    auto subscription = Flow().OnStateChanged().Subscribe([&](GameState) { ++announced; });
    log->clear();
    // No config is passed here, unlike in Go, so the missing fade view checked below is not simply
    // the result of asking for no fade.
    Run(Flow().TransitionAsync(GameState::Main));
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(announced, 1);  // only the replayed current state
    EXPECT_EQ(music->OperationVersion(), version);
    EXPECT_FALSE(TransitionService::Instance().CurrentGlobalFadeView());
}

TEST_F(GameFlowManagerTest, ATransitionRequestedFromAnEntryRunsNestedAndTheOuterFinishesForItsOwnTarget) {
    auto main = Handler(GameState::Main);
    Handler(GameState::Title);
    main->onEnter = [this](GameStateContextPtr, CancellationToken ct) -> Task<> {
        // Awaiting the inner transition keeps Main's entry open until Title has been entered,
        // which is why "main entry returns" comes last in the log. Passing ct on ties the inner
        // request to the outer one's cancellation.
        co_await Flow().TransitionAsync(GameState::Title, nullptr, StateTransitionConfig::NoFade(), ct);
        log->push_back("main entry returns");
    };
    Go(GameState::Main);
    EXPECT_EQ(*log, (Log{"enter Main", "exit Main", "enter Title", "main entry returns"}));
    EXPECT_EQ(Flow().CurrentState(), GameState::Title);
    // The outer transition's last step set the music of its own target.
    EXPECT_EQ(GameBGMManager::Instance().CurrentBGMPath(), "Audio/BGM/BGM_Main");
    EXPECT_FALSE(Flow().IsTransitioning());
}

TEST_F(GameFlowManagerTest, ARequestDuringATransitionRunsAtOnceInsteadOfQueueing) {
    auto loading = Handler(GameState::Loading);
    Handler(GameState::Title);
    CompletionSource<> release;
    // The entry stays suspended until release is set, which holds the outer transition open at a
    // known point. The lambda captures release by reference, so release must outlive the waiting
    // entry.
    loading->onEnter = [&](GameStateContextPtr, CancellationToken) -> Task<> { co_await release.Task(); };
    auto outer = game::testing::Start(Flow().TransitionAsync(GameState::Loading, nullptr, StateTransitionConfig::NoFade()));
    Frames(2);
    ASSERT_FALSE(outer.Done());
    EXPECT_TRUE(Flow().IsTransitioning());

    auto inner = game::testing::Start(Flow().TransitionAsync(GameState::Title, nullptr, StateTransitionConfig::NoFade()));
    // One frame is enough for the inner request although the outer one is still waiting; a queue
    // would leave it pending until release is set.
    Frames(1);
    EXPECT_TRUE(inner.Done());
    EXPECT_EQ(Flow().CurrentState(), GameState::Title);

    release.TrySetResult();
    Frames(1);
    EXPECT_TRUE(outer.Done());
    EXPECT_FALSE(Flow().IsTransitioning());
    // Loading is left although its own entry has not finished, and releasing that entry afterwards
    // adds no further enter or exit.
    EXPECT_EQ(*log, (Log{"enter Loading", "exit Loading", "enter Title"}));
}

TEST_F(GameFlowManagerTest, AManagerGoneDuringAnEntryLeavesTheWaitingTransitionNothingToTouch) {
    auto loading = Handler(GameState::Loading);
    CompletionSource<> release;
    loading->onEnter = [&](GameStateContextPtr, CancellationToken) -> Task<> { co_await release.Task(); };
    auto pending = game::testing::Start(Flow().TransitionAsync(GameState::Loading, nullptr, StateTransitionConfig::NoFade()));
    Frames(2);
    ASSERT_FALSE(pending.Done());
    // The scene goes (a reload, a test's end) while the entry still waits.
    GameFlowManager::ResetInstance();
    release.TrySetResult();
    Frames(2);
    EXPECT_TRUE(pending.Done());
    // The waiting transition ends as cancelled once its entry resumes, instead of carrying on with
    // its remaining steps on a manager that has been destroyed.
    EXPECT_TRUE(pending.Canceled());
}

TEST_F(GameFlowManagerTest, AFailingEntryReachesTheRequesterAndFreesTheFlow) {
    auto main = Handler(GameState::Main);
    main->onEnter = [](GameStateContextPtr, CancellationToken) -> Task<> {
        throw std::runtime_error("entry broke");
        // Never reached, but it makes the lambda a coroutine. Without it the exception would be
        // thrown by the plain call to onEnter and not from within the task.
        co_return;
    };
    EXPECT_THROW(Go(GameState::Main), std::runtime_error);
    EXPECT_EQ(Flow().CurrentState(), GameState::Main);  // the switch happened before the entry
    EXPECT_FALSE(Flow().IsTransitioning());
    Handler(GameState::Title);
    // A second transition shows that the failure left no lasting block: Main can be left and Title
    // entered as usual.
    Go(GameState::Title);
    EXPECT_EQ(Flow().CurrentState(), GameState::Title);
}

TEST_F(GameFlowManagerTest, AFailingSubscriberNeitherStopsTheEntryNorTheOtherSubscribers) {
    Handler(GameState::Title);
    auto failing = Flow().OnStateChanged().Subscribe([](GameState s) {
        // Throws for Title alone, because the replayed None arrives during Subscribe itself and
        // throwing then would break the setup before the transition starts.
        if (s == GameState::Title) throw std::runtime_error("subscriber broke");
    });
    std::vector<GameState> seen;
    // Subscribed after the failing one, so that receiving Title shows the announcement went on
    // past the exception.
    auto other = Flow().OnStateChanged().Subscribe([&](GameState s) { seen.push_back(s); });
    Go(GameState::Title);
    EXPECT_EQ(*log, (Log{"enter Title"}));
    EXPECT_EQ(seen, (std::vector<GameState>{GameState::None, GameState::Title}));
}

TEST_F(GameFlowManagerTest, ACancelledRequestFailsAtOnceAndChangesNothing) {
    Handler(GameState::Title);
    CancellationTokenSource cts;
    // Cancelled before the request is made, so the exception must come before any exit,
    // announcement or entry; the state stays None and the log empty.
    cts.Cancel();
    EXPECT_THROW(Run(Flow().TransitionAsync(GameState::Title, nullptr, nullptr, cts.Token())),
                 OperationCanceledException);
    EXPECT_EQ(Flow().CurrentState(), GameState::None);
    EXPECT_TRUE(log->empty());
}

TEST_F(GameFlowManagerTest, AfterDisposalRequestsAreIgnoredAndTheApplicationTokenIsCancelled) {
    CancellationTokenSource boot;
    Flow().Initialize(boot.Token());
    // Taken before disposal so that the same token can be watched across it. The boot source is
    // never cancelled here, so the cancellation seen below comes from Dispose.
    auto token = Flow().ApplicationCancellationToken();
    Handler(GameState::Main);
    Go(GameState::Main);
    Flow().Dispose();
    Flow().Dispose();
    EXPECT_TRUE(token.IsCancellationRequested());
    // A single "dispose Main" after two Dispose calls means the second does nothing. The current
    // state is disposed without being exited first.
    EXPECT_EQ(*log, (Log{"enter Main", "dispose Main"}));
    Handler(GameState::Title);
    // The request returns normally instead of throwing, and Main remains the current state.
    Go(GameState::Title);
    EXPECT_EQ(Flow().CurrentState(), GameState::Main);
}

TEST_F(GameFlowManagerTest, TheApplicationTokenFollowsTheBootObjectsLifetime) {
    EXPECT_FALSE(Flow().ApplicationCancellationToken().CanBeCanceled());
    CancellationTokenSource boot;
    Flow().Initialize(boot.Token());
    // If this second call replaced the token with None, cancelling boot below would no longer
    // reach the application token.
    Flow().Initialize(CancellationToken::None());  // once only
    auto token = Flow().ApplicationCancellationToken();
    boot.Cancel();
    EXPECT_TRUE(token.IsCancellationRequested());
}

// The calls form one chain, each starting from the state the previous one left, so their order
// matters: the Loading to Main config and previous state checked below depend on NewGameAsync
// having run first.
TEST_F(GameFlowManagerTest, EntryPointsHandTheirTargetsTheContextItNeeds) {
    auto loading = Handler(GameState::Loading);
    auto main = Handler(GameState::Main);
    auto building = Handler(GameState::Building);
    auto tutorial = Handler(GameState::TutorialStage);
    auto story = Handler(GameState::StoryStage);

    Run(Flow().NewGameAsync({}));
    EXPECT_EQ(loading->entered->StartType, GameStartType::NewGame);
    // A new game has no slot to load from, which the context marks with -1; the Continue call at
    // the end carries 3 instead.
    EXPECT_EQ(loading->entered->SaveSlot, -1);

    Run(Flow().GoToMainAsync(false, nullptr, {}));
    EXPECT_EQ(main->entered->PreviousState, GameState::Loading);
    EXPECT_FALSE(main->entered->OpenBuildingPanelOnEnter);
    // Loading to Main is listed without a fade.
    EXPECT_EQ(main->entered->TransitionConfig, TransitionService::Instance().GetConfig(GameState::Loading, GameState::Main));

    Run(Flow().GoToBuildingAsync(BuildingMode::Build, std::nullopt, true, nullptr, {}));
    EXPECT_EQ(building->entered->BuildingMode, BuildingMode::Build);
    EXPECT_TRUE(building->entered->ReturnToBuildingPanel);
    EXPECT_TRUE(building->entered->TransitionConfig->KeepBaseFrame);

    // Main is entered a second time, so main->entered now holds the new context and the flag that
    // was false above reads true.
    Run(Flow().GoToMainAsync(true, nullptr, {}));
    EXPECT_TRUE(main->entered->OpenBuildingPanelOnEnter);

    Run(Flow().ShowTutorialStageAsync("Tutorial01", CancellationToken{}));
    EXPECT_EQ(tutorial->entered->TutorialKey, "Tutorial01");
    EXPECT_FALSE(tutorial->entered->OpenBuildingPanelAfterTutorial);
    EXPECT_FALSE(tutorial->entered->OpenStreamingPanelAfterTutorial);

    Run(Flow().ShowStoryStageAsync(StoryEpisodeKey::Ep03, {}));
    EXPECT_EQ(story->entered->StoryEpisodeKey, StoryEpisodeKey::Ep03);

    Run(Flow().ContinueGameAsync(3, {}));
    // Loading's handler was last entered by NewGameAsync; its recorded context has been replaced
    // by the one for this call.
    EXPECT_EQ(loading->entered->StartType, GameStartType::Continue);
    EXPECT_EQ(loading->entered->SaveSlot, 3);
}

}  // namespace
