/*
 * Checks the rules that the stream settings hold on their own, without a save or master data: when
 * they are complete enough to stream, which style a category belongs to, and the factors that the
 * weekly trend and the policy contribute. Most tests walk a table of inputs and expected results,
 * so a new case is usually one more row.
 */
#include <gtest/gtest.h>

#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"

namespace game::testing {
namespace {

// Gives settings that lack nothing but a good title, so a test can spoil one field at a time and
// know which one made them invalid.
StreamingSettingData Chosen(std::string title) {
    StreamingSettingData settings;
    settings.Title = std::move(title);
    settings.Style = StreamingStyle::Talk;
    settings.Category = StreamingCategory::Talk01;
    return settings;
}

TEST(StreamingSettingDataTest, ATitleMustHoldSomethingVisible) {
    EXPECT_FALSE(Chosen("").IsValid());
    EXPECT_FALSE(Chosen("   ").IsValid());
    // The bytes are two ideographic spaces, U+3000, in UTF-8, so trimming ASCII spaces alone would
    // let this title through.
    EXPECT_FALSE(Chosen("\xE3\x80\x80\xE3\x80\x80").IsValid()) << "ideographic spaces only";
    EXPECT_TRUE(Chosen(" a ").IsValid());
    StreamingSettingData noCategory = Chosen("歌");
    noCategory.Category = StreamingCategory::None;
    EXPECT_FALSE(noCategory.IsValid());
    StreamingSettingData noStyle = Chosen("歌");
    noStyle.Style = StreamingStyle::None;
    EXPECT_FALSE(noStyle.IsValid());
    StreamingSettingData script = Chosen("歌");
    script.Policy = StreamingPolicy::Script;
    EXPECT_TRUE(script.IsValid()) << "every policy is acceptable";
}

TEST(StreamingSettingDataTest, TheStyleOfACategoryGoesByItsName) {
    // The rows sit mostly on the edges of each run of numbers: 6 is still Planning and 7 is Talk,
    // 12 is still Talk and 13 is Voice. Both 0 and 28 belong to no style.
    const std::pair<int, StreamingStyle> cases[] = {
        {0, StreamingStyle::None},  {1, StreamingStyle::Planning}, {6, StreamingStyle::Planning},
        {7, StreamingStyle::Talk},  {12, StreamingStyle::Talk},    {13, StreamingStyle::Voice},
        {19, StreamingStyle::Game}, {27, StreamingStyle::Game},    {28, StreamingStyle::None},
    };
    for (auto [value, style] : cases)
        EXPECT_EQ(StreamingSettingData::GetStyleFromCategory(static_cast<StreamingCategory>(value)), style) << value;
}

TEST(StreamingSettingDataTest, TrendFactorsFollowTheWeeksCategory) {
    struct Case {
        StreamingCategory trend, category;
        bool isTrend, sameGenre;
        float multiplier;
    };
    // An exact match gives 1.2 and does not count as the same genre, another category of the
    // trend's genre gives 1.0, and a different genre gives 0.8. Without a trend the factor is
    // neutral, but an unchosen category under a trend still gets 0.8.
    const Case cases[] = {
        {StreamingCategory::Talk02, StreamingCategory::Talk05, false, true, 1.0f},
        {StreamingCategory::Talk02, StreamingCategory::Voice01, false, false, 0.8f},
        {StreamingCategory::Talk02, StreamingCategory::Talk02, true, false, 1.2f},
        {StreamingCategory::None, StreamingCategory::Voice01, false, false, 1.0f},
        {StreamingCategory::Talk02, StreamingCategory::None, false, false, 0.8f},
    };
    for (const Case& c : cases) {
        StreamingSettingData settings;
        settings.TrendCategory = c.trend;
        settings.Category = c.category;
        EXPECT_EQ(settings.IsTrendCategory(), c.isTrend);
        EXPECT_EQ(settings.IsTrendSameGenre(), c.sameGenre);
        EXPECT_FLOAT_EQ(settings.GetTrendMultiplier(), c.multiplier);
    }
}

TEST(StreamingSettingDataTest, PolicyFactors) {
    // Only QualityPriority and PowerSaving move the factor, by a tenth up or down.
    const std::pair<StreamingPolicy, float> cases[] = {
        {StreamingPolicy::Standard, 1.0f}, {StreamingPolicy::QualityPriority, 1.1f},
        {StreamingPolicy::PowerSaving, 0.9f}, {StreamingPolicy::Script, 1.0f}, {StreamingPolicy::Comments, 1.0f},
    };
    for (auto [policy, factor] : cases) {
        StreamingSettingData settings;
        settings.Policy = policy;
        EXPECT_FLOAT_EQ(settings.GetPolicyMultiplier(), factor);
    }
}

}  // namespace
}  // namespace game::testing
