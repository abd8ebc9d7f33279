#include "Platform/UI/CanvasGroup.h"

#include "Platform/Scene/GameObject.h"

namespace game::platform {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        for (auto* group : o->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            if (!group->_interactable) return false;
            if (group->_ignoreParentGroups) return true;
        }
    }
    return true;
}

float CanvasGroup::CombinedAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        for (auto* group : o->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            alpha *= group->_alpha;
            if (group->_ignoreParentGroups) return alpha;
        }
    }
    return alpha;
}

}  // namespace game::platform
