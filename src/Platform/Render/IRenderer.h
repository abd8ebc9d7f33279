#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Math/Vector2.h"

namespace game::platform {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend constexpr bool operator==(const Color&, const Color&) = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// Screen pixels, origin top-left, y down.
struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    constexpr bool Contains(float px, float py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    // Whether `other` lies wholly inside this rectangle, edges included.
    constexpr bool Contains(const RectF& other) const {
        return other.x >= x && other.y >= y && other.x + other.width <= x + width && other.y + other.height <= y + height;
    }
    friend constexpr bool operator==(const RectF&, const RectF&) = default;
};

struct SizeI {
    int width = 0;
    int height = 0;
};

// Image pixels, origin top-left: one cell of a sprite sheet.
struct RectI {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const RectI&, const RectI&) = default;
};

// The face a run of text is set in. `language` picks the font chain ("ja", "ko", "zh-CN", "zh-TW",
// anything else: Latin with the Japanese face behind it for CJK characters).
struct FontSpec {
    float size = 24.0f;
    bool bold = false;
    std::string language = "en";
};

// Glyph metrics for layout. The null backend answers fixed, deterministic metrics.
class IFontMetrics {
public:
    virtual ~IFontMetrics() = default;
    // Advance width in pixels of a UTF-8 run set in one face (no line breaks inside).
    virtual float MeasureWidth(std::string_view utf8, const FontSpec& font) = 0;
    virtual float LineHeight(const FontSpec& font) = 0;
    virtual float Ascent(const FontSpec& font) = 0;
    // Whether the face chain for `font.language` has a glyph for every character of `utf8`.
    virtual bool HasGlyphs(std::string_view utf8, const FontSpec& font) = 0;
};

struct ImageDrawOptions {
    float fillAmount = 1.0f;       // 0..1, horizontal fill from the left
    bool preserveAspect = false;
    float rotationDegrees = 0.0f;  // about the destination centre
    bool flipX = false;
    // Draws only this part of the image (a sheet cell), clamped to the image; fill, aspect and the
    // mirror then apply to that part as if it were the whole image.
    std::optional<RectI> source;
};

// A picture rewritten while it is shown (a movie frame): RGBA bytes, `size.width * 4` per row.
// `key` names the picture for as long as it lives; `version` changes whenever its pixels do, so a
// backend uploads it again only then.
struct StreamingPicture {
    std::uint64_t key = 0;
    std::uint64_t version = 0;
    SizeI size;
    const std::uint8_t* rgba = nullptr;
};

// Draws one frame. Images are named by asset address; an image that is missing from the assets is
// drawn as a labelled placeholder so every screen works before its art exists.
class IRenderer {
public:
    virtual ~IRenderer() = default;

    virtual SizeI OutputSize() const = 0;
    virtual IFontMetrics& Fonts() = 0;

    virtual void BeginFrame(Color clear) = 0;
    virtual void FillRect(const RectF& rect, Color color) = 0;
    virtual void DrawRectOutline(const RectF& rect, Color color, float thickness) = 0;
    virtual void DrawImage(const std::string& imageAddress, const RectF& dest, Color tint,
                           const ImageDrawOptions& options = {}) = 0;
    // One run in one face, baseline-free: `origin` is the run's top-left.
    virtual void DrawText(std::string_view utf8, float x, float y, const FontSpec& font, Color color) = 0;
    // A convex polygon in screen pixels (world tiles, outlines). Backends without it draw nothing.
    virtual void FillPolygon(const std::vector<Vector2>& points, Color color) {
        (void)points;
        (void)color;
    }
    // The pixel size of an image that exists in the assets; none for a missing one (placeholder).
    virtual std::optional<SizeI> ImageSize(const std::string& imageAddress) {
        (void)imageAddress;
        return std::nullopt;
    }
    // Draws into an offscreen image kept under `address` (cleared to transparent) until
    // EndRenderTarget; afterwards DrawImage(address, ...) shows it. False when unsupported.
    virtual bool BeginRenderTarget(const std::string& address, SizeI size) {
        (void)address;
        (void)size;
        return false;
    }
    virtual void EndRenderTarget() {}
    virtual void PushClip(const RectF& rect) = 0;
    virtual void PopClip() = 0;
    virtual void EndFrame() = 0;

    // Writes the last finished frame as PNG; false (and a logged reason) when it cannot.
    virtual bool SaveScreenshot(const std::string& path) = 0;

    // --- Streaming textures: a picture stretched into `dest`, kept by the backend under its key.
    // Backends without pictures draw nothing.
    virtual void DrawStreamingTexture(const StreamingPicture& /*picture*/, const RectF& /*dest*/, Color /*tint*/) {}
};

}  // namespace game::platform
