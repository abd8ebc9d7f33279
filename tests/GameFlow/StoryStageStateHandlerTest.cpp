/*
 * Drives a StoryStageStateHandler through story episodes and checks what it shows, when it accepts
 * input and what it hands to the main screen at the end. The fixture's Play installs the lines,
 * enters a recorded main handler and then shows the stage; tests go on from there by clicking the
 * view or its buttons and advancing frames. Recorders for the movie, staff roll and settings
 * screen are plugged in through the static StoryStageHandOffs, which must be set before the
 * handler needs them and reset between tests. Frame counts are worked out at 60 frames a second.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameFlow/FlowTestSupport.h"
#include "support/Game/PanelViewTestSupport.h"
#include "GameFlow/StateHandlers/StoryStageHandOffs.h"
#include "GameFlow/StateHandlers/StoryStageStateHandler.h"
#include "GameFlow/SubPanelHandlers/StoryMoviePlayer.h"
#include "Manager/VideoManager.h"
#include "Platform/UI/EventData.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "UIParts/StoryStagePanel/StoryEmoteIconPlayer.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/StateStore.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/LoadingPanel/LoadingPanelView.h"
#include "UIParts/StoryStagePanel/StoryStageModel.h"
#include "UIParts/StoryStagePanel/StoryStagePanelView.h"

using namespace game;
using namespace game::platform;

namespace {

// Builds the plainest line a test can use; a test that needs a fade, a character or a still
// changes the returned copy before passing it to Play. The episode is given apart from the key
// because the handler picks lines by episode and orders them by key.
StageScriptData Line(const std::string& key, StoryEpisodeKey episode) {
    StageScriptData line;
    line.ScriptKey = key;
    // A text no table holds is shown as its key: long enough that its reveal takes about 2.5 s.
    line.ContentKey = key + " " + std::string(75, 'a');
    line.StoryEpisodeKey = episode;
    return line;
}

// A movie player that records what it was asked to play and runs the two steps around the movie.
class RecordingMoviePlayer final : public IStoryMoviePlayer {
public:
    Task<> PlayAsync(std::string videoAddress, Step onFadedOut, Step onBeforeFadeIn, CancellationToken ct) override {
        played.push_back(videoAddress);
        if (onFadedOut) co_await onFadedOut();
        // The movie runs until it is skipped or its frames are over.
        playing = true;
        // The skip flag is tested first, so a skipped movie stops counting. The count drops after
        // the comparison: with 30 frames left the check fails thirty times and succeeds on the
        // thirty-first. Neither field is set back, so a second playback on the same recorder ends
        // at its first check unless the test refills it.
        co_await WaitUntil([this] { return skipped || framesLeft-- <= 0; }, ct);
        playing = false;
        // Awaited before PlayAsync returns, so whatever the handler does in this step is finished
        // by the time its own await on the movie resumes.
        if (onBeforeFadeIn) co_await onBeforeFadeIn();
    }
    void Skip() override { skipped = true; }
    std::vector<std::string> played;
    bool playing = false;
    bool skipped = false;
    int framesLeft = 30;
};

// Stands in for the staff roll: it notes the story-clear flag, lets five frames pass and then runs
// the caller's step.
class RecordingStaffRoll final : public IStaffRollPresenter {
public:
    Task<> ShowAsync(bool isStoryClear, std::function<Task<>()> onFadedOut, CancellationToken ct) override {
        shown.push_back(isStoryClear);
        co_await DelayFrame(5, ct);
        // Sampled before onFadedOut, since that step is where the caller may take the stage away;
        // read afterwards, the flag could no longer tell whether the stage stood during the roll.
        stageStoodDuringRoll = PanelManager::Instance()->HasPanel(PanelNames::StoryStage);
        if (onFadedOut) co_await onFadedOut();
    }
    std::vector<bool> shown;
    bool stageStoodDuringRoll = false;
};

// A settings screen that stays open until the test closes it.
class HeldSettingsScreen final : public IStorySettingsScreen {
public:
    Task<> ShowAsync(CancellationToken ct) override {
        // Counted before the wait, so a second opening shows up in the count even while the first
        // is still held.
        ++opened;
        co_await WaitUntil([this] { return closed; }, ct);
    }
    int opened = 0;
    bool closed = false;
};

// The number counts only when digits that fit an int follow the last underscore; otherwise the
// whole key is the text and the number is 0. So A_B_7 splits into A_B and 7, while 99999999999,
// beyond the int limit of 2147483647, leaves its key unsplit. Compared as pairs, Ep03_2 comes
// before Ep03_10, which plain text order would reverse.
TEST(StoryStageLineOrderTest, KeysSortByTheirTextThenTheirNumber) {
    struct Case {
        const char* key;
        std::pair<std::string, int> sortKey;
    };
    for (const Case& c : {Case{"Ep18_123", {"Ep18", 123}}, Case{"Ep01_2", {"Ep01", 2}}, Case{"Ep01_", {"Ep01_", 0}},
                          Case{"Prologue", {"Prologue", 0}}, Case{"Ep01_x", {"Ep01_x", 0}},
                          Case{"Ep01_99999999999", {"Ep01_99999999999", 0}}, Case{"A_B_7", {"A_B", 7}}}) {
        EXPECT_EQ(StoryStageStateHandler::NaturalSortKey(c.key), c.sortKey) << c.key;
    }
}

// A new game with the story's lines installed, the main screen recorded, and the stage entered from it.
class StoryStageStateHandlerTest : public game::testing::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // The hand-offs are static and outlive a fixture, so they are emptied before this test's
        // recorders go in. A test that wants another player or none replaces it after SetUp and
        // before Play.
        StoryStageHandOffs::Reset();
        movie = std::make_shared<RecordingMoviePlayer>();
        staffRoll = std::make_shared<RecordingStaffRoll>();
        StoryStageHandOffs::SetMoviePlayer(movie);
        StoryStageHandOffs::SetStaffRoll(staffRoll);
        // The backend writes into the same vector the fixture holds, which is how PlayedCount sees
        // sounds after the backend has been given away.
        AudioManager::Instance().SetBackend(std::make_unique<game::testing::RecordingAudioBackend>(played));
    }
    void TearDown() override {
        StoryStageHandOffs::Reset();
        FlowFixture::TearDown();
    }

    // Brings the game to the first line of an episode. The order matters: lines go in before the
    // game starts, both handlers are in place before the flow needs them, and main is entered
    // first so that the stage has a state to come back to. It returns once the stage's entry has
    // run, so a test can look at the first line without advancing a frame.
    void Play(StoryEpisodeKey episode, std::vector<StageScriptData> lines) {
        data.StageScripts = std::move(lines);
        Install(data);
        StartNewGame();
        main = Handler(GameState::Main);
        stage = std::make_shared<StoryStageStateHandler>();
        Flow().RegisterHandler(stage);
        Run(Flow().TransitionAsync(GameState::Main));
        // Set after main is entered and before the stage is, because the stage stops world time
        // and later restores the state it found.
        State().SetIsWorldTimeRunning(true);
        log->clear();
        // As after a new game's loading, the loading panel is still up.
        const std::string loading(PanelNames::Loading);
        Run(PanelManager::Instance()->ShowPanelAsync<LoadingPanelView>(loading, PanelCatalog::TemplateAddress(loading),
                                                                       CanvasType::Loading, CancellationToken::None()));
        Run(Flow().ShowStoryStageAsync(episode, {}));
    }
    // Gives a printable placeholder when there is no model or no line, so a comparison fails with
    // a readable message instead of dereferencing null.
    std::string Current() const {
        if (!stage->Model()) return "<none>";
        const auto& line = stage->Model()->CurrentStageScriptData().Value();
        return line ? line->ScriptKey : "<none>";
    }
    // Clicks the page itself, which goes through the view to the handler: depending on the state
    // it completes the text, turns the page, switches auto mode off or does nothing.
    void Tap() {
        PointerEventData e;
        stage->View()->OnPointerClick(e);
    }
    static void Press(CustomButtonView* button) {
        PointerEventData e;
        button->GetCustomButton()->OnPointerClick(e);
    }
    // Frames until the line has stopped executing.
    void UntilLineDone() { FramesUntil([&] { return !stage->IsExecuting(); }, 600); }
    static void Frame() { Frames(1); }
    int PlayedCount(const std::string& sound) const {
        int n = 0;
        // Matches by substring, so a recorded path counts as long as it contains the sound's name.
        // Each match adds 1.
        for (const auto& file : *played) n += file.find(sound) != std::string::npos;
        return n;
    }
    bool InMain() { return Flow().CurrentState() == GameState::Main; }
    // Waits up to 1200 frames, 20 s, and does not fail by itself. Callers assert InMain next,
    // before they read what main was entered with.
    void UntilMain() { FramesUntil([&] { return InMain(); }, 1200); }

    game::testing::TestMasterData data;
    // Takes the place of the real main screen and keeps the data it was entered with, where the
    // tests look for the finished episode and the transition settings.
    std::shared_ptr<game::testing::RecordingHandler> main;
    std::shared_ptr<StoryStageStateHandler> stage;
    std::shared_ptr<RecordingMoviePlayer> movie;
    std::shared_ptr<RecordingStaffRoll> staffRoll;
    std::shared_ptr<std::vector<std::string>> played = std::make_shared<std::vector<std::string>>();
};

TEST_F(StoryStageStateHandlerTest, AnEpisodeIsPlayedLineByLineInNaturalOrderAndReturnsToMainRead) {
    // The lines are given out of order and with one of another episode: 1, 10, 2 must play as 1,
    // 2, 10, and Ep04_1 must not appear.
    Play(StoryEpisodeKey::Ep03, {Line("Ep03_1", StoryEpisodeKey::Ep03), Line("Ep03_10", StoryEpisodeKey::Ep03),
                                 Line("Ep03_2", StoryEpisodeKey::Ep03), Line("Ep04_1", StoryEpisodeKey::Ep04)});
    ASSERT_EQ(Flow().CurrentState(), GameState::StoryStage);
    EXPECT_FALSE(PanelManager::Instance()->HasPanel(PanelNames::Loading));
    EXPECT_FALSE(State().IsWorldTimeRunning().Value());
    EXPECT_TRUE(stage->IsInputReady());
    EXPECT_EQ(Current(), "Ep03_1");

    // A tap while the text reveals completes it and plays nothing.
    Frame();
    ASSERT_TRUE(stage->View()->IsTextDisplaying());
    Tap();
    Frame();
    EXPECT_FALSE(stage->View()->IsTextDisplaying());
    EXPECT_EQ(Current(), "Ep03_1");
    // Completing the text is silent; the sound belongs to turning a page. Hence 0 here and 2 after
    // the two page turns below.
    EXPECT_EQ(PlayedCount(StoryStageStateHandler::TextNextSound), 0);

    std::vector<std::string> seen{Current()};
    for (int i = 0; i < 2; ++i) {
        UntilLineDone();
        Tap();
        seen.push_back(Current());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Ep03_1", "Ep03_2", "Ep03_10"}));
    EXPECT_EQ(PlayedCount(StoryStageStateHandler::TextNextSound), 2);

    // Ep03_10 is the last line, so this tap has no next page to show and ends the episode instead.
    UntilLineDone();
    Tap();
    UntilMain();
    ASSERT_TRUE(InMain());
    ASSERT_TRUE(main->entered && main->entered->CompletedStoryEpisodeKey);
    EXPECT_EQ(*main->entered->CompletedStoryEpisodeKey, StoryEpisodeKey::Ep03);
    EXPECT_TRUE(System().IsReadStoryName(StoryEpisodeKey::Ep03));
    EXPECT_FALSE(PanelManager::Instance()->HasPanel(PanelNames::StoryStage));
    // World time ran when the stage was entered, so it runs again.
    EXPECT_TRUE(State().IsWorldTimeRunning().Value());
}

TEST_F(StoryStageStateHandlerTest, AutoModeWaitsTwoSecondsPlusTheLinesFadeTimeAndATapHandsThePaceBack) {
    StageScriptData first = Line("Ep03_1", StoryEpisodeKey::Ep03);
    first.BGMFadeTime = 1.0f;
    // The whole wait is 2 s + 1 s = 180 frames. The checks below fall on either side of it: 168
    // frames after the line is done it must still stand, and 24 later, at 192, the next must have
    // come.
    Play(StoryEpisodeKey::Ep03, {first, Line("Ep03_2", StoryEpisodeKey::Ep03), Line("Ep03_3", StoryEpisodeKey::Ep03)});
    Press(stage->View()->GetParts().autoButton);
    ASSERT_TRUE(stage->Model()->IsAutoMode().Value());
    UntilLineDone();
    // 2 s plus the line's 1 s fade time after the line has finished.
    Frames(static_cast<int>(2.8f * 60));
    EXPECT_EQ(Current(), "Ep03_1");
    Frames(static_cast<int>(0.4f * 60));
    EXPECT_EQ(Current(), "Ep03_2");

    // A tap in auto mode only switches it off; the next tap acts normally.
    UntilLineDone();
    Tap();
    EXPECT_FALSE(stage->Model()->IsAutoMode().Value());
    EXPECT_EQ(Current(), "Ep03_2");
    // Four seconds is twice the 2 s base wait, so an auto advance left running after the tap would
    // turn the page here.
    Frames(4 * 60);
    EXPECT_EQ(Current(), "Ep03_2");
    Tap();
    EXPECT_EQ(Current(), "Ep03_3");
}

TEST_F(StoryStageStateHandlerTest, SkipEndsTheEpisodeAtOnceAndStillRecordsItRead) {
    Play(StoryEpisodeKey::Ep07, {Line("Ep07_1", StoryEpisodeKey::Ep07), Line("Ep07_2", StoryEpisodeKey::Ep07),
                                 Line("Ep07_3", StoryEpisodeKey::Ep07)});
    Frame();
    // The skip has to be pressed while the line is still executing, otherwise the test would not
    // show that it cuts a running line short.
    ASSERT_TRUE(stage->IsExecuting());
    Press(stage->View()->GetParts().skipButton);
    // The end ignores every input from here on.
    Tap();
    EXPECT_EQ(Current(), "Ep07_1");
    UntilMain();
    ASSERT_TRUE(InMain());
    EXPECT_EQ(*main->entered->CompletedStoryEpisodeKey, StoryEpisodeKey::Ep07);
    EXPECT_TRUE(System().IsReadStoryName(StoryEpisodeKey::Ep07));
    // Ep07 has neither a movie nor a staff roll at its end; the episodes that do are tested
    // further down.
    EXPECT_TRUE(movie->played.empty());
    EXPECT_TRUE(staffRoll->shown.empty());
}

TEST_F(StoryStageStateHandlerTest, AnOlderLinesRoutineNeverClearsTheNewerLinesFlag) {
    // Both lines fade a still in over a second, so each executes for at least that long.
    StageScriptData first = Line("Ep03_1", StoryEpisodeKey::Ep03);
    first.StillDisplay = StillDisplay::ShowStill;
    first.StillKey = "TestStill";
    StageScriptData second = first;
    second.ScriptKey = "Ep03_2";
    // The short text is deliberate: at roughly 33 characters a second its six are out in about 11
    // frames. At the check 20 frames later it is the still's fade, not the text, that keeps this
    // line executing.
    second.ContentKey = "Ep03_2";
    StoryStagePanelView::SetAssetNameLookup([](std::string_view name) -> std::optional<std::string> {
        if (name == "TestStill") return "Assets/Project/Images/Thumbnails/Building_House_thumbnail.png";
        return std::nullopt;
    });
    // The second line was copied before this and keeps ShowStill; the change reaches the first
    // line alone.
    first.StillDisplay = StillDisplay::RemoveStill;
    Play(StoryEpisodeKey::Ep03, {first, second});
    Frame();
    ASSERT_TRUE(stage->IsExecuting());
    // The next line starts while the first still runs: its routine is cancelled and unwinds.
    stage->Model()->NextStageScriptData();
    ASSERT_EQ(Current(), "Ep03_2");
    // Gives the cancelled routine time to unwind. If its end cleared the flag without checking
    // that its line is still the current one, IsExecuting would be false below.
    Frames(20);
    EXPECT_TRUE(stage->IsExecuting()) << "the first line's end cleared the second line's flag";
    EXPECT_FALSE(stage->AdvanceToNext());
    UntilLineDone();
    EXPECT_TRUE(stage->AdvanceToNext());
    // The lookup is static, so it is removed before the next test loads assets by name.
    StoryStagePanelView::SetAssetNameLookup(nullptr);
}

TEST_F(StoryStageStateHandlerTest, AnEpisodeWithoutLinesReturnsToMainWithTheRequestedEpisode) {
    // The installed line belongs to Ep04, so Ep05 finds nothing to play. Main still learns which
    // episode was asked for, but it is not marked read, as nothing was shown.
    Play(StoryEpisodeKey::Ep05, {Line("Ep04_1", StoryEpisodeKey::Ep04)});
    UntilMain();
    ASSERT_TRUE(InMain());
    ASSERT_TRUE(main->entered->CompletedStoryEpisodeKey);
    EXPECT_EQ(*main->entered->CompletedStoryEpisodeKey, StoryEpisodeKey::Ep05);
    EXPECT_FALSE(PanelManager::Instance()->HasPanel(PanelNames::StoryStage));
    // Nothing is left covering the screen.
    EXPECT_FALSE(PanelManager::Instance()->HasPanel(PanelNames::Loading));
    EXPECT_FALSE(System().IsReadStoryName(StoryEpisodeKey::Ep05));
    EXPECT_TRUE(State().IsWorldTimeRunning().Value());
}

TEST_F(StoryStageStateHandlerTest, TheMidEpisodeMovieOfEp18IsHandedOverAndASkipSkipsOnlyTheMovie) {
    Play(StoryEpisodeKey::Ep18, {Line("Ep18_122", StoryEpisodeKey::Ep18), Line("Ep18_123", StoryEpisodeKey::Ep18),
                                 Line("Ep18_124", StoryEpisodeKey::Ep18)});
    // Far more frames than the test runs, so the movie can end only through the skip.
    movie->framesLeft = 100000;
    UntilLineDone();
    Tap();
    UntilLineDone();
    ASSERT_EQ(Current(), "Ep18_123");
    Tap();
    Frame();
    ASSERT_EQ(movie->played, (std::vector<std::string>{StoryStageStateHandler::MidEpisodeMovie}));
    EXPECT_TRUE(stage->IsPlayingMidEpisodeVideo());
    EXPECT_FALSE(stage->AdvanceToNext());
    Press(stage->View()->GetParts().skipButton);
    FramesUntil([&] { return !stage->IsPlayingMidEpisodeVideo(); }, 60);
    EXPECT_TRUE(movie->skipped);
    // The page turn that the movie interrupted is completed after it: the tap on Ep18_123 leads to
    // Ep18_124, and the skip button has not ended the episode.
    EXPECT_EQ(Current(), "Ep18_124");
    EXPECT_EQ(Flow().CurrentState(), GameState::StoryStage);
}

TEST_F(StoryStageStateHandlerTest, Ep19EndsWithTheStaffRollAndReturnsWithAFadeInOnly) {
    Play(StoryEpisodeKey::Ep19, {Line("Ep19_1", StoryEpisodeKey::Ep19), Line("Ep19_2", StoryEpisodeKey::Ep19)});
    Frame();
    Press(stage->View()->GetParts().skipButton);
    UntilMain();
    ASSERT_TRUE(InMain());
    EXPECT_EQ(staffRoll->shown, (std::vector<bool>{true}));
    EXPECT_TRUE(staffRoll->stageStoodDuringRoll);
    EXPECT_TRUE(System().IsReadStoryName(StoryEpisodeKey::Ep19));
    ASSERT_TRUE(main->entered->TransitionConfig);
    // The screen is already dark when the staff roll hands over, so main is told to leave out its
    // fade-out.
    EXPECT_TRUE(main->entered->TransitionConfig->SkipFadeOut);
    EXPECT_EQ(*main->entered->CompletedStoryEpisodeKey, StoryEpisodeKey::Ep19);
}

TEST_F(StoryStageStateHandlerTest, Ep01EndsWithTheOpeningMovieAndMainIsEnteredBehindIt) {
    Play(StoryEpisodeKey::Ep01, {Line("Ep01_1", StoryEpisodeKey::Ep01)});
    UntilLineDone();
    Tap();
    UntilMain();
    ASSERT_TRUE(InMain());
    EXPECT_EQ(movie->played, (std::vector<std::string>{StoryStageStateHandler::OpeningMovie}));
    EXPECT_EQ(*main->entered->CompletedStoryEpisodeKey, StoryEpisodeKey::Ep01);
    ASSERT_TRUE(main->entered->TransitionConfig);
    // The movie covers the change of screens and does its own fading; a fade from the transition
    // would come on top of it.
    EXPECT_EQ(main->entered->TransitionConfig->FadeLayer, FadeLayer::None);
    EXPECT_TRUE(System().IsReadStoryName(StoryEpisodeKey::Ep01));
}

TEST_F(StoryStageStateHandlerTest, TheSettingsScreenOpensOnceAndTheEpisodeGoesOnBeneathIt) {
    auto settings = std::make_shared<HeldSettingsScreen>();
    StoryStageHandOffs::SetSettingsScreen(settings);
    Play(StoryEpisodeKey::Ep03, {Line("Ep03_1", StoryEpisodeKey::Ep03), Line("Ep03_2", StoryEpisodeKey::Ep03)});
    Press(stage->View()->GetParts().settingButton);
    Press(stage->View()->GetParts().settingButton);
    // The second press arrives while the first ShowAsync is still waiting and must not start
    // another.
    EXPECT_EQ(settings->opened, 1);
    EXPECT_TRUE(stage->IsSettingPanelOpen());
    // The line still plays out; taps wait for the screen to close.
    UntilLineDone();
    Tap();
    EXPECT_EQ(Current(), "Ep03_1");
    settings->closed = true;
    // The held ShowAsync notices the change only when its wait is checked again, so frames must
    // pass before the handler drops its open flag.
    Frames(2);
    EXPECT_FALSE(stage->IsSettingPanelOpen());
    Tap();
    EXPECT_EQ(Current(), "Ep03_2");
}

TEST_F(StoryStageStateHandlerTest, TheFirstLinesCharactersAlreadyStandWhenTheStageIsShown) {
    StageScriptData first = Line("Ep03_1", StoryEpisodeKey::Ep03);
    first.LeftChara.CharaName = StoryCharaKey::Chara_Ruvi;
    Play(StoryEpisodeKey::Ep03, {first});
    // Checked right after Play with no frame in between: a character still fading in would have an
    // alpha below 1 here.
    ASSERT_TRUE(stage->View()->Slot(0).obj);
    EXPECT_EQ(stage->View()->Slot(0).image->Alpha(), 1.0f);
}

TEST_F(StoryStageStateHandlerTest, WorldTimeStoppedBeforeTheEpisodeStaysStopped) {
    // Repeats Play's steps by hand, because Play sets world time running just before it shows the
    // stage and this test needs it stopped at that point.
    data.StageScripts = {Line("Ep03_1", StoryEpisodeKey::Ep03)};
    Install(data);
    StartNewGame();
    main = Handler(GameState::Main);
    stage = std::make_shared<StoryStageStateHandler>();
    Flow().RegisterHandler(stage);
    Run(Flow().TransitionAsync(GameState::Main));
    State().SetIsWorldTimeRunning(false);
    Run(Flow().ShowStoryStageAsync(StoryEpisodeKey::Ep03, {}));
    Press(stage->View()->GetParts().skipButton);
    UntilMain();
    ASSERT_TRUE(InMain());
    EXPECT_FALSE(State().IsWorldTimeRunning().Value());
}

TEST_F(StoryStageStateHandlerTest, ALineThatPansAndZoomsStartsItsPanAfterTheFadesAndPlaysNoMotion) {
    StoryStagePanelView::SetAssetNameLookup([](std::string_view name) -> std::optional<std::string> {
        if (name == "Background_Test") return "Assets/Project/Images/Thumbnails/Building_House_thumbnail.png";
        if (name == "Chara_Ruviprefab")
            return "Assets/Project/UIParts/StoryStagePanel/StoryScriptCharacter/Chara_Ruvi/Chara_Ruvi.prefab";
        return std::nullopt;
    });
    StageScriptData first = Line("Ep03_1", StoryEpisodeKey::Ep03);
    first.LeftChara.CharaName = StoryCharaKey::Chara_Ruvi;
    first.BackgroundDisplay = BackgroundDisplay::ViewBackground;
    first.BackgroundKey = "Background_Test";
    StageScriptData second = Line("Ep03_2", StoryEpisodeKey::Ep03);
    // The same character stays in the slot, so the second line has no one to fade in and its
    // changes act on the figure already standing there.
    second.LeftChara = first.LeftChara;
    second.LeftChara.Zoom = CharacterZoom::BustUp;
    second.LeftChara.Animation = CharacterAnimation::Bounce;
    second.LeftChara.EmoteIcon = EmoteIcon::_27_LightBulb;
    second.BackgroundMotion = BackgroundMotion::SlowPanLeft;
    second.BackgroundDisplay = BackgroundDisplay::ViewBackground;
    second.BackgroundKey = "Background_Test";
    Play(StoryEpisodeKey::Ep03, {first, second});
    UntilLineDone();
    Tap();
    ASSERT_EQ(Current(), "Ep03_2");
    StoryStagePanelView* view = stage->View();
    EXPECT_FALSE(view->IsBackgroundPanning());
    // The background's 0.5 s fade ends, then the zoom lands at once and the pan begins.
    Frames(36);
    EXPECT_TRUE(view->IsBackgroundPanning());
    GameObject* ruvi = view->Slot(0).obj.Get();
    ASSERT_NE(ruvi, nullptr);
    EXPECT_NEAR(ruvi->GetTransform().localScale.y, 1.5f, 0.01f);
    // Taken after the zoom has landed, so the zoom's own shift is not mistaken for motion. The
    // comparison below is exact: the Bounce asked for by the line would change this value within
    // the 20 frames.
    const float y = RectTransform::Of(*ruvi)->AnchoredPosition().y;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        EXPECT_EQ(RectTransform::Of(*ruvi)->AnchoredPosition().y, y) << "a motion played on a panning line";
    }
    // Only the motion is dropped on a panning line; the emote icon still plays.
    EXPECT_TRUE(view->Slot(0).emotePlayer->IsPlaying());
    StoryStagePanelView::SetAssetNameLookup(nullptr);
}

TEST_F(StoryStageStateHandlerTest, AutoModeCarriesOnAcrossTheMidEpisodeMovie) {
    Play(StoryEpisodeKey::Ep18, {Line("Ep18_123", StoryEpisodeKey::Ep18), Line("Ep18_124", StoryEpisodeKey::Ep18),
                                 Line("Ep18_125", StoryEpisodeKey::Ep18)});
    // Short enough for the movie to run out by itself, so auto mode has to carry on without a skip
    // or a tap.
    movie->framesLeft = 20;
    Press(stage->View()->GetParts().autoButton);
    FramesUntil([&] { return Current() == "Ep18_124"; }, 1200);
    EXPECT_EQ(movie->played, (std::vector<std::string>{StoryStageStateHandler::MidEpisodeMovie}));
    EXPECT_TRUE(stage->Model()->IsAutoMode().Value());
    FramesUntil([&] { return Current() == "Ep18_125"; }, 1200);
    EXPECT_EQ(Current(), "Ep18_125");
}

// The game's own movie player, with every playback it is asked for counted.
class CountedMoviePlayer final : public IStoryMoviePlayer {
public:
    Task<> PlayAsync(std::string videoAddress, Step onFadedOut, Step onBeforeFadeIn, CancellationToken ct) override {
        // Recorded before the call below moves the address away; afterwards the string could no
        // longer be relied on.
        played.push_back(videoAddress);
        co_await _player.PlayAsync(std::move(videoAddress), std::move(onFadedOut), std::move(onBeforeFadeIn), std::move(ct));
    }
    void Skip() override { _player.Skip(); }
    std::vector<std::string> played;

private:
    StoryMoviePlayer _player;
};

// In auto mode the line's own routine runs the auto wait that starts the movie: the movie still
// holds the stage, so the page presses and the auto button during it ask for nothing more.
TEST_F(StoryStageStateHandlerTest, InAutoModeTheMidEpisodeMovieStartsOnceAndTheEpisodeGoesOnAfterIt) {
    // The manager is shared between tests, so it is reset before the real player uses it and again
    // at the end.
    VideoManager::ResetForTesting();
    auto real = std::make_shared<CountedMoviePlayer>();
    StoryStageHandOffs::SetMoviePlayer(real);
    Play(StoryEpisodeKey::Ep18, {Line("Ep18_123", StoryEpisodeKey::Ep18), Line("Ep18_124", StoryEpisodeKey::Ep18),
                                 Line("Ep18_125", StoryEpisodeKey::Ep18)});
    Press(stage->View()->GetParts().autoButton);
    const auto moviePlaying = [] {
        // May be null until a movie has been asked for, so the check treats a missing manager as
        // nothing playing.
        VideoManager* videos = VideoManager::ExistingInstance();
        return videos && videos->IsPlaying().Value();
    };
    ASSERT_TRUE(FramesUntil(moviePlaying, 60 * 20));
    ASSERT_TRUE(stage->IsPlayingMidEpisodeVideo());
    EXPECT_TRUE(stage->IsExecuting());
    // A press hands the pace back, the next asks for the next page, auto mode comes on again.
    Tap();
    Frames(10);
    Tap();
    Frames(10);
    Press(stage->View()->GetParts().autoButton);
    // 240 frames against a 2 s wait: had the auto button started a second wait, it would have run
    // out and asked for the movie again, cutting the first playback.
    Frames(60 * 4);  // past the auto wait
    EXPECT_EQ(real->played, (std::vector<std::string>{StoryStageStateHandler::MidEpisodeMovie}));
    EXPECT_TRUE(moviePlaying()) << "the first playback was cut";
    EXPECT_EQ(Current(), "Ep18_123");

    Press(stage->View()->GetParts().skipButton);
    ASSERT_TRUE(FramesUntil([&] { return !stage->IsPlayingMidEpisodeVideo(); }, 60 * 10));
    EXPECT_EQ(Current(), "Ep18_124");
    // Auto mode was switched off by the first tap and on again by the button, and that last choice
    // must survive the movie.
    EXPECT_TRUE(stage->Model()->IsAutoMode().Value());
    ASSERT_TRUE(FramesUntil([&] { return Current() == "Ep18_125"; }, 60 * 20));
    EXPECT_EQ(real->played.size(), 1u);
    StoryStageHandOffs::SetMoviePlayer(movie);
    VideoManager::ResetForTesting();
}

TEST_F(StoryStageStateHandlerTest, WithoutAMoviePlayerEp01TakesThePlainRoad) {
    // Takes out the player SetUp installed. The recorder itself lives on in the fixture, which
    // lets the test confirm that nothing reached it and that Ep01 still ends in main and is marked
    // read.
    StoryStageHandOffs::SetMoviePlayer(nullptr);
    Play(StoryEpisodeKey::Ep01, {Line("Ep01_1", StoryEpisodeKey::Ep01)});
    Frame();
    Press(stage->View()->GetParts().skipButton);
    UntilMain();
    ASSERT_TRUE(InMain());
    EXPECT_TRUE(movie->played.empty());
    EXPECT_TRUE(System().IsReadStoryName(StoryEpisodeKey::Ep01));
}

}  // namespace
