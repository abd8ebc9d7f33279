#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Render/ImageFile.h"
#include "support/UITestSupport.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/UIRenderer.h"
#include "UIParts/Common/CustomDropdownItem.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/TitleScreen/TitleScreenTestSupport.h"

namespace game::testing {
namespace {

// The title screen drawn by the software renderer into PNG files, in each language, and checked
// for what it drew: the buttons' colours, every label inside its button, the logo on its card.
class TitleScreenScreenshotTest : public TitleScreenFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        TitleScreenFixture::SetUp();
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
    }
    void TearDown() override {
        shots.Close();
        TitleScreenFixture::TearDown();
    }

    void UseLanguage(const char* locale) {
        platform::LocalizationService::Instance().SetSelectedLocale(locale);
        platform::Text::SetUILanguage(locale);
    }
    platform::ImagePixels Snapshot(const std::string& name) {
        platform::ImagePixels shot = shots.Take(name);
        EXPECT_EQ(shot.width, 1600) << name;
        return shot;
    }
    static platform::RectF RectOf(platform::GameObject& object) { return platform::UIFactory::Rect(object).ScreenRect(); }

    // A button drawn in its colour with its whole label inside it, on one line and not cut.
    void ExpectButton(const platform::ImagePixels& shot, CustomButtonView& button, platform::Color body) {
        SCOPED_TRACE(button.GetGameObject().Name());
        const platform::RectF r = RectOf(button.GetGameObject());
        EXPECT_TRUE(Pixels::Near(Pixels::At(shot, r.x + 4, r.y + r.height / 2), body, 0.05f));
        platform::Text* label = PanelStyle::LabelOf(button);
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->IsCut()) << label->GetText();
        ASSERT_EQ(label->Layout().lines.size(), 1u);
        const platform::RectF ink = Pixels::Bounds(shot, r, Pixels::Not(body, 0.12f));
        EXPECT_GT(ink.width, 30.0f);
        EXPECT_GT(ink.x, r.x + 4);
        EXPECT_LT(ink.x + ink.width, r.x + r.width - 4);
        // Centred.
        EXPECT_NEAR(ink.x + ink.width / 2, r.x + r.width / 2, 8.0f);
    }
    void ExpectTitleDrawn(const platform::ImagePixels& shot, bool hasSave) {
        ExpectButton(shot, *view->NewGameButton(), PanelStyle::AccentHover);  // selected
        ExpectButton(shot, *view->ContinueButton(), hasSave ? PanelStyle::Secondary : PanelStyle::Disabled);
        ExpectButton(shot, *view->SettingsButton(), PanelStyle::Secondary);
        ExpectButton(shot, *view->StaffButton(), PanelStyle::Secondary);
        // The focus ring around New Game.
        const platform::RectF n = RectOf(*Of(view->NewGameButton()));
        EXPECT_TRUE(Pixels::Near(Pixels::At(shot, n.x + n.width / 2, n.y - 6), PanelStyle::Focus, 0.05f));

        // The logo: the game's name in light ink on its card, above the column.
        platform::GameObject* logo = view->GetGameObject().FindChild("Logo");
        ASSERT_NE(logo, nullptr);
        const platform::RectF l = RectOf(*logo);
        EXPECT_GT(Pixels::CountLight(shot, l), 2000);
        EXPECT_LT(l.y + l.height, n.y);
        const platform::RectF ink = Pixels::LightBounds(shot, l);
        EXPECT_NEAR(ink.x + ink.width / 2, l.x + l.width / 2, 8.0f);
        EXPECT_GT(ink.width, l.width * 0.5f);

        // The language selector's label and the version label.
        const platform::RectF o = RectOf(*LanguageButton());
        EXPECT_GT(Pixels::CountLight(shot, o), 100);
        platform::GameObject* version = view->GetGameObject().FindChild("Version");
        EXPECT_GT(Pixels::Count(shot, RectOf(*version), Pixels::Ink(PanelStyle::MutedText, 0.15f)), 20);
        // The sky: dark at the top, lighter violet at the horizon; the town darker still.
        const platform::Color top = Pixels::At(shot, 800, 4);
        EXPECT_LT(top.b, 0.15f);
        EXPECT_GT(Pixels::At(shot, 1000, 600).b, top.b);
    }

    UIScreenshots shots;
};

TEST_P(TitleScreenScreenshotTest, TheTitleScreenIsDrawnWholeWithItsTextsInsideTheirBoxes) {
    const std::string locale = GetParam();
    UseLanguage(locale.c_str());
    const Language languages[] = {Language::ja, Language::en, Language::ko, Language::zh_CN, Language::zh_TW};
    const char* codes[] = {"ja", "en", "ko", "zh-CN", "zh-TW"};
    for (int i = 0; i < 5; ++i)
        if (locale == codes[i]) setting->SetLanguage(languages[i]);
    const bool hasSave = locale != "ja";
    ASSERT_NE(Open(hasSave), nullptr);
    Frames(5);
    std::string name = "TitleScreen_" + locale + ".png";
    ExpectTitleDrawn(Snapshot(name), hasSave);
}

INSTANTIATE_TEST_SUITE_P(Languages, TitleScreenScreenshotTest, ::testing::Values("ja", "en", "ko", "zh-CN", "zh-TW"),
                         [](const auto& info) { return LocaleTestName(info.param); });

class LanguageListScreenshotTest : public TitleScreenScreenshotTest {};

TEST_F(LanguageListScreenshotTest, TheOpenListShowsTheFiveLanguagesEachInItsRow) {
    UseLanguage("ja");
    setting->SetLanguage(Language::ja);
    ASSERT_NE(Open(true), nullptr);
    view->GetLanguageSelect()->CustomButtonView()->Select();
    Submit();
    Frames(10);
    CustomDropdown* dropdown = view->GetLanguageSelect()->LanguageDropdown();
    ASSERT_TRUE(dropdown->IsOpen());
    const platform::ImagePixels shot = Snapshot("TitleScreen_LanguageList.png");
    const auto items = dropdown->Items();
    ASSERT_EQ(items.size(), 5u);
    const char* names[] = {"日本語", "English", "简体中文", "繁體中文", "한국어"};
    float lastY = -1.0f;
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(items[i]->Text(), names[i]);
        const platform::RectF r = RectOf(items[i]->GetGameObject());
        EXPECT_GT(r.y, lastY);  // one under another, all on screen
        EXPECT_LT(r.y + r.height, 900.0f);
        lastY = r.y;
        const platform::RectF ink = Pixels::LightBounds(shot, r);
        EXPECT_GT(ink.width, 40.0f);
        EXPECT_GE(ink.x, r.x);
        EXPECT_LE(ink.x + ink.width, r.x + r.width);
        // The list covers what lies beneath it: right of the radio marks, no button colour shows.
        const platform::RectF rest{r.x + 60, r.y + 2, r.width - 62, r.height - 4};
        EXPECT_EQ(Pixels::Count(shot, rest, Pixels::Ink(PanelStyle::Accent, 0.02f)), 0);
    }
}

}  // namespace
}  // namespace game::testing
