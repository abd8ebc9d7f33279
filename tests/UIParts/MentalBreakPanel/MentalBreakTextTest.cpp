#include <gtest/gtest.h>

#include "GameFlow/SubPanelHandlers/MentalBreakPanelHandler.h"
#include "support/Game/PanelViewTestSupport.h"

namespace game::testing {
namespace {

class MentalBreakTextTest : public GamePanelFixture {};

TEST_F(MentalBreakTextTest, TheLossShowsInRedAfterTheAmountBeforeItAndNoLossShowsNone) {
    struct Case {
        long long before, deducted;
        const char* money;
        const char* fans;
    };
    const Case cases[] = {
        {98000, 9800, "Funds：<color=#FFFFFF>98,000 G</color>　<color=#FF4444>-9,800 G</color>",
         "Fans：<color=#FFFFFF>98,000</color>　<color=#FF4444>-9,800</color>"},
        {9, 0, "Funds：9 G", "Fans：9"},
        // A count that went wrong below zero loses nothing on screen.
        {5, -3, "Funds：5 G", "Fans：5"},
        {-1234567, 0, "Funds：-1,234,567 G", "Fans：-1,234,567"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MentalBreakPanelHandler::MoneyText(c.before, c.deducted), c.money) << c.before;
        EXPECT_EQ(MentalBreakPanelHandler::FansText(c.before, c.deducted), c.fans) << c.before;
    }
}

}  // namespace
}  // namespace game::testing
