/*
 * Checks the figures of the mental break panel, first as plain strings and then on the panel
 * itself. The handler's static text functions turn an amount and its loss into display text
 * without needing a panel. The second test hands such texts to a prepared view, then prepares the
 * same panel again to see them gone.
 */
#include <gtest/gtest.h>

#include "GameFlow/SubPanelHandlers/MentalBreakPanelHandler.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/MentalBreakPanel/MentalBreakPanelView.h"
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
    // Each row feeds the same two numbers to the money and the fans text. For 98000 and 9800 the
    // white figure is 98,000, the amount before the loss and not the 88,200 left. A deduction of 0
    // or -3 gives neither the red part nor any colour tags.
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

TEST_F(MentalBreakTextTest, EachShowingStartsBlankWithOkLive) {
    const std::string name(PanelNames::MentalBreak);
    auto prepare = [&] {
        return Await(manager->PreparePanelAsync<MentalBreakPanelView>(name, PanelCatalog::TemplateAddress(name),
                                                                      CanvasType::MainCover, platform::CancellationToken::None()));
    };
    MentalBreakPanelView* view = prepare();
    ASSERT_NE(view, nullptr);
    view->SetMainMessage("main");
    view->SetSubMessage("sub");
    view->SetPenaltyInfo(MentalBreakPanelHandler::MoneyText(500, 50), MentalBreakPanelHandler::FansText(40, 4));
    // OK is switched off and the texts are filled so that the checks after the second prepare()
    // see a real reset, not values that were never touched.
    view->SetOkButtonInteractable(false);
    EXPECT_EQ(view->MoneyText(), "Funds：<color=#FFFFFF>500 G</color>　<color=#FF4444>-50 G</color>");
    EXPECT_EQ(view->FansText(), "Fans：<color=#FFFFFF>40</color>　<color=#FF4444>-4</color>");
    EXPECT_FALSE(view->OkButton()->GetCustomButton()->Interactable());
    // The same panel shown again for the next break forgets the last one's figures.
    ASSERT_EQ(prepare(), view);
    EXPECT_EQ(view->MainMessage(), "");
    EXPECT_EQ(view->SubMessage(), "");
    EXPECT_EQ(view->MoneyText(), "");
    EXPECT_EQ(view->FansText(), "");
    EXPECT_TRUE(view->OkButton()->GetCustomButton()->Interactable());
}

}  // namespace
}  // namespace game::testing
