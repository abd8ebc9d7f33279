#pragma once

#include <string>
#include <vector>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UITraversal.h"

namespace game::testing {

// Whether two screen rectangles share more than an edge.
inline bool RectsOverlap(const platform::RectF& a, const platform::RectF& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every control a player can use on the screen now: shown, drawn and interactable.
inline std::vector<const platform::Selectable*> UsableControls() {
    std::vector<const platform::Selectable*> controls;
    for (const platform::Selectable* s : platform::Selectable::AllSelectables()) {
        const platform::GameObject& object = s->GetGameObject();
        if (object.IsPendingDestroy() || !object.ActiveInHierarchy() || !s->IsInteractable()) continue;
        if (platform::CanvasGroup::CombinedAlpha(object) < 0.5f) continue;
        controls.push_back(s);
    }
    return controls;
}

// The names of the usable controls that `cover` (drawn over them, an input guide strip or an
// instruction box) hides in part; controls inside `cover` itself do not count.
inline std::vector<std::string> ControlsCoveredBy(platform::GameObject& cover) {
    std::vector<std::string> names;
    if (!cover.ActiveInHierarchy()) return names;
    platform::Canvas::ForceUpdateCanvases();
    const platform::RectF over = platform::UIFactory::Rect(cover).ScreenRect();
    for (const platform::Selectable* s : UsableControls()) {
        bool inside = false;
        for (const platform::GameObject* o = &s->GetGameObject(); o && !inside; o = o->Parent()) inside = o == &cover;
        if (inside) continue;
        // A backdrop over the whole screen, which takes clicks outside its panel, stays usable
        // all round whatever lies over part of it.
        const platform::RectF r = platform::UIFactory::Rect(s->GetGameObject()).ScreenRect();
        const platform::SizeI screen = platform::Canvas::OutputSize();
        if (r.x <= 0 && r.y <= 0 && r.x + r.width >= static_cast<float>(screen.width) &&
            r.y + r.height >= static_cast<float>(screen.height))
            continue;
        if (RectsOverlap(over, platform::UIFactory::Rect(s->GetGameObject()).ScreenRect()))
            names.push_back(s->GetGameObject().Name());
    }
    return names;
}


// The names of the controls (usable or not) and of the texts that a player sees on the panel
// layers and that `cover` is drawn over: a text where its letters are, a control where a mask
// leaves it in sight. What lies inside `cover`, the map's own labels below the panel layers and a
// backdrop over the whole screen, and what an opaque card drawn later hides whole, do not count.
inline std::vector<std::string> ShownUnder(platform::GameObject& cover, int lowestPanelLayer = 0) {
    struct UnderCover final : platform::UITraversal::Visitor {
        platform::GameObject* cover = nullptr;
        int lowest = 0;
        platform::RectF over;
        platform::SizeI screen;
        struct Drawn {
            std::string name;
            platform::RectF seen;
            int drawn;  // its place in drawing order
        };
        int order = 0;
        std::vector<Drawn> found;
        std::vector<Drawn> cards;
        std::string pending;
        // Whether the part of `r` the masks leave in sight lies under the cover; if so it is kept.
        bool Under(const platform::RectF& r, const platform::UINode& node) {
            const platform::RectF seen = platform::Intersect(r, node.clip);
            if (seen.width <= 0.0f || seen.height <= 0.0f || !RectsOverlap(over, seen)) return false;
            found.push_back({pending, seen, order});
            return true;
        }
        std::vector<std::string> Names() const {
            std::vector<std::string> names;
            for (const Drawn& d : found) {
                bool hidden = false;
                for (const Drawn& card : cards)
                    hidden = hidden || (card.drawn > d.drawn && card.seen.Contains(d.seen));
                if (!hidden) names.push_back(d.name);
            }
            return names;
        }
        bool Enter(const platform::UINode& node) override {
            if (!node.layer || node.layer->SortOrder() < lowest || node.object == cover) return false;
            if (node.object->IsPendingDestroy() || node.alpha < 0.5f) return true;
            ++order;
            const platform::RectF& box = node.screenRect;
            if (node.object->GetComponent<platform::Selectable>()) {
                const bool backdrop = box.x <= 0 && box.y <= 0 && box.x + box.width >= static_cast<float>(screen.width) &&
                                      box.y + box.height >= static_cast<float>(screen.height);
                pending = node.object->Name();
                if (!backdrop) Under(box, node);
            }
            if (auto* text = node.object->GetComponent<platform::Text>(); text && text->Enabled()) {
                const float scale = platform::Canvas::ScaleFactor();
                for (const platform::TextGlyphRun& run : text->Layout().runs) {
                    const platform::RectF letters{box.x + run.x * scale, box.y + run.y * scale, run.width * scale,
                                                  run.font.size * scale};
                    pending = node.object->Name() + " '" + run.text + "'";
                    if (run.width > 0.0f && Under(letters, node)) break;
                }
            }
            if (const auto* image = node.object->GetComponent<platform::Image>();
                image && image->Enabled() && image->Alpha() * node.alpha >= 0.95f) {
                const platform::RectF seen = platform::Intersect(box, node.clip);
                if (seen.width > 0.0f && seen.height > 0.0f) cards.push_back({"", seen, order});
            }
            return true;
        }
    } under;
    if (!cover.ActiveInHierarchy()) return {};
    platform::Canvas::ForceUpdateCanvases();
    under.cover = &cover;
    under.lowest = lowestPanelLayer;
    under.over = platform::UIFactory::Rect(cover).ScreenRect();
    under.screen = platform::Canvas::OutputSize();
    platform::UITraversal::Walk(under);
    return under.Names();
}

}  // namespace game::testing
