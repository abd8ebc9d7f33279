/*
 * Runs the loading state inside the game flow and checks what new games, continued slots, failures
 * and cancellations leave behind. The fixture enters the title first; title, main and story stage
 * are recording handlers writing to one log, so a test reads the route from that log and the
 * outcome from the current save, the world, the music and the panels. Each test registers the
 * loading handler through Use() before starting the flow, and may replace the world build there to
 * make it fail, hang or wait. Loadings meant to be caught midway are started without being awaited
 * and advanced by frames.
 */
#include "Localization/LocalizationHelper.h"
#include <algorithm>
#include <stdexcept>
#include <string>

#include "GameFlow/FlowTestSupport.h"
#include "Platform/Localization/LocalizationService.h"
#include "GameFlow/GameBGMManager.h"
#include "GameFlow/StateHandlers/LoadingStateHandler.h"
#include "GameFlow/Transition/TransitionService.h"
#include "Platform/Log.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventData.h"
#include "Platform/UI/Text.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/ConfirmPanel/ConfirmPanelView.h"
#include "UIParts/GlobalFade/GlobalFadeView.h"
#include "UIParts/LoadingPanel/LoadingPanelView.h"
#include "World/WorldManager.h"

using namespace game;
using namespace game::platform;

namespace {

using Works = LoadingStateHandler::Works;
using Log = std::vector<std::string>;

// Depth-first search that tests the root itself before its children, so the first match in child
// order wins when a name occurs twice. Gives null when nothing in the tree has the name.
GameObject* FindDeep(GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (GameObject* found = FindDeep(*root.Child(i), name)) return found;
    return nullptr;
}

// The title is on screen and a save store on the case's own folder is installed, as when the
// player picks new game or a slot to continue.
class LoadingStateHandlerTest : public game::testing::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // The phases' messages read in English, whatever a test before chose.
        platform::LocalizationService::Instance().WaitForInitialization();
        // Has to follow the wait for initialization; the tests that compare message texts such as
        // "Loading Map..." depend on this locale.
        platform::LocalizationService::Instance().SetSelectedLocale("en");
        MakeStore();
        title = Handler(GameState::Title);
        main = Handler(GameState::Main);
        story = Handler(GameState::StoryStage);
        Run(Flow().TransitionAsync(GameState::Title));
        // Drops what entering the title has logged, so the exact log comparisons in the tests
        // begin with "exit Title".
        log->clear();
    }

    // Call this before the flow reaches the loading state. With no argument the handler does its
    // ordinary work, world build included; a test that passes works by name keeps its own copy,
    // since only the parameter is moved.
    void Use(Works works = {}) { Flow().RegisterHandler(std::make_shared<LoadingStateHandler>(std::move(works))); }
    SaveDataStore& Saves() { return *GameStore::Instance()->Save; }
    // Looked up through the current game on each call, so after a load or a reset the helpers read
    // the game that is current then. A reference kept across such a change would not follow it.
    ItemStorage& CurrentItems() { return *Saves().CurrentGameStorage()->GetItemStorage(); }
    SystemStorage& CurrentSystem() { return *Saves().CurrentGameStorage()->GetSystemStorage(); }
    int Money() { return CurrentItems().GetItemCountRP(ItemName::Item_Money).Value(); }
    int Day() { return CurrentSystem().CurrentDateCount().Value(); }
    bool HasPanel(std::string_view name) { return PanelManager::Instance()->HasPanel(name); }
    ConfirmPanelView* Notice() { return PanelManager::Instance()->GetPanel<ConfirmPanelView>(PanelNames::Confirm); }
    std::string NoticeText(const char* part) {
        GameObject* object = FindDeep(Notice()->GetGameObject(), part);
        return object ? object->GetComponent<Text>()->GetText() : std::string("<none>");
    }
    // Nothing over the title: no loading panel and a global fade that neither shows nor blocks.
    void ExpectScreenClear() {
        EXPECT_FALSE(HasPanel(PanelNames::Loading));
        // No fade view at all also counts as clear. Where there is one, both checks are needed: a
        // cover with alpha 0 that still blocks raycasts would be invisible and yet swallow clicks.
        if (GlobalFadeView* cover = TransitionService::Instance().CurrentGlobalFadeView()) {
            EXPECT_FLOAT_EQ(cover->Cover()->Alpha(), 0.0f);
            EXPECT_FALSE(cover->Cover()->BlocksRaycasts());
        }
    }
    // A game of the given money and day written to a slot, then a different game made current.
    void SaveGameIn(int slot, int money, int days) {
        CurrentItems().SetItemCount(ItemName::Item_Money, money);
        // The day is relative: days is the number of steps added to whatever day the current game
        // is on, not the day number that ends up in the slot.
        for (int i = 0; i < days; ++i) CurrentSystem().IncreaseDateCount();
        SaveSlot(slot);
        Saves().InitializeGameStorageData();
        // A marker amount unlike the saved one, so the game on hand can be told from the one in
        // the slot.
        CurrentItems().SetItemCount(ItemName::Item_Money, 7);
    }

    // The recorders stand in for the real states. Their entered member holds the context handed
    // over on entry, so a test asserts it before reading through it.
    std::shared_ptr<game::testing::RecordingHandler> title;
    std::shared_ptr<game::testing::RecordingHandler> main;
    std::shared_ptr<game::testing::RecordingHandler> story;
};

