/*
 * Checks that button and tab labels shrink to fit their boxes instead of being cut, in several
 * languages and with real fonts. A row of three buttons and a row of two tabs are laid out, drawn
 * by a software renderer, saved as an image and read back. The result is examined twice, first by
 * the text layout's own figures and then by the pixels, so a label that measures right but draws
 * wrongly still fails. Buttons and tabs share one index order, 0 to 2 and 3 to 4, through both
 * passes.
 */
#include "Platform/BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ControlsTestSupport.h"
#include "support/UITestSupport.h"
#include "Platform/Render/FontCatalog.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UILayout.h"
#include "Platform/UI/UIRenderer.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/Common/ToggleButtonView.h"
#include "UIParts/Common/ToggleButtonViewStyle.h"

namespace game::testing {
namespace {

using namespace game::platform;

// The texts are tied to sizes in the test: shrinks must be too wide for a 220 button and tab for a
// 180 one at the set font size, or the check on the preferred width fails. PrintTo lets googletest
// show a case by its locale in messages.
struct Labels {
    const char* locale;
    const char* shrinks;  // wider than the button at the set size, fits at a smaller one
    const char* fits;     // fits at the set size
    const char* tab;      // a tab label that shrinks
    friend void PrintTo(const Labels& labels, std::ostream* os) { *os << labels.locale; }
};

// Buttons and tabs side by side, laid out and drawn with the system's fonts in each language.
class LabelFitTest : public ControlsFixture, public ::testing::WithParamInterface<Labels> {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        // After a skip or a failed ASSERT here the test body does not run, but TearDown still
        // does, so TearDown must not rely on the renderer.
        if (FontCatalog::System().IsEmpty()) GTEST_SKIP() << "no fonts installed (fonts-noto-cjk)";
        renderer = SdlRenderer::CreateSoftware(1600, 900);
        ASSERT_NE(renderer, nullptr);
        Text::SetFontMetrics(&renderer->Fonts());
        Text::SetUILanguage(GetParam().locale);
    }
    void TearDown() override {
        // The language is set through a static call and outlives the fixture, so it is put back
        // for the tests that follow.
        Text::SetUILanguage("en");
        ControlsFixture::TearDown();
    }
    ImagePixels Shoot(const std::string& name) {
        renderer->BeginFrame(Color::Black());
        UIRenderer::Draw(*renderer);
        renderer->EndFrame();
        std::filesystem::create_directories(RUVI_TEST_OUTPUT_DIR);
        const std::string path = (std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / name).string();
        EXPECT_TRUE(renderer->SaveScreenshot(path)) << path;
        // A picture that cannot be loaded comes back as default pixels; the caller's check for a
        // width of 1600 stops the test before any pixel is counted.
        return ImageFile::Load(path).value_or(ImagePixels{});
    }
    static RectF ScreenRectOf(GameObject& object) { return UIFactory::Rect(object).ScreenRect(); }

    std::unique_ptr<SdlRenderer> renderer;
};

TEST_P(LabelFitTest, LongLabelsShrinkInsideTheirButtonsAndNeverReachTheNext) {
    const Labels& labels = GetParam();
    const UIStyle& ui = PanelStyle::Metrics();
    // The screen image gives the background one known colour, so that any other colour found in a
    // gap counts as ink later.
    UILayout::Fill(UIFactory::CreateImage(layer, "Screen", {}, PanelStyle::Screen)->GetGameObject());
    GameObject* buttons = UIFactory::CreateRect(layer, "Buttons");
    UILayout::TopStrip(*buttons, 60, {0, 0, 200, 0});
    UILayout::Row(*buttons, ui.spacing);
    const char* texts[] = {labels.shrinks, labels.fits, labels.shrinks};
    std::vector<CustomButtonView*> views;
    for (int i = 0; i < 3; ++i) {
        CustomButtonView* button = PanelStyle::MakeButton(buttons, "Button" + std::to_string(i),
                                                          i == 1 ? PanelStyle::ButtonRole::Primary : PanelStyle::ButtonRole::Secondary,
                                                          {0, 0}, {220, 60});
        UILayout::FixedSize(button->GetGameObject(), {220, 60});
        button->SetText(texts[i]);
        views.push_back(button);
    }
    GameObject* tabs = UIFactory::CreateRect(layer, "Tabs");
    UILayout::TopStrip(*tabs, 56, {0, 0, 400, 0});
    UILayout::Row(*tabs, ui.spacing);
    std::vector<ToggleButtonView*> tabViews;
    for (int i = 0; i < 2; ++i) {
        ToggleButtonView* tab = ToggleButtonViewStyle::Make(tabs, "Tab" + std::to_string(i), labels.tab, {0, 0}, {180, 56});
        UILayout::FixedSize(tab->GetGameObject(), {180, 56});
        tabViews.push_back(tab);
    }
    tabViews[0]->SetToggled(true);
    PointAway();
    Frames(3);

    const ImagePixels shot = Shoot(std::string("button_labels_") + labels.locale + ".png");
    ASSERT_EQ(shot.width, 1600);

    std::vector<Text*> fitted;
    for (CustomButtonView* view : views) fitted.push_back(PanelStyle::LabelOf(*view));
    for (ToggleButtonView* tab : tabViews) fitted.push_back(tab->GetGameObject().FindChild("Label")->GetComponent<Text>());
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        SCOPED_TRACE(i);
        Text* label = fitted[i];
        const RectF box = ScreenRectOf(label->GetGameObject());
        // Index 1 is the short label that keeps its set size; the other four must shrink.
        const bool shrinks = i != 1;
        // Each label shows whole, on one line, in its box: smaller where it must be, never cut.
        ASSERT_EQ(label->Layout().lines.size(), 1u);
        EXPECT_FALSE(label->IsCut()) << label->Layout().lines[0].text;
        EXPECT_LE(label->Layout().width, box.width + 0.5f);
        if (shrinks) {
            EXPECT_GT(label->PreferredSize(0), box.width) << "the label should be too wide at its set size";
            EXPECT_LT(label->LaidOutFontSize(), label->FontSize());
            EXPECT_GE(label->LaidOutFontSize(), ui.minFontSize);
        } else {
            EXPECT_FLOAT_EQ(label->LaidOutFontSize(), label->FontSize());
        }
    }

