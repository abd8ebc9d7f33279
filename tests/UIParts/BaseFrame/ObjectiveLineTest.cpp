/*
 * Plays a short story of episodes through the main screen and checks that the frame's objective
 * line names the next goal at each step. Story() builds the episode rows, each fixture puts them
 * in data before the base set-up runs, and the tests call Enter(), add progress through System()
 * and Items() and read the text back with Line(). The commission fixture adds a language as its
 * parameter, and the screenshot fixture builds on that one to draw the same goals with a software
 * renderer.
 */
#include <gtest/gtest.h>

#include "Localization/LocalizationHelper.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/UI/Text.h"
#include "UIParts/BaseFrame/BaseFrameView.h"
#include "UIParts/BaseFrame/ObjectiveHandler.h"
#include "Repository/Storage/StreamingArchiveStorageData.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"

namespace game::testing {
namespace {

// Fills in just the fields the objective depends on; the rest of the row keeps its defaults.
// Leaving out the last two arguments gives an episode that asks for fans alone.
StoryData Story(StoryEpisodeKey key, int num, int fans, StoryUnlockCondition2Type type = StoryUnlockCondition2Type::None,
                std::string param = {}) {
    StoryData row;
    row.StoryEpisodeKey = key;
    row.Num = num;
    row.RequiredFans = fans;
    row.Condition2Type = type;
    row.Condition2Param = std::move(param);
    return row;
}

// The frame's objective line over a story of three episodes, in English.
class ObjectiveLineTest : public MainScreenFixture {
protected:
    // The stories go into data first, so the base set-up already finds them. Ep02 needs both fans
    // and a rank, while Ep03 has a second condition but asks for 0 fans.
    void SetUp() override {
        data.Stories = {Story(StoryEpisodeKey::Ep01, 1, 0),
                        Story(StoryEpisodeKey::Ep02, 2, 100, StoryUnlockCondition2Type::StreamingResultRank, "A"),
                        Story(StoryEpisodeKey::Ep03, 3, 0, StoryUnlockCondition2Type::StreamWithTrend)};
        MainScreenFixture::SetUp();
    }
    std::string Line() { return FrameView().ObjectiveText()->GetText(); }
};

// Each step adds one piece of progress and reads the line at once, with no frame run in between.
// An episode passes through up to three goals: its fans, its second condition, then reading it.
TEST_F(ObjectiveLineTest, TheLineFollowsTheStoryAndTheProgressTowardsItsNextEpisode) {
    Enter();
    EXPECT_EQ(Line(), "Read Ep01");
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    // Fans first, whatever the second condition is.
    EXPECT_EQ(Line(), "Reach 100 fans");
    Items().AddItemCount(ItemName::Item_Fans, 100);
    EXPECT_EQ(Line(), "Get a rank A stream");
    // The goal asks for rank A and the stream has rank S: a better rank meets the condition too.
    System().AddStreamingArchive(StreamingArchiveStorageData("t", StreamingStyle::Talk, StreamingCategory::None,
                                                             StreamingPolicy{}, StreamingRank::S, 0, 0, 0, 0, 0, 0, 0, {}));
    EXPECT_EQ(Line(), "Read Ep02");
    System().AddReadStoryName(StoryEpisodeKey::Ep02);
    // Ep03 needs 0 fans, so no fan goal comes before its second condition.
    EXPECT_EQ(Line(), "Stream the trending category");
    System().SetStreamedWithTrendStyle();
    EXPECT_EQ(Line(), "Read Ep03");
    System().AddReadStoryName(StoryEpisodeKey::Ep03);
    // With the last episode read there is no next goal, and the line is empty.
    EXPECT_EQ(Line(), "");
}

TEST_F(ObjectiveLineTest, EachSecondConditionHasItsGoalText) {
    using T = StoryUnlockCondition2Type;
    struct Case {
        T type;
        std::string param;
        std::string text;
    };
    // A name that matches no equipment goes into the text as it stands. None and the value 99 both
    // give an empty text, even though a param is passed with them.
    const Case cases[] = {
        {T::StreamingResultRank, "B", "Get a rank B stream"},
        {T::StreamWithTrend, "", "Stream the trending category"},
        {T::EquipmentSkill, "NotAnEquipment", "Trigger the NotAnEquipment skill"},
        // "Bed" and "Desk" name the kind, any bed or desk.
        {T::EquipmentAction, "Bed", "Use the bed"},
        {T::EquipmentAction, "Desk", "Use the desk"},
        {T::EquipmentAction, "NotAnEquipment", "Use the NotAnEquipment"},
        {T::None, "anything", ""},
        {static_cast<T>(99), "anything", ""},
    };
    platform::LocalizationService::Instance().SetSelectedLocale("en");
    for (const Case& c : cases) EXPECT_EQ(ObjectiveModel::GetCondition2GoalText(c.type, c.param), c.text) << c.param;
}

// A story whose second episode needs 200,000 fans and then a named commission, in English and Japanese.
class ObjectiveCommissionGoalTest : public MainScreenFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        data.Stories = {Story(StoryEpisodeKey::Ep01, 1, 0),
                        Story(StoryEpisodeKey::Ep02, 2, 200000, StoryUnlockCondition2Type::CommissionClear, "Commission03")};
        MainScreenFixture::SetUp();
        // Chosen after the base set-up, so the parameter wins over any locale picked there.
        platform::LocalizationService::Instance().SetSelectedLocale(GetParam());
    }
    // The localization service is one instance for the whole process, so the locale is put back
    // for the tests that follow.
    void TearDown() override {
        MainScreenFixture::TearDown();
        platform::LocalizationService::Instance().SetSelectedLocale("ja");
    }
    std::string Line() { return FrameView().ObjectiveText()->GetText(); }
};

