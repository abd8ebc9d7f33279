/*
 * Draws the streaming result panel in five languages and looks at the pixels as well as the
 * widgets. SetUp opens the renderer, picks the locale and starts a game. The test hands a made-up
 * result to the panel's handler, runs frames until the reveal is over and takes one picture, which
 * the later checks measure. TearDown cancels the handler's task and lets it wind down before the
 * objects around it go away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameFlow/SubPanelHandlers/StreamingCompletePanelHandler.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/UI/Image.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/StreamingCompletePanel/CommentItemView.h"
#include "UIParts/StreamingCompletePanel/StreamingCompleteModel.h"
#include "UIParts/StreamingCompletePanel/StreamingCompletePanelView.h"
#include "UIParts/StreamingPanel/StreamingFinalResult.h"
#include "UIParts/StreamingSettingPanel/StreamScreenshotSupport.h"
#include "UIParts/StreamingSettingPanel/StreamSetupTestSupport.h"

namespace game::testing {
namespace {

// The result of a rank-A game stream that unlocked a category, revealed to its end by its handler
// and drawn in every language.
class StreamingCompletePanelScreenshotTest : public StreamScreenFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        StreamScreenFixture::SetUp();
        // A skip ends SetUp here, but TearDown still runs, so it has to cope with a handler that
        // was never made.
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
        locale = GetParam();
        UseLocale(locale.c_str());
        platform::Text::SetUILanguage(locale);
        // Rank A pays one and a half times.
        for (auto& row : data.StreamRewards)
            if (row.Rank == StreamingRank::A) row.RewardMultiplier = 1.5f;
        NewGame();
    }
    // The order matters: the canceled task needs frames to finish, and it may still touch the
    // handler and the panel while it does, so both have to outlive it.
    void TearDown() override {
        cts.Cancel();
        Frames(30);
        handler.reset();
        shots.Close();
        StreamScreenFixture::TearDown();
    }

    std::string locale;
    UIScreenshots shots;
    platform::CancellationTokenSource cts;
    std::unique_ptr<StreamingCompletePanelHandler> handler;
};

TEST_P(StreamingCompletePanelScreenshotTest, TheWholeResultIsDrawnAfterItsReveal) {
    StreamingFinalResult result;
    result.Settings = std::make_shared<StreamingSettingData>();
    result.Settings->Title = "Ruvi's Stream #1";
    result.Settings->Style = StreamingStyle::Game;
    result.Settings->Category = StreamingCategory::Game01;
    result.MaxViewerCount = 18250;
    result.FinalRank = StreamingRank::A;
    result.FinalScore = std::make_shared<const StreamingScoreData>(StreamingScoreData{220, 340, 710, 180});
    result.HyperChatCount = 3;
    result.HyperChatTotalAmount = 4500;
    handler = std::make_unique<StreamingCompletePanelHandler>(&random);
    // Started, not awaited, because the task goes on while the panel is open. The result is moved
    // in and must not be read afterwards.
    auto running = Start(handler->ShowAsync(std::move(result), cts.Token()));
    // Also stops when the task ends early, so a failed show reaches the assertion below at once
    // instead of using up 1500 frames.
    FramesUntil([&] { return handler->IsActive() || running.Done(); }, 1500);
    ASSERT_TRUE(handler->IsActive());
    Frames(10);
    StreamingCompletePanelView* view = handler->View();
    ASSERT_NE(view, nullptr);
    const platform::ImagePixels shot = shots.Take("StreamingComplete_" + locale + ".png");
    ASSERT_EQ(shot.width, 1600);

    platform::GameObject& root = view->GetGameObject();
    platform::GameObject& card = *root.FindChild("CardEdge")->FindChild("Card");
    ExpectShownTextsFit(root);
    const StreamingCompletePanelView::Parts& parts = view->GetParts();
    EXPECT_EQ(parts.viewerCount->GetText(), "18,250");
    for (platform::Text* text : {parts.viewerCount, parts.fanGain, parts.moneyGain, parts.scorePlanning, parts.scoreVoice,
                                 parts.scoreGame, parts.scoreTalk, parts.rankBonus, parts.notice}) {
        ExpectInk(shot, text);
        ExpectInside(text->GetGameObject(), card);
    }
    // The hyper chats follow the money in their own colour.
    EXPECT_NE(parts.moneyGain->GetText().find("(+4,500)"), std::string::npos);
    // This is the #FFC107 that the money text carries in its markup: C1 is 193, and 193 / 255 =
    // 0.757; 07 gives 7 / 255 = 0.027.
    EXPECT_GT(Pixels::Count(shot, ScreenRectOf(parts.moneyGain->GetGameObject()),
                            Pixels::Ink(platform::Color{1.0f, 0.757f, 0.027f, 1.0f}, 0.15f)),
              20);
    // Game has the top score, 710, and keeps its emphasis colour after the reveal.
    EXPECT_EQ(parts.scoreGame->GetColor(), StreamingCompletePanelView::HighColor);
    // The rank icon is drawn whole, the comments with their fans' icons, and the notice of the
    // unlocked category is there.
    const platform::RectF rank = ScreenRectOf(parts.rankImage->GetGameObject());
    // Counts pixels with a strong red part, which white and yellow have too; more than 500 of them
    // show that the icon is neither blank nor cut to a sliver.
    EXPECT_GT(Pixels::Count(shot, rank, [](platform::Color c) { return c.r > 0.6f; }), 500);
    // The scale must be back at 1, or the picture would show the icon in mid-animation.
    EXPECT_EQ(parts.rankImage->GetGameObject().GetTransform().localScale.x, 1.0f);
    ExpectInk(shot, parts.rankComment->CommentText());
    EXPECT_TRUE(parts.notice->GetGameObject().ActiveInHierarchy());
    // The notice names the category and its style in place of the text's marks.
    const std::string notice = parts.notice->GetText();
    // Game02 is the category that was unlocked, not Game01, the one that was streamed.
    EXPECT_NE(notice.find(LocalizationHelper::GetString("StringStreamingCategoryTable", "Game02_name")), std::string::npos)
        << notice;
    EXPECT_NE(notice.find(LocalizationHelper::GetString("StringStreamingStatusNameTable", "Status_Gameplay_name")),
              std::string::npos)
        << notice;
    // Searches the whole notice for a mark left unreplaced, so the check also relies on the
    // wording and the names having no capital Y in the languages drawn.
    EXPECT_EQ(notice.find("Y"), std::string::npos) << notice;
    // The button now closes.
    platform::Text* label = PanelStyle::LabelOf(*view->CloseButton()->GetGameObject().GetComponent<CustomButtonView>());
    // The label is looked up by its key, so the same line serves all five languages.
    EXPECT_EQ(label->GetText(), LocalizationHelper::GetString("StringUITable", "閉じる"));
    ExpectInk(shot, label, 40);
}

// The name function is needed because test names take only letters, digits and underscores, while
// zh-CN and zh-TW contain a hyphen.
INSTANTIATE_TEST_SUITE_P(Languages, StreamingCompletePanelScreenshotTest,
                         ::testing::Values("en", "ja", "ko", "zh-CN", "zh-TW"),
                         [](const auto& info) { return LocaleTestName(info); });

}  // namespace
}  // namespace game::testing
