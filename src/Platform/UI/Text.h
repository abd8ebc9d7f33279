#pragma once

#include <cstdint>
#include <string>

#include "Platform/UI/Graphic.h"
#include "Platform/UI/ILayoutElement.h"
#include "Platform/UI/TextLayout.h"

namespace game::platform {

// A text element: rich text laid out with the font metrics in its rectangle.
class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    bool Bold() const { return _bold; }
    void SetBold(bool bold);
    void SetAlignment(TextAnchor alignment);
    void SetHorizontalOverflow(HorizontalOverflow mode);
    void SetVerticalOverflow(VerticalOverflow mode);
    void SetLineSpacing(float spacing);
    bool RichTextEnabled() const { return _richText; }
    void SetRichText(bool enabled);
    // Best fit: when the text does not fit its rectangle at the set size, the largest size
    // between `minSize` and the set size at which it does (whole points) is used instead.
    // Meant for one-line labels such as buttons; the set size stays the text's preferred size.
    void SetBestFit(bool enabled, float minSize = 0.0f);
    // Ends text that its rectangle cuts with "…" (the last line shown, or a line too wide).
    bool Ellipsis() const { return _ellipsis; }
    void SetEllipsis(bool enabled);
    // Shrinks one-line labels to fit and marks whatever still does not fit: the usual setting
    // for buttons, tabs and titles.
    void FitOneLine(float minSize);
    // The size the current layout is set in (below FontSize() when best fit shrank it).
    float LaidOutFontSize();
    // Whether the current layout leaves some of the text out.
    bool IsCut() { return Layout().cut; }

    // The language whose font chain sets this text; empty follows the UI language.
    const std::string& Language() const { return _language; }
    void SetLanguage(std::string language);
    std::string EffectiveLanguage() const { return _language.empty() ? UILanguage() : _language; }

    // The layout for the current rectangle, in canvas units (cached until something changes).
    const TextLayoutResult& Layout();

    float MinSize(int) override { return 0.0f; }
    float PreferredSize(int axis) override;
    float FlexibleSize(int) override { return -1.0f; }

    void Render(IRenderer& renderer, const UINode& node) override;

    // The metrics every text is laid out with (the UI renderer sets its renderer's).
    static void SetFontMetrics(IFontMetrics* metrics);
    static void SetUILanguage(std::string language);
    static const std::string& UILanguage();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // What the text asks of a layout may have changed with it.
    void Invalidate();
    const TextLayoutResult& LayoutFor(float width, float height, bool wrap);
    TextLayoutResult Build(float fontSize, float width, float height, bool wrap, bool fitting);

    std::string _text;
    float _fontSize = 24.0f;
    bool _bold = false;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalOverflow _horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow _verticalOverflow = VerticalOverflow::Truncate;
    float _lineSpacing = 1.0f;
    bool _richText = true;
    std::string _language;
    bool _bestFit = false;
    float _bestFitMinSize = 0.0f;
    bool _ellipsis = false;

    TextLayoutResult _layout;
    float _layoutFontSize = 0.0f;
    bool _fitValid = false;  // _layoutFontSize is right for the cached box
    bool _layoutValid = false;
    float _layoutWidth = -1.0f;
    float _layoutHeight = -1.0f;
    bool _layoutWrap = true;
    Color _layoutColor;
    std::uint64_t _layoutGeneration = 0;
    struct PreferredCache {
        bool valid = false;
        std::uint64_t generation = 0;
        float width = 0.0f;
        float value = 0.0f;
    };
    PreferredCache _preferred[2];
};

}  // namespace game::platform
