/*
 * Runs LocalizationHelper and LocalizationService against a fixture folder of tables. It covers
 * lookups before and after the tables are read, fallback between locales, placeholder replacement
 * and notice of locale changes. Reading starts on the first request and ends on a frame loop tick,
 * unless Ready waits for it. The service and the frame loop are shared by the process, so SetUp
 * points the service at the fixtures and TearDown points it back at the real assets.
 */
#include "Platform/BuildPaths.h"
#include "Localization/LocalizationHelper.h"

#include <gtest/gtest.h>

#include "Platform/Async/Async.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/Log.h"
#include "Platform/Reactive/Reactive.h"
#include "support/TestFolder.h"

using game::LocalizationHelper;
using namespace game::platform;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Instance().Reset();
        LocalizationService::Configure(game::test::ServicesFixtures() / "assets" / "Localization");
    }
    void TearDown() override {
        FrameLoop::Instance().Reset();
        // Later tests in the same process use the same service, so it must not be left on the
        // fixture tables.
        LocalizationService::Configure(std::filesystem::path(RUVI_ASSET_ROOT) / "Localization");
    }
    static LocalizationService& Service() { return LocalizationService::Instance(); }
    ScopedLogCapture _quiet;  // the fixture's damaged table warns on every read
    // Finishes the reading without a tick, then selects the locale; with null the service keeps
    // the locale it has.
    static void Ready(const char* locale = nullptr) {
        Service().WaitForInitialization();
        if (locale) Service().SetSelectedLocale(locale);
    }
};

TEST_F(LocalizationTest, BeforeTheTablesAreReadTheKeyIsTheAnswerWithItsPlaceholdersReplaced) {
    EXPECT_EQ(LocalizationHelper::GetString("StringUITable", "開始"), "開始");
    EXPECT_EQ(LocalizationHelper::GetString("StringUITable", "Xが不足しています", {{"X", "お金"}}), "お金が不足しています");
    // Asking started the reading; it finishes on the frame loop.
    EXPECT_TRUE(Service().IsInitializationStarted());
    // The two lookups above returned at once and did not wait for the tables, so the service has
    // started but is not ready until the tick below.
    EXPECT_FALSE(LocalizationHelper::IsInitialized());
    FrameLoop::Instance().Tick(0.016f);
    EXPECT_TRUE(LocalizationHelper::IsInitialized());
}

TEST_F(LocalizationTest, TextsComeFromTheSelectedLocaleThenTheFallback) {
    Ready("en");
    struct Case { const char* locale; const char* table; const char* key; const char* text; };
    const Case cases[] = {
        {"en", "StringUITable", "開始", "Start"},
        {"zh-CN", "StringUITable", "開始", "开始"},
        {"zh-CN", "StringUITable", "日本語だけ", "日本語だけの文"},  // untranslated: the fallback locale's text
        {"ko", "StringUITable", "開始", "開始"},                      // damaged table: fallback
        {"zh-TW", "StringItemTable", "Money_name", "お金"},           // no file for the locale: fallback
        {"en", "StringItemTable", "Fan_name", "Fans"},
        {"en", "StringUITable", "no such key", "no such key"},
        {"en", "NoSuchTable", "開始", "開始"},
        {"en", "StringUITable", "", ""},
    };
    // The locale is selected anew for each row, so rows do not depend on their order. Where
    // neither locale has a text, the key itself comes back, even for an unknown table or an empty
    // key.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.key);
        Service().SetSelectedLocale(c.locale);
        EXPECT_EQ(LocalizationHelper::GetString(c.table, c.key), c.text);
    }
    // zh-CN has no text for this key, so the answer comes from the new fallback, English. {0}
    // stays in it because no replacements were given.
    Service().SetFallbackLocale("en");
    Service().SetSelectedLocale("zh-CN");
    EXPECT_EQ(LocalizationHelper::GetString("StringUITable", "{0}日目"), "Day {0}");
}

// Pairs run one after another over the whole string: "{0} and {1}" becomes "<{1}> and {1}" and
// then "<B> and B". Within one pair the search goes on after the inserted text, so "X" with X =
// "XX" ends as "XX".
TEST_F(LocalizationTest, ReplacementsApplyInOrderToTheTextOrTheKey) {
    Ready("en");
    EXPECT_EQ(LocalizationHelper::GetString("StringUITable", "Xが不足しています", {{"X", "Power"}}), "Not enough Power");
    // A missing key is answered by the key, placeholders replaced.
    EXPECT_EQ(LocalizationHelper::GetString("StringUITable", "XがY以上のときZ", {{"X", "A"}, {"Y", "3"}, {"Z", "!"}}),
              "Aが3以上のとき!");
    // The second pair also changes what the first inserted.
    EXPECT_EQ(LocalizationHelper::GetString("StringUITable", "{0} and {1}", {{"{0}", "<{1}>"}, {"{1}", "B"}}), "<B> and B");
    // Every occurrence, case-sensitive; an absent value removes the placeholder.
    EXPECT_EQ(LocalizationHelper::GetString("StringUITable", "X x X", {{"X", "1"}}), "1 x 1");
    EXPECT_EQ(LocalizationHelper::GetString("StringUITable", "[X]", {{"X", std::nullopt}}), "[]");
    // A value holding its own placeholder does not loop.
    EXPECT_EQ(LocalizationHelper::GetString("StringUITable", "X", {{"X", "XX"}}), "XX");
    // An empty placeholder has no place to match, so it is refused by throwing, even when a valid
    // pair stands before it.
    EXPECT_THROW(LocalizationHelper::GetString("StringUITable", "X", {{"X", "1"}, {"", "2"}}), std::invalid_argument);
}

