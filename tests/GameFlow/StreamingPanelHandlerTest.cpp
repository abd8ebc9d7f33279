/*
 * Plays streams from StartGame to their end and checks what they leave behind: score, charges,
 * panel, music, world clock and her state. A test edits _data first, calls StartGame, puts its
 * hooks into StreamingStageHooks::Current() and then calls Begin. Started gives the running model,
 * and Frames, StepUntil and StepToEnd move time on. The ending shows in the fixture's done, result
 * and error: a result for a finished stream, an exception for a failed or cancelled one, neither
 * when the panel cannot be loaded. Tests that play several streams clear done and result between
 * them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "StreamingTestSupport.h"
#include "GameFlow/GameBGMManager.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/EventData.h"
#include "UIParts/AdviceChoicePanel/AdviceChoicePanelView.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/StreamingPanel/FanCommentItemView.h"
#include "UIParts/StreamingPanel/StreamingPanelView.h"

namespace game::testing {
namespace {

using StreamingRunTest = StreamingFixture;

// Ties a style to the music that must be playing once the stream has started and to the first
// animation trigger sent to the stage.
struct StyleCase {
    StreamingStyle style;
    const char* music;
    const char* animation;
};

TEST_F(StreamingRunTest, AWholeStreamInEachStyleRunsToItsResultAndPaysOutThePlannedScore) {
    const StyleCase cases[] = {
        {StreamingStyle::Planning, "Audio/BGM/BGM_Streaming_Plan", "sitting_Keyboard_planning"},
        {StreamingStyle::Game, "Audio/BGM/BGM_Streaming_Game", "sitting_keyboard_gaming"},
        {StreamingStyle::Talk, "Audio/BGM/BGM_Streaming_Talk", "sitting_talk"},
        {StreamingStyle::Voice, "Audio/BGM/BGM_Streaming_Voice", "sitting_singing"},
    };
    // The fixture lives through all four passes. A pass therefore starts a new game, measures its
    // own baselines and installs hooks that refer to its own locals.
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(EnumUtility::ToString(c.style));
        StartGame();
        std::vector<std::string> animations;
        StreamingStageHooks::Current().HasCharacter = [] { return true; };
        StreamingStageHooks::Current().PlayStreamingAnimation = [&](const std::string& t) { animations.push_back(t); };
        State().SetIsWorldTimeRunning(true);
        // Read after StartGame and before Begin, so the charges below are differences and do not
        // depend on the amounts a new game hands out.
        const int money = Item(ItemName::Item_Money);
        const int power = Item(ItemName::Item_Power);
        const int mental = Item(ItemName::Item_Mental);
        // Left over from the previous pass otherwise: StepToEnd and the result checks would then
        // see the stream before this one. error needs no reset, because the ASSERT on it leaves
        // the test as soon as it is set.
        done = false;
        result.reset();
        Begin(Settings(c.style));
        StreamingModel& model = Started();
        // World time was switched on above, so a false here shows that the stream itself stopped
        // it.
        EXPECT_FALSE(State().IsWorldTimeRunning().Value());
        // Copied by value, because the comparison comes after the stream has ended, when the model
        // need no longer be there.
        const StreamingScoreData planned = *model.GetTargetScore();
        const int target = handler->TargetMentalConsumption();
        // The mental cost is drawn from a range, so the test accepts 5 to 8 here and uses the
        // drawn value for the exact check at the end.
        EXPECT_GE(target, 5);
        EXPECT_LE(target, 8);
        EXPECT_EQ(GameBGMManager::Instance().CurrentBGMPath(), std::optional<std::string>(c.music));
        ASSERT_TRUE(StepToEnd());
        ASSERT_FALSE(error);
        ASSERT_TRUE(result);
        // A stream that is not cut short lasts at least its full 30 seconds. The mental break test
        // below relies on the opposite.
        EXPECT_GE(result->TotalTime, 30.0f);
        // Every planned point was released and landed before the result was taken.
        EXPECT_EQ(result->FinalScore->Total(), planned.Total());
        // Money and power are fixed charges, 100 and 20, while mental falls by the drawn target.
        EXPECT_EQ(Item(ItemName::Item_Money), money - 100);
        EXPECT_EQ(Item(ItemName::Item_Power), power - 20);
        EXPECT_EQ(Item(ItemName::Item_Mental), mental - target);
        EXPECT_TRUE(State().IsWorldTimeRunning().Value());
        EXPECT_FALSE(PanelManager::Instance()->HasPanel(StreamingPanelHandler::PanelName));
        ASSERT_FALSE(animations.empty());
        // Only the first trigger belongs to the style for certain; later entries can be phase
        // reactions.
        EXPECT_EQ(animations.front(), c.animation);
        EXPECT_TRUE(Played(StreamingPanelHandler::StreamStartSound));
        // Which of the two jingles sounds is left open here, so either one satisfies the check.
        EXPECT_TRUE(Played(StreamingPanelHandler::EndJingle) || Played(StreamingPanelHandler::EndJingleHighRank));
        EXPECT_FALSE(GameBGMManager::Instance().CurrentBGMPath());
    }
}

// Covers the exit before a stream exists: the task finishes without an error and without a result,
// and the player pays nothing.
TEST_F(StreamingRunTest, NothingIsChargedWhenThePanelCannotBeLoaded) {
    StartGame();
    // A template that builds no stream view.
    PanelTemplate::Register(PanelCatalog::TemplateAddress(StreamingPanelHandler::PanelName), "Broken",
                            [](platform::GameObject&) {});
    State().SetIsWorldTimeRunning(false);
    const int money = Item(ItemName::Item_Money);
    const int power = Item(ItemName::Item_Power);
    // Kept in a local because the handler writes the player's statuses into this same object, and
    // they are read back from it at the end.
    auto settings = Settings();
    Begin(settings);
    ASSERT_TRUE(StepToEnd(5));
    // A panel that fails to load is not reported as an exception, unlike a failing stage hook in
    // the tests further down.
    EXPECT_FALSE(error);
    EXPECT_FALSE(result);
    EXPECT_EQ(Item(ItemName::Item_Money), money);
    EXPECT_EQ(Item(ItemName::Item_Power), power);
    // A world time that stood still before stays still.
    EXPECT_FALSE(State().IsWorldTimeRunning().Value());
    // The statuses (with equipment bonus) were still read into the settings.
    EXPECT_EQ(settings->PlayerPlanningStatus, 40);
    EXPECT_EQ(settings->PlayerGameStatus, 10);
}

// Pins the fallback cost used when the policy table has no entry: 50 power and 10 mental in place
// of the 20 and the 5 to 8 seen in the styles test.
TEST_F(StreamingRunTest, APolicyWithoutARowCostsFiftyPowerAndTenMental) {
    _data.Policies.clear();
    StartGame();
    const int power = Item(ItemName::Item_Power);
    const int mental = Item(ItemName::Item_Mental);
    Begin(Settings());
    Started();
    // Power is already gone when the stream has started. Mental is spent along the way, so at this
    // point only its target can be checked and the item itself has to wait for the end.
    EXPECT_EQ(Item(ItemName::Item_Power), power - 50);
    EXPECT_EQ(handler->TargetMentalConsumption(), 10);
    ASSERT_TRUE(StepToEnd());
    EXPECT_EQ(Item(ItemName::Item_Mental), mental - 10);
}

TEST_F(StreamingRunTest, MentalIsSpentInStepWithStreamTime) {
    // Lowest and highest are both 7, which takes chance out of the cost: one point falls due every
    // 30/7 = 4.29 s of stream time.
    _data.MentalRanges = {{MentalCostKey::MentalCost_01, "", 7, 7}};
    StartGame();
    const int mental = Item(ItemName::Item_Mental);
    Begin(Settings());
    StreamingModel& model = Started();
    // 30/7 s per point: 2 points by 9 s, 4 by 18 s (the phase reactions hold stream time meanwhile).
    ASSERT_TRUE(StepUntil([&] { return model.StreamingTime().Value() >= 9.0f; }));
    // The second point falls due at 8.57 s and the third at 12.86 s, so stopping a few frames
    // after 9 s still gives 2.
    EXPECT_EQ(mental - Item(ItemName::Item_Mental), 2);
    ASSERT_TRUE(StepUntil([&] { return model.StreamingTime().Value() >= 18.0f; }));
    // The fourth point falls due at 17.14 s and the fifth at 21.43 s, which brackets 18 s in the
    // same way.
    EXPECT_EQ(mental - Item(ItemName::Item_Mental), 4);
    ASSERT_TRUE(StepToEnd());
    // The last point falls due at 7 × 30/7 = 30 s, the end of the stream itself. Losing it to
    // rounding or to the shutdown would leave 6 here.
    EXPECT_EQ(mental - Item(ItemName::Item_Mental), 7);
}

// Guards against a slow frame skipping a phase: the skills of Middle and of Late both have to run,
// in that order, though stream time is never seen inside Middle.
TEST_F(StreamingRunTest, OneLongFrameRunsTheWorkOfEveryPhaseItCrossesInOrder) {
    StartGame();
    std::vector<std::string> animations;
    StreamingStageHooks::Current().HasCharacter = [] { return true; };
    StreamingStageHooks::Current().PlayStreamingAnimation = [&](const std::string& t) { animations.push_back(t); };
    Begin(Settings(StreamingStyle::Talk, {MiddleEquipment, LateEquipment}));
    StreamingModel& model = Started();
    std::vector<BuildingName> skills;
    // Declared after the vector it writes to, so it is destroyed before it.
    auto subscription = model.OnEquipmentSkillActivated().Subscribe([&](BuildingName b) { skills.push_back(b); });
    // Lets the opening play out, then forgets its triggers, so that the check below sees just what
    // follows the jump.
    Frames(3);
    animations.clear();
    // Stream time jumps from the start of Early to Late in one frame.
    Frames(1, 25.0f);
    // The skills are awaited work and take further frames after the jump, hence the wait for two
    // entries before the order is compared.
    ASSERT_TRUE(StepUntil([&] { return skills.size() >= 2; }, 20));
    EXPECT_EQ(skills, (std::vector<BuildingName>{MiddleEquipment, LateEquipment}));
    // Only the phase the frame ended in played its reaction: no Middle wave or jump.
    for (const std::string& a : animations) EXPECT_NE(a, StreamingPanelHandler::AnimTrigger_Wavehand);
    ASSERT_TRUE(StepToEnd());
    EXPECT_TRUE(result);
}

// Here the jump happens on the very first stream frame, when the start sound and the Early skills
// are still to come as well. None of them may be lost, and none may run twice.
TEST_F(StreamingRunTest, AFirstFrameThatRunsPastTheStartStillSoundsTheStartAndPlaysOnlyTheLastReaction) {
    // seconds is the length of that first frame, endsIn the phase it stops in, and skills the
    // equipment whose phases were entered on the way, in order.
    struct FirstFrame {
        float seconds;
        StreamingPhase endsIn;
        std::vector<BuildingName> skills;
    };
    const FirstFrame cases[] = {
        {12.0f, StreamingPhase::Middle, {EarlyEquipment, MiddleEquipment}},
        {25.0f, StreamingPhase::Late, {EarlyEquipment, MiddleEquipment, LateEquipment}},
    };
    for (const FirstFrame& c : cases) {
        SCOPED_TRACE(c.seconds);
        StartGame();
        done = false;
        result.reset();
        std::vector<std::string> animations;
        StreamingStageHooks::Current().HasCharacter = [] { return true; };
        StreamingStageHooks::Current().PlayStreamingAnimation = [&](const std::string& t) { animations.push_back(t); };
        // The intro waits on this flag, so stream time cannot begin until the test says so, and
        // the next frame can be made the first of the stream.
        bool go = false;
        StreamingStageHooks::Current().PlayIntroSequenceAsync = [&go](platform::CancellationToken ct) -> platform::Task<> {
            while (!go) co_await platform::Yield(ct);
        };
        Begin(Settings(StreamingStyle::Talk, {EarlyEquipment, MiddleEquipment, LateEquipment}));
        // Time for the handler to load the panel and reach the waiting intro.
        Frames(30);
        // Drops the sounds made so far, so the start sound can be counted from zero at the end.
        played->clear();
        go = true;
        // The very first frame of the stream carries it past one boundary or two.
        Frames(1, c.seconds);
        // Fetched after the long frame, not right after Begin as elsewhere: until go is set, the
        // intro holds the stream back.
        StreamingModel& model = Started();
        ASSERT_EQ(model.CurrentPhase().Value(), c.endsIn);
        // The stream's start is heard in that same frame, before any phase's card or reaction.
        EXPECT_TRUE(Played(StreamingPanelHandler::StreamStartSound));
        EXPECT_TRUE(animations.empty());
        // Every crossed phase's skills run in order; only the phase the frame ended in reacts.
        ASSERT_TRUE(StepUntil([&] { return System().HasActivatedEquipmentSkill(EnumUtility::ToString(c.skills.back())); },
                              30));
        // The last skill of the list was awaited above. As they run in order, the earlier ones
        // must be done by now too.
        for (BuildingName b : c.skills)
            EXPECT_TRUE(System().HasActivatedEquipmentSkill(EnumUtility::ToString(b))) << EnumUtility::ToString(b);
        ASSERT_FALSE(animations.empty());
        // Ending in Middle, the first trigger is Middle's wave. Ending in Late, Middle was merely
        // passed through, so no wave may appear at all.
        if (c.endsIn == StreamingPhase::Middle) EXPECT_EQ(animations.front(), StreamingPanelHandler::AnimTrigger_Wavehand);
        else
            for (const std::string& a : animations) EXPECT_NE(a, StreamingPanelHandler::AnimTrigger_Wavehand);
        EXPECT_NE(animations.front(), StreamingPanelHandler::AnimTrigger_Talk) << "no pose of Early before the reaction";
        // After the reaction she takes up the style's pose all the same.
        EXPECT_EQ(animations.back(), StreamingPanelHandler::AnimTrigger_Talk);
        ASSERT_TRUE(StepToEnd());
        EXPECT_TRUE(result);
        // The sound log may hold the bare name or the full file path, so both spellings are
        // counted. Their sum must be exactly 1: catching up on the crossed phases may not sound
        // the start again.
        EXPECT_EQ(std::count(played->begin(), played->end(), "/sounds/" + std::string(StreamingPanelHandler::StreamStartSound) + ".ogg") +
                      std::count(played->begin(), played->end(), std::string(StreamingPanelHandler::StreamStartSound)),
                  1);
    }
}

// NoRowEquipment comes first among the choices but has no data row, so positions in the choices
// and in the loaded list differ by one.
TEST_F(StreamingRunTest, ASkillIsPublishedWithItsOwnEquipmentWhenAnEarlierChoiceHasNoData) {
    StartGame();
    Begin(Settings(StreamingStyle::Talk, {NoRowEquipment, EarlyEquipment}));
    StreamingModel& model = Started();
    std::vector<BuildingName> skills;
    auto subscription = model.OnEquipmentSkillActivated().Subscribe([&](BuildingName b) { skills.push_back(b); });
    // The choice without data has been dropped, which puts EarlyEquipment at index 0 although it
    // was chosen second.
    ASSERT_EQ(handler->SelectedEquipments().size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return !skills.empty(); }, 10));
    // Looking the name up in the original choices by the loaded index would publish NoRowEquipment
    // here.
    EXPECT_EQ(skills, std::vector<BuildingName>{EarlyEquipment});
    ASSERT_TRUE(StepToEnd());
    // The skill's score came on top of the planned score.
    ASSERT_TRUE(result);
    EXPECT_TRUE(System().HasActivatedEquipmentSkill(EnumUtility::ToString(EarlyEquipment)));
}

// Her mental is either gone as she goes live, or still above 0 when an advice choice empties the
// stream's own (12 to start); with a futon in the office she then sleeps in it. Either way one
// break panel, one charge, and she ends with none.
TEST_F(StreamingRunTest, AMentalBreakDuringAStreamIsHandledOnceAndEndsTheStream) {
    const struct {
        bool herMentalLeft;
        bool withBed;
    } cases[] = {{false, false}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        const bool herMentalLeft = c.herMentalLeft;
        SCOPED_TRACE(std::string(herMentalLeft ? "her mental left" : "her mental gone") + (c.withBed ? ", a bed" : ""));
        // The second item row is replaced by her mental, so the fixture's items must keep that
        // order.
        _data.Items[1] = {ItemName::Item_Mental, "", herMentalLeft ? 12 : 0};
        if (c.withBed) _data.AddOfficeFuton({3, 3, 0});
        // The stream's own cost is at most 8, so it would not use up 12. The advice choice costs
        // exactly 12 and therefore empties the stream's mental whatever has been drawn.
        _data.MentalRanges = {{MentalCostKey::MentalCost_01, "", 5, 8}, {MentalCostKey::MentalCost_Advice_02, "", 12, 12}};
        AdviceEventData talk = TestMasterData::TalkAdvice({{"advice02_choice2", 0, MentalCostKey::MentalCost_Advice_02, 0, 1.2f, 1.0f, 1.0f, 0.0f}});
        _data.AdviceEvents = {talk};
        StartGame();
        // As a new game's loading sets her up: she follows this game's mental.
        Ruvi().ResetState();
        Ruvi().ReinitializeSubscriptions();
        System().UnlockAdviceEventEarly();
        done = false;
        result.reset();
        // Puts her into the streaming state, so that the end of the stream has a state to bring
        // her out of.
        StreamingStageHooks::Current().PlayIntroSequenceAsync = [this](platform::CancellationToken) -> platform::Task<> {
            Ruvi().StartStreaming();
            co_return;
        };
        int breaks = 0;
        StreamingStageHooks::Current().ShowMentalBreakAsync = [&](platform::CancellationToken) -> platform::Task<> {
            ++breaks;
            // What the break panel's OK does.
            Ruvi().OnMentalBreakPanelClosed();
            co_return;
        };
        // Counted to show that a break replaces the ordinary outro: the expected number is 0.
        int outros = 0;
        StreamingStageHooks::Current().PlayOutroSequenceAsync = [&](platform::CancellationToken) -> platform::Task<> {
            ++outros;
            co_return;
        };
        Begin(Settings());
        StreamingModel& model = Started();
        if (herMentalLeft) {
            // Looked up afresh at each use, because the panel does not exist until the advice
            // event comes round.
            auto panel = [] {
                return PanelManager::Instance()->GetPanel<AdviceChoicePanelView>(StreamingAdviceEvents::AdvicePanelName);
            };
            // The panel can be there before its choices are filled in, so the wait also asks for a
            // text on the first button.
            ASSERT_TRUE(StepUntil([&] { return panel() && !panel()->ChoiceButton(0)->Text().empty(); }, 30));
            ASSERT_GT(Item(ItemName::Item_Mental), 0);
            platform::BaseEventData submit;
            panel()->ChoiceButton(0)->GetCustomButton()->OnSubmit(submit);
            // The choice empties the stream's mental while the item count is still above 0. The
            // break has to follow the stream's value.
            ASSERT_TRUE(StepUntil([&] { return model.IsMentalBreak(); }, 15));
            EXPECT_GT(Item(ItemName::Item_Mental), 0) << "the stream's mental ran out, not hers";
        }
        ASSERT_TRUE(StepToEnd(30));
        ASSERT_FALSE(error);
        ASSERT_TRUE(result);
        EXPECT_EQ(breaks, 1);
        EXPECT_EQ(outros, 0);
        EXPECT_LT(result->TotalTime, 30.0f);
        EXPECT_EQ(Item(ItemName::Item_Mental), 0);
        EXPECT_FALSE(PanelManager::Instance()->HasPanel(StreamingPanelHandler::PanelName));
        // 100 for the stream, then a tenth of the 900 left; a tenth of 12 fans.
        EXPECT_EQ(Item(ItemName::Item_Money), 810);
        // A tenth of 12 is 1.2, of which one whole fan is lost.
        EXPECT_EQ(Item(ItemName::Item_Fans), 11);
        // Back on the main screen nothing is pending: the break panel was that break.
        Ruvi().EndStreaming();
        Ruvi().CheckPendingMentalBreak();
        // A second charge would take another tenth and leave 729.
        EXPECT_EQ(Item(ItemName::Item_Money), 810);
        EXPECT_EQ(Item(ItemName::Item_Fans), 11);
        if (c.withBed) {
            EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::DoingEquipmentAction);
            EXPECT_TRUE(Ruvi().IsMentalBreakResting()) << "the bed rest goes on";
        } else {
            EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::Resting);
        }
    }
}

// The audience is for show: with the same seed, score, top viewer count and rank must not depend
// on whether one is present.
TEST_F(StreamingRunTest, TheScoreIsTheSameWithNoAudienceAndWithAFullOne) {
    auto runOnce = [&](bool withAudience) {
        StartGame();
        // Both runs begin from the same seed. If the audience took numbers from this sequence,
        // later draws would shift and the scores would drift apart.
        random = platform::Random(99);
        auto audience = std::make_shared<RecordingAudience>();
        StreamingStageHooks::Current().Audience = [audience, withAudience]() -> std::shared_ptr<IStreamingAudience> {
            return withAudience ? audience : nullptr;
        };
        done = false;
        result.reset();
        Begin(Settings(StreamingStyle::Voice, {EarlyEquipment}));
        // EXPECT and not ASSERT: the lambda returns a value, and a GoogleTest ASSERT can only be
        // used where the function returns void.
        EXPECT_TRUE(StepToEnd());
        if (withAudience) {
            EXPECT_EQ(audience->starts, 1);
            EXPECT_EQ(audience->clears, 1);
            EXPECT_FALSE(audience->viewers.empty());
        }
        return result;
    };
    const auto alone = runOnce(false);
    const auto crowded = runOnce(true);
    ASSERT_TRUE(alone && crowded);
    // Compared by value, since the two runs hold separate score objects.
    EXPECT_EQ(*alone->FinalScore, *crowded->FinalScore);
    EXPECT_EQ(alone->MaxViewerCount, crowded->MaxViewerCount);
    EXPECT_EQ(alone->FinalRank, crowded->FinalRank);
}

TEST_F(StreamingRunTest, AnErrorMidStreamStillEndsItCleanly) {
    StartGame();
    State().SetIsWorldTimeRunning(true);
    StreamingStageHooks::Current().HasCharacter = [] { return true; };
    // Fails on the wave and the jump only, which are phase reactions. The stream is therefore well
    // under way when the exception comes.
    StreamingStageHooks::Current().PlayStreamingAnimation = [](const std::string& trigger) {
        if (trigger == StreamingPanelHandler::AnimTrigger_Wavehand || trigger == StreamingPanelHandler::AnimTrigger_Jump)
            throw std::runtime_error("stage lost");
    };
    StreamingStageHooks::Current().PlayIntroSequenceAsync = [this](platform::CancellationToken) -> platform::Task<> {
        Ruvi().StartStreaming();
        co_return;
    };
    const int mental = Item(ItemName::Item_Mental);
    Begin(Settings());
    Started();
    // Read while the handler is still running the stream, because the full cost must be charged
    // even though the stream breaks off.
    const int target = handler->TargetMentalConsumption();
    ASSERT_TRUE(StepToEnd());
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error), std::runtime_error);
    EXPECT_FALSE(result);
    // The whole mental cost, the panel gone, world time back, the music stopped.
    EXPECT_EQ(Item(ItemName::Item_Mental), mental - target);
    EXPECT_FALSE(PanelManager::Instance()->HasPanel(StreamingPanelHandler::PanelName));
    EXPECT_TRUE(State().IsWorldTimeRunning().Value());
    EXPECT_FALSE(GameBGMManager::Instance().CurrentBGMPath());
    // She is off the stage again, not stuck streaming.
    EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::IdleAtOffice);
}

// The failure falls between her entering the stage and the stream starting, so the clean-up must
// cover the intro as well. Started is not called, since no stream ever begins.
TEST_F(StreamingRunTest, AnIntroThatFailsAfterSheTookTheStageStillEndsHerStream) {
    StartGame();
    StreamingStageHooks::Current().PlayIntroSequenceAsync = [this](platform::CancellationToken) -> platform::Task<> {
        Ruvi().StartStreaming();
        throw std::runtime_error("the stage fell over");
        // Control does not get here, but the statement makes the lambda a coroutine. The exception
        // then goes into the returned task and is met when that is awaited, not thrown straight
        // out of the hook call.
        co_return;
    };
    Begin(Settings());
    ASSERT_TRUE(StepToEnd(10));
    ASSERT_TRUE(error);
    EXPECT_FALSE(PanelManager::Instance()->HasPanel(StreamingPanelHandler::PanelName));
    EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::IdleAtOffice);
}

TEST_F(StreamingRunTest, AFrameThatCrossesTwoPhasesLeavesTheLastPhasesLineOnScreen) {
    StartGame();
    Begin(Settings());
    StreamingModel& model = Started();
    ASSERT_TRUE(StepUntil([&] { return model.StreamingTime().Value() >= 9.0f; }, 30));
    ASSERT_EQ(model.CurrentPhase().Value(), StreamingPhase::Early);
    // One long frame from Early into Late.
    Frames(1, 11.5f);
    // Past the old line's fade-out and the new one's fade-in.
    Frames(30);
    ASSERT_EQ(model.CurrentPhase().Value(), StreamingPhase::Late);
    auto* view = PanelManager::Instance()->GetPanel<StreamingPanelView>(StreamingPanelHandler::PanelName);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->RuviComment(), nullptr);
    // The third action line belongs to Late. If the line for Middle finished later than it, the
    // older text would be left standing here.
    EXPECT_EQ(view->RuviComment()->TextElement()->GetText(),
              LocalizationHelper::GetString("StringStreamingRuvCommentTable", "StreamingRuviAction03"));
    ASSERT_TRUE(StepToEnd());
}

TEST_F(StreamingRunTest, ACancelledStreamEndsWithACancellationAndLeavesNothingBehind) {
    StartGame();
    platform::CancellationTokenSource cts;
    Begin(Settings(), cts.Token());
    Started();
    // Puts the cancellation in the middle of a running stream and not in its opening.
    Frames(30);
    cts.Cancel();
    ASSERT_TRUE(StepToEnd(5));
    ASSERT_TRUE(error);
    // Cancelling reaches the caller as an exception of its own type, so it can be told apart from
    // a failure and from a finished stream.
    EXPECT_THROW(std::rethrow_exception(error), platform::OperationCanceledException);
    EXPECT_FALSE(PanelManager::Instance()->HasPanel(StreamingPanelHandler::PanelName));
    EXPECT_TRUE(State().IsWorldTimeRunning().Value());
}

}  // namespace
}  // namespace game::testing
