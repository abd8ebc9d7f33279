/*
 * Opens the story list from the main screen, draws it to one picture for the Main tab and one for
 * the Bonus tab in each language, and checks both the view's state and the drawn pixels. The story
 * table is filled in the constructor, then SetUp sets the language and the read episodes before
 * entering the main screen. The rectangles of the live objects tell the checks where to look in a
 * picture, so each picture is taken after the clicks it should show and a few frames to settle.
 */
#include <gtest/gtest.h>

#include "GameFlow/SubPanelHandlers/StoryPanelHandler.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UIRenderer.h"
#include "Repository/Enums/EnumUtility.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/Common/ToggleButtonView.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/StoryPanel/StoryPanelView.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

// The story list over the main screen with the shipped table's episodes, drawn by the software
// renderer on each tab in every language, and what it drew checked region by region.
class StoryPanelScreenshotTest : public MainScreenFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Runs before SetUp, so the base fixture's SetUp already finds the table filled.
    StoryPanelScreenshotTest() {
        // The test leans on two of these numbers: Ep03 asks for 10 fans, a condition that is met,
        // and Ep22 asks for 50000, which keeps the second Bonus row locked.
        const std::pair<StoryEpisodeKey, int> rows[] = {
            {StoryEpisodeKey::Ep01, 0},     {StoryEpisodeKey::Ep02, 0},     {StoryEpisodeKey::Ep03, 10},
            {StoryEpisodeKey::Ep04, 100},   {StoryEpisodeKey::Ep05, 300},   {StoryEpisodeKey::Ep06, 600},
            {StoryEpisodeKey::Ep07, 1000},  {StoryEpisodeKey::Ep08, 2000},  {StoryEpisodeKey::Ep21, 0},
            {StoryEpisodeKey::Ep22, 50000},
        };
        for (const auto& [key, fans] : rows) {
            StoryData row;
            row.StoryEpisodeKey = key;
            const std::string name = EnumUtility::ToString(key);
            row.TitleKey = name + "_title";
            row.OverviewKey = name + "_overview";
            row.ReleaseConditionKey = name + "_release";
            row.RequiredFans = fans;
            data.Stories.push_back(row);
        }
    }
    void SetUp() override {
        MainScreenFixture::SetUp();
        // The skip returns from SetUp and the test body does not run, but TearDown still does, so
        // Close is also called after a failed Open.
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
        platform::Text::SetFontMetrics(nullptr);
        const std::string locale = GetParam();
        // Both are set before Enter, so the screens are built in the language under test.
        platform::LocalizationService::Instance().SetSelectedLocale(locale);
        platform::Text::SetUILanguage(locale);
        // Reading Ep02 meets Ep03's previous-episode condition and leaves Ep03 as the first unread
        // row.
        System().AddReadStoryName(StoryEpisodeKey::Ep01);
        System().AddReadStoryName(StoryEpisodeKey::Ep02);
        SubPanelRegistry::Instance().Register(SubPanelKind::Story, [] { return std::make_shared<StoryPanelHandler>(); });
        Enter();
    }
    void TearDown() override {
        shots.Close();
        MainScreenFixture::TearDown();
    }
    static platform::RectF RectOf(platform::GameObject& object) { return platform::UIFactory::Rect(object).ScreenRect(); }
    // Drawn inside its own box on lines that fit it.
    static void ExpectFits(const platform::ImagePixels& shot, platform::Text* text, int minLight = 30) {
        // A failure here leaves only this helper; the calling test goes on with its next check.
        ASSERT_NE(text, nullptr);
        SCOPED_TRACE(text->GetGameObject().Name() + ": " + text->GetText());
        EXPECT_FALSE(text->IsCut());
        const platform::RectF box = RectOf(text->GetGameObject());
        // Layout alone does not prove that anything was painted. The count must exceed minLight:
        // with the default, 30 matching pixels fail and 31 pass.
        EXPECT_GT(Pixels::Count(shot, box, Pixels::Ink(text->GetColor(), 0.15f)), minLight);
    }
    UIScreenshots shots;
};

