/*
 * Checks the CommissionTexts helpers against tables of inputs and exact expected strings and
 * icons. Tests on the fixture read names from the English string tables; the last two, for
 * placeholder filling and number formatting, run without it. Reward amounts are checked in two
 * forms, as offered and as granted after the multiplier, and the grouping and rounding seen there
 * are tested again separately at their limits.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Game/PanelViewTestSupport.h"
#include "Utilities/CommissionTexts.h"

namespace game::testing {
namespace {

using Cat = CommissionRewardCategory;
using Icon = CommissionIcon;

CommissionReward Reward(Cat category, std::string sub, int count) { return {category, std::move(sub), count}; }

// English selected, with the shipped string tables.
class CommissionTextsTest : public GamePanelFixture {};

// Runs each reward through the name, both value texts and both icons, so a row shows in one place
// where the two panels agree and where they differ.
TEST_F(CommissionTextsTest, RewardLinesReadAsEachPanelShowsThem) {
    struct Case {
        CommissionReward reward;
        std::string name;
        std::string infoValue;
        std::string completedValue;  // with multiplier 1.5
        Icon infoIcon;
        Icon completedIcon;
    };
    // Completed values are the count times 1.5 with halves going to the even number: 5 gives 7.5
    // and "+8", 3 gives 4.5 and "+4", 7 gives 10.5 and "+10". Item rewards of zero carry no sign.
    // The None row is neither multiplied nor given a plus, so 1500 reads "1,500" in both columns.
    const std::vector<Case> cases = {
        {Reward(Cat::Status, "Status_Talk", 5), "Talk", "+5", "+8", Icon::Talk, Icon::Talk},
        {Reward(Cat::Status, "Status_Voice", 3), "Voice", "+3", "+4", Icon::Voice, Icon::Voice},
        {Reward(Cat::Status, "Status_All", 2), "All stats", "+2", "+3", Icon::Planning, Icon::Planning},
        // A status reward naming an item takes the item's name and icon.
        {Reward(Cat::Status, "Item_Power", 4), "Power", "+4", "+6", Icon::Power, Icon::Power},
        {Reward(Cat::Item, "Item_Money", 12000), "Funds", "+12,000", "+18,000", Icon::Money, Icon::Money},
        {Reward(Cat::Item, "Item_Fans", 0), "Fans", "0", "0", Icon::Fan, Icon::Fan},
        {Reward(Cat::Item, "Item_Fans", -1200), "Fans", "-1,200", "-1,800", Icon::Fan, Icon::Fan},
        // Names are matched exactly: another case is no member.
        {Reward(Cat::Item, "item_money", 5), "item_money", "+5", "+8", Icon::None, Icon::None},
        {Reward(Cat::Item, "Mystery", 7), "Mystery", "+7", "+10", Icon::None, Icon::None},
        {Reward(Cat::Item, "Item_MaxMental", 7), "Item_MaxMental", "+7", "+10", Icon::Mental, Icon::Mental},
        {Reward(Cat::FullMentalRecovery, "", 0), "Mental", "Full recovery", "Full recovery", Icon::Mental, Icon::Mental},
        {Reward(Cat::IncreaseMentalMax, "", 10), "Max Mental", "+10", "+15", Icon::Mental, Icon::Mental},
        {Reward(Cat::IncreaseMentalMax, "", -2), "Max Mental", "-2", "-3", Icon::Mental, Icon::Mental},
        // A raise of the maximum shows its plus whatever the count, its sign only once.
        {Reward(Cat::IncreaseMentalMax, "", 0), "Max Mental", "+0", "+0", Icon::Mental, Icon::Mental},
        {Reward(Cat::IncreaseMentalMax, "", -1500), "Max Mental", "-1,500", "-2,250", Icon::Mental, Icon::Mental},
        {Reward(Cat::None, "Item_Money", 1500), "None", "1,500", "1,500", Icon::None, Icon::None},
    };
    for (const Case& c : cases) {
        const std::string label = c.reward.SubCategory + " " + std::to_string(c.reward.Count);
        EXPECT_EQ(CommissionTexts::RewardNameText(c.reward), c.name) << label;
        EXPECT_EQ(CommissionTexts::InfoRewardValueText(c.reward), c.infoValue) << label;
        EXPECT_EQ(CommissionTexts::CompletedRewardValueText(c.reward, 1.5f), c.completedValue) << label;
        // The flag is true for the info panel and false for the completion panel. Both icons are
        // equal in every row here; the category icons tested further down are where the flag
        // matters.
        EXPECT_EQ(CommissionTexts::RewardIcon(c.reward, true), c.infoIcon) << label;
        EXPECT_EQ(CommissionTexts::RewardIcon(c.reward, false), c.completedIcon) << label;
    }
}

TEST_F(CommissionTextsTest, CompletedValuesRoundHalvesToEvenAsGranted) {
    struct Case {
        int count;
        float multiplier;
        std::string text;
    };
    // The products are 7.5, 4.5, 5, 0.5, 1.5 and 4,000,000,000. The halves go to 8, 4, 0 and 2,
    // and a result of 0 loses its plus. The last product is beyond the int range and stops at the
    // largest int instead of wrapping to a negative amount.
    const std::vector<Case> cases = {{5, 1.5f, "+8"}, {3, 1.5f, "+4"}, {5, 1.0f, "+5"}, {1, 0.5f, "0"},
                                     {3, 0.5f, "+2"}, {2000000000, 2.0f, "+2,147,483,647"}};
    for (const Case& c : cases) {
        EXPECT_EQ(CommissionTexts::CompletedRewardValueText(Reward(Cat::Item, "Item_Power", c.count), c.multiplier), c.text)
            << c.count << " x" << c.multiplier;
    }
    // A raise of the maximum rounds the same way: 12.5 goes down to 12.
    EXPECT_EQ(CommissionTexts::CompletedRewardValueText(Reward(Cat::IncreaseMentalMax, "", 10), 1.25f), "+12");
}

// With the flag false even Status and Item give no icon. A status of None still gets the planning
// icon, the same one Status_All has, whereas an empty item name gets none.
TEST_F(CommissionTextsTest, CategoryIconsDifferOnlyForStatusAndItem) {
    EXPECT_EQ(CommissionTexts::CategoryIcon(Cat::Status, true), Icon::Planning);
    EXPECT_EQ(CommissionTexts::CategoryIcon(Cat::Item, true), Icon::Money);
    EXPECT_EQ(CommissionTexts::CategoryIcon(Cat::Status, false), Icon::None);
    EXPECT_EQ(CommissionTexts::CategoryIcon(Cat::Item, false), Icon::None);
    EXPECT_EQ(CommissionTexts::ItemIcon(""), Icon::None);
    EXPECT_EQ(CommissionTexts::ItemIcon("FanClub"), Icon::Fan);
    EXPECT_EQ(CommissionTexts::StatusIcon(StreamStatus::None), Icon::Planning);
    EXPECT_EQ(CommissionTexts::StatusIcon(StreamStatus::Status_Gameplay), Icon::Gameplay);
}

// Multiplier, subject and threshold each get their own colour tag, and the plain words stay
// outside.
TEST_F(CommissionTextsTest, BonusConditionNamesSubjectThresholdAndMultiplierInCyan) {
    struct Case {
        CommissionBonusData bonus;
        std::string text;
    };
    // The category decides how the subject is looked up. Status_Voice becomes "Voice" under
    // StreamingScore and Item_Fans becomes "Fans" under Item, but the unknown Item_Fun and a
    // status under Reward keep their raw names. Multipliers drop trailing zeros, so 2.0 reads
    // "x2".
    const std::vector<Case> cases = {
        {{ItemCategory::StreamingScore, "Status_Voice", 1500, 1.5f, true},
         "<color=#00FFFF>x1.5</color> when <color=#00FFFF>Voice</color> is <color=#00FFFF>1,500</color> or more"},
        {{ItemCategory::Item, "Item_Fans", 20000, 2.0f, true},
         "<color=#00FFFF>x2</color> when <color=#00FFFF>Fans</color> is <color=#00FFFF>20,000</color> or more"},
        {{ItemCategory::Item, "Item_Fun", 3, 1.1f, true},
         "<color=#00FFFF>x1.1</color> when <color=#00FFFF>Item_Fun</color> is <color=#00FFFF>3</color> or more"},
        {{ItemCategory::Reward, "Status_Talk", 10, 1.25f, true},
         "<color=#00FFFF>x1.25</color> when <color=#00FFFF>Status_Talk</color> is <color=#00FFFF>10</color> or more"},
    };
    for (const Case& c : cases) EXPECT_EQ(CommissionTexts::BonusConditionText(c.bonus), c.text) << c.bonus.SubCategory;
}

TEST_F(CommissionTextsTest, CostLinesShowMoneyGroupedAndOtherItemsPlain) {
    // Costs are stored as positive counts and the text adds the minus. Only the money line is
    // grouped, so the same 1000 reads differently for fans.
    EXPECT_EQ(CommissionTexts::CostValueText({ItemName::Item_Money, 1000}), "-1,000");
    EXPECT_EQ(CommissionTexts::CostValueText({ItemName::Item_Fans, 1000}), "-1000");
    EXPECT_EQ(CommissionTexts::MentalCostText("MentalCost_02_title"), "Mental Tiring");
}

TEST(CommissionTextsFill, PlaceholdersFillOnceAndNeverThrow) {
    struct Case {
        std::string text;
        std::vector<std::string> values;
        std::string expected;
    };
    // Numbered placeholders may repeat and come in any order, while a letter marker is used up by
    // its first match: the second X in "X days X" stays.
    const std::vector<Case> cases = {
        {"{0} more days", {"3"}, "3 more days"},
        {"{1} and {0} and {0}", {"a", "b"}, "b and a and a"},
        // A value holding a placeholder is not filled again.
        {"{0}-{1}", {"{1}", "x"}, "{1}-x"},
        // Stray braces and missing indexes stay as written.
        {"{0} {5} {x} {", {"v"}, "v {5} {x} {"},
        // The key itself: its letters are the markers, first of each only.
        {"XがY以上のときZ", {"A", "B", "C"}, "AがB以上のときC"},
        {"Xが不足しています", {"資金"}, "資金が不足しています"},
        {"X days X", {"2"}, "2 days X"},
        {"no marker", {"v"}, "no marker"},
    };
    for (const Case& c : cases) {
        std::string out;
        // The values are passed as a braced list, whose length is fixed in the source, so each
        // size needs its own call. A new case with no values or more than three would leave out
        // empty and fail unless a branch is added.
        if (c.values.size() == 1) out = CommissionTexts::FillPositional(c.text, {c.values[0]});
        if (c.values.size() == 2) out = CommissionTexts::FillPositional(c.text, {c.values[0], c.values[1]});
        if (c.values.size() == 3) out = CommissionTexts::FillPositional(c.text, {c.values[0], c.values[1], c.values[2]});
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(CommissionTextsFormat, NumbersAndMultipliers) {
    EXPECT_EQ(CommissionTexts::FormatN0(0), "0");
    EXPECT_EQ(CommissionTexts::FormatN0(999), "999");
    EXPECT_EQ(CommissionTexts::FormatN0(-1234567), "-1,234,567");
    // The smallest 64-bit value has no positive counterpart in its type, so a formatter that
    // negates first and groups afterwards would overflow here.
    EXPECT_EQ(CommissionTexts::FormatN0(INT64_MIN), "-9,223,372,036,854,775,808");
    // The float nearest to 1.1 is slightly above it, so the text must be the short form and not
    // the digits of the stored value.
    EXPECT_EQ(CommissionTexts::FormatReal(1.1f), "1.1");
    EXPECT_EQ(CommissionTexts::FormatReal(2.0f), "2");
    EXPECT_EQ(CommissionTexts::FormatReal(1.25f), "1.25");
}

}  // namespace
}  // namespace game::testing
