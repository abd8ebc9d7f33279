#pragma once

#include "Platform/BuildPaths.h"
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <cmath>
#include <string>
#include <vector>

#include "Platform/App/AssetFileResolver.h"
#include "Platform/Assets/AssetCatalog.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/UIRenderer.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Tween.h"
#include "Platform/UI/UITraversal.h"
#include "support/PlatformFixture.h"

namespace game::testing {

// Deterministic faces: a Latin character is half the size wide, a CJK one the full size.
class FixedFontMetrics final : public platform::IFontMetrics {
public:
    float MeasureWidth(std::string_view utf8, const platform::FontSpec& font) override {
        float width = 0.0f;
        for (std::size_t i = 0; i < utf8.size();) {
            char32_t c = platform::TextLayout::DecodeUtf8(utf8, i);
            width += platform::TextLayout::IsWide(c) ? font.size : font.size * 0.5f;
        }
        return width;
    }
    float LineHeight(const platform::FontSpec& font) override { return font.size; }
    float Ascent(const platform::FontSpec& font) override { return font.size * 0.8f; }
    bool HasGlyphs(std::string_view, const platform::FontSpec&) override { return true; }
};

// Records what a frame draws, one line per call.
class RecordingRenderer final : public platform::IRenderer {
public:
    platform::SizeI size{1600, 900};
    FixedFontMetrics metrics;
    std::vector<std::string> calls;

    // Pixel values to two decimals, so float noise does not show.
    static double N(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0 + 0.0; }

    platform::SizeI OutputSize() const override { return size; }
    platform::IFontMetrics& Fonts() override { return metrics; }
    void BeginFrame(platform::Color) override {}
    void FillRect(const platform::RectF& r, platform::Color c) override {
        calls.push_back(fmt::format("fill {} {} {} {} a={:.2f}", N(r.x), N(r.y), N(r.width), N(r.height), c.a));
    }
    void DrawRectOutline(const platform::RectF&, platform::Color, float) override {}
    void DrawImage(const std::string& address, const platform::RectF& r, platform::Color c,
                   const platform::ImageDrawOptions& o) override {
        calls.push_back(fmt::format("image {} {} {} {} {} a={:.2f} fill={:.2f}", address, N(r.x), N(r.y), N(r.width), N(r.height), c.a, o.fillAmount));
    }
    void DrawText(std::string_view text, float x, float y, const platform::FontSpec& f, platform::Color c) override {
        calls.push_back(fmt::format("text '{}' {} {} size={} a={:.2f}", text, N(x), N(y), N(f.size), c.a));
    }
    void PushClip(const platform::RectF& r) override {
        calls.push_back(fmt::format("clip {} {} {} {}", N(r.x), N(r.y), N(r.width), N(r.height)));
    }
    void PopClip() override { calls.push_back("unclip"); }
    void EndFrame() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
};

inline ::testing::AssertionResult RectNear(const platform::RectF& a, const platform::RectF& b, float eps = 0.01f) {
    auto near = [eps](float x, float y) { return std::abs(x - y) <= eps; };
    if (near(a.x, b.x) && near(a.y, b.y) && near(a.width, b.width) && near(a.height, b.height))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fmt::format("({}, {}, {}, {}) is not ({}, {}, {}, {})", a.x, a.y, a.width,
                                                        a.height, b.x, b.y, b.width, b.height);
}

// Reading what a screenshot shows: regions are screen rectangles (pixels, y down).
struct Pixels {
    // Near-white: the titles and labels (body text included) on our dark and accent surfaces.
    static bool IsLight(platform::Color c) { return std::min({c.r, c.g, c.b}) > 0.72f; }
    static bool Near(platform::Color a, platform::Color b, float tolerance = 3.0f / 255.0f) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    // `region` clipped to the image, as whole pixels.
    template <typename F>
    static void Each(const platform::ImagePixels& image, const platform::RectF& region, F&& f) {
        const int x0 = std::max(0, static_cast<int>(std::ceil(region.x)));
        const int y0 = std::max(0, static_cast<int>(std::ceil(region.y)));
        const int x1 = std::min(image.width, static_cast<int>(std::floor(region.x + region.width)));
        const int y1 = std::min(image.height, static_cast<int>(std::floor(region.y + region.height)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) f(x, y, image.At(x, y));
    }
    // Pixels of one colour (a text's ink reaches its colour inside the strokes).
    static auto Ink(platform::Color color, float tolerance = 0.1f) {
        return [=](platform::Color c) { return Near(c, color, tolerance); };
    }
    static auto Not(platform::Color color, float tolerance = 3.0f / 255.0f) {
        return [=](platform::Color c) { return !Near(c, color, tolerance); };
    }
    template <typename P>
    static int Count(const platform::ImagePixels& image, const platform::RectF& region, P&& pred) {
        int n = 0;
        Each(image, region, [&](int, int, platform::Color c) { n += pred(c) ? 1 : 0; });
        return n;
    }
    // The smallest rectangle holding every pixel of `region` that `pred` picks (empty when none).
    template <typename P>
    static platform::RectF Bounds(const platform::ImagePixels& image, const platform::RectF& region, P&& pred) {
        int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
        Each(image, region, [&](int x, int y, platform::Color c) {
            if (!pred(c)) return;
            x0 = std::min(x0, x); y0 = std::min(y0, y); x1 = std::max(x1, x); y1 = std::max(y1, y);
        });
        if (x1 < 0) return {};
        return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)};
    }
    static int CountLight(const platform::ImagePixels& image, const platform::RectF& region) {
        return Count(image, region, IsLight);
    }
    static platform::RectF LightBounds(const platform::ImagePixels& image, const platform::RectF& region) {
        return Bounds(image, region, IsLight);
    }
    static platform::RectF Inset(const platform::RectF& r, float by) {
        return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
    }
    static platform::Color At(const platform::ImagePixels& image, float x, float y) {
        return image.At(static_cast<int>(x), static_cast<int>(y));
    }
};

