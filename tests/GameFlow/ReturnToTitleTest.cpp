/*
 * Checks that the return to the title tears a running game down and boots it afresh, also when a
 * step on the way fails. The fixture brings a game into Main with a world, music and a covered
 * screen, asks for the return and runs frames until the title state is reached; the tests then
 * read the shared managers for what is gone and what is new. Two further tests drive the boot
 * object directly, from its start to its destruction, and the last one looks at the world record
 * by itself.
 */
#include <stdexcept>

#include "Bootstrap/BootstrapLoader.h"
#include "Bootstrap/GameSceneRegistration.h"
#include "GameFlow/FlowTestSupport.h"
#include "GameFlow/GameBGMManager.h"
#include "GameFlow/Transition/TransitionService.h"
#include "Manager/GameManager.h"
#include "Manager/NoticeManager.h"
#include "Platform/UI/Text.h"
#include "UIParts/NoticeBox/NoticeBoxView.h"
#include "Platform/Scene/SceneManager.h"
#include "Ruvi/RuviAutoModeManager.h"
#include "World/WorldManager.h"

using namespace game;
using namespace game::platform;

namespace {

using Log = std::vector<std::string>;

class ReturnToTitleTest : public game::testing::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // The return loads the game scene again, so the scene has to be registered before a test
        // asks for it.
        RegisterGameScene();
    }
    // A game in Main with its world record, its music and a covered screen.
    std::shared_ptr<game::testing::RecordingHandler> PlayInMain() {
        Flow().Initialize(_bootLifetime.Token());
        // The recording handler is registered before the transition, so it is the one that is
        // entered and that writes to the log.
        auto main = Handler(GameState::Main);
        Run(Flow().TransitionAsync(GameState::Main, nullptr, StateTransitionConfig::NoFade()));
        Run(WorldManager::Instance().CreateNewWorldAsync());
        // Leaves the global cover up on purpose, so that its removal by the return can be checked.
        Run(TransitionService::Instance().FadeOutAsync(StateTransitionConfig::GlobalFade(), {}));
        return main;
    }
    void ReturnAndSettle() {
        Run(Flow().ReturnToTitleAsync());
        // The title is reached some frames after the return, through the newly loaded boot object.
        // The result of the wait is dropped, so the tests check the state themselves.
        FramesUntil([&] { return Flow().CurrentState() == GameState::Title; }, 30);
    }
    CancellationTokenSource _bootLifetime;
};

TEST_F(ReturnToTitleTest, TheGameIsTornDownAndTheReloadedSceneComesUpInTitle) {
    PlayInMain();
    ASSERT_EQ(GameBGMManager::Instance().CurrentBGMPath(), "Audio/BGM/BGM_Main");
    auto autoModeActivity = std::make_unique<CancellationTokenSource>();
    // The source is moved into the manager on the next line, so the token is taken first; it is
    // what lets the test see the cancellation later.
    const CancellationToken autoModeToken = autoModeActivity->Token();
    RuviAutoModeManager::Instance().StartAutoMode(std::move(autoModeActivity));
    // Copied before the return, because afterwards the flow hands out a token of its new life.
    auto oldToken = Flow().ApplicationCancellationToken();
    ReturnAndSettle();

    EXPECT_FALSE(RuviAutoModeManager::Instance().IsAutoMode().Value());
    EXPECT_TRUE(autoModeToken.IsCancellationRequested());

    // The whole log is compared: exit comes before dispose, each happens once, and the recording
    // handler is not entered again.
    EXPECT_EQ(*log, (Log{"enter Main", "exit Main", "dispose Main"}));
    EXPECT_FALSE(WorldManager::Instance().IsWorldLoaded());
    EXPECT_FALSE(GameBGMManager::Instance().CurrentBGMPath());
    EXPECT_FALSE(PanelManager::Instance()->HasPanel("GlobalFade"));
    EXPECT_TRUE(oldToken.IsCancellationRequested());

    // The new boot object started the flow again, straight into Title.
    EXPECT_EQ(Flow().CurrentState(), GameState::Title);
    EXPECT_FALSE(Flow().IsReturningToTitle());
    EXPECT_TRUE(Flow().HasHandler(GameState::Initialize));
    // The boot registers the real main screen again; the recording one above was disposed.
    EXPECT_TRUE(Flow().HasHandler(GameState::Main));
    EXPECT_FALSE(Flow().ApplicationCancellationToken().IsCancellationRequested());
    EXPECT_TRUE(Flow().ApplicationCancellationToken().CanBeCanceled());
    ASSERT_TRUE(Flow().CurrentContext());
    // No previous state means that the title was reached by a fresh start, not by a transition out
    // of Main.
    EXPECT_EQ(Flow().CurrentContext()->PreviousState, GameState::None);
    EXPECT_EQ(Flow().CurrentContext()->TransitionConfig->FadeLayer, FadeLayer::None);
    std::optional<GameState> latest;
    auto subscription = Flow().OnStateChanged().Subscribe([&](GameState s) { latest = s; });
    // No frame or transition runs after the subscription, so the current state has to be delivered
    // at the moment of subscribing.
    EXPECT_EQ(latest, GameState::Title);
}

