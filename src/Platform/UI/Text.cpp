/*
 * Lays out and draws a text element, doing the costly measuring only when a result is asked for.
 * Setters just clear validity flags; the next call that needs a layout, from drawing or from a
 * query, rebuilds it. The drawn layout and the two preferred sizes are cached separately, and both
 * carry the generation they were built in. Changing the shared metrics or UI language bumps that
 * generation, which outdates the caches of every text without visiting them.
 */
#include "Platform/UI/Text.h"

#include "Platform/Log.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace game::platform {
namespace {

// Null until metrics are set; layouts then use ZeroMetrics. The pointer is not owned here, so the
// object must stay alive until another one, or null, is set.
IFontMetrics* g_metrics = nullptr;
std::string g_language = "en";
// Bumped when the metrics or the UI language change, so every cached layout is redone.
std::uint64_t g_generation = 1;

// Metrics for when no renderer has been set up yet: nothing measures, so nothing breaks.
class ZeroMetrics final : public IFontMetrics {
public:
    float MeasureWidth(std::string_view, const FontSpec&) override { return 0.0f; }
    float LineHeight(const FontSpec& font) override { return font.size; }
    float Ascent(const FontSpec& font) override { return font.size * 0.8f; }
    bool HasGlyphs(std::string_view, const FontSpec&) override { return false; }
};

}  // namespace

// Setting the same pointer again does nothing, so a change inside the same metrics object does not
// refresh any layout.
void Text::SetFontMetrics(IFontMetrics* metrics) {
    if (metrics == g_metrics) return;
    g_metrics = metrics;
    ++g_generation;
    Canvas::MarkAllLayoutsDirty();
}

void Text::SetUILanguage(std::string language) {
    if (language == g_language) return;
    g_language = std::move(language);
    ++g_generation;
    Canvas::MarkAllLayoutsDirty();
}

const std::string& Text::UILanguage() { return g_language; }

void Text::OnEnable() { LayoutRebuilder::RegisterElement(GetGameObject(), this); }
void Text::OnDisable() { LayoutRebuilder::UnregisterElement(GetGameObject(), this); }

// The fitted size is dropped along with the layout, because a new string or style may fit at a
// different size.
void Text::Invalidate() {
    Canvas::MarkShownChanged(GetGameObject());
    _layoutValid = _fitValid = false;
    _preferred[0].valid = _preferred[1].valid = false;
    LayoutRebuilder::MarkElementChanged(GetGameObject());
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Invalidate();
}
void Text::SetFontSize(float size) { if (size != _fontSize) { _fontSize = size < 0.0f ? 0.0f : size; Invalidate(); } }
void Text::SetBold(bool bold) { if (bold != _bold) { _bold = bold; Invalidate(); } }
void Text::SetAlignment(TextAnchor a) { if (a != _alignment) { _alignment = a; Invalidate(); } }
void Text::SetHorizontalOverflow(HorizontalOverflow m) { if (m != _horizontalOverflow) { _horizontalOverflow = m; Invalidate(); } }
void Text::SetVerticalOverflow(VerticalOverflow m) { if (m != _verticalOverflow) { _verticalOverflow = m; Invalidate(); } }
void Text::SetLineSpacing(float s) { if (s != _lineSpacing) { _lineSpacing = s; Invalidate(); } }
void Text::SetRichText(bool e) { if (e != _richText) { _richText = e; Invalidate(); } }
void Text::SetLanguage(std::string l) { if (l != _language) { _language = std::move(l); Invalidate(); } }
// The minimum is clamped before the comparison, so repeating a negative value matches the stored 0
// and keeps the caches.
void Text::SetBestFit(bool enabled, float minSize) {
    minSize = std::max(minSize, 0.0f);
    if (enabled == _bestFit && minSize == _bestFitMinSize) return;
    _bestFit = enabled;
    _bestFitMinSize = minSize;
    _layoutValid = _fitValid = false;  // the preferred size stays the set size's
}
void Text::SetEllipsis(bool enabled) { if (enabled != _ellipsis) { _ellipsis = enabled; _layoutValid = _fitValid = false; } }
// With wrapping off, the line's full width is what best fit shrinks against; the ellipsis handles
// a line still too wide at `minSize`.
void Text::FitOneLine(float minSize) {
    SetHorizontalOverflow(HorizontalOverflow::Overflow);
    SetBestFit(true, minSize);
    SetEllipsis(true);
}

// The layout must be brought up to date first, since the size is only decided while building it.
float Text::LaidOutFontSize() {
    Layout();
    return _layoutFontSize;
}

TextLayoutResult Text::Build(float fontSize, float width, float height, bool wrap, bool fitting) {
    static ZeroMetrics zero;
    IFontMetrics& metrics = g_metrics ? *g_metrics : zero;
    // The element's colour goes into the parsed document here, which is why LayoutFor also
    // compares the colour.
    RichTextDocument doc = RichText::Parse(_text, RichTextStyle{fontSize, GetColor(), _bold}, _richText);
    TextLayoutSettings settings;
    settings.boxWidth = width;
    settings.boxHeight = height;
    settings.wrap = wrap;
    // A fitting pass measures everything; only the pass that is drawn drops and marks.
    settings.truncate = !fitting && _verticalOverflow == VerticalOverflow::Truncate;
    settings.ellipsis = !fitting && _ellipsis;
    settings.lineSpacing = _lineSpacing;
    settings.alignment = _alignment;
    settings.language = EffectiveLanguage();
    return TextLayout::Build(doc, settings, metrics);
}

