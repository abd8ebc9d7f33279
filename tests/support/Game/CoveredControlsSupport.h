#pragma once

#include <string>
#include <vector>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/UIFactory.h"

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

}  // namespace game::testing