TEST_F(LocalizationTest, CurrentLocaleCodeIsJapaneseUntilOneIsSelected) {
    // Read before initialisation, so this is the default and not a selected locale.
    EXPECT_EQ(LocalizationHelper::CurrentLocaleCode(), "ja");
    Ready("zh-TW");
    EXPECT_EQ(LocalizationHelper::CurrentLocaleCode(), "zh-TW");
    EXPECT_THROW(Service().SetSelectedLocale("fr"), std::invalid_argument);
    // The refused locale leaves the earlier selection in force.
    EXPECT_EQ(LocalizationHelper::CurrentLocaleCode(), "zh-TW");
}

TEST_F(LocalizationTest, LocaleChangesReachLiveSubscribersOnce) {
    Ready("ja");
    std::vector<std::string> first, second;
    auto a = Service().SubscribeLocaleChanged([&](const Locale& l) { first.push_back(l.Code); });
    {
        // b lives only in this block; its destruction ends the subscription, which is why second
        // never sees "en".
        auto b = Service().SubscribeLocaleChanged([&](const Locale& l) { second.push_back(l.Name); });
        Service().SetSelectedLocale("ko");
        // Selecting the current locale again emits nothing, so first holds "ko" once.
        Service().SetSelectedLocale("ko");  // not a change
    }
    Service().SetSelectedLocale("en");
    EXPECT_EQ(first, (std::vector<std::string>{"ko", "en"}));
    EXPECT_EQ(second, (std::vector<std::string>{"Korean (ko)"}));
}

TEST_F(LocalizationTest, TheLocaleChangedStreamEmitsOncePerChangeToEveryLiveSubscription) {
    Ready("ja");
    auto stream = LocalizationHelper::OnLocaleChangedAsObservable();
    std::vector<std::string> first, second, other;
    auto a = stream.Subscribe([&](const Locale& l) { first.push_back(l.Code); });
    auto b = stream.Subscribe([&](const Locale& l) { second.push_back(l.Code); });
    // The filter belongs to this subscription alone: it drops "en", while the other two still
    // receive it.
    auto c = LocalizationHelper::OnLocaleChangedAsObservable().Where([](const Locale& l) { return l.Code != "en"; })
                 .Subscribe([&](const Locale& l) { other.push_back(l.Code); });
    Service().SetSelectedLocale("en");
    // Ends one subscription between two changes; the others must go on receiving.
    b.Dispose();
    Service().SetSelectedLocale("zh-CN");
    Service().SetSelectedLocale("zh-CN");
    EXPECT_EQ(first, (std::vector<std::string>{"en", "zh-CN"}));
    EXPECT_EQ(second, (std::vector<std::string>{"en"}));
    EXPECT_EQ(other, (std::vector<std::string>{"zh-CN"}));
}

TEST_F(LocalizationTest, InitialisationCanBeAwaited) {
    bool ready = false;
    // The flag is passed as a parameter, not captured. The lambda object is a temporary that dies
    // at the end of this statement while the coroutine is still suspended; a parameter is copied
    // into the coroutine's frame, but a capture would be left dangling.
    Forget([](bool* ready) -> Task<> {
        co_await LocalizationService::Instance().InitializationTask();
        *ready = LocalizationService::Instance().IsInitialized();
    }(&ready));
    // The coroutine has run as far as its co_await and no further; the tick below resumes it.
    EXPECT_FALSE(ready);
    // Opened just before the tick so that it catches the warnings logged while the tables are
    // read.
    ScopedLogCapture log;
    FrameLoop::Instance().Tick(0.016f);
    EXPECT_TRUE(ready);
    // The Korean table is reported although ko was never selected, so reading does not wait for a
    // locale to be chosen.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "StringUITable_ko.json is damaged"));
}

TEST_F(LocalizationTest, AMissingTableFolderLeavesEveryKeyAsItsOwnText) {
    // Replaces the folder set in SetUp with one that is never created. Initialisation still
    // completes and "en" can still be selected.
    LocalizationService::Configure(game::test::FreshTestFolder() / "absent");
    Ready("en");
    EXPECT_TRUE(LocalizationHelper::IsInitialized());
    EXPECT_EQ(LocalizationHelper::GetString("StringUITable", "開始"), "開始");
}

}  // namespace
