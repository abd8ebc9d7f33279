#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Text.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UIParts/AdviceChoicePanel/AdviceChoicePanelView.h"
#include "UIParts/AdviceChoicePanel/AdviceLoadingPageView.h"
#include "UIParts/AdviceChoicePanel/AdviceResultPageView.h"
#include "UIParts/Common/BaseStatusView.h"
#include "Platform/UI/Image.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "support/Game/PanelViewTestSupport.h"

namespace game::testing {
namespace {

class AdviceChoicePanelViewTest : public GamePanelFixture {
protected:
    void SetUp() override {
        GamePanelFixture::SetUp();
        const std::string name = "AdviceChoicePanel";
        view = Await(manager->ShowPanelAsync<AdviceChoicePanelView>(name, PanelCatalog::TemplateAddress(name),
                                                                    CanvasType::PopUp, {}));
        ASSERT_NE(view, nullptr);
        view->OnChoiceSelected().Subscribe([this](int i) { answers.push_back(i); }).AddTo(subscriptions);
        view->OnSkipClicked().Subscribe([this](platform::Unit) { answers.push_back(-1); }).AddTo(subscriptions);
        view->Setup("Line", {"First", "Second"}, {"cost one", "cost two"});
        // As the stream does: the place without a choice cannot be taken.
        view->SetChoiceInteractable(2, false);
        view->SelectFirstInteractable();
        Frames(30);
    }
    platform::GameObject* Selected() const { return events->CurrentSelectedGameObject(); }

    AdviceChoicePanelView* view = nullptr;
    std::vector<int> answers;
    platform::CompositeDisposable subscriptions;
};

TEST_F(AdviceChoicePanelViewTest, OfferedChoicesShowAndAChoiceNotOfferedIsLeftEmpty) {
    EXPECT_EQ(view->ManagerText()->GetText(), "Line");
    EXPECT_EQ(view->ChoiceButton(1)->Text(), "Second");
    EXPECT_EQ(view->DescriptionText(1)->GetText(), "cost two");
    EXPECT_TRUE(view->ChoiceButton(2)->GetGameObject().ActiveSelf());
    EXPECT_EQ(view->ChoiceButton(2)->Text(), "");
    EXPECT_EQ(view->DescriptionText(2)->GetText(), "");
    EXPECT_EQ(Selected(), &view->ChoiceButton(0)->GetGameObject());
}

TEST_F(AdviceChoicePanelViewTest, MouseKeyboardAndPadAllAnswer) {
    Click(view->ChoiceButton(1)->GetGameObject());
    // The click left the second choice selected: up to the first, then submit.
    Navigate({0, 1});
    Submit();
    PressCancel();
    Frames(2);
    EXPECT_EQ(answers, (std::vector<int>{1, 0, -1}));
}

// The choices stand in a column with the skip below: Up and Down walk it, Left and Right do not move.
TEST_F(AdviceChoicePanelViewTest, UpAndDownWalkTheChoicesThatCanBeTakenAndOnToTheSkip) {
    Navigate({0, -1});
    EXPECT_EQ(Selected(), &view->ChoiceButton(1)->GetGameObject());
    // The third cannot be paid for: the second leads to the skip.
    Navigate({0, -1});
    EXPECT_EQ(Selected(), &view->SkipButton()->GetGameObject());
    Navigate({0, 1});
    EXPECT_EQ(Selected(), &view->ChoiceButton(1)->GetGameObject());
    Navigate({0, 1});
    EXPECT_EQ(Selected(), &view->ChoiceButton(0)->GetGameObject());
    Navigate({0, 1});
    EXPECT_EQ(Selected(), &view->ChoiceButton(0)->GetGameObject());
    for (float x : {1.0f, -1.0f}) {
        Navigate({x, 0});
        EXPECT_EQ(Selected(), &view->ChoiceButton(0)->GetGameObject()) << x;
    }
    // Only the second can be paid: it stands alone above the skip.
    view->SetChoiceInteractable(0, false);
    view->SelectFirstInteractable();
    EXPECT_EQ(Selected(), &view->ChoiceButton(1)->GetGameObject());
    Navigate({0, 1});
    EXPECT_EQ(Selected(), &view->ChoiceButton(1)->GetGameObject());
    Navigate({0, -1});
    EXPECT_EQ(Selected(), &view->SkipButton()->GetGameObject());
    Navigate({0, 1});
    EXPECT_EQ(Selected(), &view->ChoiceButton(1)->GetGameObject());
    Click(view->ChoiceButton(0)->GetGameObject());
    EXPECT_TRUE(answers.empty());
}

TEST_F(AdviceChoicePanelViewTest, TheOutcomePageShowsItsFiguresAndCancelNoLongerSkips) {
    Await(view->ShowLoadingPageAsync());
    EXPECT_EQ(view->CurrentPage(), AdviceChoicePanelView::Page::Loading);
    ASSERT_NE(view->LoadingPage(), nullptr);
    EXPECT_TRUE(view->LoadingPage()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(view->StatusBar()->GetGameObject().ActiveSelf()) << "the status bar is the choice's";
    // The dots fill one by one while the outcome is drawn.
    std::set<std::string> seen;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        seen.insert(view->LoadingPage()->DotText()->GetText());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"", "・", "・・", "・・・"}));
    Await(view->ShowResultPageAsync(true, "x1.5", true, StreamingStyle::Voice, "Done", {}));
    EXPECT_EQ(view->CurrentPage(), AdviceChoicePanelView::Page::Result);
    EXPECT_EQ(view->ResultValueText()->GetText(), "x1.5");
    EXPECT_EQ(view->ResultMessageText()->GetText(), "Done");
    // A fan event shows the fans' icon whatever the style; a success sweeps its headline through the hues.
    EXPECT_EQ(view->ResultPage()->EffectIcon()->Sprite(), view->ResultPage()->_fanSprite);
    EXPECT_TRUE(view->ResultPage()->IsRainbow());
    EXPECT_FALSE(view->LoadingPage()->GetGameObject().ActiveSelf());
    // She is glad on the page, and back at rest once it is hidden.
    ASSERT_NE(view->ResultPage()->RuviFigure(), nullptr);
    EXPECT_EQ(view->ResultPage()->RuviTrigger(), "Happy");
    EXPECT_EQ(view->ResultPage()->RuviFigure()->Sprite(), view->ResultPage()->_ruviHappySprite);
    PressCancel();
    Frames(2);
    EXPECT_TRUE(answers.empty());
    view->ResultPage()->Hide();
    EXPECT_EQ(view->ResultPage()->RuviTrigger(), "Idle");
    // A failure: her sad pose, a grey-blue headline, no rainbow.
    Await(view->ShowResultPageAsync(false, "+0", false, StreamingStyle::Voice, "", {}));
    EXPECT_EQ(view->ResultPage()->RuviTrigger(), "Sadness");
    EXPECT_EQ(view->ResultPage()->RuviFigure()->Sprite(), view->ResultPage()->_ruviSadnessSprite);
    EXPECT_FALSE(view->ResultPage()->IsRainbow());
    EXPECT_EQ(view->ResultPage()->EffectIcon()->Sprite(), view->ResultPage()->_voiceSprite);
}

}  // namespace
}  // namespace game::testing
