/*
 * Checks that the character figure joins the world as a part: it stands in the office on a
 * walkable cell next to the desk after a build, and is gone after a cleanup, when the action
 * manager has to finish trips by itself.
 */
#include <gtest/gtest.h>

#include "GameFlow/RuviActionManager.h"
#include "Ruvi/RuviCharacterManager.h"
#include "Wander/GridPathSearch.h"
#include "WorldTestSupport.h"

namespace game::testing {
namespace {

class RuviWorldPartTest : public WorldFixture {};

TEST_F(RuviWorldPartTest, TheBuiltWorldWalksHerAndItsReleaseGivesTheDayBackToTheHeadlessMover) {
    // Parts run while the world is built, so the figure is added before Build.
    RuviCharacterManager::AddToWorld(*_world);
    Build();
    RuviCharacterManager* figure = RuviCharacterManager::InWorld();
    ASSERT_NE(figure, nullptr);
    // She starts on a free office cell beside her desk (anchored at 1, 1).
    const platform::Vector3Int cell = figure->CurrentCell();
    EXPECT_TRUE(RuviCharacterManager::IsWalkableInOffice(&OfficeMap(), cell));
    const auto desk = RuviCharacterManager::GetEquipmentTilePositions(OfficeMap(), {1, 1, 0});
    bool beside = false;
    // One desk tile next to her is enough; she need not touch the anchor.
    for (const auto& tile : desk) beside = beside || GridPathSearch::IsAdjacent(tile, cell);
    EXPECT_TRUE(beside);
    EXPECT_TRUE(figure->View().IsInOffice());

    _world->Cleanup();
    EXPECT_EQ(RuviCharacterManager::InWorld(), nullptr);
    // Without the figure a trip ends at the next frame again.
    RuviActionManager& ruvi = RuviActionManager::Instance();
    ruvi.ResetState();
    GameStore::Instance()->State->SetIsWorldTimeRunning(true);
    ruvi.StartMovingToCommission(BuildingName::Building_House);
    Frames(1, 1.0f / 60.0f);
    EXPECT_NE(ruvi.CurrentState().Value(), RuviActionState::MovingToCommission);
}

}  // namespace
}  // namespace game::testing
