#include <gtest/gtest.h>

#include <limits>

#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"

namespace game::testing {
namespace {

class MainMenuStatusRangeTest : public MainScreenFixture {};

// A status and its bonus at the edges of the int range: the rank shown is that of their sum held
// at the largest count, never of a sum that wrapped round to a negative.
TEST_F(MainMenuStatusRangeTest, ARankIsShownForTheSumOfStatusAndBonusHeldAtTheLargestCount) {
    Items().AddRuviStatusCount(StreamStatus::Status_Talk, ItemStorage::StatusCap);
    Items().SetEquipmentBonus(StreamStatus::Status_Talk, std::numeric_limits<int>::max());
    Enter();
    EXPECT_EQ(Menu().RankSprite(1), "Assets/Project/UIParts/Common/Image/RankIcon/rank_S.png");
    // The bonus changing while shown is summed the same way.
    Items().SetEquipmentBonus(StreamStatus::Status_Talk, std::numeric_limits<int>::max() - 1);
    Frame();
    EXPECT_EQ(Menu().RankSprite(1), "Assets/Project/UIParts/Common/Image/RankIcon/rank_S.png");
}

}  // namespace
}  // namespace game::testing
