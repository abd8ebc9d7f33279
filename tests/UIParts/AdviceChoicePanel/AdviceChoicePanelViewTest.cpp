#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Text.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UIParts/AdviceChoicePanel/AdviceChoicePanelView.h"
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
        view->SelectFirstInteractable();
        Frames(30);
    }
    platform::GameObject* Selected() const { return events->CurrentSelectedGameObject(); }

    AdviceChoicePanelView* view = nullptr;
    std::vector<int> answers;
    platform::CompositeDisposable subscriptions;
};

TEST_F(AdviceChoicePanelViewTest, OfferedChoicesShowAndAChoiceNotOfferedIsGone) {
    EXPECT_EQ(view->ManagerText()->GetText(), "Line");
    EXPECT_EQ(view->ChoiceButton(1)->Text(), "Second");
    EXPECT_EQ(view->DescriptionText(1)->GetText(), "cost two");
    EXPECT_FALSE(view->ChoiceButton(2)->GetGameObject().ActiveSelf());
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

TEST_F(AdviceChoicePanelViewTest, NavigationSkipsAChoiceThatCannotBeTakenAndWraps) {
    view->SetChoiceInteractable(0, false);
    view->SelectFirstInteractable();
    EXPECT_EQ(Selected(), &view->ChoiceButton(1)->GetGameObject());
    Navigate({0, -1});
    EXPECT_EQ(Selected(), &view->SkipButton()->GetGameObject());
    Navigate({0, -1});
    EXPECT_EQ(Selected(), &view->ChoiceButton(1)->GetGameObject());
    Click(view->ChoiceButton(0)->GetGameObject());
    EXPECT_TRUE(answers.empty());
}

TEST_F(AdviceChoicePanelViewTest, TheOutcomePageShowsItsFiguresAndCancelNoLongerSkips) {
    Await(view->ShowLoadingPageAsync());
    EXPECT_EQ(view->CurrentPage(), AdviceChoicePanelView::Page::Loading);
    Await(view->ShowResultPageAsync(true, "x1.5", true, StreamingStyle::None, "Done", {}));
    EXPECT_EQ(view->CurrentPage(), AdviceChoicePanelView::Page::Result);
    EXPECT_EQ(view->ResultValueText()->GetText(), "x1.5");
    EXPECT_EQ(view->ResultMessageText()->GetText(), "Done");
    PressCancel();
    Frames(2);
    EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace game::testing
