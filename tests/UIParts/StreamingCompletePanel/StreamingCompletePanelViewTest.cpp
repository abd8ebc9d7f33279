/*
 * Checks the result panel's texts, its animated reveal and what a skip leaves on screen. Open has
 * the panel manager prepare and show the panel, and Record supplies the data. A test then follows
 * the handler's order: SetResultDataInitial for the starting state, PlayResultAnimationAsync for
 * the reveal, and after a cancel SetResultData and SetNoticeText for the final state. Frames are
 * run by hand, so a test can stop the reveal at a chosen moment.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UIParts/StreamingCompletePanel/CommentItemView.h"
#include "UIParts/StreamingCompletePanel/StreamingCompletePanelView.h"
#include "support/Game/PanelViewTestSupport.h"

namespace game::testing {
namespace {

using View = StreamingCompletePanelView;

// The result panel on its own, prepared and shown by the panel manager, driven as its handler does.
class StreamingCompletePanelViewTest : public GamePanelFixture {
protected:
    // The canceled reveal gets a few frames to end while the panel still exists. The locale
    // belongs to a shared service, so it is put back to en for the tests that follow.
    void TearDown() override {
        cts.Cancel();
        Frames(3);
        platform::LocalizationService::Instance().SetSelectedLocale("en");
        GamePanelFixture::TearDown();
    }
    // Null when preparing fails, in which case nothing is shown; the tests assert on the result
    // before they touch the view.
    View* Open() {
        view = Await(manager->PreparePanelAsync<View>("StreamingCompletePanel",
                                                      PanelCatalog::TemplateAddress("StreamingCompletePanel"),
                                                      CanvasType::Main, false, {}));
        if (view) Await(manager->ShowPreparedPanelAsync("StreamingCompletePanel", {}));
        return view;
    }
    // A record with little to show: no fan gain, a multiplier of 1.0 and no score comment. The
    // money is 1000 + 234, displayed as +1,234. A test that needs more sets the fields before
    // handing it over.
    static std::shared_ptr<StreamingResultData> Record(StreamingScoreData score) {
        auto record = std::make_shared<StreamingResultData>();
        record->PeakViewers = 4321;
        record->Score = std::make_shared<const StreamingScoreData>(score);
        record->Rank = StreamingRank::A;
        record->RewardMultiplier = 1.0f;
        record->FanGain = 0;
        record->MoneyGain = 1000;
        record->BonusEarnings = 234;
        record->RankComment = "What a stream!";
        return record;
    }
    const View::Parts& Parts() { return view->GetParts(); }

    View* view = nullptr;
    platform::CancellationTokenSource cts;
};

TEST_F(StreamingCompletePanelViewTest, NumbersReadWithGroupedDigitsInEveryForm) {
    struct Case {
        const char* locale;
        // Called after the locale is switched; a ready-made string in the table would have been
        // formatted in the locale before it.
        std::function<std::string()> text;
        std::string expected;
    } cases[] = {
        {"en", [] { return View::MoneyGainText(1234, 0); }, "+1,234"},
        {"en", [] { return View::MoneyGainText(1234, 500); }, "+1,234 <color=#FFC107>(+500)</color>"},
        {"en", [] { return View::MoneyGainText(1234, -5); }, "+1,234"},
        {"en", [] { return View::FanGainText(12500); }, "+12,500"},
        {"ja", [] { return View::FanGainText(12500); }, "+12,500人"},
        {"en", [] { return View::RankBonusText(1.5f); }, "Reward ×1.5"},
        {"ja", [] { return View::RankBonusText(2.0f); }, "報酬2.0倍"},
    };
    // A hyper chat amount of 0 or less leaves its part off, so 500 adds (+500) while -5 adds
    // nothing. Multipliers keep one decimal, as in 2.0.
    for (const Case& c : cases) {
        platform::LocalizationService::Instance().SetSelectedLocale(c.locale);
        EXPECT_EQ(c.text(), c.expected) << c.locale;
    }
    // 7 is outside the ranks and falls back to the icon of E.
    EXPECT_EQ(View::RankIconAddress(static_cast<StreamingRank>(7)), View::RankIconAddress(StreamingRank::E));
    EXPECT_EQ(View::RankIconAddress(StreamingRank::S), "Assets/Project/UIParts/Common/Image/RankIcon/rank_S_lg.png");
}

TEST_F(StreamingCompletePanelViewTest, TheRevealEndsOnEachScoresEmphasisAndSkipsWhatIsEmpty) {
    ASSERT_NE(Open(), nullptr);
    // Planning 650, Voice 320, Game 0, Talk 299.
    const auto record = Record({650, 320, 0, 299});
    // Puts the panel in its starting state, the count at 0 and the comment hidden, before the
    // reveal begins.
    view->SetResultDataInitial(record.get());
    EXPECT_EQ(Parts().viewerCount->GetText(), "0");
    EXPECT_FALSE(Parts().rankComment->GetGameObject().ActiveSelf());
    // The record goes in as a shared pointer, so it stays alive over the many frames the reveal
    // takes. The empty optional means there is no notice.
    auto reveal = Start(view->PlayResultAnimationAsync(record, cts.Token(), std::nullopt));
    FramesUntil([&] { return reveal.Done(); }, 1200);
    ASSERT_TRUE(reveal.Done());
    // A reveal that failed would be done as well, so its error is checked separately.
    EXPECT_EQ(*reveal.error, nullptr);

    // 650 gets the high colour and 320 the medium one, both in bold, while 299 stays plain white
    // like 0. The step to medium therefore lies above 299 and no higher than 320.
    struct Case {
        platform::Text* text;
        const char* shown;
        platform::Color color;
        bool bold;
    } cases[] = {
        {Parts().scorePlanning, "650", View::HighColor, true},
        {Parts().scoreVoice, "320", View::MediumColor, true},
        {Parts().scoreGame, "0", platform::Color{1, 1, 1, 1}, false},
        {Parts().scoreTalk, "299", platform::Color{1, 1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(c.text->GetText(), c.shown);
        EXPECT_EQ(c.text->GetColor(), c.color);
        EXPECT_EQ(c.text->Bold(), c.bold);
        EXPECT_EQ(c.text->GetGameObject().GetTransform().localScale.x, 1.0f);
    }
    EXPECT_EQ(Parts().viewerCount->GetText(), "4,321");
    EXPECT_EQ(Parts().fanGain->GetText(), "+0") << "a gain of nothing is not counted";
    EXPECT_EQ(Parts().moneyGain->GetText(), "+1,234");
    EXPECT_FALSE(Parts().rankBonus->GetGameObject().ActiveSelf()) << "x1.0 earns no bonus line";
    EXPECT_TRUE(Parts().rankComment->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Parts().scoreComment->GetGameObject().ActiveSelf()) << "an empty score comment stays hidden";
    EXPECT_EQ(Parts().rankImage->Sprite(), View::RankIconAddress(StreamingRank::A));
    // 1 + 4 + 1 + 1 = 7, so the Game score of 0 and the fan gain of 0 have their sound too, though
    // there is nothing to count up.
    EXPECT_EQ(PlayedCount(View::CountSound), 7) << "viewers, four scores, fans and money";
}

TEST_F(StreamingCompletePanelViewTest, ASkipDuringAPauseEndsTheRevealWithinAFrameAndSetShowsEverything) {
    ASSERT_NE(Open(), nullptr);
    auto record = Record({100, 100, 100, 100});
    record->RewardMultiplier = 1.5f;
    record->ScoreComment = "Great talk!";
    record->StatusGainTalk = 4;
    view->SetResultDataInitial(record.get());
    auto reveal = Start(view->PlayResultAnimationAsync(record, cts.Token(), std::string("New category")));
    // The viewer count-up takes 1.2 s; its pause follows.
    Frames(static_cast<int>(1.25f * 60.0f));
    ASSERT_FALSE(reveal.Done());
    cts.Cancel();
    // A single frame has to be enough, so the pause must watch the token and not wait for its own
    // end.
    Frame();
    ASSERT_TRUE(reveal.Done());
    EXPECT_TRUE(reveal.Canceled());
    // What the skip left unrevealed is filled in here in one go. The multiplier of 1.5 and the
    // score comment now bring up lines that stay hidden in the test above.
    view->SetResultData(record.get());
    view->SetNoticeText("New category");
    EXPECT_EQ(Parts().scoreTalk->GetText(), "100");
    EXPECT_EQ(Parts().moneyGain->GetText(), "+1,234");
    EXPECT_TRUE(Parts().rankBonus->GetGameObject().ActiveSelf());
    EXPECT_EQ(Parts().rankBonus->GetText(), "Reward ×1.5");
    EXPECT_TRUE(Parts().scoreComment->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Parts().statusGainTalk->GetGameObject().ActiveSelf());
    EXPECT_EQ(Parts().statusGainTalk->GetText(), "+4");
    EXPECT_EQ(Parts().statusGainGame->GetText(), "+0");
    EXPECT_TRUE(Parts().notice->GetGameObject().ActiveSelf());
    EXPECT_EQ(Parts().noticeGroup->Alpha(), 1.0f);
}

}  // namespace
}  // namespace game::testing
