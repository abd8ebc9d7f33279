/*
 * Checks the step lists that TutorialScenarioBuilder::Build returns: their order, their kinds, the
 * movies they name and the text they show. Build takes only a key, so the player's language
 * reaches it through the GameStore, and a test changes the language by installing other stores
 * before it builds. The movie address is settled while building, whereas the text is looked up
 * each time GetLocalizedText is called. The tests therefore build again to see another movie, but
 * ask one and the same step again to see another text.
 */
#include <gtest/gtest.h>

#include "Platform/Localization/LocalizationService.h"
#include "Tutorial/TutorialScenarioBuilder.h"
#include "TutorialTestSupport.h"

namespace game::testing {
namespace {

class TutorialScenarioBuilderTest : public TutorialFixture {};

// Indices here count from zero while the text keys count from one, so the step at index 8 carries
// the key Tutorial01_9. A step inserted in the middle shifts both the table below and the keys
// after it.
TEST_F(TutorialScenarioBuilderTest, TheFirstTutorialTeachesCommissionsEquipmentAndStreamingInTurn) {
    const auto steps = TutorialScenarioBuilder::Build("Tutorial01");
    ASSERT_EQ(steps.size(), 30u);
    const std::string movies = "Assets/Project/UIParts/TutorialGuide/Video_Tutorial01_";
    // Every step that is not a plain message, by its index.
    struct Special {
        std::size_t index;
        TutorialStepType type;
        TutorialActionType action;
        // An empty optional is an expectation too: it equals only another empty one, so an action
        // step that carried a movie would fail.
        std::optional<std::string> movie;
        std::optional<std::string> equipment;
    };
    // The fixture's setting is English, which is why these addresses end in _en.mp4. Steps left
    // out of this table must be plain messages.
    const std::vector<Special> special = {
        {2, TutorialStepType::MessageWithVideo, TutorialActionType::None, movies + "Scenario_en.mp4", std::nullopt},
        {5, TutorialStepType::MessageWithVideo, TutorialActionType::None, movies + "Commission_en.mp4", std::nullopt},
        {8, TutorialStepType::Action, TutorialActionType::CompleteCommission, std::nullopt, std::nullopt},
        {14, TutorialStepType::MessageWithVideo, TutorialActionType::None, movies + "Equipment_en.mp4", std::nullopt},
        {18, TutorialStepType::Action, TutorialActionType::PlaceEquipment, std::nullopt, "Building_Bookshelf"},
        {23, TutorialStepType::MessageWithVideo, TutorialActionType::None, movies + "Streaming_en.mp4", std::nullopt},
        {26, TutorialStepType::Action, TutorialActionType::CompleteStreaming, std::nullopt, std::nullopt},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const TutorialStep& step = steps[i];
        EXPECT_EQ(step.TextKey(), "Tutorial01_" + std::to_string(i + 1));
        auto found = std::find_if(special.begin(), special.end(), [i](const Special& s) { return s.index == i; });
        if (found == special.end()) {
            // Comparing whole steps also catches a stray movie, action or equipment key on a plain
            // message. Taking the step's own text key is fine because it was checked just above.
            EXPECT_EQ(step, TutorialStep(TutorialStepType::Message, step.TextKey()));
            continue;
        }
        EXPECT_EQ(step.Type(), found->type);
        EXPECT_EQ(step.ActionType(), found->action);
        EXPECT_EQ(step.VideoAddress(), found->movie);
        EXPECT_EQ(step.RequiredEquipmentKey(), found->equipment);
    }
}

TEST_F(TutorialScenarioBuilderTest, OtherKeysHaveNoStepsAndEveryBuildIsFresh) {
    // Keys match exactly, including case: "tutorial01" yields an empty list, not an error.
    for (const char* key : {"Tutorial02", "", "tutorial01", "Ep01"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(TutorialScenarioBuilder::Build(key).empty());
    }
    auto first = TutorialScenarioBuilder::Build("Tutorial01");
    auto second = TutorialScenarioBuilder::Build("Tutorial01");
    EXPECT_EQ(first, second);
    EXPECT_NE(&first.front(), &second.front());
}

TEST_F(TutorialScenarioBuilderTest, MoviesAreJapaneseOnlyForAJapanesePlayerOrBeforeTheSettingsExist) {
    struct Case {
        const char* what;
        std::optional<Language> language;  // none: no settings at all
        const char* suffix;
    } cases[] = {
        {"ja", Language::ja, "_ja.mp4"},   {"en", Language::en, "_en.mp4"}, {"ko", Language::ko, "_en.mp4"},
        {"zh-CN", Language::zh_CN, "_en.mp4"}, {"zh-TW", Language::zh_TW, "_en.mp4"}, {"no settings", std::nullopt, "_ja.mp4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A null setting stands for the time before any settings exist; the builder must then
        // choose Japanese, although every language other than ja gets the English movie.
        auto chosen = c.language ? std::make_shared<Setting>(Setting::CreateDefault("1", *c.language)) : nullptr;
        // Must come before Build, which picks the movie from the stores in place at that moment.
        // Only the setting differs between cases; the static data, storage and state are the
        // fixture's own.
        GameStore::Instance()->SetStoresForTesting(statics, std::make_shared<SaveDataStore>(chosen, storage), state);
        const auto steps = TutorialScenarioBuilder::Build("Tutorial01");
        // These are the four movie steps of the first test; other steps have no address to
        // dereference.
        for (std::size_t index : {2u, 5u, 14u, 23u}) {
            const std::string& address = *steps[index].VideoAddress();
            EXPECT_TRUE(address.ends_with(c.suffix)) << address;
        }
    }
    // A step already built keeps its movie when the language changes later.
    auto built = TutorialScenarioBuilder::Build("Tutorial01");
    // The loop's last case left the game without settings, so the steps in hand were built with
    // Japanese movies. Putting the fixture's English setting back must not alter them.
    GameStore::Instance()->SetStoresForTesting(statics, std::make_shared<SaveDataStore>(setting, storage), state);
    EXPECT_TRUE(built[2].VideoAddress()->ends_with("_ja.mp4"));
}

TEST_F(TutorialScenarioBuilderTest, AStepShowsItsTextOrItsKeyWhenTheTextIsMissing) {
    EXPECT_EQ(TutorialStep(TutorialStepType::Message, "Tutorial01_1").GetLocalizedText(),
              "This is the main screen. Ruvi's days start here.");
    // The tutorial has 30 steps, so no text exists under number 99 and the key itself comes back.
    EXPECT_EQ(TutorialStep(TutorialStepType::Message, "Tutorial01_99").GetLocalizedText(), "Tutorial01_99");
}

// The clock's lesson says how long a day lasts at the speed the player chose, in every language.
TEST_F(TutorialScenarioBuilderTest, TheClocksLessonGivesTheDaysLengthAtTheChosenSpeed) {
    const TutorialStep step(TutorialStepType::Message, "Tutorial01_2");
    for (const char* locale : {"en", "ja", "ko", "zh-CN", "zh-TW"}) {
        SCOPED_TRACE(locale);
        platform::LocalizationService::Instance().SetSelectedLocale(locale);
        // The setting is changed in place; the stores were given this same object, so they need no
        // replacing.
        setting->SetGameSpeed(GameSpeed::Normal);
        const std::string normal = step.GetLocalizedText();
        setting->SetGameSpeed(GameSpeed::High);
        const std::string high = step.GetLocalizedText();
        // The same sentence, the day's 8 seconds become 4.
        const std::size_t eight = normal.find('8');
        // Has to be an assertion that stops the test: a failed search gives npos, and the write
        // through that index below would be out of bounds.
        ASSERT_NE(eight, std::string::npos) << normal;
        std::string expected = normal;
        expected[eight] = '4';
        EXPECT_EQ(high, expected);
        // Rules out a second 8 in the sentence, which the single replacement above would have
        // carried into the expected text as well.
        EXPECT_EQ(high.find('8'), std::string::npos) << high;
        EXPECT_EQ(normal.find("{0}"), std::string::npos) << normal;
    }
    // The locale sits in a service shared through Instance(), so it is put back to English, the
    // language the other tests' texts expect.
    setting->SetGameSpeed(GameSpeed::Normal);
    platform::LocalizationService::Instance().SetSelectedLocale("en");
}

}  // namespace
}  // namespace game::testing
