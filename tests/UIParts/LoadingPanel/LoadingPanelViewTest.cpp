/*
 * Drives the loading panel with progress requests and checks that bar, percentage and message
 * agree. SetUp shows the panel through the panel manager and keeps pointers to its three parts.
 * SetProgress starts a move that needs frames to run, so tests follow it with Settle, or with a
 * counted number of frames to catch it midway; SetProgressImmediate is checked with no frame
 * between. The duration and percentage rules are static functions, tested directly with tables of
 * values.
 */
#include <gtest/gtest.h>

#include "support/Game/PanelViewTestSupport.h"
#include "Platform/UI/Slider.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/CommonPanelTemplates.h"
#include "UIParts/LoadingPanel/LoadingPanelView.h"

namespace game::testing {
namespace {

class LoadingPanelViewTest : public GamePanelFixture {
protected:
    void SetUp() override {
        GamePanelFixture::SetUp();
        view = Show();
        // A fatal failure here leaves SetUp before the view is used, and the test body is then not
        // run.
        ASSERT_NE(view, nullptr);
        auto& root = view->GetGameObject();
        bar = root.FindChild("ProgressBar")->GetComponent<platform::Slider>();
        percent = root.FindChild("Percent")->GetComponent<platform::Text>();
        message = root.FindChild("Message")->GetComponent<platform::Text>();
    }
    LoadingPanelView* Show() {
        return Await(manager->ShowPanelAsync<LoadingPanelView>(std::string(PanelNames::Loading),
                                                               PanelCatalog::TemplateAddress(PanelNames::Loading),
                                                               CanvasType::Loading, {}));
    }
    // Gives up after 120 frames without failing, leaving the checks that follow to notice a move
    // that never ended.
    void Settle() { FramesUntil([&] { return !view->IsAnimating(); }, 120); }

    LoadingPanelView* view = nullptr;
    platform::Slider* bar = nullptr;
    platform::Text* percent = nullptr;
    platform::Text* message = nullptr;
};

TEST_F(LoadingPanelViewTest, EachShowingStartsAtZeroWithTheLoadingMessage) {
    EXPECT_EQ(view->GetGameObject().Parent(), &canvases[3]->GetGameObject());
    EXPECT_EQ(bar->Value(), 0.0f);
    EXPECT_EQ(percent->GetText(), "0%");
    EXPECT_EQ(message->GetText(), "Loading...");
    // Fills the bar and changes the message first, so that the second showing has something to
    // reset.
    view->SetProgress(1.0f);
    view->SetLoadingMessage(LoadingPanelView::InitializationFailedMessage);
    Settle();
    EXPECT_EQ(message->GetText(), "Initialization failed. Please restart.");
    EXPECT_EQ(Show(), view);  // the registered panel, re-initialised
    EXPECT_EQ(percent->GetText(), "0%");
    EXPECT_EQ(message->GetText(), "Loading...");
}

TEST_F(LoadingPanelViewTest, TheBarNeverMovesBackwards) {
    view->SetProgress(0.5f);
    Settle();
    EXPECT_FLOAT_EQ(view->CurrentDisplayProgress(), 0.5f);
    // Requests below the 0.5 already shown, even a negative one, leave the bar alone; 2.0 is held
    // at 1.0.
    view->SetProgress(0.3f);
    Settle();
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    view->SetProgress(-1.0f);
    Settle();
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    view->SetProgress(2.0f);
    Settle();
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
    EXPECT_EQ(percent->GetText(), "100%");
    // Only the immediate form goes back.
    view->SetProgressImmediate(0.0f);
    EXPECT_EQ(bar->Value(), 0.0f);
    EXPECT_EQ(percent->GetText(), "0%");
}

TEST_F(LoadingPanelViewTest, ASmallerRequestDuringAMoveFreezesTheBarWhereItIs) {
    view->SetProgress(0.8f);
    Frames(8);
    const float reached = view->CurrentDisplayProgress();
    EXPECT_GT(reached, 0.0f);
    EXPECT_LT(reached, 0.8f);
    // The bar must neither fall to 0.3 nor go on to the old target of 0.8. The later request for
    // 0.9 shows that the freeze ends with the next larger target.
    view->SetProgress(0.3f);
    Frames(30);
    EXPECT_FLOAT_EQ(view->CurrentDisplayProgress(), reached);
    EXPECT_FLOAT_EQ(bar->Value(), reached);
    view->SetProgress(0.9f);
    Settle();
    EXPECT_FLOAT_EQ(bar->Value(), 0.9f);
}

TEST_F(LoadingPanelViewTest, TheMoveTakesLongerTheLongerTheStep) {
    // The expected times grow evenly from 0.05 s for no step to the full 0.3 s at half the bar,
    // and stay there: a step of 0.1 gives 0.05 + 0.25 * 0.1 / 0.5 = 0.1 s, and 0.25 gives 0.175 s.
    struct Case { float from, to, seconds; } cases[] = {
        {0.0f, 0.5f, 0.3f}, {0.0f, 1.0f, 0.3f}, {0.2f, 0.3f, 0.1f}, {0.4f, 0.4f, 0.05f}, {0.0f, 0.25f, 0.175f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(LoadingPanelView::AnimationDuration(0.3f, c.from, c.to), c.seconds, 1e-6f) << c.from << " -> " << c.to;

    // A step of half the bar takes 0.3 s of frames.
    view->SetProgress(0.5f);
    int frames = 0;
    // Six frames of 0.05 s make up the 0.3 s. The limit of 60 ends the loop if the move never
    // stops, and the count then fails the test.
    while (view->IsAnimating() && frames < 60) {
        Frames(1, 0.05f);
        ++frames;
    }
    EXPECT_EQ(frames, 6);
}

TEST_F(LoadingPanelViewTest, ThePercentageIsRoundedHalfToEven) {
    // 0.125 is the telling case: 12.5 goes down to the even 12, where rounding half up would give
    // 13. 13.5 and 99.5 go up to 14 and 100 under either rule.
    struct Case { float progress; const char* text; } cases[] = {
        {0.0f, "0%"}, {0.125f, "12%"}, {0.135f, "14%"}, {0.5f, "50%"}, {0.994f, "99%"}, {0.995f, "100%"}, {1.0f, "100%"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadingPanelView::PercentText(c.progress), c.text) << c.progress;
}

TEST_F(LoadingPanelViewTest, ThePercentageCountsThroughTheValuesInBetween) {
    view->SetProgressImmediate(0.2f);
    view->SetProgress(0.8f);
    std::vector<std::string> shown;
    while (view->IsAnimating()) {
        Frame();
        // Keeps a label only when it differs from the last one, so a text that jumped straight to
        // the target would leave a single entry. The empty test comes first because back() needs
        // an element.
        if (shown.empty() || shown.back() != percent->GetText()) shown.push_back(percent->GetText());
    }
    EXPECT_GT(shown.size(), 5u);
    EXPECT_EQ(shown.back(), "80%");
    EXPECT_EQ(percent->GetText(), LoadingPanelView::PercentText(bar->Value()));
}

}  // namespace
}  // namespace game::testing
