#include <gtest/gtest.h>

#include "Platform/Localization/LocalizationService.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRenderer.h"
#include "StreamingTestSupport.h"
#include "UIParts/AdviceChoicePanel/AdviceChoicePanelView.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/StreamingPanel/FanCommentItemView.h"
#include "UIParts/StreamingPanel/StreamingPanelView.h"

namespace game::testing {
namespace {

// A stream drawn by the software renderer at its start, in its middle and near its end, with the
// chat, the score popups and the read-outs, checked for what it drew.
class StreamingScreenshotTest : public StreamingFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        StreamingFixture::SetUp();
        platform::Canvas::SetOutputSize({1600, 900});
        platform::Text::SetFontMetrics(&metrics);
        for (auto* canvas : canvases) platform::UIFactory::Rect(canvas->GetGameObject()).Stretch();
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
        platform::LocalizationService::Instance().WaitForInitialization();
        platform::LocalizationService::Instance().SetSelectedLocale(GetParam());
        platform::Text::SetUILanguage(GetParam());
        for (int i = 1; i <= 12; ++i) {
            const std::string key = std::string("StreamingFanComment") + (i < 10 ? "0" : "") + std::to_string(i);
            _data.FanComments.push_back({key, i % 3 == 0 ? CommentEmotion::Neutral : CommentEmotion::Positive});
        }
        _data.FanCommentConfigs = {{"通常", 6.0f, 80, 0}, {"ハイパー", 8.0f, 20, 5}};
        _data.HyperChatRewards = {{HyperChatType::Blue, {500, 1200}, 5}, {HyperChatType::Yellow, {3000}, 5},
                                  {HyperChatType::Red, {10000}, 5}};
        _data.FanCommentIntervals = {{0, 0.6f, 1.0f}};
    }
    void TearDown() override {
        shots.Close();
        StreamingFixture::TearDown();
        platform::Text::SetFontMetrics(nullptr);
    }
    StreamingPanelView* View() const { return PanelManager::Instance()->GetPanel<StreamingPanelView>("StreamingPanel"); }
    static platform::RectF RectOf(platform::GameObject& object) { return platform::UIFactory::Rect(object).ScreenRect(); }
    // The text drew ink inside its own box and is not cut.
    static void ExpectDrawn(const platform::ImagePixels& shot, platform::Text* text, int minInk = 20) {
        ASSERT_NE(text, nullptr);
        SCOPED_TRACE(text->GetGameObject().Name() + ": " + text->GetText());
        EXPECT_FALSE(text->IsCut());
        EXPECT_GT(Pixels::Count(shot, RectOf(text->GetGameObject()), Pixels::Ink(text->GetColor(), 0.15f)), minInk);
    }
    platform::ImagePixels Shot(const std::string& phase) {
        platform::ImagePixels shot = shots.Take("StreamingPanel_" + phase + "_" + LocaleTestName(GetParam()) + ".png");
        EXPECT_EQ(shot.width, 1600);
        return shot;
    }
    void ExpectReadOuts(const platform::ImagePixels& shot) {
        StreamingPanelView* view = View();
        ASSERT_NE(view, nullptr);
        ExpectDrawn(shot, view->TimerText());
        ExpectDrawn(shot, view->ViewerCountText());
        ExpectDrawn(shot, view->EstimatedFanGainText());
        for (StreamStatus s : {StreamStatus::Status_Planning, StreamStatus::Status_Talk, StreamStatus::Status_Voice,
                               StreamStatus::Status_Gameplay})
            ExpectDrawn(shot, view->ScoreText(s));
        for (const char* caption : {"ViewerCaption", "NextRankCaption", "FanCaption", "MentalCaption"}) {
            platform::GameObject* object = FindDeep(view->GetGameObject(), caption);
            ASSERT_NE(object, nullptr) << caption;
            ExpectDrawn(shot, object->GetComponent<platform::Text>(), 10);
        }
        // The mental gauge is filled in the colour of the player's mental.
        platform::Image* gauge = view->MentalGaugeFill();
        const platform::RectF g = RectOf(gauge->GetGameObject());
        EXPECT_TRUE(Pixels::Near(Pixels::At(shot, g.x + 3, g.y + g.height / 2), gauge->GetColor(), 0.05f));
    }
    int PopupsOnScreen() const {
        int n = 0;
        platform::GameObject& root = View()->GetGameObject();
        for (std::size_t i = 0; i < root.ChildCount(); ++i)
            n += root.Child(i)->Name() == "ScorePopup" && !root.Child(i)->IsPendingDestroy();
        return n;
    }

