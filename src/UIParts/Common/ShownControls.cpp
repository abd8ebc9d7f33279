/*
 * Walks the list of all selectables and drops, test by test, those that are leaving, inactive,
 * excluded, screen-filling or nearly transparent, then returns the screen rectangles of the rest.
 */
#include "UIParts/Common/ShownControls.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Selectable.h"

namespace game {

std::vector<platform::RectF> ShownControlRects(bool withDisabled, const platform::GameObject* besides,
                                               const std::function<bool(const platform::RectF&)>& relevant) {
    const platform::SizeI screen = platform::Canvas::OutputSize();
    std::vector<platform::RectF> controls;
    for (const platform::Selectable* s : platform::Selectable::AllSelectables()) {
        const platform::GameObject& object = s->GetGameObject();
        if (object.IsPendingDestroy() || !object.ActiveInHierarchy()) continue;
        if (!withDisabled && !s->IsInteractable()) continue;
        bool inside = false;
        // The climb starts at the control itself, so `besides` is left out along with everything
        // below it. A null `besides` skips the climb.
        for (const platform::GameObject* o = &object; besides && o && !inside; o = o->Parent()) inside = o == besides;
        if (inside) continue;
        const platform::RectTransform* controlRect = platform::RectTransform::Of(object);
        if (!controlRect) continue;
        // On a 1920 by 1080 output, a rectangle from 0,0 of that size is dropped as a backdrop;
        // one 1919 wide is kept.
        const platform::RectF r = controlRect->ScreenRect();
        // A backdrop over the whole screen stays usable around whatever lies on it.
        if (r.x <= 0 && r.y <= 0 && r.x + r.width >= static_cast<float>(screen.width) &&
            r.y + r.height >= static_cast<float>(screen.height))
            continue;
        if (relevant && !relevant(r)) continue;
        // A fading control counts from half opacity on: 0.5 is kept, 0.49 is not.
        if (platform::CanvasGroup::CombinedAlpha(object) < 0.5f) continue;
        controls.push_back(r);
    }
    return controls;
}

}  // namespace game