TEST_F(LoadingStateHandlerTest, ANewGameStartsFreshWithAWorldAndPlaysTheFirstEpisode) {
    Use();
    const int freshMoney = Money();
    const int freshDay = Day();
    // The current game is moved off its starting values so that a reset is visible: were the fresh
    // money 1000, it would be 1500 here and would have to read 1000 again after the loading.
    CurrentItems().SetItemCount(ItemName::Item_Money, freshMoney + 500);
    CurrentSystem().IncreaseDateCount();
    // Unloaded first, so that a loaded world at the end can only come from this loading. The music
    // is started and asserted for the same reason: silence afterwards then means it was stopped.
    WorldManager::Instance().UnloadWorld();
    AudioManager::Instance().PlayBgm(GameBGMManager::PathOf("BGM_OP_InstLoop_B_Master"));
    ASSERT_NE(MusicPlaying(), "");

    Run(Flow().NewGameAsync({}));

    EXPECT_EQ(*log, (Log{"exit Title", "enter StoryStage"}));
    EXPECT_EQ(Flow().CurrentState(), GameState::StoryStage);
    ASSERT_TRUE(story->entered);
    EXPECT_EQ(story->entered->StoryEpisodeKey, StoryEpisodeKey::Ep01);
    EXPECT_EQ(Money(), freshMoney);
    EXPECT_EQ(Day(), freshDay);
    EXPECT_TRUE(Saves().UnlockManager());
    EXPECT_TRUE(Saves().AutoSaveManager());
    EXPECT_TRUE(WorldManager::Instance().IsWorldLoaded());
    EXPECT_EQ(RuviActionManager::Instance().CurrentState().Value(), RuviActionState::IdleAtOffice);
    EXPECT_EQ(MusicPlaying(), "");
    // The story stage takes the panel down once its own screen is ready.
    LoadingPanelView* panel = PanelManager::Instance()->GetPanel<LoadingPanelView>(PanelNames::Loading);
    ASSERT_TRUE(panel);
    // The displayed progress moves towards its target over several frames, so the animation has to
    // finish before the bar is compared with 1.
    FramesUntil([&] { return !panel->IsAnimating(); }, 120);
    EXPECT_FLOAT_EQ(panel->CurrentDisplayProgress(), 1.0f);
    EXPECT_FALSE(HasPanel(PanelNames::Confirm));
}