    static platform::GameObject* FindDeep(platform::GameObject& object, const std::string& name) {
        if (object.Name() == name) return &object;
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            if (platform::GameObject* found = FindDeep(*object.Child(i), name)) return found;
        return nullptr;
    }

    FixedFontMetrics metrics;
    UIScreenshots shots;
};

TEST_P(StreamingScreenshotTest, TheStreamScreenAtItsStartMiddleAndEnd) {
    StartGame();
    Begin(Settings(StreamingStyle::Talk, {EarlyEquipment}));
    StreamingModel& model = Started();

    // The start: the clock just running, the skill card of the Early phase sliding in.
    ASSERT_TRUE(StepUntil([&] { return model.StreamingTime().Value() >= 1.2f && View()->SkillCardCount() > 0; }, 20));
    platform::ImagePixels start = Shot("intro");
    ExpectReadOuts(start);
    EXPECT_EQ(View()->TimerText()->GetText(), "00:01");

    // The middle: chat lines, popups in flight, the protagonist's line.
    ASSERT_TRUE(StepUntil([&] { return model.StreamingTime().Value() >= 15.0f && PopupsOnScreen() > 0; }, 30));
    platform::ImagePixels middle = Shot("middle");
    ExpectReadOuts(middle);
    const auto comments = View()->ActiveComments();
    ASSERT_GE(comments.size(), 2u);
    EXPECT_LE(comments.size(), 5u);
    for (FanCommentItemView* comment : comments) ExpectDrawn(middle, comment->TextElement(), 10);
    ASSERT_TRUE(View()->RuviComment()->IsShowing());
    ExpectDrawn(middle, View()->RuviComment()->TextElement());

    // The end: the bar nearly full.
    ASSERT_TRUE(StepUntil([&] { return model.StreamingTime().Value() >= 29.0f; }, 30));
    platform::ImagePixels end = Shot("end");
    ExpectReadOuts(end);
    EXPECT_GT(View()->TimerProgressBar()->Value(), 0.95f);
    ASSERT_TRUE(StepToEnd());
    EXPECT_TRUE(result);
}

TEST_P(StreamingScreenshotTest, TheAdvicePanelOverTheStream) {
    AdviceEventData talk;
    talk.Timing = AdviceEventTiming::EarlyToMiddle;
    talk.TargetStyle = StreamingStyle::Talk;
    talk.ManagerTextKey = "advice02_manager";
    talk.SuccessTextKeyEp1 = "advice02_success";
    talk.FailureTextKey = "advice02_failure";
    talk.Choices = {{"advice02_choice1", 10, MentalCostKey::None, 0, 1.5f, 0.6f, 0.9f, 0.4f},
                    {"advice02_choice2", 0, MentalCostKey::None, 0, 1.2f, 0.9f, 1.0f, 0.1f},
                    {"advice01_choice1", 0, MentalCostKey::None, 99999, 1.8f, 0.5f, 0.8f, 0.5f}};
    _data.AdviceEvents = {talk};
    StartGame();
    System().UnlockAdviceEventEarly();
    Begin(Settings(StreamingStyle::Talk));
    Started();
    auto panel = [] {
        return PanelManager::Instance()->GetPanel<AdviceChoicePanelView>(StreamingPanelHandler::AdvicePanelName);
    };
    ASSERT_TRUE(StepUntil([&] { return panel() && !panel()->ChoiceButton(0)->Text().empty(); }, 30));
    Frames(30);  // the panel's fade
    platform::ImagePixels shot = Shot("advice");
    AdviceChoicePanelView* view = panel();
    ExpectDrawn(shot, view->ManagerText());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        platform::Text* label = PanelStyle::LabelOf(*view->ChoiceButton(i));
        ExpectDrawn(shot, label, 10);
        ASSERT_EQ(label->Layout().lines.size(), 1u);
        ExpectDrawn(shot, view->DescriptionText(i), 10);
    }
    ExpectDrawn(shot, PanelStyle::LabelOf(*view->SkipButton()), 10);
    // The choice that cannot be paid for reads as disabled.
    EXPECT_FALSE(view->ChoiceButton(2)->GetCustomButton()->IsInteractable());
}

INSTANTIATE_TEST_SUITE_P(Languages, StreamingScreenshotTest, ::testing::Values("ja", "en"),
                         [](const auto& info) { return LocaleTestName(info.param); });

}  // namespace
}  // namespace game::testing
