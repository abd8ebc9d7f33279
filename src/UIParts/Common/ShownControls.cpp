/*
 * Gathers the screen rectangles of visible controls and texts, and gives a cheap number for
 * noticing when what is shown has changed. One path scans every registered selectable and filters
 * it by state, ancestry and opacity, without looking at what covers it. The other walks the UI
 * tree with a visitor that records controls, texts and opaque images in drawing order, then drops
 * whatever a later image covers whole. The version number lets a caller compare two moments, and a
 * last helper finds the sort order an object is drawn at, the same measure the layer ranges use.
 */
#include "UIParts/Common/ShownControls.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UITraversal.h"

namespace game {

// Rectangles are whole, neither clipped by masks nor tested against covering images. An empty
// `relevant` accepts every rectangle.
std::vector<platform::RectF> ShownControlRects(bool withDisabled, const platform::GameObject* besides,
                                               const std::function<bool(const platform::RectF&)>& relevant) {
    const platform::SizeI screen = platform::Canvas::OutputSize();
    std::vector<platform::RectF> controls;
    for (const platform::Selectable* s : platform::Selectable::AllSelectables()) {
        const platform::GameObject& object = s->GetGameObject();
        if (object.IsPendingDestroy() || !object.ActiveInHierarchy()) continue;
        if (!withDisabled && !s->IsInteractable()) continue;
        bool inside = false;
        // The object itself counts as inside `besides`, as does any descendant; a null `besides`
        // excludes nothing.
        for (const platform::GameObject* o = &object; besides && o && !inside; o = o->Parent()) inside = o == besides;
        if (inside) continue;
        const platform::RectTransform* controlRect = platform::RectTransform::Of(object);
        if (!controlRect) continue;
        const platform::RectF r = controlRect->ScreenRect();
        // A backdrop over the whole screen stays usable around whatever lies on it.
        if (r.x <= 0 && r.y <= 0 && r.x + r.width >= static_cast<float>(screen.width) &&
            r.y + r.height >= static_cast<float>(screen.height))
            continue;
        // The filter runs before the opacity test, so it may be asked about a control that is then
        // left out as transparent.
        if (relevant && !relevant(r)) continue;
        if (platform::CanvasGroup::CombinedAlpha(object) < platform::CanvasGroup::ShownAlpha) continue;
        controls.push_back(r);
    }
    return controls;
}

namespace {

// Grows the rectangle on all four sides: {10, 10, 100, 40} by 4 becomes {6, 6, 108, 48}.
platform::RectF Widened(const platform::RectF& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

bool CoversScreen(const platform::RectF& r, const platform::SizeI& screen) {
    return r.x <= 0 && r.y <= 0 && r.x + r.width >= static_cast<float>(screen.width) &&
           r.y + r.height >= static_cast<float>(screen.height);
}

// Where a text's letters are drawn, on screen: its laid-out lines, not its whole rectangle (a
// caption's box is often far wider than its words).
platform::RectF DrawnTextRect(platform::Text& text, const platform::UINode& node) {
    const platform::TextLayoutResult& layout = text.Layout();
    // The layout is unscaled, so it takes both the canvas factor and the node's own scale. The
    // absolute value keeps a mirrored text from getting a negative width.
    const float scaleX = platform::Canvas::ScaleFactor() * std::abs(node.frame.scale.x);
    const float scaleY = platform::Canvas::ScaleFactor() * std::abs(node.frame.scale.y);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const platform::TextGlyphRun& run : layout.runs) {
        // Runs without width are skipped, so they cannot stretch the box.
        if (run.width <= 0.0f) continue;
        // A run's height is taken from its font size: size 20 gives 25.
        const float left = run.x, top = run.y, right = run.x + run.width, bottom = run.y + run.font.size * 1.25f;
        if (!any) {
            x0 = left, y0 = top, x1 = right, y1 = bottom;
            any = true;
        } else {
            x0 = std::min(x0, left), y0 = std::min(y0, top), x1 = std::max(x1, right), y1 = std::max(y1, bottom);
        }
    }
    if (!any) return {};
    const platform::RectF& box = node.screenRect;
    // With box.x 100, x0 10, x1 60 and scaleX 2, the result starts at 120 and is 100 wide.
    return {box.x + x0 * scaleX, box.y + y0 * scaleY, (x1 - x0) * scaleX, (y1 - y0) * scaleY};
}

class ShownRectsVisitor final : public platform::UITraversal::Visitor {
public:
    ShownRectsVisitor(int lowest, int highest, const platform::GameObject* besides, float ring, float textMargin)
        : _lowest(lowest), _highest(highest), _besides(besides), _ring(ring), _textMargin(textMargin), _screen(platform::Canvas::OutputSize()) {}

