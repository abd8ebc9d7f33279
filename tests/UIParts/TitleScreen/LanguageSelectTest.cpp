/*
 * Works the language dropdown of the title screen by pointer and by keys, and checks that its row,
 * its label, the saved setting and the active locale move together. The fixture writes down each
 * locale change it hears of, so a test can prove the order of the switches as well as that none
 * took place. A test first brings the screen up with Open, or with Prepare when something must be
 * replaced before the intro, and then steps frames after each input. The last test needs no screen
 * and checks the plain mappings.
 */
#include <gtest/gtest.h>

#include "Localization/LocalizationHelper.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/Mouse.h"
#include "UIParts/Common/CustomDropdownItem.h"
#include "UIParts/TitleScreen/TitleScreenTestSupport.h"

namespace game::testing {
namespace {

// The rows stand in a fixed order that the indexes below rely on: Japanese 0, English 1,
// Simplified Chinese 2, Traditional Chinese 3, Korean 4.
class LanguageSelectTest : public TitleScreenFixture {
protected:
    void SetUp() override {
        TitleScreenFixture::SetUp();
        // Subscribed after the base set-up, so locale changes made in there are not recorded. The
        // callback captures this fixture, so the subscription must not outlive it and is handed to
        // the fixture's own list.
        LocalizationHelper::OnLocaleChangedAsObservable()
            .Subscribe([this](const platform::Locale& locale) { changes.push_back(locale.Code); })
            .AddTo(subscriptions);
    }
    // Looked up through the view at each call, because the first test builds the screen anew for
    // each case and a kept pointer would go stale.
    LanguageSelect* Select() const { return view->GetLanguageSelect(); }
    CustomDropdown* Dropdown() const { return Select()->LanguageDropdown(); }
    std::string Locale() const { return LocalizationHelper::CurrentLocaleCode(); }
    // Opens the list with the pointer and clicks the row of `index`.
    void Choose(int index) {
        Click(*LanguageButton());
        Frames(5);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(Dropdown()->IsOpen());
        const auto items = Dropdown()->Items();
        ASSERT_EQ(items.size(), 5u);
        Click(items[static_cast<std::size_t>(index)]->GetGameObject());
        Frames(5);
    }