TEST_F(ReturnToTitleTest, AFailingExitDoesNotKeepThePlayerFromTheTitle) {
    auto main = PlayInMain();
    main->onExit = [](GameStateContextPtr, CancellationToken) -> Task<> {
        throw std::runtime_error("exit broke");
        // Never reached, but it makes the lambda a coroutine. Without it the exception would leave
        // the call itself instead of being carried by the returned task.
        co_return;
    };
    ReturnAndSettle();
    EXPECT_EQ(Flow().CurrentState(), GameState::Title);
    EXPECT_FALSE(WorldManager::Instance().IsWorldLoaded());
}

TEST_F(ReturnToTitleTest, AGameSceneThatCannotBeLoadedAgainStillEndsOnTheTitle) {
    PlayInMain();
    // The builder throws under the address the return loads from, so the reload fails and the new
    // boot object cannot come from the scene.
    SceneManager::Instance().RegisterScene(BootstrapLoader::GameSceneAddress,
                                           [] { throw std::runtime_error("broken scene"); });
    ReturnAndSettle();
    EXPECT_EQ(Flow().CurrentState(), GameState::Title);
    EXPECT_FALSE(Flow().IsReturningToTitle());
    // A real title: its handler entered and its screen is up.
    EXPECT_TRUE(Flow().HasHandler(GameState::Title));
    EXPECT_TRUE(Flow().HasHandler(GameState::Main));
    // The screen can come up later than the state changes, hence a wait of its own with a longer
    // limit.
    FramesUntil([&] { return PanelManager::Instance()->HasPanel("TitleScreen"); }, 120);
    EXPECT_TRUE(PanelManager::Instance()->HasPanel("TitleScreen"));
}

TEST_F(ReturnToTitleTest, ANoticePostedDuringAStreamOfTheNextGameStillShowsBackOnTheMainScreen) {
    PlayInMain();
    // The manager is made in the first game and lives on through the return.
    NoticeManager* notices = NoticeManager::Instance();
    notices->Show("first game", NoticeType::Info, 3.0f);
    ASSERT_TRUE(FramesUntil([] { return PanelManager::Instance()->HasPanel("NoticeBox"); }, 30));
    ReturnAndSettle();
    // The pointer is the same, so this manager saw the first flow end and now has to follow the
    // second one.
    ASSERT_EQ(NoticeManager::ExistingInstance(), notices);
    // Recording handlers for both states, so the transitions below do not enter the real screens
    // that the boot registered.
    Handler(GameState::Main);
    Handler(GameState::Streaming);
    Run(Flow().TransitionAsync(GameState::Main, nullptr, StateTransitionConfig::NoFade()));
    Run(Flow().TransitionAsync(GameState::Streaming, nullptr, StateTransitionConfig::NoFade()));
    NoticeManager::Instance()->Show("during the stream", NoticeType::EquipmentBreak, 3.0f);
    // The condition is never true, so all 10 frames run and give the box the chance to appear when
    // it must not.
    FramesUntil([] { return false; }, 10);
    EXPECT_FALSE(PanelManager::Instance()->HasPanel("NoticeBox"));
    Run(Flow().TransitionAsync(GameState::Main, nullptr, StateTransitionConfig::NoFade()));
    ASSERT_TRUE(FramesUntil([] { return PanelManager::Instance()->HasPanel("NoticeBox"); }, 30));
    auto* box = PanelManager::Instance()->GetPanel<NoticeBoxView>("NoticeBox");
    ASSERT_NE(box, nullptr);
    // The text also tells that this is the held notice and not the one left from the first game.
    EXPECT_EQ(box->MessageText()->GetText(), "during the stream");
}