// A clean scene, frame loop and UI for each test, laid out at the reference resolution.
class UIFixture : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        platform::Tween::KillAll();
        platform::Canvas::SetOutputSize({1600, 900});
        platform::Text::SetFontMetrics(&_metrics);
        platform::Text::SetUILanguage("en");
    }
    void TearDown() override {
        platform::Tween::KillAll();
        PlatformFixture::TearDown();
        platform::Text::SetFontMetrics(nullptr);
    }
    FixedFontMetrics _metrics;
};

// A test name for a locale parameter ("zh-CN" -> "zhCN"): test names take no dashes.
inline std::string LocaleTestName(std::string locale) {
    std::erase(locale, '-');
    return locale;
}

// The whole UI drawn by the software renderer into the tests' "panels" folder, and read back so a
// test can check what it drew.
// A text drawn on the screen whose layout leaves some of it out and ends a line with "…".
struct CutText {
    platform::Text* text = nullptr;
    std::string shown;  // the lines as laid out, the ellipsis included
};

// Every text the UI draws now, inside its masks and not faded out, that its layout cuts with the
// ellipsis: the text layer marks each line it shortened.
inline std::vector<CutText> CutTextsOnScreen() {
    struct Finder final : platform::UITraversal::Visitor {
        std::vector<CutText> found;
        bool Enter(const platform::UINode& node) override {
            if (node.alpha <= 0.05f) return false;
            const platform::RectF& r = node.screenRect;
            const platform::RectF& c = node.clip;
            if (r.x >= c.x + c.width || c.x >= r.x + r.width || r.y >= c.y + c.height || c.y >= r.y + r.height) return true;
            for (platform::Text* text : node.object->GetComponents<platform::Text>()) {
                if (!text->Enabled() || text->GetText().empty()) continue;
                const platform::TextLayoutResult& layout = text->Layout();
                bool cut = false;
                std::string shown;
                for (const platform::TextLine& line : layout.lines) {
                    cut = cut || line.ellipsis;
                    shown += (shown.empty() ? "" : "\n") + line.text;
                }
                if (cut) found.push_back({text, shown});
            }
            return true;
        }
    } finder;
    platform::UITraversal::Walk(finder);
    return finder.found;
}

class UIScreenshots {
public:
    // Screens are drawn with the shipped art: an address the catalogue has reads its file, any
    // other (a test's own picture) stays as it is and draws as the placeholder.
    bool Open() {
        _renderer = platform::SdlRenderer::CreateSoftware(1600, 900);
        if (!_renderer) return false;
        std::filesystem::create_directories(Folder());
        platform::AssetFileResolver::Set([](const std::string& address) -> std::optional<std::string> {
            static const platform::AssetCatalog catalog = platform::AssetCatalog::LoadFile(RUVI_ASSET_CATALOG);
            if (auto file = platform::AssetFileResolver::ResolveInCatalog(catalog, RUVI_ASSET_ROOT, address)) return file;
            return address;
        });
        return true;
    }
    void Close() { _renderer.reset(); }
    platform::ImagePixels Take(const std::string& name) {
        _renderer->BeginFrame(platform::Color::Black());
        platform::UIRenderer::Draw(*_renderer);
        _renderer->EndFrame();
        ExpectNothingCut(name);
        const std::string path = (Folder() / name).string();
        EXPECT_TRUE(_renderer->SaveScreenshot(path));
        return platform::ImageFile::Load(path).value_or(platform::ImagePixels{});
    }
    // The screen drawn as Take draws it, checked, and not saved.
    void Check(const std::string& name) {
        _renderer->BeginFrame(platform::Color::Black());
        platform::UIRenderer::Draw(*_renderer);
        _renderer->EndFrame();
        ExpectNothingCut(name);
    }
    // Every screen drawn is also a check that no text on it is cut short with the ellipsis,
    // unless the test says it shows a text too long on purpose.
    void ExpectNothingCut(const std::string& name) {
        for (const CutText& cut : CutTextsOnScreen())
            if (!_allowCut || !_allowCut(*cut.text))
                ADD_FAILURE() << name << ": \"" << cut.shown << "\" (" << cut.text->GetGameObject().Name()
                              << ") is cut short of \"" << cut.text->GetText() << "\"";
    }
    static std::filesystem::path Folder() { return std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "panels"; }
    // The texts a test shows cut on purpose (a name longer than any the game gives).
    void AllowCut(std::function<bool(platform::Text&)> allowed) { _allowCut = std::move(allowed); }

private:
    std::unique_ptr<platform::SdlRenderer> _renderer;
    std::function<bool(platform::Text&)> _allowCut;
};

}  // namespace game::testing