    // On screen: ink inside every button, centred on it, none in the gaps or past the row's ends.
    std::vector<RectF> rects;
    for (CustomButtonView* view : views) rects.push_back(ScreenRectOf(view->GetGameObject()));
    for (ToggleButtonView* tab : tabViews) rects.push_back(ScreenRectOf(tab->GetGameObject()));
    for (std::size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(i);
        const RectF ink = Pixels::Bounds(shot, rects[i], Pixels::Ink(fitted[i]->GetColor()));
        // A shrunk label must still fill more than 60 percent of its button's or tab's width: 132
        // of 220 pixels on a button, 108 of 180 on a tab. The short label only has to show, with
        // more than 20.
        EXPECT_GT(ink.width, i == 1 ? 20.0f : rects[i].width * 0.6f);
        EXPECT_LT(ink.x + ink.width, rects[i].x + rects[i].width);
        EXPECT_GT(ink.x, rects[i].x);
        EXPECT_NEAR(ink.x + ink.width / 2, rects[i].x + rects[i].width / 2, 8.0f);
    }
    // The first row runs from index 0 to 2 and the second from 3 to 4, so the gaps 0-1, 1-2 and
    // 3-4 are examined; 2 and 3 lie in different rows and are not neighbours.
    for (std::size_t row : {0u, 3u}) {
        const std::size_t last = row == 0 ? 2 : 4;
        for (std::size_t i = row; i < last; ++i) {
            const RectF gap{rects[i].x + rects[i].width, rects[i].y, rects[i + 1].x - (rects[i].x + rects[i].width), rects[i].height};
            EXPECT_NEAR(gap.width, ui.spacing, 0.5f);
            EXPECT_EQ(Pixels::Count(shot, gap, Pixels::Not(PanelStyle::Screen)), 0) << "ink between " << i << " and " << i + 1;
        }
        // Beyond the row's ends (and the focus ring's reach) only the screen shows.
        const RectF before{0, rects[row].y, rects[row].x - 10, rects[row].height};
        EXPECT_EQ(Pixels::Count(shot, before, Pixels::Not(PanelStyle::Screen)), 0);
        const float end = rects[last].x + rects[last].width + 10;
        EXPECT_EQ(Pixels::Count(shot, {end, rects[row].y, 1600 - end, rects[row].height}, Pixels::Not(PanelStyle::Screen)), 0);
    }
}

// Googletest allows only letters, digits and underscores in the names of cases, and "zh-CN" has a
// hyphen, hence the naming function. The two Chinese cases share their long texts but are laid out
// under different languages.
INSTANTIATE_TEST_SUITE_P(Languages, LabelFitTest,
                         ::testing::Values(Labels{"en", "Start Streaming Now", "OK", "Equipment Shop"},
                                           Labels{"ja", "配信スケジュール確認", "決定", "機材ショップへ"},
                                           Labels{"ko", "방송 일정 확인하기", "확인", "장비 상점으로 이동"},
                                           Labels{"zh-CN", "查看直播日程安排", "确定", "前往器材商店吧"},
                                           Labels{"zh-TW", "查看直播日程安排", "確定", "前往器材商店吧"}),
                         [](const auto& info) { return LocaleTestName(info.param.locale); });

}  // namespace
}  // namespace game::testing
