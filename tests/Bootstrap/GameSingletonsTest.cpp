#include "Bootstrap/GameSingletons.h"
#include "GameFlow/StateHandlers/StoryStageHandOffs.h"
#include "GameFlow/SubPanelHandlers/StoryMoviePlayer.h"
#include "GameFlow/SubPanelRegistry.h"

#include <memory>

#include <gtest/gtest.h>

#include "Manager/NoticeManager.h"
#include "Platform/Async/Cancellation.h"
#include "Ruvi/RuviAutoModeManager.h"
#include "support/Game/GameTestFixture.h"

namespace game::testing {
namespace {

constexpr BuildingName Cafe = BuildingName::Building_MaidCafe;

CommissionMasterData Town() {
    CommissionMasterData data;
    data.TownBuildings = {Cafe};
    data.Commissions = {CommissionRow(Cafe, CommissionName::Commission02, 3)};
    return data;
}

class GameSingletonsTest : public GameTestFixture {
protected:
    // A game under way: she walks to a commission in auto mode's stead, world time stopped, a
    // notice waiting. Answers the auto-mode activity's source.
    platform::CancellationTokenSource* PlayAWhile() {
        Start(Town());
        CompleteFirstTutorial();
        State().UpdateCommissionStatus(Cafe, CommissionStatus::Waiting);
        State().StartRuviMoveToCommission(Cafe);
        State().SetIsWorldTimeRunning(false);
        NoticeManager::Instance()->Show("hello", NoticeType::Info, 1.0f);
        auto activity = std::make_unique<platform::CancellationTokenSource>();
        platform::CancellationTokenSource* source = activity.get();
        RuviAutoModeManager::Instance().StartAutoMode(std::move(activity));
        return source;
    }
};

TEST_F(GameSingletonsTest, TheReturnToTitleDropsThePlayedGameAndKeepsTheProcessServices) {
    PlayAWhile();
    ASSERT_TRUE(RuviAutoModeManager::Instance().IsAutoMode().Value());
    ASSERT_EQ(Ruvi().CurrentState().Value(), RuviActionState::MovingToCommission);
    GameStore* store = GameStore::Instance();
    const StaticDataStore* data = store->Static.get();
    const auto game = store->Save->CurrentGameStorage();

    // Auto mode is the flow's to stop, before the state's exit and these resets.
    RuviAutoModeManager::Instance().StopAutoMode();
    ResetGameSingletons(SingletonReset::ReturnToTitle);

    EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::IdleAtOffice);
    EXPECT_EQ(Ruvi().TargetBuilding().Value(), BuildingName::None);
    EXPECT_TRUE(State().IsWorldTimeRunning().Value());
    EXPECT_EQ(StatusOf(Cafe), CommissionStatus::Unselected);
    EXPECT_FALSE(State().IsRuviMovingToCommission().Value());
    EXPECT_TRUE(NoticeManager::Instance()->PendingNotices().empty());
    // The game store, its master data and the save store's game stay for the next start.
    EXPECT_EQ(GameStore::Instance(), store);
    EXPECT_EQ(store->Static.get(), data);
    EXPECT_EQ(store->Save->CurrentGameStorage(), game);
}

TEST_F(GameSingletonsTest, TheReturnToTitleCreatesNothing) {
    ResetGameSingletons(SingletonReset::ReturnToTitle);
    EXPECT_EQ(GameStore::ExistingInstance(), nullptr);
    EXPECT_EQ(NoticeManager::ExistingInstance(), nullptr);
    EXPECT_EQ(RuviActionManager::ExistingInstance(), nullptr);
    EXPECT_EQ(RuviAutoModeManager::ExistingInstance(), nullptr);
}

TEST_F(GameSingletonsTest, AFullResetForgetsEverySingleton) {
    PlayAWhile();
    ResetGameSingletons(SingletonReset::All);
    EXPECT_EQ(GameStore::ExistingInstance(), nullptr);
    EXPECT_EQ(NoticeManager::ExistingInstance(), nullptr);
    EXPECT_FALSE(RuviAutoModeManager::Instance().IsAutoMode().Value());
    // A new protagonist, with no game to restore her from.
    EXPECT_EQ(RuviActionManager::Instance().CurrentState().Value(), RuviActionState::IdleAtOffice);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The start-up plugs the screens other areas own into the main screen and the story stage.
TEST(GameServicesTest, TheStartUpPlugsInTheSystemMenuAndTheStoryMovies) {
    SubPanelRegistry::ResetForTesting();
    StoryStageHandOffs::Reset();
    InstallGameServices();
    EXPECT_TRUE(SubPanelRegistry::Instance().Has(SubPanelKind::SystemMenu));
    EXPECT_NE(dynamic_cast<StoryMoviePlayer*>(StoryStageHandOffs::MoviePlayer()), nullptr);
    SubPanelRegistry::ResetForTesting();
    StoryStageHandOffs::Reset();
}

}  // namespace
}  // namespace game::testing