// The row holds only the name Commission03, yet the line must show the commission's title in the
// chosen language. Exactly 200,000 fans is enough to move on from the fan goal.
TEST_P(ObjectiveCommissionGoalTest, FansReadWithTheirSeparatorAndTheCommissionGoalNamesTheCommission) {
    const bool english = std::string(GetParam()) == "en";
    Enter();
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    EXPECT_EQ(Line(), english ? "Reach 200,000 fans" : "ファンを200,000人にしよう");
    Items().AddItemCount(ItemName::Item_Fans, 200000);
    EXPECT_EQ(Line(), english ? "Finish the job \u201cCaf\u00e9 Poster Girl\u201d" : "案件「メイド喫茶の看板娘」をクリアしよう");
}

INSTANTIATE_TEST_SUITE_P(Languages, ObjectiveCommissionGoalTest, ::testing::Values("en", "ja"));

// The same two goals drawn on the main screen in each language: the line holds them whole.
class ObjectiveLineScreenshotTest : public ObjectiveCommissionGoalTest {
protected:
    // A skip here leaves out the test body, but gtest still runs TearDown, so Close() is also
    // called when Open() has failed.
    void SetUp() override {
        ObjectiveCommissionGoalTest::SetUp();
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
        platform::Text::SetFontMetrics(nullptr);  // the renderer's own faces
        platform::Text::SetUILanguage(GetParam());
    }
    void TearDown() override {
        shots.Close();
        ObjectiveCommissionGoalTest::TearDown();
    }
    UIScreenshots shots;
};

// The texts are not spelled out per language: the test looks for the number and for the title from
// the string table, which shows the right goal is up, and IsCut() then tells whether it fits.
TEST_P(ObjectiveLineScreenshotTest, TheFanGoalAndTheCommissionGoalFitTheLine) {
    Enter();
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    const std::string locale = LocaleTestName(GetParam());
    Frames(20);
    shots.Take("objective_fans_" + locale + ".png");
    EXPECT_NE(Line().find("200,000"), std::string::npos) << Line();
    EXPECT_FALSE(FrameView().ObjectiveText()->IsCut()) << Line();
    Items().AddItemCount(ItemName::Item_Fans, 200000);
    Frames(20);
    shots.Take("objective_commission_" + locale + ".png");
    EXPECT_NE(Line().find(LocalizationHelper::GetString("StringProjectTitleTable", "Commission03_title")), std::string::npos)
        << Line();
    EXPECT_FALSE(FrameView().ObjectiveText()->IsCut()) << Line();
}

// The name generator is needed because gtest allows only letters, digits and underscores in test
// names, and "zh-CN" has a hyphen.
INSTANTIATE_TEST_SUITE_P(Languages, ObjectiveLineScreenshotTest, ::testing::Values("en", "ja", "ko", "zh-CN", "zh-TW"),
                         [](const auto& info) { return LocaleTestName(info.param); });

}  // namespace
}  // namespace game::testing
