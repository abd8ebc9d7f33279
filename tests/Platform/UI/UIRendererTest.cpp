/*
 * Draws small canvas trees into renderers that record their calls and compares the recorded text,
 * which shows order, position, size and opacity. UIRenderer::Draw finds the canvases by itself, so
 * a test only builds objects and then draws once. The expected numbers come from a 1600 x 900
 * canvas, with y counted downwards from the top in the output. Canvases are created out of drawing
 * order so that the sort order, not the order of creation, has to decide the result.
 */
#include <gtest/gtest.h>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UIRenderer.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

using namespace platform;

class UIRendererTest : public UIFixture {};

TEST_F(UIRendererTest, DrawsLayersBottomUpWithTheGroupsOpacity) {
    GameObject* top = UIFactory::CreateCanvas("Top", 300);
    GameObject* bottom = UIFactory::CreateCanvas("Bottom", 0);
    Image* cover = UIFactory::CreateImage(top, "Cover", "Assets/Project/Fade.png");
    UIFactory::Rect(cover->GetGameObject()).Stretch();
    GameObject* panel = UIFactory::CreateRect(bottom, "Panel");
    UIFactory::Rect(*panel).Place({0, 1}, {0, 0}, {200, 100});
    auto* outer = panel->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    GameObject* inner = UIFactory::CreateRect(panel, "Inner");
    UIFactory::Rect(*inner).Stretch();
    // Nested groups multiply: the box gets 0.5 * 0.5 * 0.8 = 0.20 and the label 0.5 * 0.5 = 0.25.
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* box = UIFactory::CreateImage(inner, "Box", {}, Color{1, 0, 0, 0.8f});
    UIFactory::Rect(box->GetGameObject()).Stretch();
    Text* label = UIFactory::CreateText(inner, "Label", "Hi", 20);
    UIFactory::Rect(label->GetGameObject()).Stretch();
    Image* hidden = UIFactory::CreateImage(panel, "Hidden", "x.png");
    hidden->GetGameObject().SetActive(false);
    Image* transparent = UIFactory::CreateImage(panel, "Transparent", "y.png");
    // Neither the inactive image nor the one with zero opacity may cause a draw call, so both are
    // missing from the expected list.
    transparent->GetGameObject().AddComponent<CanvasGroup>()->SetAlpha(0.0f);

    RecordingRenderer renderer;
    UIRenderer::Draw(renderer);
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{
                                  "fill 0 0 200 100 a=0.20",
                                  "text 'Hi' 0 0 size=20 a=0.25",
                                  "image Assets/Project/Fade.png 0 0 1600 900 a=1.00 fill=1.00",
                              }));
}

TEST_F(UIRendererTest, ScalesToTheOutputAndMirrorsNegativeScales) {
    GameObject* canvas = UIFactory::CreateCanvas("Canvas", 0);
    Image* arrow = UIFactory::CreateImage(canvas, "Arrow", "Arrow.png");
    UIFactory::Rect(arrow->GetGameObject()).Place({0, 1}, {60, -35}, {100, 50});
    // The pivot is changed after placing, so the position (60, -35) becomes the arrow's centre.
    // Its upper-left corner is then 60 - 50 = 10 from the left and 35 - 25 = 10 from the top.
    UIFactory::Rect(arrow->GetGameObject()).SetPivot({0.5f, 0.5f});  // mirrored in place
    arrow->GetGameObject().GetTransform().localScale = {1, -1, 1};
    Image* bar = UIFactory::CreateImage(canvas, "Bar", "Bar.png");
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0.25f);
    Text* label = UIFactory::CreateText(canvas, "Label", "x", 20);
    UIFactory::Rect(label->GetGameObject()).Place({0, 1}, {0, 0}, {100, 20});

    // Wraps the recording renderer to report a larger output and to keep the image options, since
    // the recorded text holds no rotation or flip. Drawing and clipping calls are passed on,
    // except outlines, which are dropped.
    struct Recorder final : public IRenderer {
        RecordingRenderer inner;
        // One entry for each image call, in drawing order. Text and fills add none, so the indexes
        // differ from those of the recorded calls once something else is drawn.
        std::vector<ImageDrawOptions> options;
        // 1920 / 1600 and 1080 / 900 are both 1.2, the factor behind the expected positions and
        // sizes.
        SizeI OutputSize() const override { return {1920, 1080}; }
        IFontMetrics& Fonts() override { return inner.metrics; }
        void BeginFrame(Color) override {}
        void FillRect(const RectF& r, Color c) override { inner.FillRect(r, c); }
        void DrawRectOutline(const RectF&, Color, float) override {}
        void DrawImage(const std::string& a, const RectF& r, Color c, const ImageDrawOptions& o) override {
            options.push_back(o);
            inner.DrawImage(a, r, c, o);
        }
        void DrawText(std::string_view t, float x, float y, const FontSpec& f, Color c) override { inner.DrawText(t, x, y, f, c); }
        void PushClip(const RectF& r) override { inner.PushClip(r); }
        void PopClip() override { inner.PopClip(); }
        void EndFrame() override {}
        bool SaveScreenshot(const std::string&) override { return false; }
    } renderer;
    UIRenderer::Draw(renderer);
    ASSERT_EQ(renderer.inner.calls.size(), 3u);
    // Scaled by 1.2, the corner (10, 10) becomes (12, 12) and 100 x 50 becomes 120 x 60. The
    // negative scale must not produce a negative size.
    EXPECT_EQ(renderer.inner.calls[0], "image Arrow.png 12 12 120 60 a=1.00 fill=1.00");
    EXPECT_FLOAT_EQ(renderer.options[0].rotationDegrees, 180.0f);  // upside down
    // Half a turn reverses both axes and the flip restores x, which leaves only y mirrored.
    EXPECT_TRUE(renderer.options[0].flipX);
    // The bar keeps its default place, 100 x 100 in the middle of the canvas: (800 - 50) * 1.2 =
    // 900 and (450 - 50) * 1.2 = 480. The rectangle stays whole, and the fill amount is passed
    // along separately.
    EXPECT_EQ(renderer.inner.calls[1], "image Bar.png 900 480 120 120 a=1.00 fill=0.25");
    EXPECT_EQ(renderer.inner.calls[2], "text 'x' 0 0 size=24 a=1.00");
}

TEST_F(UIRendererTest, ANestedCanvasThatSortsItselfDrawsWithItsOwnLayer) {
    GameObject* low = UIFactory::CreateCanvas("Low", 0);
    GameObject* high = UIFactory::CreateCanvas("High", 10);
    UIFactory::CreateImage(high, "HighImage", "high");
    GameObject* nested = UIFactory::CreateRect(low, "Nested");
    auto* canvas = nested->AddComponent<Canvas>();
    // Without its own sorting the nested canvas would belong to the low layer. With order 20 it
    // has to come after the high canvas at 10, although its parent is at 0.
    canvas->SetOverrideSorting(true);
    canvas->SetSortOrder(20);
    UIFactory::CreateImage(nested, "NestedImage", "nested");
    UIFactory::CreateImage(low, "LowImage", "low");
    RecordingRenderer renderer;
    UIRenderer::Draw(renderer);
    ASSERT_EQ(renderer.calls.size(), 3u);
    // Only the start of each call is compared, because this test is about order and not about
    // positions.
    EXPECT_EQ(renderer.calls[0].substr(0, 9), "image low");
    EXPECT_EQ(renderer.calls[1].substr(0, 10), "image high");
    EXPECT_EQ(renderer.calls[2].substr(0, 12), "image nested");
}

}  // namespace
}  // namespace game::testing
