#pragma once

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/Render/IRenderer.h"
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

}  // namespace game::testing
