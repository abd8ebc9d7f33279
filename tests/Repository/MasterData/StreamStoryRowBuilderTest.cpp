/*
 * Checks how single CSV lines become stream, advice, story and script records. Each test passes a
 * line through Row to a static builder of StreamTableLayout or StoryTableLayout, then compares the
 * record field by field or as a whole, or has MessageOf name the expected exception type and yield
 * its text. Three outcomes are kept apart: a strict cell that fails, a lenient cell that takes a
 * fallback, and a column the line does not have. The tests share no state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include "support/Game/GameTestFixture.h"
#include "Repository/MasterData/Csv/StoryTableLayout.h"
#include "Repository/MasterData/Csv/StreamTableLayout.h"
#include "Repository/MasterData/MasterDataException.h"

namespace game {
namespace {

using test::MessageOf;
using test::Row;
using S = StreamTableLayout;
using T = StoryTableLayout;

TEST(StreamRowTest, RequiredColumnsNameTheirField) {
    // Each case pairs a builder with a line holding one bad cell and the exact message, which
    // starts with that cell's text. The policy lines show that an empty item cell is accepted
    // while a single space is not, and that the space is quoted untrimmed.
    const std::pair<std::function<void(const CsvRow&)>, std::pair<std::string_view, std::string>> cases[] = {
        {[](const CsvRow& r) { S::CreateStreamingCategoryData(r); },
         {"Dance01,n,Status_Talk,UnlockedByDefault", "Dance01: StreamingCategory が正しく読み込めませんでした。"}},
        {[](const CsvRow& r) { S::CreateStreamingCategoryData(r); },
         {"Talk01,n,Talk,UnlockedByDefault", "Talk: StreamStatus が正しく読み込めませんでした。"}},
        {[](const CsvRow& r) { S::CreateStreamingCategoryData(r); },
         {"Talk01,n,Status_Talk,Later", "Later: StreamUnlockCategory が正しく読み込めませんでした。"}},
        {[](const CsvRow& r) { S::CreateStreamingPolicyData(r); },
         {"Lazy,m,,,0,,0,1,1,UnlockedByDefault", "Lazy: StreamingPolicy が正しく読み込めませんでした。"}},
        {[](const CsvRow& r) { S::CreateStreamingPolicyData(r); },
         {"Standard,m,,Gold,0,,0,1,1,UnlockedByDefault", "Gold: ItemNameが正しく読み込めませんでした。"}},
        {[](const CsvRow& r) { S::CreateStreamingPolicyData(r); },
         {"Standard,m,,,0, ,0,1,1,UnlockedByDefault", " : ItemNameが正しく読み込めませんでした。"}},
        {[](const CsvRow& r) { S::CreateStreamingFanCommentData(r); },
         {"C1,Happy", "Happy: CommentEmotion(感情) が正しく読み込めませんでした。"}},
        {[](const CsvRow& r) { S::CreateStreamingRankCommentRatioData(r); },
         {"F,1,1,1", "F: StreamingRank が正しく読み込めませんでした。"}},
        {[](const CsvRow& r) { S::CreateStreamingResultCommentConfigData(r); },
         {"Funny,E,None,0,0,0", "Funny: StreamingResultCommentType が正しく読み込めませんでした。"}},
        {[](const CsvRow& r) { S::CreateHyperChatRewardData(r); },
         {"Green,1", "Green: HyperChatType が正しく読み込めませんでした。"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.second.first));
        // The row is built outside the lambda, so only the builder's own exception can supply the
        // compared message.
        const CsvRow row = Row(c.second.first);
        EXPECT_EQ(MessageOf<MasterDataException>([&] { c.first(row); }), c.second.second);
    }
    // Nine cells leave out the unlock category in the tenth column. A missing column raises the
    // index exception, a different type from the one for an unreadable cell, so only the type is
    // named here.
    MessageOf<MasterDataIndexException>([] { S::CreateStreamingPolicyData(Row("Standard,m,,,0,,0,1,1")); });
    MessageOf<MasterDataIndexException>([] { S::CreateStreamerData(Row("S1")); });
}

TEST(StreamRowTest, LenientColumnsTakeTheirOwnFallbacks) {
    // The lower-case script still matches Script. The empty second item becomes None, its count x
    // becomes 0, and the empty and abc cells near the end both become 1.0, so bad text and no text
    // share a fallback.
    const StreamingPolicyData policy = S::CreateStreamingPolicyData(Row("script,m, ,Item_Power,10,,x,,abc,UnlockedByAchievement"));
    EXPECT_EQ(policy, (StreamingPolicyData{StreamingPolicy::Script, MentalCostKey::None,
                                           {{ItemName::Item_Power, 10}, {ItemName::None, 0}}, 1.0f, 1.0f,
                                           StreamUnlockCategory::UnlockedByAchievement}));

    // Fallbacks belong to the column, not to the type: here an empty second cell gives 10, while
    // the two empty cells of the interval row below give 5 and 8.
    EXPECT_EQ(S::CreateFanCommentConfigData(Row("通常,,x,")), (FanCommentConfigData{"通常", 10.0f, 0, 0}));
    EXPECT_EQ(S::CreateFanCommentIntervalData(Row("100,,")), (FanCommentIntervalData{100, 5.0f, 8.0f}));

    const std::pair<std::string_view, StreamingRankRewardConfigData> rewards[] = {
        {"S,2,0.5,1,-5", {StreamingRank::S, 2.0f, 1.0f, 1, 0}},
        {"S,,3,0,7", {StreamingRank::S, 1.0f, 3.0f, 1, 7}},
        {"S,1,1,-3,x", {StreamingRank::S, 1.0f, 1.0f, 1, 0}},
        {"S,1,1.5,4,0", {StreamingRank::S, 1.0f, 1.5f, 4, 0}},
    };
    for (const auto& [line, expected] : rewards) EXPECT_EQ(S::CreateStreamingRankRewardConfigData(Row(line)), expected) << line;

    // The result comment's rank and category never fail.
    EXPECT_EQ(S::CreateStreamingResultCommentConfigData(Row("ScorePositive,Z,Dance,1,2,3")),
              (StreamingResultCommentConfigData{StreamingResultCommentType::ScorePositive, StreamingRank::E,
                                                StreamingScoreCategory::None, 1, 2, 3}));
}

TEST(StreamRowTest, HyperChatAmountsSkipCellsThatAreNotWholeNumbers) {
    // Amounts start at the third column and vary in number. The empty cell and abc are dropped
    // without leaving a zero behind, and the padded 500 still counts, so the list is shorter than
    // the cells given.
    EXPECT_EQ(S::CreateHyperChatRewardData(Row("Blue,1,100,,abc, 500 ")).MoneyAmounts, (std::vector<std::int32_t>{100, 500}));
    EXPECT_TRUE(S::CreateHyperChatRewardData(Row("Blue,1")).MoneyAmounts.empty());
    // All-zero weights are accepted by the builder, so code that draws by weight can meet a total
    // of 0.
    EXPECT_EQ(S::CreateHyperChatProbabilityData(Row("A,0,0,0")).TotalWeight(), 0);
    EXPECT_EQ(S::CreateHyperChatProbabilityData(Row("A,1,2,3")).TotalWeight(), 6);
}

TEST(StreamRowTest, StreamersAndRanking) {
    // The name column must exist, but a missing third cell is filled with X_description instead of
    // failing.
    EXPECT_EQ(S::CreateStreamerData(Row("X,X_name")), (StreamerData{"X", "X_name", "X_description"}));
    EXPECT_EQ(S::CreateStreamerRankingData(Row("3,500")), (StreamerRankingStaticData{3, 500, ""}));
    // A first cell that is not a number reads as 0, and the rest of the row is kept.
    EXPECT_EQ(S::CreateStreamerRankingData(Row("one,500,S1")), (StreamerRankingStaticData{0, 500, "S1"}));
}

TEST(AdviceRowTest, ChoicesNeedTheirLastColumn) {
    // Builds a line of exactly n cells: the timing, then the numbers 1 to n - 1.
    const auto cells = [](std::size_t n) {
        std::string line = "MiddleToLate";
        for (std::size_t i = 1; i < n; ++i) line += "," + std::to_string(i);
        return Row(line);
    };
    // Ten leading columns are followed by blocks of eight, one per choice, so choices appear at
    // 18, 26 and 34 cells. A block short of its last column is dropped without an error: 17 cells
    // give none and 25 give one. At 40 cells a fourth block would still lack two.
    const std::pair<std::size_t, std::size_t> counts[] = {{1, 0}, {17, 0}, {18, 1}, {25, 1}, {26, 2}, {34, 3}, {40, 3}};
    for (const auto& [cellCount, choices] : counts) {
        EXPECT_EQ(S::CreateAdviceEventData(cells(cellCount)).Choices.size(), choices) << cellCount << " cells";
    }
    // An empty line gives a default record here, where the strict builders throw for a missing
    // column.
    const AdviceEventData empty = S::CreateAdviceEventData(Row(""));
    EXPECT_EQ(empty, AdviceEventData{});

    // Exactly 18 cells, so one full choice. Late falls back to EarlyToMiddle, the x in the choice
    // reads as 0, and the negative -1 is kept, with no lower bound applied.
    const AdviceEventData event = S::CreateAdviceEventData(
        Row("Late,AfterEp13,talk,M,S1,,,F,2.5,30,Choice,10,mentalcost_advice_02,x,1.5,0.8,-1,0.2"));
    EXPECT_EQ(event.Timing, AdviceEventTiming::EarlyToMiddle);
    EXPECT_EQ(event.ConditionType, AdviceEventConditionType::AfterEp13);
    EXPECT_EQ(event.TargetStyle, StreamingStyle::Talk);
    EXPECT_EQ(event.EffectDuration, 2.5f);
    // ASSERT rather than EXPECT, because the next line indexes the first choice and must not run
    // on an empty vector.
    ASSERT_EQ(event.Choices.size(), 1u);
    EXPECT_EQ(event.Choices[0], (AdviceChoiceData{"Choice", 10, MentalCostKey::MentalCost_Advice_02, 0, 1.5f, 0.8f, -1.0f, 0.2f}));
}

TEST(StoryRowTest, EpisodeRows) {
    // Five cells are enough. The absent fans, condition and last text columns give 0, None and an
    // empty string.
    EXPECT_EQ(T::CreateStoryDataFromCsvRow(Row("Ep03,3,T,O,R")),
              (StoryData{StoryEpisodeKey::Ep03, 3, "T", "O", "R", 0, StoryUnlockCondition2Type::None, ""}));
    // An unknown condition name reads as None, whereas an unknown episode key, below, throws.
    EXPECT_EQ(T::CreateStoryDataFromCsvRow(Row("ep03,3,T,O,R,10,Nothing,P")).Condition2Type, StoryUnlockCondition2Type::None);
    EXPECT_EQ(T::CreateStoryDataFromCsvRow(Row("Ep03,3,T,O,R,10,streamwithtrend,P")),
              (StoryData{StoryEpisodeKey::Ep03, 3, "T", "O", "R", 10, StoryUnlockCondition2Type::StreamWithTrend, "P"}));
    EXPECT_EQ(MessageOf<MasterDataException>([] { T::CreateStoryDataFromCsvRow(Row("Ep30,3,T,O,R")); }),
              "StoryEpisodeKeyが正しく読み込めませんでした。読み込んだ文字列: Ep30");
    MessageOf<MasterDataFormatException>([] { T::CreateStoryDataFromCsvRow(Row("Ep03,three,T,O,R")); });
    // A present fans cell is strict, even when empty.
    MessageOf<MasterDataFormatException>([] { T::CreateStoryDataFromCsvRow(Row("Ep03,3,T,O,R,")); });
    MessageOf<MasterDataIndexException>([] { T::CreateStoryDataFromCsvRow(Row("Ep03,3,T,O")); });
}

TEST(StoryRowTest, ScriptRowsFallBackEverywhereButTheEpisode) {
    // Only the first two columns are required. The first cell fills both ScriptKey and ContentKey,
    // and all other fields keep the defaults of StageScriptData.
    const StageScriptData bare = T::CreateStageScriptDataFromCsvRow(Row("Ep01_2,Ep01"));
    StageScriptData expected;
    expected.ScriptKey = expected.ContentKey = "Ep01_2";
    expected.StoryEpisodeKey = StoryEpisodeKey::Ep01;
    EXPECT_EQ(bare, expected);

    // Slot columns: name, direction, face, animation, speed, count, zoom, emote.
    std::string line = "K_1,Tutorial02,Chara_Ruvi,Right,Smiling,Nod,Fast,2,BustUp,_60_AngerSmoke";
    // Eight empty cells form the centre slot, then eight unreadable ones form the right slot. A
    // comma too few or too many here would shift every later column.
    line += ",,,,,,,,,Chara_Nobody,Up,Grin,Spin,Warp,x,Huge,_99";
    line += ",BgmStart,1.5,BGM_Story_Main,SE_Door,0.5,V1,0.25,ViewBackground,BG,SlowPanLeft,ShowStill,ST,Vignette,Choice,Chara_Ghost";
    const StageScriptData full = T::CreateStageScriptDataFromCsvRow(Row(line));
    EXPECT_EQ(full.StoryEpisodeKey, StoryEpisodeKey::Tutorial02);
    // The line gives speed before count, but the record holds count before speed, hence 2 ahead of
    // Fast.
    EXPECT_EQ(full.LeftChara, (StageCharaData{StoryCharaKey::Chara_Ruvi, Direction::Right, Face::Smiling,
                                              CharacterAnimation::Nod, 2, AnimationSpeed::Fast, CharacterZoom::BustUp,
                                              EmoteIcon::_60_AngerSmoke}));
    // Empty cells and unknown names end in the same default slot, so a misspelt character raises
    // no error.
    EXPECT_EQ(full.CenterChara, StageCharaData{});
    EXPECT_EQ(full.RightChara, StageCharaData{});
    EXPECT_EQ(full.BGMPlay, BGMMode::BgmStart);
    EXPECT_EQ(full.BGMFadeTime, 1.5f);
    EXPECT_EQ(full.BGMName, BGMName::BGM_Story_Main);
    EXPECT_EQ(full.SeKey, "SE_Door");
    EXPECT_EQ(full.VoiceWaitTime, 0.25f);
    EXPECT_EQ(full.BackgroundDisplay, BackgroundDisplay::ViewBackground);
    EXPECT_EQ(full.BackgroundMotion, BackgroundMotion::SlowPanLeft);
    EXPECT_EQ(full.StillDisplay, StillDisplay::ShowStill);
    EXPECT_EQ(full.StillKey, "ST");
    EXPECT_EQ(full.ScreenEffect, ScreenEffect::Vignette);
    EXPECT_EQ(full.TextDisplay, TextDisplay::Choice);
    EXPECT_EQ(full.Speaker, StoryCharaKey::Chara_None);

    // The episode is the one strict cell: an unknown key throws even though the rest of the row is
    // missing.
    EXPECT_EQ(MessageOf<MasterDataException>([] { T::CreateStageScriptDataFromCsvRow(Row("K_1,Ep26")); }),
              "StoryEpisodeKeyが正しく読み込めませんでした。読み込んだ文字列: Ep26");
    MessageOf<MasterDataIndexException>([] { T::CreateStageScriptDataFromCsvRow(Row("K_1")); });
}

}  // namespace
}  // namespace game
