#include <gtest/gtest.h>

#include "GameFlow/StateHandlers/BuildingStateHandlerServices.h"
#include "Tutorial/TutorialManager.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/TutorialGuidePanel/TutorialGuideView.h"

namespace game::testing {
namespace {

// The first tutorial over the main screen, brought to its equipment lesson: the placement that
// building mode reports is what ends the lesson.
class BuildingTutorialPlacementTest : public MainScreenFixture {
protected:
    void TearDown() override {
        TutorialManager::ResetForTesting();
        MainScreenFixture::TearDown();
    }
    // Plays the message before the lesson away; the runner then waits for a placement.
    void ReachTheEquipmentLesson() {
        Enter();
        System().AddReadStoryName(StoryEpisodeKey::Ep01);
        System().SetTutorialProgress("Tutorial01", 17);
        run = std::make_unique<Running<bool>>(Start(Runner().RunAsync("Tutorial01", {})));
        ASSERT_TRUE(FramesUntil([&] { return Runner().IsShowingGuide(); }, 60));
        TutorialGuideView& guide = *Runner().GuideView();
        ASSERT_TRUE(FramesUntil([&] { return !guide.IsTypewriting(); }, 600));
        Frames(6);
        PressSubmit();
        ASSERT_TRUE(FramesUntil([&] { return Runner().IsWaitingForAction(); }, 60));
        ASSERT_EQ(Runner().CurrentExpectedAction(), TutorialActionType::PlaceEquipment);
    }
    TutorialManager& Runner() { return *TutorialManager::Instance(); }

    std::unique_ptr<Running<bool>> run;
};

TEST_F(BuildingTutorialPlacementTest, OnlyTheLessonsOwnEquipmentEndsItAndBuildingModeIsToldSo) {
    ASSERT_NO_FATAL_FAILURE(ReachTheEquipmentLesson());
    BuildingStateHandlerServices services;
    const int step = Runner().CurrentStepIndex();
    // Another piece is placed as usual, and the lesson goes on waiting.
    EXPECT_FALSE(services.ReportPlacementToTutorial(BuildingName::Building_Sofa));
    EXPECT_TRUE(Runner().IsWaitingForAction());
    EXPECT_EQ(Runner().CurrentStepIndex(), step);

    EXPECT_TRUE(services.ReportPlacementToTutorial(BuildingName::Building_Bookshelf));
    Frames(2);
    EXPECT_FALSE(Runner().IsWaitingForAction());
    EXPECT_GT(Runner().CurrentStepIndex(), step);
    EXPECT_GT(System().GetTutorialProgress("Tutorial01"), step);
    // With no lesson waiting, a placement is building mode's own business.
    EXPECT_FALSE(services.ReportPlacementToTutorial(BuildingName::Building_Bookshelf));
    Runner().ResetState();
    Frames(2);
}

TEST_F(BuildingTutorialPlacementTest, APlacementWithoutATutorialIsNotReported) {
    Enter();
    BuildingStateHandlerServices services;
    EXPECT_FALSE(services.ReportPlacementToTutorial(BuildingName::Building_Bookshelf));
}

}  // namespace
}  // namespace game::testing