TEST_F(LoadingStateHandlerTest, AContinuedGameComesBackAsSavedAndGoesToTheMainScreen) {
    Use();
    // Nobody copies her state into the slot: the test writes the one she was saved in, resting
    // after a mental break.
    RuviActionManager::Reset();
    const int freshDay = Day();
    CurrentItems().SetItemCount(ItemName::Item_Money, 4321);
    for (int i = 0; i < 4; ++i) CurrentSystem().IncreaseDateCount();
    // Read before the storage is initialized again, because Day() follows the current game and
    // would no longer give the saved day.
    const int savedDay = Day();
    CurrentSystem().SetRuviActionState(static_cast<int>(RuviActionState::Resting));
    CurrentSystem().SetRuviRestingDaysRemaining(2);
    SaveSlot(3);
    Saves().InitializeGameStorageData();
    CurrentItems().SetItemCount(ItemName::Item_Money, 7);
    // Clears the live state after saving, so that the resting seen after the loading, with its 2
    // days left, must have come out of slot 3.
    RuviActionManager::Instance().ResetState();
    ASSERT_FALSE(RuviActionManager::Instance().IsResting());

    Run(Flow().ContinueGameAsync(3, {}));

    EXPECT_EQ(*log, (Log{"exit Title", "enter Main"}));
    EXPECT_EQ(Flow().CurrentState(), GameState::Main);
    ASSERT_TRUE(main->entered);
    EXPECT_FALSE(main->entered->OpenBuildingPanelOnEnter);
    EXPECT_EQ(Money(), 4321);
    EXPECT_EQ(Day(), savedDay);
    // Guards the check above: if the saved day equalled a fresh game's day, Day() would match even
    // when nothing had been restored.
    EXPECT_NE(savedDay, freshDay);
    EXPECT_TRUE(RuviActionManager::Instance().IsResting());
    EXPECT_EQ(RuviActionManager::Instance().RestingDaysRemaining(), 2);
    EXPECT_TRUE(Saves().UnlockManager());
    EXPECT_TRUE(Saves().AutoSaveManager());
    // A continued game carries no world record of its own.
    EXPECT_FALSE(WorldManager::Instance().IsWorldLoaded());
    ExpectScreenClear();
}

// Slots that give no game: never written, written and then damaged, and the automatic slot.
TEST_F(LoadingStateHandlerTest, ASlotThatGivesNoGameReturnsToTheTitleWithANotice) {
    struct Case {
        int slot;
        bool damaged;
    };
    for (const Case c : {Case{12, false}, Case{4, true}, Case{-1, false}}) {
        SCOPED_TRACE(c.slot);
        Use();
        // The slot is first saved properly, then its game data is overwritten under the same key
        // and path, so this case covers a slot that exists but cannot be read, unlike slot 12.
        if (c.damaged) {
            SaveGameIn(c.slot, 4321, 1);
            StoreJson(SaveDataRepository::k_GameStorageDataSaveKeyName, SaveDataRepository::GameStorageDataPath(c.slot),
                      "GZIP:broken", /*compressed=*/false);
        }
        // 99 differs from both the 4321 in the damaged slot and the 7 left by SaveGameIn, so
        // finding 99 afterwards shows that the failed load did not replace or reset the current
        // game.
        CurrentItems().SetItemCount(ItemName::Item_Money, 99);
        // Needed on each round: the previous one ended by leaving and re-entering the title, and
        // SaveGameIn ran in between.
        log->clear();

        Run(Flow().ContinueGameAsync(c.slot, {}));
        FramesUntil([&] { return Notice() != nullptr; }, 120);

        EXPECT_EQ(*log, (Log{"exit Title", "enter Title"}));
        EXPECT_EQ(Flow().CurrentState(), GameState::Title);
        ExpectScreenClear();
        ASSERT_TRUE(Notice());
        // The player reads the game's own words; the technical reason went to the log.
        EXPECT_EQ(NoticeText("Message"), LocalizationHelper::UiText(LoadingStateHandler::LoadFailedMessageKey));
        EXPECT_EQ(NoticeText("Message").find("Failed to load save data"), std::string::npos);
        // The notice only informs, so it offers confirming and no choice to cancel.
        EXPECT_FALSE(Notice()->CancelButton()->GetGameObject().ActiveSelf());
        // The game on hand is left as it was.
        EXPECT_EQ(Money(), 99);

        // Confirming closes the notice and leaves the title as it is.
        Frames(30);
        BaseEventData submit;
        Notice()->ConfirmButton()->GetCustomButton()->OnSubmit(submit);
        // The old notice must be gone before the next round, whose wait for a notice would
        // otherwise be satisfied by this one at once.
        EXPECT_TRUE(FramesUntil([&] { return !HasPanel(PanelNames::Confirm); }, 120));
        EXPECT_EQ(Flow().CurrentState(), GameState::Title);
    }
}

