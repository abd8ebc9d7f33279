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
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalOverflow GetHorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalOverflow mode);
    VerticalOverflow GetVerticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalOverflow mode);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    bool RichTextEnabled() const { return _richText; }
    void SetRichText(bool enabled);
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
    static IFontMetrics* FontMetrics();
    static void SetUILanguage(std::string language);
    static const std::string& UILanguage();

private:
    void Invalidate() {
        _layoutValid = false;
        _preferred[0].valid = _preferred[1].valid = false;
    }
    const TextLayoutResult& LayoutFor(float width, float height, bool wrap);

    std::string _text;
    float _fontSize = 24.0f;
    bool _bold = false;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalOverflow _horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow _verticalOverflow = VerticalOverflow::Truncate;
    float _lineSpacing = 1.0f;
    bool _richText = true;
    std::string _language;

    TextLayoutResult _layout;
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