    bool Enter(const platform::UINode& node) override {
        // Both ends of the range are included. Returning false leaves out the node's whole
        // subtree.
        if (!node.layer || node.layer->SortOrder() < _lowest || node.layer->SortOrder() > _highest) return false;
        platform::GameObject& object = *node.object;
        if (&object == _besides || object.IsPendingDestroy()) return false;
        // Masked away whole: nothing below shows either.
        if (node.clip.width <= 0.0f || node.clip.height <= 0.0f) return false;
        // A transparent node is not recorded, but its children are still visited and judged by
        // their own alpha.
        if (node.alpha < platform::CanvasGroup::ShownAlpha) return true;
        // Everything recorded for one node shares this number, so a button's own background image
        // never counts as drawn after the button.
        ++_order;
        if (object.GetComponent<platform::Selectable>()) {
            // The size is tested before widening, since a ring of 4 would turn an empty rectangle
            // into one 8 wide.
            const platform::RectF seen = platform::Intersect(node.screenRect, node.clip);
            if (seen.width > 0.0f && seen.height > 0.0f && !CoversScreen(node.screenRect, _screen))
                _controls.push_back({Widened(seen, _ring), _order});
        }
        if (platform::Text* text = object.GetComponent<platform::Text>(); text && text->Enabled() && !text->GetText().empty()) {
            const platform::RectF seen = platform::Intersect(DrawnTextRect(*text, node), node.clip);
            if (seen.width > 0.0f && seen.height > 0.0f) _texts.push_back({Widened(seen, _textMargin), _order});
        }
        // An opaque card hides whatever was drawn under it before.
        if (const platform::Image* image = object.GetComponent<platform::Image>();
            image && image->Enabled() && image->Alpha() * node.alpha >= OpaqueAlpha) {
            // Only the unmasked part of a card can hide anything, and it is not widened.
            const platform::RectF seen = platform::Intersect(node.screenRect, node.clip);
            if (seen.width > 0.0f && seen.height > 0.0f) _cards.push_back({seen, _order});
        }
        return true;
    }

    // What shows: every rectangle not hidden whole by a card drawn after it.
    ShownRects Result() const {
        // Runs after the walk, because a card hiding a rectangle is always recorded later than it.
        ShownRects shown;
        for (const auto& [list, into] : {std::pair{&_controls, &shown.controls}, std::pair{&_texts, &shown.texts}})
            for (const Drawn& drawn : *list)
                if (!Hidden(drawn)) into->push_back(drawn.rect);
        return shown;
    }

private:
    static constexpr float OpaqueAlpha = 0.95f;
    struct Drawn {
        platform::RectF rect;
        int drawn;  // its place in drawing order
    };
    bool Hidden(const Drawn& drawn) const {
        // One card must cover the widened rectangle alone; two cards that each cover half leave it
        // shown.
        for (const Drawn& card : _cards)
            if (card.drawn > drawn.drawn && card.rect.Contains(drawn.rect)) return true;
        return false;
    }
    std::vector<Drawn> _controls;
    std::vector<Drawn> _texts;
    std::vector<Drawn> _cards;
    int _order = 0;
    int _lowest;
    int _highest;
    const platform::GameObject* _besides;
    float _ring;
    float _textMargin;
    platform::SizeI _screen;
};

}  // namespace

ShownRects ShownPanelRects(int lowestSortOrder, int highestSortOrder, const platform::GameObject* besides, float ring,
                           float textMargin) {
    ShownRectsVisitor visitor(lowestSortOrder, highestSortOrder, besides, ring, textMargin);
    platform::UITraversal::Walk(visitor);
    return visitor.Result();
}

// Meant for equality checks only: the value wraps on overflow and its size says nothing.
std::uint64_t ShownLayersVersion(int lowestSortOrder, int highestSortOrder, const std::vector<platform::RectF>& areas) {
    // The layers change rarely: they are sorted out again only when they did.
    static std::vector<platform::Canvas*> layers;
    static std::uint64_t layersAt = 0;
    static int layersFrom = 0, layersTo = 0;
    const std::uint64_t layersVersion = platform::Canvas::LayersVersion();
    // The cache holds a single range, so calls alternating between two ranges rebuild it each
    // time. The kept pointers rely on LayersVersion changing whenever a layer goes away.
    if (layersAt != layersVersion || layersFrom != lowestSortOrder || layersTo != highestSortOrder) {
        layers.clear();
        for (platform::Canvas* layer : platform::Canvas::SortedLayers())
            if (layer->SortOrder() >= lowestSortOrder && layer->SortOrder() <= highestSortOrder) layers.push_back(layer);
        layersAt = layersVersion;
        layersFrom = lowestSortOrder;
        layersTo = highestSortOrder;
    }
    std::uint64_t cells = 0;
    // The areas merge into one mask, handed to every layer in the range.
    for (const platform::RectF& area : areas) cells |= platform::Canvas::ShownAreasOf(area);
    // Mixed rather than summed, so a layer gone and another's change never cancel out.
    std::uint64_t version = layersVersion;
    // Order counts: from 1, layer versions 2 then 3 give another result than 3 then 2, where a sum
    // would give 6 for both.
    for (platform::Canvas* layer : layers) version = version * 1000003u + layer->ShownVersion(cells);
    return version;
}

// The nearest canvas that is a layer decides. Without one, the outermost canvas found does, and
// without any canvas the result is 0.
int LayerSortOrderOf(const platform::GameObject& object) {
    int order = 0;
    for (const platform::GameObject* o = &object; o; o = o->Parent())
        if (const platform::Canvas* canvas = o->GetComponent<platform::Canvas>()) {
            order = canvas->SortOrder();
            if (canvas->IsLayer()) break;
        }
    return order;
}

}  // namespace game