TEST_F(LoadingStateHandlerTest, ANewGameWhoseWorldCannotBeBuiltReturnsToTheTitleWithANotice) {
    Works works;
    works.InitializeWorldController = [](CancellationToken ct) -> Task<> {
        // The delay makes the build fail from a resumed task, with the loading already under way,
        // and not at the moment it is called.
        co_await Delay(0.5, ct);
        throw std::runtime_error("the office map is missing");
    };
    Use(works);
    // Has to exist before the run, as the error is logged while the loading fails.
    platform::ScopedLogCapture errors;

    Run(Flow().NewGameAsync({}));
    FramesUntil([&] { return Notice() != nullptr; }, 120);

    EXPECT_EQ(*log, (Log{"exit Title", "enter Title"}));
    ExpectScreenClear();
    ASSERT_TRUE(Notice());
    // The player reads the game's own words; the reason is in the log.
    EXPECT_EQ(NoticeText("Message"), LocalizationHelper::UiText(LoadingStateHandler::LoadFailedMessageKey));
    EXPECT_EQ(NoticeText("Message").find("the office map is missing"), std::string::npos);
    EXPECT_TRUE(errors.Contains(platform::LogLevel::Error, "the office map is missing"));
    EXPECT_FALSE(WorldManager::Instance().IsWorldLoaded());
}

TEST_F(LoadingStateHandlerTest, ACancelledLoadingLeavesNothingOverTheScreen) {
    Works works;
    works.InitializeWorldController = [](CancellationToken ct) -> Task<> {
        // The condition is never met, so this build can end only through the token. The loading
        // finishes after the cancel only if its token reaches the build.
        co_await WaitUntil([] { return false; }, ct);
    };
    Use(works);
    SaveGameIn(2, 4321, 1);
    CancellationTokenSource cts;
    auto loading = game::testing::Start(Flow().ContinueGameAsync(2, cts.Token()));
    ASSERT_TRUE(FramesUntil([&] { return HasPanel(PanelNames::Loading); }, 300));
    Frames(30);
    // Confirms that the loading is still held in the build, so the cancel below interrupts it with
    // its panel up.
    ASSERT_FALSE(loading.Done());

    cts.Cancel();

    EXPECT_TRUE(FramesUntil([&] { return loading.Done(); }, 120));
    EXPECT_TRUE(loading.Canceled());
    ExpectScreenClear();
    EXPECT_FALSE(HasPanel(PanelNames::Confirm));
    EXPECT_EQ(MusicPlaying(), "");
    // Counts just the entry that must not happen, leaving open what else the cancelled loading may
    // have logged.
    EXPECT_EQ(std::count(log->begin(), log->end(), "enter Main"), 0);
}

