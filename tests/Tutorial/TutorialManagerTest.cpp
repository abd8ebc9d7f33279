#include <gtest/gtest.h>

#include "Bootstrap/GameSingletons.h"
#include "Platform/UI/Text.h"
#include "Tutorial/TutorialScenarioBuilder.h"
#include "TutorialTestSupport.h"

namespace game::testing {
namespace {

constexpr const char* kKey = "Tutorial01";

class TutorialManagerTest : public TutorialFixture {
protected:
    TutorialManager& Runner() { return *TutorialManager::Instance(); }

    Running<bool> StartRun() { return Start(Runner().RunAsync(kKey, {})); }

    // Plays steps until the runner waits for an action, finishes or reaches step `until`.
    void PlayMessagesUntilAction(int until = 30) {
        for (int guard = 0; guard < 40 && Runner().IsRunning() && Runner().CurrentStepIndex() < until; ++guard) {
            ASSERT_TRUE(FramesUntil([&] { return Runner().IsShowingGuide() || Runner().IsWaitingForAction() || !Runner().IsRunning(); }, 200));
            if (!Runner().IsShowingGuide()) return;
            const int step = Runner().CurrentStepIndex();
            ASSERT_FALSE(WorldTimeRunning()) << "step " << step;
            TapAwayMessage(*Runner().GuideView());
            ASSERT_TRUE(FramesUntil([&] { return Runner().CurrentStepIndex() == step + 1 || !Runner().IsRunning(); }, 60));
            EXPECT_EQ(System().GetTutorialProgress(kKey), Runner().IsRunning() ? step + 1 : 0);
        }
    }
};

TEST_F(TutorialManagerTest, OnlyTheFirstTutorialAfterTheFirstEpisodeIsDueToStart) {
    EXPECT_FALSE(Runner().ShouldStartTutorial(kKey));
    Await(Runner().PreloadAsync(kKey, {}));
    EXPECT_FALSE(manager->HasPanel(PanelNames::TutorialGuide));
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    EXPECT_TRUE(Runner().ShouldStartTutorial(kKey));
    EXPECT_FALSE(Runner().ShouldStartTutorial("Tutorial02"));
    // Without a current game nothing is due and nothing runs.
    GameStore::Instance()->SetStoresForTesting(statics, std::make_shared<SaveDataStore>(setting, nullptr), state);
    EXPECT_FALSE(Runner().ShouldStartTutorial(kKey));
    auto run = StartRun();
    EXPECT_TRUE(run.Done());
    EXPECT_FALSE(Runner().IsRunning());
}

TEST_F(TutorialManagerTest, ANewGameRunsTheFirstTutorialToItsEndByScriptedInput) {
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    auto run = StartRun();
    EXPECT_TRUE(Runner().IsRunning());
    EXPECT_TRUE(System().IsTutorialInProgress(kKey));
    EXPECT_EQ(System().GetTutorialProgress(kKey), 0);
    // A second run in the same frame returns at once and leaves the first alone.
    auto second = StartRun();
    EXPECT_TRUE(second.Done());

    struct ActionStep {
        int index;
        TutorialActionType action;
        TutorialActionType wrong;
        const char* menu;
    } actions[] = {
        {8, TutorialActionType::CompleteCommission, TutorialActionType::PlaceEquipment, "action 1"},
        {18, TutorialActionType::PlaceEquipment, TutorialActionType::CompleteCommission, "action 2"},
        {26, TutorialActionType::CompleteStreaming, TutorialActionType::PlaceEquipment, "action 3"},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.index);
        PlayMessagesUntilAction();
        ASSERT_TRUE(Runner().IsWaitingForAction());
        EXPECT_EQ(Runner().CurrentStepIndex(), a.index);
        EXPECT_EQ(Runner().CurrentExpectedAction(), a.action);
        EXPECT_TRUE(WorldTimeRunning());
        EXPECT_EQ(menuCalls.back(), a.menu);
        EXPECT_FALSE(Runner().GuideView()->Group()->BlocksRaycasts());
        // The wrong action and taps do nothing; the step waits for its own action.
        Runner().NotifyActionCompleted(a.wrong);
        PressSubmit();
        Frames(10);
        EXPECT_TRUE(Runner().IsWaitingForAction());
        EXPECT_EQ(System().GetTutorialProgress(kKey), a.index);
        const std::size_t callsBefore = menuCalls.size();
        Runner().NotifyActionCompleted(a.action);
        Frames(2);
        EXPECT_FALSE(Runner().IsWaitingForAction());
        EXPECT_EQ(Runner().CurrentExpectedAction(), TutorialActionType::None);
        EXPECT_EQ(System().GetTutorialProgress(kKey), a.index + 1);
        // Every menu button back before the next message blocks them again.
        ASSERT_GE(menuCalls.size(), callsBefore + 2);
        EXPECT_EQ(menuCalls[callsBefore], "action 0");
        EXPECT_EQ(menuCalls[callsBefore + 1], "block");
    }
    PlayMessagesUntilAction();
    ASSERT_TRUE(FramesUntil([&] { return run.Done(); }, 60));
    EXPECT_FALSE(*run.error);
    EXPECT_TRUE(System().IsTutorialCompleted(kKey));
    EXPECT_FALSE(System().IsTutorialInProgress(kKey));
    EXPECT_FALSE(manager->HasPanel(PanelNames::TutorialGuide));
    EXPECT_FALSE(Runner().IsRunning());
    EXPECT_TRUE(WorldTimeRunning());
    EXPECT_EQ(PlayedCount(TutorialManager::TextNextSound), 27);
    EXPECT_EQ(PlayedCount(TutorialManager::TutorialClearSound), 3);
    // The four movies each played with their step.
    EXPECT_EQ(movies.plays, 4);
    // A finished scenario never runs again.
    Runner().ResumeIfNeeded(kKey, {});
    EXPECT_FALSE(Runner().IsRunning());
    EXPECT_TRUE(StartRun().Done());
}

TEST_F(TutorialManagerTest, APlacementStepNamesItsBookshelfUntilItIsPlaced) {
    System().SetTutorialProgress(kKey, 18);
    auto run = StartRun();
    ASSERT_TRUE(FramesUntil([&] { return Runner().IsWaitingForAction(); }, 60));
    EXPECT_EQ(Runner().CurrentRequiredEquipmentKey(), std::optional<std::string>("Building_Bookshelf"));
    EXPECT_EQ(Runner().GuideView()->MessageText()->GetText(),
              TutorialStep(TutorialStepType::Action, "Tutorial01_19").GetLocalizedText());
    Runner().NotifyActionCompleted(TutorialActionType::PlaceEquipment);
    Frames(2);
    EXPECT_EQ(System().GetTutorialProgress(kKey), 19);
    EXPECT_FALSE(Runner().CurrentRequiredEquipmentKey().has_value());
}

TEST_F(TutorialManagerTest, AGameSavedMidwayIsResumedAtItsInterruptedStep) {
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    auto run = StartRun();
    PlayMessagesUntilAction();
    ASSERT_EQ(Runner().CurrentStepIndex(), 8);
    // Saved while the commission step waits: its wait does not count after the load.
    const std::string saved = storage->GetGameStorageStrJson();
    Runner().NotifyActionCompleted(TutorialActionType::CompleteCommission);
    Frames(2);

    // Back to title: the run is abandoned, then the slot is loaded again.
    Runner().ResetState();
    Frames(2);
    EXPECT_TRUE(run.Done());
    EXPECT_TRUE(WorldTimeRunning());
    Await(manager->DestroyAllPanelsAsync({}));
    UseGame(GameStorage::FromJsonText(saved));
    ASSERT_EQ(System().GetTutorialProgress(kKey), 8);

    Await(Runner().PreloadAsync(kKey, {}));
    EXPECT_TRUE(manager->HasPanel(PanelNames::TutorialGuide));
    // The first movie at or after the saved step is the only one preloaded.
    EXPECT_EQ(movies.loads.back(), "Assets/Project/UIParts/TutorialGuide/Video_Tutorial01_Equipment_en.mp4");
    const auto loadsBefore = movies.loads.size();
    Runner().ResumeIfNeeded(kKey, {});
    Runner().ResumeIfNeeded(kKey, {});
    EXPECT_TRUE(Runner().IsRunning());
    ASSERT_TRUE(FramesUntil([&] { return Runner().IsWaitingForAction(); }, 60));
    EXPECT_EQ(Runner().CurrentStepIndex(), 8);
    EXPECT_EQ(Runner().CurrentExpectedAction(), TutorialActionType::CompleteCommission);
    Runner().NotifyActionCompleted(TutorialActionType::CompleteCommission);
    PlayMessagesUntilAction(15);
    // The Equipment movie step used the preloaded clip.
    ASSERT_GE(Runner().CurrentStepIndex(), 14);
    EXPECT_EQ(movies.loads.size(), loadsBefore);
}

// A step from a damaged save is no index: below the first step the run starts from it, at or past
// the last the tutorial counts as completed; the loading's preload and the main screen's resume
// both meet it.
TEST_F(TutorialManagerTest, ASavedStepOutOfRangeStartsFromTheFirstStepOrCountsAsCompleted) {
    const int steps = static_cast<int>(TutorialScenarioBuilder::Build(kKey).size());
    for (const int saved : {-1, -3, -2147483647, steps, steps + 1, 2147483647}) {
        SCOPED_TRACE(saved);
        Runner().ResetState();
        Frames(2);
        Await(manager->DestroyAllPanelsAsync({}));
        UseGame(GameStorage::CreateInitial(*statics));
        System().AddReadStoryName(StoryEpisodeKey::Ep01);
        System().SetTutorialProgress(kKey, saved);

        Await(Runner().PreloadAsync(kKey, {}));
        Runner().ResumeIfNeeded(kKey, {});
        if (saved < 0) {
            ASSERT_TRUE(FramesUntil([&] { return Runner().IsShowingGuide(); }, 60));
            EXPECT_EQ(Runner().CurrentStepIndex(), 0);
            EXPECT_EQ(System().GetTutorialProgress(kKey), 0);
            EXPECT_FALSE(System().IsTutorialCompleted(kKey));
        } else {
            Frames(10);
            EXPECT_FALSE(Runner().IsRunning());
            EXPECT_FALSE(manager->HasPanel(PanelNames::TutorialGuide));
            EXPECT_TRUE(System().IsTutorialCompleted(kKey));
            EXPECT_FALSE(System().IsTutorialInProgress(kKey));
        }
    }
}

TEST_F(TutorialManagerTest, AMissingMovieIsSkippedAndTheTutorialGoesOn) {
    movies.missing.insert("Assets/Project/UIParts/TutorialGuide/Video_Tutorial01_Scenario_en.mp4");
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    auto run = StartRun();
    PlayMessagesUntilAction(4);
    EXPECT_TRUE(Runner().IsRunning());
    EXPECT_EQ(System().GetTutorialProgress(kKey), 4);
    EXPECT_EQ(movies.plays, 0);
    EXPECT_FALSE(run.Done());
}

TEST_F(TutorialManagerTest, ResetDuringAMessageLeavesTimeRunningAndTheProgressAtThatStep) {
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    state->SetIsWorldTimeRunning(false);  // paused before the tutorial began
    auto run = StartRun();
    PlayMessagesUntilAction(1);
    ASSERT_TRUE(FramesUntil([&] { return Runner().IsShowingGuide(); }, 30));
    Frames(10);  // typing the second message
    Runner().ResetState();
    Frames(2);
    EXPECT_TRUE(run.Done());
    EXPECT_TRUE(run.Canceled());
    EXPECT_FALSE(Runner().IsRunning());
    EXPECT_FALSE(Runner().IsShowingGuide());
    EXPECT_EQ(Runner().GuideView(), nullptr);
    EXPECT_TRUE(WorldTimeRunning());
    EXPECT_EQ(System().GetTutorialProgress(kKey), 1);
    EXPECT_FALSE(System().IsTutorialCompleted(kKey));

    // A new run after the reset is not disturbed by the old one ending.
    Await(manager->DestroyAllPanelsAsync({}));
    auto again = StartRun();
    ASSERT_TRUE(FramesUntil([&] { return Runner().IsShowingGuide(); }, 30));
    Frames(3);
    EXPECT_TRUE(Runner().IsRunning());
    EXPECT_EQ(Runner().CurrentStepIndex(), 1);
}

// The player's pause survives a message: each message gives back the world time it found.
TEST_F(TutorialManagerTest, AMessageGivesBackTheWorldTimeItFoundAndHidingKeepsTheRunGoing) {
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    for (bool runningBefore : {false, true}) {
        SCOPED_TRACE(runningBefore ? "running before" : "paused before");
        Runner().ResetState();
        Await(manager->DestroyAllPanelsAsync({}));
        System().SetTutorialProgress(kKey, 0);
        menuCalls.clear();
        state->SetIsWorldTimeRunning(runningBefore);
        std::vector<bool> times;
        auto watch = state->IsWorldTimeRunning().Subscribe([&](bool running) { times.push_back(running); });
        auto run = StartRun();
        ASSERT_TRUE(FramesUntil([&] { return Runner().IsShowingGuide(); }, 30));
        EXPECT_FALSE(WorldTimeRunning());
        EXPECT_EQ(menuCalls.front(), "block");
        Runner().SetPanelVisible(false);
        EXPECT_EQ(Runner().GuideView()->Group()->Alpha(), 0.0f);
        Runner().SetPanelVisible(true);
        TapAwayMessage(*Runner().GuideView());
        EXPECT_GE(Runner().CurrentStepIndex(), 1);
        EXPECT_NE(std::find(menuCalls.begin(), menuCalls.end(), "unblock"), menuCalls.end());
        // Between the first message and the second, world time was as it had been before.
        EXPECT_EQ(times.front(), runningBefore);
        EXPECT_EQ(std::count(times.begin(), times.end(), true), runningBefore ? 2 : 0);
        // A notification while a message shows is ignored.
        Runner().NotifyActionCompleted(TutorialActionType::CompleteCommission);
        EXPECT_TRUE(Runner().IsRunning());
    }
}

TEST_F(TutorialManagerTest, TheReturnToTitleAbandonsARunningTutorial) {
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    auto run = StartRun();
    ASSERT_TRUE(FramesUntil([&] { return Runner().IsShowingGuide(); }, 30));
    ASSERT_FALSE(WorldTimeRunning());
    ResetGameSingletons(SingletonReset::ReturnToTitle);
    Frames(2);
    EXPECT_TRUE(run.Done());
    EXPECT_FALSE(Runner().IsRunning());
    EXPECT_TRUE(WorldTimeRunning());
    EXPECT_EQ(System().GetTutorialProgress(kKey), 0);
    EXPECT_FALSE(System().IsTutorialCompleted(kKey));
}

}  // namespace
}  // namespace game::testing