TEST_P(StoryPanelScreenshotTest, TheMainAndBonusTabs) {
    const std::string locale = GetParam();
    ClickButton(MainMenuPanelView::Button::Story);
    Frames(30);
    auto* view = manager->GetPanel<StoryPanelView>(PanelNames::Story);
    ASSERT_NE(view, nullptr);
    // The third episode: unlocked, unread, with its fans and previous-episode conditions met.
    Click(view->StoryButton(2)->GetGameObject());
    Frames(10);
    platform::ImagePixels shot = shots.Take("StoryPanel_Main_" + locale + ".png");
    ASSERT_EQ(shot.width, 1600);
    for (std::size_t i = 0; i < view->StoryButtons().size(); ++i) {
        StoryButtonView* button = view->StoryButton(i);
        const platform::RectF r = RectOf(button->GetGameObject());
        // A row at y 780 with height 70 ends at 850, past 840, and is skipped; one ending at
        // exactly 840 is still checked.
        if (r.y + r.height > 900 - 60) continue;  // scrolled out of the list's view
        SCOPED_TRACE(i);
        ExpectFits(shot, button->NumberText());
        // Locked rows hide their title and show a mark instead.
        if (button->TitleText()->GetGameObject().ActiveSelf()) ExpectFits(shot, button->TitleText());
    }
    // The unread third episode's badge, in the player's language.
    platform::GameObject* badge = view->StoryButton(2)->NewIconObject();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->ActiveInHierarchy());
    EXPECT_FALSE(view->StoryButton(1)->NewIconObject()->ActiveSelf());
    platform::Text* badgeText = badge->FindChild("NewText")->GetComponent<platform::Text>();
    const std::pair<const char*, const char*> badges[] = {
        {"en", "NEW"}, {"ja", "NEW"}, {"ko", "신규"}, {"zh-CN", "新"}, {"zh-TW", "新"}};
    // Only the entry of the current language is compared, so a language added to the suite needs
    // its own entry here.
    for (const auto& [code, text] : badges) {
        if (locale == code) { EXPECT_EQ(badgeText->GetText(), text); }
    }
    ExpectFits(shot, badgeText, 10);
    ExpectFits(shot, view->TitleText(), 80);
    ExpectFits(shot, view->OverviewText(), 80);
    ExpectFits(shot, view->ReleaseConditionText());
    // Icon 0 is the fans condition and icon 2 the previous episode.
    EXPECT_TRUE(view->CheckIcon(0)->ActiveSelf());
    EXPECT_TRUE(view->CheckIcon(2)->ActiveSelf());
    const platform::RectF apply = RectOf(view->ApplyButton()->GetGameObject());
    // White fails on green and pure red fails on blue; (1, 0.5, 0.7) passes.
    auto pink = [](platform::Color c) { return c.r > 0.8f && c.g < 0.7f && c.b > 0.4f; };
    EXPECT_TRUE(pink(Pixels::At(shot, apply.x + apply.width / 2, apply.y + 10)));
    // The Main tab is lit, the Bonus tab is not.
    const platform::RectF mainTab = RectOf(view->MainButton()->GetGameObject());
    const platform::RectF bonusTab = RectOf(view->BonusButton()->GetGameObject());
    EXPECT_NE(Pixels::At(shot, mainTab.x + 6, mainTab.y + 6), Pixels::At(shot, bonusTab.x + 6, bonusTab.y + 6));

    Click(view->BonusButton()->GetGameObject());
    // The Bonus click has rebuilt the list, so index 1 now means Ep22.
    Click(view->StoryButton(1)->GetGameObject());  // locked
    Frames(10);
    shot = shots.Take("StoryPanel_Bonus_" + locale + ".png");
    EXPECT_EQ(view->StoryButtons().size(), 2u);
    EXPECT_EQ(view->TitleText()->GetText(), "???");
    ExpectFits(shot, view->ReleaseConditionText());
    EXPECT_FALSE(view->ApplyButton()->GetCustomButton()->IsInteractable());
    // Reuses the rectangle measured on the Main tab, so it relies on the button keeping its place.
    EXPECT_FALSE(pink(Pixels::At(shot, apply.x + apply.width / 2, apply.y + 10)));
    EXPECT_TRUE(view->BonusButton()->IsToggled().Value());
}

INSTANTIATE_TEST_SUITE_P(Languages, StoryPanelScreenshotTest, ::testing::Values("en", "ja", "ko", "zh-CN", "zh-TW"),
                         [](const auto& info) {
                             // GoogleTest names take only letters, digits and underscores, so
                             // "zh-CN" becomes "zh_CN"; the picture files keep the hyphen.
                             std::string name = info.param;
                             for (char& c : name) if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace game::testing