class GameManagerTest : public game::testing::FlowFixture {
protected:
    GameManager* Boot(bool allCanvases) {
        auto* boot = GameObject::Create("GameManager")->AddComponent<GameManager>();
        // The canvases are set before any frame has run, so the start finds them in place, or
        // finds the third one null when allCanvases is false.
        boot->SetCanvases(canvases[0], canvases[1], allCanvases ? canvases[2] : nullptr, canvases[3], canvases[4]);
        return boot;
    }
};

TEST_F(GameManagerTest, AMissingCanvasStopsTheStartSilently) {
    Boot(false);
    Frames(3);
    EXPECT_FALSE(Flow().HasHandler(GameState::Initialize));
    EXPECT_EQ(Flow().CurrentState(), GameState::None);
}

TEST_F(GameManagerTest, TheGameStartsInSplashThenInitializeAndItsEndCancelsTheFlow) {
    GameManager* boot = Boot(true);
    // The start is not listed in the fade table: the global cover fades out first.
    FramesUntil([&] { return Flow().CurrentState() == GameState::Splash; }, 60);
    EXPECT_EQ(Flow().CurrentState(), GameState::Splash);
    // At most 1200 frames, which leaves the splash time to play out; the wait ends as soon as the
    // state changes.
    FramesUntil([&] { return Flow().CurrentState() == GameState::Initialize; }, 60 * 20);
    EXPECT_EQ(Flow().CurrentState(), GameState::Initialize);
    EXPECT_TRUE(Flow().HasHandler(GameState::TutorialStage));
    // Copied while the boot object lives, to be read after its destruction.
    auto token = Flow().ApplicationCancellationToken();
    GameObject::DestroyImmediate(&boot->GetGameObject());
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_TRUE(Flow().IsDisposed());
}

TEST(WorldManagerTest, EachNewGameHasItsOwnIdentifierUntilTheReturnToTitle) {
    WorldManager world;
    EXPECT_FALSE(world.IsWorldLoaded());
    // The task is not awaited, yet the world is expected at once: the creation has to finish
    // within the call.
    Forget(world.CreateNewWorldAsync());
    ASSERT_TRUE(world.IsWorldLoaded());
    // A copy, since the next creation puts another record in the place of this one.
    const std::string first = world.CurrentWorld->WorldId;
    EXPECT_EQ(world.CurrentWorld->PlayTime, 0.0f);
    Forget(world.CreateNewWorldAsync());
    EXPECT_NE(world.CurrentWorld->WorldId, first);
    // The length is asserted before single characters are read. The form is that of a UUID: groups
    // of 8, 4, 4, 4 and 12 digits put hyphens at 8, 13, 18 and 23, and the digit at 14 is the
    // version, 4 for a random one.
    ASSERT_EQ(first.size(), 36u);
    for (std::size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(first[i], '-');
    EXPECT_EQ(first[14], '4');
    world.UnloadWorld();
    EXPECT_FALSE(world.IsWorldLoaded());
}

}  // namespace