// Returns a reference to the one cached layout, so a later call with another box or colour
// overwrites what it refers to.
const TextLayoutResult& Text::LayoutFor(float width, float height, bool wrap) {
    Color color = GetColor();
    if (_layoutValid && _layoutGeneration == g_generation && _layoutWidth == width && _layoutHeight == height &&
        _layoutWrap == wrap && _layoutColor == color)
        return _layout;
    float size = _fontSize;
    // The same test as above without the colour. Both valid flags are cleared together, so
    // reaching this with a match means the colour alone differs.
    const bool sameFit = _fitValid && _layoutGeneration == g_generation && _layoutWidth == width &&
                         _layoutHeight == height && _layoutWrap == wrap;
    if (sameFit) {
        size = _layoutFontSize;  // only the colour changed (a button's hover): no new search
    } else if (_bestFit && width > 0.0f && _bestFitMinSize < _fontSize) {
        // Tries a size without truncation or ellipsis, so the full extent is compared. The 0.01
        // absorbs rounding, and a height of 0 or less sets no height limit.
        auto fits = [&](float candidate) {
            TextLayoutResult trial = Build(candidate, width, height, wrap, true);
            return trial.width <= width + 0.01f && (height <= 0.0f || trial.height <= height + 0.01f);
        };
        if (!fits(size)) {
            // The largest whole size that fits: sizes below `lo` fit or are the floor, above `hi` do not.
            float lo = std::ceil(_bestFitMinSize), hi = std::ceil(_fontSize) - 1.0f;
            // With no whole size in between, the minimum is used as it is: a minimum of 23.2 and a
            // set size of 24 give lo 24 and hi 23, so 23.2.
            if (lo > hi || !fits(lo)) {
                size = _bestFitMinSize;
            } else {
                // For a minimum of 10 and a set size of 24 where 18 is the largest fit: 10..23
                // tries 17 (fits), 20 (no), 18 (fits), 19 (no) and ends at 18. Rounding mid up
                // keeps it above lo; rounded down, 18..19 would try 18 forever.
                while (lo < hi) {
                    const float mid = std::ceil((lo + hi) * 0.5f);
                    if (fits(mid)) lo = mid; else hi = mid - 1.0f;
                }
                size = std::min(lo, _fontSize);
            }
        }
    }
    _layout = Build(size, width, height, wrap, false);
    _layoutFontSize = size;
    _layoutValid = true;
    _fitValid = true;
    // The stored key must cover every input that can change without a setter clearing the flags:
    // metrics and language through the generation, then box, wrap and colour.
    _layoutGeneration = g_generation;
    _layoutWidth = width;
    _layoutHeight = height;
    _layoutWrap = wrap;
    _layoutColor = color;
    return _layout;
}

const TextLayoutResult& Text::Layout() {
    Vector2 size = GetRectTransform() ? GetRectTransform()->Size() : Vector2{};
    return LayoutFor(size.x, size.y, _horizontalOverflow == HorizontalOverflow::Wrap);
}

// Axis 0 gives the unwrapped width, which does not depend on the rectangle; axis 1 gives the
// height at the current width, so the width has to be settled first. Both use the set size, not
// the best-fit one.
float Text::PreferredSize(int axis) {
    // Kept apart from the drawn layout, so a layout pass does not throw the drawing cache away.
    float width = axis == 0 ? 0.0f : (GetRectTransform() ? GetRectTransform()->Size().x : 0.0f);
    bool wrap = axis == 1 && _horizontalOverflow == HorizontalOverflow::Wrap;
    auto& cache = _preferred[axis];
    if (cache.valid && cache.generation == g_generation && cache.width == width) return cache.value;
    static ZeroMetrics zero;
    IFontMetrics& metrics = g_metrics ? *g_metrics : zero;
    RichTextDocument doc = RichText::Parse(_text, RichTextStyle{_fontSize, GetColor(), _bold}, _richText);
    TextLayoutSettings settings;
    settings.boxWidth = width;
    settings.wrap = wrap;
    settings.lineSpacing = _lineSpacing;
    settings.language = EffectiveLanguage();
    TextLayoutResult result = TextLayout::Build(doc, settings, metrics);
    cache = {true, g_generation, width, axis == 0 ? result.width : result.height};
    return cache.value;
}

void Text::Render(IRenderer& renderer, const UINode& node) {
    if (_text.empty()) return;
    float groupAlpha = node.alpha;
    Color tint = TransitionTint();
    if (GetColor().a * tint.a * groupAlpha <= 0.0f) return;
    const UIRect local = node.frame.rect;
    const TextLayoutResult& layout =
        LayoutFor(local.width, local.height, _horizontalOverflow == HorizontalOverflow::Wrap);
    // Layout is in canvas units: scale positions and faces to pixels.
    float scale = Canvas::ScaleFactor() * std::abs(node.frame.scale.y);
    float scaleX = Canvas::ScaleFactor() * std::abs(node.frame.scale.x);
    const RectF& box = node.screenRect;
    const float visibleTop = node.clip.y;
    const float visibleBottom = node.clip.y + node.clip.height;
    for (const auto& run : layout.runs) {
        FontSpec font = run.font;
        font.size *= scale;
        // A line wholly outside the visible area is not drawn: a long text (the staff roll) would
        // otherwise set every one of its lines each frame. Two sizes cover a line and its leading.
        const float top = box.y + run.y * scale;
        if (top > visibleBottom || top + 2.0f * font.size < visibleTop) continue;
        // Tint and group alpha are applied per draw and are not part of the layout key, so a fade
        // reuses the cached layout.
        Color color = Multiply(run.color, tint);
        color.a *= groupAlpha;
        if (color.a <= 0.0f) continue;
        renderer.DrawText(run.text, box.x + run.x * scaleX, box.y + run.y * scale, font, color);
    }
}

}  // namespace game::platform
