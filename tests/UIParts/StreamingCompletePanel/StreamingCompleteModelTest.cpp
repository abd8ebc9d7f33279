/*
 * Checks how the result model turns a finished stream into comments, a record, an archive entry
 * and rewards. Game installs the master data and starts a game, and Result builds a B-rank stream
 * with round multipliers. SetResultFromStreaming then builds the record, archives the stream and
 * unlocks a category, while fans, money and status are checked after ApplyResult. The comment
 * tests need no game: they feed the model rows made by Row and compare texts through Key.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <fmt/format.h>

#include "Localization/LocalizationHelper.h"
#include "Platform/Random.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/StreamerRankingStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "support/Game/GameTestFixture.h"
#include "UIParts/StreamingCompletePanel/StreamingCompleteModel.h"
#include "UIParts/StreamingPanel/StreamingFinalResult.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"

namespace game::testing {
namespace {

using Type = StreamingResultCommentType;
using Cat = StreamingScoreCategory;

// Takes the fields in the order the tests vary them, not in the struct's order, where the rank
// comes second. The defaults give a single variation, so the chosen key involves no luck.
StreamingResultCommentConfigData Row(Type type, Cat category, int start, int variations = 1, int threshold = 0,
                                     StreamingRank rank = StreamingRank::E) {
    return {type, rank, category, start, variations, threshold};
}

// The text a comment key shows: the key itself until the string tables are read.
std::string Key(int n) {
    // The number is padded to two digits, so Key(7) asks for StreamingResultComment07.
    return LocalizationHelper::GetString(StreamingCompleteModel::CommentTable, fmt::format("StreamingResultComment{:02}", n));
}

class StreamingCompleteModelTest : public GameTestFixture {
protected:
    // Stands before the model, which is given its address, so it is built first and destroyed
    // last.
    platform::Random random{5};
    StreamingCompleteModel model{&random};
    TestMasterData data;

    // Tests pick these categories by index. Entries 1 and 2 are the ones a stream may unlock at
    // random, one of Talk style and one of Voice; entry 0 is open from the start and entry 3 waits
    // for an achievement.
    void SetUp() override {
        GameTestFixture::SetUp();
        data.Categories = {
            {StreamingCategory::Talk02, "Talk02_name", StreamStatus::Status_Talk, StreamUnlockCategory::UnlockedByDefault},
            {StreamingCategory::Talk05, "Talk05_name", StreamStatus::Status_Talk, StreamUnlockCategory::AfterStreamRandom},
            {StreamingCategory::Voice01, "Voice01_name", StreamStatus::Status_Voice, StreamUnlockCategory::AfterStreamRandom},
            {StreamingCategory::Game01, "Game01_name", StreamStatus::Status_Gameplay, StreamUnlockCategory::UnlockedByAchievement},
        };
    }
    // The data has to be installed before the game starts, and the trend is set on the new game's
    // own storage afterwards.
    std::shared_ptr<GameStorage> Game() {
        Install(data);
        auto game = StartNewGame();
        game->GetSystemStorage()->SetTrendCategory();
        return game;
    }
    // With 1200 viewers, multipliers of 1 and a divisor of 1 the gains are easy to follow: 1200 /
    // 100 = 12 fans and 1200 / 1 = 1200 money. The scores 100, 200, 300 and 400 belong to
    // Planning, Voice, Game and Talk and yield a twentieth each: 5, 10, 15 and 20.
    static StreamingFinalResult Result(StreamingStyle style, StreamingCategory category,
                                       StreamingPolicy policy = StreamingPolicy::Standard) {
        StreamingFinalResult result;
        result.Settings = std::make_shared<StreamingSettingData>();
        result.Settings->Title = "初配信";
        result.Settings->Style = style;
        result.Settings->Category = category;
        result.Settings->Policy = policy;
        result.MaxViewerCount = 1200;
        result.FinalRank = StreamingRank::B;
        result.FinalScore = std::make_shared<const StreamingScoreData>(StreamingScoreData{100, 200, 300, 400});
        result.HyperChatTotalAmount = 300;
        result.HyperChatCount = 2;
        result.RankRewardConfig = StreamingRankRewardConfigData{StreamingRank::B, 1.0f, 1.0f, 1, 0};
        return result;
    }
};

TEST_F(StreamingCompleteModelTest, TheScoreCommentPraisesTheBestOrNamesTheWorstStatus) {
    const StreamingScoreData score{450, 30, 520, 520};  // Planning, Voice, Game, Talk
    auto positiveTalk = Row(Type::ScorePositive, Cat::Talk, 20, 1, 500);
    auto negativeGame = Row(Type::ScoreNegative, Cat::Game, 30, 1, 100);
    auto positivePlanning = Row(Type::ScorePositive, Cat::Planning, 40, 1, 999);
    struct Case {
        std::vector<StreamingResultCommentConfigData> rows;
        StreamingScoreData score;
        std::string comment;
    };
    // The best status speaks if it reaches the positive threshold and has a positive row; failing
    // that, the worst speaks if it is low enough and has a negative row. In the third case Talk
    // leads with 520 but has no positive row, and Voice with 30 is under 100, so key 30 shows. The
    // fifth has all four at 500: Planning is picked and meets the first row's 500 exactly, where
    // the second row's 999 would have refused it. In the last, 300 lies between 100 and 500, so
    // the text is empty.
    const Case cases[] = {
        // Talk and Game tie for the highest; Talk comes first in the fixed order.
        {{Row(Type::ScorePositive, Cat::Game, 10, 1, 500), negativeGame, positiveTalk}, score, Key(20)},
        {{Row(Type::ScorePositive, Cat::Voice, 10, 1, 500), positiveTalk, negativeGame}, {450, 30, 40, 520}, Key(20)},
        // No positive row for the best status: the worst one speaks.
        {{Row(Type::ScorePositive, Cat::Voice, 10, 1, 500), Row(Type::ScoreNegative, Cat::Voice, 30, 1, 100)},
         {450, 30, 40, 520}, Key(30)},
        {{Row(Type::ScorePositive, Cat::Voice, 10, 1, 500)}, {450, 30, 40, 520}, ""},
        // Only the first row of a type gives its threshold.
        {{Row(Type::ScorePositive, Cat::Planning, 50, 1, 500), positivePlanning}, {500, 500, 500, 500}, Key(50)},
        {{positiveTalk, negativeGame}, {300, 300, 300, 300}, ""},
    };
    for (const Case& c : cases) {
        model.SetCommentConfig(c.rows);
        EXPECT_EQ(model.GetScoreComment(&c.score), c.comment);
    }
    // Neither a missing score nor missing rows is an error; both give the empty text.
    EXPECT_EQ(model.GetScoreComment(nullptr), "");
    model.SetCommentConfig(std::nullopt);
    EXPECT_EQ(model.GetScoreComment(&score), "");
}

TEST_F(StreamingCompleteModelTest, CommentKeysSpanTheirVariations) {
    // A row covers the keys from start to start + variations - 1: start 7 with 3 variations gives
    // 7, 8 and 9.
    model.SetCommentConfig(std::vector{Row(Type::RankComment, Cat::None, 7, 3, 0, StreamingRank::A),
                                       Row(Type::RankComment, Cat::None, 4, 0, 0, StreamingRank::B)});
    std::set<std::string> seen;
    // Sixty draws are ample to meet three keys: with even odds, one of them would stay unseen less
    // than once in a billion runs.
    for (int i = 0; i < 60; ++i) seen.insert(model.GetRankComment(StreamingRank::A));
    EXPECT_EQ(seen, (std::set<std::string>{Key(7), Key(8), Key(9)}));
    EXPECT_EQ(model.GetRankComment(StreamingRank::B), Key(4)) << "no variation gives the start";
    EXPECT_EQ(model.GetRankComment(StreamingRank::S), Key(1)) << "a rank without a row";
    // A null score leaves the rank comment to speak, and S has no row here either.
    EXPECT_EQ(model.GetResultComment(StreamingRank::S, nullptr), Key(1));
}

// Unlocking is part of taking in the result, so ApplyResult is not called here. The streams are of
// Voice style in a Talk category, which shows that the style decides the preference: Voice01 goes
// first, then Talk05, and then nothing is left.
TEST_F(StreamingCompleteModelTest, OneLockedCategoryIsUnlockedPreferringTheStreamsStyle) {
    auto game = Game();
    SystemStorage& system = *game->GetSystemStorage();
    { auto r = Result(StreamingStyle::Voice, StreamingCategory::Talk02); model.SetResultFromStreaming(&r); }
    EXPECT_TRUE(system.IsUnlockedStreamingCategory(data.Categories[2])) << "Voice01, the stream's style";
    EXPECT_FALSE(system.IsUnlockedStreamingCategory(data.Categories[1]));
    ASSERT_TRUE(model.Result().Value()->UnlockedContent);

    // Each stream gets a new model, while the unlocked categories live on in the game's storage.
    StreamingCompleteModel second(&random);
    { auto r = Result(StreamingStyle::Voice, StreamingCategory::Talk02); second.SetResultFromStreaming(&r); }
    EXPECT_TRUE(system.IsUnlockedStreamingCategory(data.Categories[1])) << "another style when the style has none left";

    StreamingCompleteModel third(&random);
    { auto r = Result(StreamingStyle::Voice, StreamingCategory::Talk02); third.SetResultFromStreaming(&r); }
    EXPECT_FALSE(third.Result().Value()->UnlockedContent) << "nothing left to unlock";
    EXPECT_FALSE(system.IsUnlockedStreamingCategory(data.Categories[3])) << "achievement categories stay locked";
    // Each stream is archived, including the third one, which unlocked nothing.
    EXPECT_EQ(system.GetStreamingArchives().size(), 3u);
}

TEST_F(StreamingCompleteModelTest, TheRecordAndTheArchiveEntryCarryTheStream) {
    auto game = Game();
    { auto r = Result(StreamingStyle::Talk, StreamingCategory::Talk02); model.SetResultFromStreaming(&r); }
    auto record = model.Result().Value();
    ASSERT_TRUE(record);
    // 36 characters is the length of a GUID written with its hyphens.
    EXPECT_EQ(record->StreamingId.size(), 36u);
    EXPECT_EQ(record->Title, "初配信");
    EXPECT_EQ(record->PeakViewers, 1200);
    EXPECT_EQ(record->FanGain, 12);
    EXPECT_EQ(record->MoneyGain, 1200);
    EXPECT_EQ(record->BaseEarnings, 1200);
    EXPECT_EQ(record->StatusGainPlanning, 5);
    EXPECT_EQ(record->StatusGainTalk, 20);
    // The gains are the scores over 20: 100, 400, 200 and 300 give 5, 20, 10 and 15, so 50 in all.
    EXPECT_EQ(record->StatusGainTotal(), 5 + 20 + 10 + 15);
    const auto& archive = game->GetSystemStorage()->GetStreamingArchives().front();
    EXPECT_EQ(archive.Title(), "初配信");
    EXPECT_EQ(archive.Money(), 1200) << "hyper chat money not included";
    EXPECT_EQ(archive.ScoreTalk(), 400);
    EXPECT_EQ(archive.FanCount(), 12);

    StreamingFinalResult untitled = Result(StreamingStyle::Talk, StreamingCategory::Talk02);
    // Without settings there is no title to copy, and the record falls back to a general one.
    untitled.Settings = nullptr;
    StreamingCompleteModel other(&random);
    other.SetResultFromStreaming(&untitled);
    EXPECT_EQ(other.Result().Value()->Title, "配信");
}

TEST_F(StreamingCompleteModelTest, ApplyingTheResultWritesTheRewardsOnce) {
    auto game = Game();
    ItemStorage& items = *game->GetItemStorage();
    SystemStorage& system = *game->GetSystemStorage();
    // Read before the result is applied, so the checks on these three hold whatever a new game
    // starts with.
    const int fans = items.GetItemCountRP(ItemName::Item_Fans).Value();
    const int money = items.GetItemCountRP(ItemName::Item_Money).Value();
    const int talk = items.GetRuviStatusRP(StreamStatus::Status_Talk).Value();
    StreamingFinalResult result = Result(StreamingStyle::Talk, StreamingCategory::Talk02, StreamingPolicy::PowerSaving);
    // Talk alone scores: 400 / 20 = 20, and the other three statuses gain nothing.
    result.FinalScore = std::make_shared<const StreamingScoreData>(StreamingScoreData{0, 0, 0, 400});
    model.SetResultFromStreaming(&result);
    int applied = 0;
    auto subscription = model.OnResultApplied().Subscribe([&](const auto&) { ++applied; });
    model.ApplyResult();
    EXPECT_EQ(items.GetItemCountRP(ItemName::Item_Fans).Value(), fans + 12);
    EXPECT_EQ(game->GetStreamerRankingStorage()->PlayerFanCount(), fans + 12);
    // The wallet receives both parts, 1200 from the viewers and 300 from the hyper chats.
    EXPECT_EQ(items.GetItemCountRP(ItemName::Item_Money).Value(), money + 1200 + 300);
    EXPECT_EQ(items.GetRuviStatusRP(StreamStatus::Status_Talk).Value(), talk + 20);
    EXPECT_EQ(items.GetRuviStatusRP(StreamStatus::Status_Planning).Value(), 1) << "a gain of 0 adds nothing";
    EXPECT_EQ(system.CompletedStreamingCount().Value(), 1);
    EXPECT_TRUE(system.HasUsedStreamingPolicy("PowerSaving"));
    EXPECT_EQ(applied, 1);
}

// The stream's own style is Talk in all three cases, yet Voice01 misses the style flag, so it is
// the category's style that is compared with the trend's. Talk05 shares the style of Talk02
// without being the trend itself.
TEST_F(StreamingCompleteModelTest, TrendFlagsFollowTheCategoryAndItsStyle) {
    struct Case {
        StreamingCategory category;
        bool inTrend, trendStyle;
    };
    const Case cases[] = {{StreamingCategory::Talk05, false, true},
                          {StreamingCategory::Talk02, true, true},
                          {StreamingCategory::Voice01, false, false}};
    for (const Case& c : cases) {
        // Each case starts a fresh game, since the flags sit in its storage and would otherwise
        // carry over from the case before.
        auto game = Game();
        ASSERT_EQ(game->GetSystemStorage()->TrendCategoryRP().Value(), StreamingCategory::Talk02);
        StreamingCompleteModel fresh(&random);
        { auto r = Result(StreamingStyle::Talk, c.category); fresh.SetResultFromStreaming(&r); }
        fresh.ApplyResult();
        EXPECT_EQ(game->GetSystemStorage()->HasStreamedInTrendCategory().Value(), c.inTrend);
        EXPECT_EQ(game->GetSystemStorage()->HasStreamedWithTrendStyle().Value(), c.trendStyle);
        // The Standard policy is not recorded as used, unlike PowerSaving in the test above.
        EXPECT_FALSE(game->GetSystemStorage()->HasUsedStreamingPolicy("Standard"));
    }
}

TEST_F(StreamingCompleteModelTest, WithoutItsRankRowNothingIsStored) {
    auto game = Game();
    StreamingFinalResult result = Result(StreamingStyle::Voice, StreamingCategory::Talk02);
    // The rank row is needed to work out the gains, and its absence is noticed before anything is
    // written: no record, no archive entry and no unlocked Voice01, which this Voice stream would
    // otherwise have opened.
    result.RankRewardConfig.reset();
    EXPECT_THROW(model.SetResultFromStreaming(&result), std::logic_error);
    EXPECT_FALSE(model.Result().Value());
    EXPECT_TRUE(game->GetSystemStorage()->GetStreamingArchives().empty());
    EXPECT_FALSE(game->GetSystemStorage()->IsUnlockedStreamingCategory(data.Categories[2]));
    // Without a record there is nothing to apply, and a null result is ignored; neither call
    // throws.
    model.ApplyResult();
    model.SetResultFromStreaming(nullptr);
    EXPECT_FALSE(model.Result().Value());
}

}  // namespace
}  // namespace game::testing