    std::vector<std::string> changes;
};

TEST_F(LanguageSelectTest, TheListShowsTheSavedLanguageAndJapaneseForAnUnknownValue) {
    // The last case is a number outside the enum, which must show row 0, Japanese.
    struct Case {
        Language saved;
        int index;
        const char* label;
    } cases[] = {
        {Language::ja, 0, "日本語"},   {Language::en, 1, "English"}, {Language::zh_CN, 2, "简体中文"},
        {Language::zh_TW, 3, "繁體中文"}, {Language::ko, 4, "한국어"},   {static_cast<Language>(9), 0, "日本語"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Gives each case a fresh screen. The calls still pair up: this TearDown answers the SetUp
        // before it, and the one after the test answers the last SetUp here.
        TearDown();
        SetUp();
        // Saved before the screen opens, since the selector has to pick the value up by itself.
        setting->SetLanguage(c.saved);
        ASSERT_NE(Open(false), nullptr);
        EXPECT_EQ(Dropdown()->SelectedIndex(), c.index);
        EXPECT_EQ(Select()->CustomButtonView()->Text(), c.label);
        ASSERT_EQ(Dropdown()->Options().size(), 5u);
        // Options are named in their own language, so this one reads the same whichever language
        // is saved.
        EXPECT_EQ(Dropdown()->Options()[2].Text, "简体中文");
    }
}

TEST_F(LanguageSelectTest, ChoosingEachLanguageSwitchesTheLocaleAndTheSetting) {
    ASSERT_NE(Open(false), nullptr);
    // English comes last because the screen starts in it, and choosing the language already shown
    // is no change. In this order each of the five choices is a real switch.
    struct Case {
        int index;
        Language language;
        const char* code;
        const char* newGame;
    } cases[] = {
        {0, Language::ja, "ja", "はじめから"},      {4, Language::ko, "ko", "새로 시작"},
        {2, Language::zh_CN, "zh-CN", "新游戏"},    {3, Language::zh_TW, "zh-TW", "新遊戲"},
        {1, Language::en, "en", "New Game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Choose(c.index);
        EXPECT_EQ(Locale(), c.code);
        EXPECT_EQ(setting->CurrentLanguage().Value(), c.language);
        EXPECT_EQ(Select()->CurrentLanguage(), c.language);
        EXPECT_EQ(Dropdown()->SelectedIndex(), c.index);
        // Every text on the screen follows at once.
        EXPECT_EQ(view->NewGameButton()->Text(), c.newGame);
        // The list closed and the focus is back on its button.
        EXPECT_FALSE(Dropdown()->IsOpen());
        EXPECT_EQ(Selected(), LanguageButton());
    }
    // Exactly one change for each choice, in the order chosen.
    EXPECT_EQ(changes, (std::vector<std::string>{"ja", "ko", "zh-CN", "zh-TW", "en"}));
}

TEST_F(LanguageSelectTest, ChoosingTheLanguageShownDoesNothing) {
    ASSERT_NE(Open(false), nullptr);
    // Calls the selector directly with the language it starts in, without going through the list.
    Select()->SelectLanguage(Language::en);
    Frames(5);
    EXPECT_EQ(changes, std::vector<std::string>{});
    EXPECT_EQ(Locale(), "en");
}

// A language the localisation service offers no locale for changes nothing, the selector included.
TEST_F(LanguageSelectTest, ALanguageWithoutALocaleIsRefused) {
    // Prepare instead of Open, so that the locale source can be replaced before the intro is
    // played. The intro is then run by hand below.
    ASSERT_NE(Prepare(false), nullptr);
    // Takes Korean away from the locales only. The list still has its five rows, so row 4 can be
    // clicked and has to be refused.
    Select()->SetLocaleSource([] {
        std::vector<platform::Locale> locales;
        for (const platform::Locale& l : platform::LocalizationService::Locales())
            if (l.Code != "ko") locales.push_back(l);
        return locales;
    });
    intro = Start(view->PlayIntroAnimationAsync(cts.Token()));
    FramesUntil([&] { return intro.Done(); }, 600);

    // The second attempt shows that the first refusal left nothing behind, such as a selector that
    // already takes Korean for its current language.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        Choose(4);
        EXPECT_EQ(Locale(), "en");
        EXPECT_EQ(setting->CurrentLanguage().Value(), Language::en);
        EXPECT_EQ(Select()->CurrentLanguage(), Language::en);
        EXPECT_EQ(Dropdown()->SelectedIndex(), 1);
        EXPECT_EQ(Select()->CustomButtonView()->Text(), "English");
    }
    EXPECT_EQ(changes, std::vector<std::string>{});
    // An offered language still switches.
    Choose(0);
    EXPECT_EQ(Locale(), "ja");
    EXPECT_EQ(setting->CurrentLanguage().Value(), Language::ja);
}

TEST_F(LanguageSelectTest, CancelClosesTheListAndGivesTheFocusBackToItsButton) {
    ASSERT_NE(Open(false), nullptr);
    Select()->CustomButtonView()->Select();
    Submit();
    Frames(5);
    ASSERT_TRUE(Dropdown()->IsOpen());
    // Moves within the list before cancelling, so a row that was only focused must not count as
    // chosen.
    Navigate({0, -1});
    PressCancel();
    Frames(2);
    EXPECT_FALSE(Dropdown()->IsOpen());
    EXPECT_EQ(Selected(), LanguageButton());
    EXPECT_EQ(changes, std::vector<std::string>{});
    EXPECT_EQ(Select()->CurrentLanguage(), Language::en);
}

TEST_F(LanguageSelectTest, AClickBesideTheOpenListClosesItAndTheKeysGoOnFromItsButton) {
    platform::Mouse& mouse = platform::InputSystem::Instance().AddDevice<platform::Mouse>();
    ASSERT_NE(Open(false), nullptr);
    Select()->CustomButtonView()->Select();
    Submit();
    Frames(5);
    ASSERT_TRUE(Dropdown()->IsOpen());
    // A click on the empty sky, the pointer and the mouse both there.
    const platform::Vector2 sky{800, 40};
    pointer.pointerPosition = sky;
    mouse.QueueMotion(sky, {});
    // Motion, press and release each get a frame of their own, so the press happens at the new
    // place and is seen before it ends.
    Frame();
    mouse.QueueButton(platform::MouseButton::Left, true);
    pointer.Press();
    Frame();
    mouse.QueueButton(platform::MouseButton::Left, false);
    pointer.Release();
    Frame();
    Frames(2);
    EXPECT_FALSE(Dropdown()->IsOpen());
    EXPECT_EQ(Selected(), LanguageButton());
    // The keys reach the list again: Submit opens it, Down and Submit choose its second row, English.
    Submit();
    Frames(5);
    ASSERT_TRUE(Dropdown()->IsOpen());
    Navigate({0, -1});
    Submit();
    Frames(5);
    EXPECT_FALSE(Dropdown()->IsOpen());
    EXPECT_EQ(Locale(), "en");
    EXPECT_EQ(Selected(), LanguageButton());
}

// The two fallbacks differ: an unknown language gets the culture "en" but the index 0, which is
// the row of Japanese.
TEST(LanguageSelectMappingTest, CulturesAndIndexesOfEachLanguage) {
    EXPECT_EQ(LanguageSelect::GetCultureInfo(Language::zh_TW), "zh-TW");
    EXPECT_EQ(LanguageSelect::GetCultureInfo(Language::ko), "ko");
    EXPECT_EQ(LanguageSelect::GetCultureInfo(static_cast<Language>(7)), "en");
    EXPECT_EQ(LanguageSelect::GetLanguageIndex(Language::ko), 4);
    EXPECT_EQ(LanguageSelect::GetLanguageIndex(Language::ja), 0);
    EXPECT_EQ(LanguageSelect::GetLanguageIndex(static_cast<Language>(-1)), 0);
}

}  // namespace
}  // namespace game::testing
