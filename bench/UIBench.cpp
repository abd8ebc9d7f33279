#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "Platform/Async/FrameLoop.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/RichText.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/TextLayout.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UIRenderer.h"
#include "Platform/UI/VerticalLayoutGroup.h"

using namespace game::platform;

namespace {

// A panel of 200 elements: a scroll list of 50 rows, each a button image, a label, an icon and
// a price text, laid out by a vertical group under a size fitter.
struct Panel {
    NullRenderer renderer{{1920, 1080}};
    std::vector<Text*> prices;
    std::vector<LayoutElement*> rows;

    Panel() {
        SceneManager::Instance().Reset();
        FrameLoop::Instance().Reset();
        Text::SetFontMetrics(&renderer.Fonts());
        Canvas::SetOutputSize(renderer.OutputSize());
        GameObject* canvas = UIFactory::CreateCanvas("Canvas", 0);
        ScrollRect* scroll = UIFactory::CreateScrollView(canvas, "List");
        UIFactory::Rect(scroll->GetGameObject()).SetSizeDelta({900, 700});
        GameObject& content = scroll->Content()->GetGameObject();
        auto* layout = content.AddComponent<VerticalLayoutGroup>();
        layout->SetChildForceExpand(true, false);
        layout->SetSpacing(8);
        content.AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 50; ++i) {
            Button* row = UIFactory::CreateButton(&content, "Row", "<b>設備</b> " + std::to_string(i) + " 配信機材のアップグレード");
            rows.push_back(row->GetGameObject().AddComponent<LayoutElement>());
            rows.back()->SetPreferred(-1, 96);
            Image* icon = UIFactory::CreateImage(&row->GetGameObject(), "Icon", "Assets/Project/Icons/Item.png");
            UIFactory::Rect(icon->GetGameObject()).Place({0, 0.5f}, {16, 0}, {64, 64});
            Text* price = UIFactory::CreateText(&row->GetGameObject(), "Price", "¥1,000", 22);
            UIFactory::Rect(price->GetGameObject()).Place({1, 0.5f}, {-16, 0}, {160, 40});
            price->SetAlignment(TextAnchor::MiddleRight);
            prices.push_back(price);
        }
    }
    ~Panel() {
        SceneManager::Instance().Reset();
        FrameLoop::Instance().Reset();
        Text::SetFontMetrics(nullptr);
    }
};

// A frame's layout check when nothing changed since the last one.
void BM_LayoutPass(benchmark::State& state) {
    Panel panel;
    for (auto _ : state) Canvas::ForceUpdateCanvases();
}
BENCHMARK(BM_LayoutPass);

// A frame's layout when one row changed its height: the whole list is laid out again.
void BM_LayoutPassAfterAChange(benchmark::State& state) {
    Panel panel;
    Canvas::ForceUpdateCanvases();
    LayoutElement* row = panel.rows.front();
    float height = 96.0f;
    for (auto _ : state) {
        height = height == 96.0f ? 120.0f : 96.0f;
        row->SetPreferredSize(1, height);
        Canvas::ForceUpdateCanvases();
    }
}
BENCHMARK(BM_LayoutPassAfterAChange);

// Layout and drawing of a frame whose texts are already laid out.
void BM_DrawTraversal(benchmark::State& state) {
    Panel panel;
    for (auto _ : state) {
        panel.renderer.BeginFrame(Color::Black());
        UIRenderer::Draw(panel.renderer);
        panel.renderer.EndFrame();
    }
}
BENCHMARK(BM_DrawTraversal);

// The same, with every price text changing each frame (a count-up on every row).
void BM_DrawTraversalChangingTexts(benchmark::State& state) {
    Panel panel;
    long long n = 0;
    for (auto _ : state) {
        ++n;
        for (Text* price : panel.prices) price->SetText("¥" + std::to_string(n));
        panel.renderer.BeginFrame(Color::Black());
        UIRenderer::Draw(panel.renderer);
        panel.renderer.EndFrame();
    }
}
BENCHMARK(BM_DrawTraversalChangingTexts);

// A frame of a staff roll thousands of lines long, its middle in view: only the lines on screen
// are set, whatever the length of the list.
void BM_DrawLongScrolledText(benchmark::State& state) {
    NullRenderer renderer{{1920, 1080}};
    SceneManager::Instance().Reset();
    FrameLoop::Instance().Reset();
    Text::SetFontMetrics(&renderer.Fonts());
    Canvas::SetOutputSize(renderer.OutputSize());
    GameObject* canvas = UIFactory::CreateCanvas("Canvas", 0);
    std::string credits;
    for (long long i = 1; i <= state.range(0); ++i)
        credits += "<b>Role " + std::to_string(i) + "</b>\nName " + std::to_string(i) + "\n\n";
    Text* text = UIFactory::CreateText(canvas, "CreditsText", credits, 36);
    text->SetVerticalOverflow(Text::VerticalOverflow::Overflow);
    RectTransform& rect = UIFactory::Rect(text->GetGameObject());
    rect.SetSizeDelta({800, text->PreferredSize(1)});
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0, rect.SizeDelta().y / 2});
    for (auto _ : state) {
        renderer.BeginFrame(Color::Black());
        UIRenderer::Draw(renderer);
        renderer.EndFrame();
    }
    SceneManager::Instance().Reset();
    FrameLoop::Instance().Reset();
    Text::SetFontMetrics(nullptr);
}
BENCHMARK(BM_DrawLongScrolledText)->Arg(100)->Arg(2000);

void BM_Raycast(benchmark::State& state) {
    Panel panel;
    Canvas::ForceUpdateCanvases();
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastAll({960, 540}));
}
BENCHMARK(BM_Raycast);

void BM_TextLayoutJapaneseParagraph(benchmark::State& state) {
    NullRenderer renderer;
    std::string text;
    for (int i = 0; i < 8; ++i) text += "ルヴィは<r=\"はいしん\">配信</r>の準備を始めた。「今日は<color=#FFD700>新しい</color>機材を試すよ！」";
    TextLayoutSettings settings;
    settings.boxWidth = 800;
    settings.language = "ja";
    for (auto _ : state) {
        auto doc = RichText::Parse(text, RichTextStyle{28, Color::White(), false});
        benchmark::DoNotOptimize(TextLayout::Build(doc, settings, renderer.Fonts()));
    }
}
BENCHMARK(BM_TextLayoutJapaneseParagraph);

// A story script's worth of text (about 200 KB) with a ruby every few characters, in mixed case,
// and one ruby at the very end that never closes.
std::string ManyRubies(std::size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i)
        text += (i % 2 ? "<R=\"はいしん\">配信</r>を" : "<r=\"きざい\">機材</R>と<b>ルヴィ</B>");
    return text + "<r=\"おわり\">終";
}

void BM_RichTextParseManyRubies(benchmark::State& state) {
    const std::string text = ManyRubies(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(RichText::Parse(text, RichTextStyle{28, Color::White(), false}));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_RichTextParseManyRubies)->Arg(20 << 10)->Arg(200 << 10)->Unit(benchmark::kMillisecond);

}  // namespace