TEST_F(LoadingStateHandlerTest, ASlowWorldBuildCreepsBelowItsShareAndTheBarEndsComplete) {
    // The test decides when the build ends. The works capture this by reference, so it must
    // outlive the loading.
    CompletionSource<> world;
    Works works;
    works.InitializeWorldController = [&](CancellationToken) -> Task<> { co_await world.Task(); };
    Use(works);
    auto loading = game::testing::Start(Flow().NewGameAsync({}));
    // That is 1800 frames with the build still pending, enough for the bar to settle.
    Frames(60 * 30);  // far longer than the creep needs
    ASSERT_FALSE(loading.Done());
    LoadingPanelView* panel = PanelManager::Instance()->GetPanel<LoadingPanelView>(PanelNames::Loading);
    ASSERT_TRUE(panel);
    FramesUntil([&] { return !panel->IsAnimating(); }, 120);
    EXPECT_EQ(panel->GetGameObject().FindChild("Message")->GetComponent<Text>()->GetText(), "Loading Map...");
    // The bar rests here while the build is unfinished; the tolerance admits only about 0.7899 to
    // 0.7901, so a bar creeping further would fail.
    EXPECT_NEAR(panel->CurrentDisplayProgress(), 0.79f, 1e-4f);
    EXPECT_EQ(*log, (Log{"exit Title"}));

    world.TrySetResult();
    ASSERT_TRUE(FramesUntil([&] { return loading.Done(); }, 120));
    EXPECT_EQ(Flow().CurrentState(), GameState::StoryStage);
    // The panel pointer from before is still usable because a loading that ends at the story stage
    // leaves its panel up.
    EXPECT_EQ(panel->GetGameObject().FindChild("Message")->GetComponent<Text>()->GetText(), "Complete!");
}

TEST_F(LoadingStateHandlerTest, AStartWithNothingToLoadTakesThePanelDownAndGoesToTheMainScreen) {
    Use();
    const auto game = Saves().CurrentGameStorage();
    // The context is empty, asking for neither a new game nor a slot. The storage compared below
    // must be the very one from before, so a reload or a reset would show.
    Run(Flow().TransitionAsync(GameState::Loading, std::make_shared<GameStateContext>()));
    EXPECT_EQ(*log, (Log{"exit Title", "enter Main"}));
    EXPECT_EQ(Saves().CurrentGameStorage(), game);
    ExpectScreenClear();
}

TEST_F(LoadingStateHandlerTest, ALoadingCancelledWhileTheMusicFadesStopsTheMusicAndShowsNoPanel) {
    Use();
    AudioManager::Instance().PlayBgm(GameBGMManager::PathOf("BGM_OP_InstLoop_B_Master"));
    CancellationTokenSource cts;
    auto loading = game::testing::Start(Flow().TransitionAsync(GameState::Loading, GameStateContext::NewGame(),
                                                               nullptr, cts.Token()));
    // Past the fade that covered the title, into the music's own fade.
    ASSERT_TRUE(FramesUntil([&] { return Flow().CurrentState() == GameState::Loading; }, 300));
    Frames(3);
    ASSERT_FALSE(loading.Done());
    // Music that is still playing shows that the cancel lands inside the fade and not after it.
    ASSERT_NE(MusicPlaying(), "");

    cts.Cancel();

    // Only 5 frames are allowed, against 120 in the other cancellations: the fade has to be cut
    // short, not played to its end.
    EXPECT_TRUE(FramesUntil([&] { return loading.Done(); }, 5));
    EXPECT_TRUE(loading.Canceled());
    EXPECT_EQ(MusicPlaying(), "");
    ExpectScreenClear();
}

TEST_F(LoadingStateHandlerTest, ALoadingCancelledOnItsWayToTheStoryStageLeavesNothingOverTheScreen) {
    Use();
    CancellationTokenSource cts;
    auto loading = game::testing::Start(Flow().TransitionAsync(GameState::Loading, GameStateContext::NewGame(),
                                                               nullptr, cts.Token()));
    // The screen fades out towards the story stage while the loading is still the current state.
    ASSERT_TRUE(FramesUntil([&] { return Flow().NextState() == GameState::StoryStage; }, 600));
    Frames(2);
    // The next state is already set while the current one is still the loading, which pins the
    // cancel to the transition between them.
    ASSERT_EQ(Flow().CurrentState(), GameState::Loading);

    cts.Cancel();

    EXPECT_TRUE(FramesUntil([&] { return loading.Done(); }, 120));
    EXPECT_TRUE(loading.Canceled());
    EXPECT_EQ(std::count(log->begin(), log->end(), "enter StoryStage"), 0);
    // At this point both the loading panel and the global fade may be over the screen, so the
    // cancel has to clear the two of them.
    ExpectScreenClear();
}

}  // namespace
