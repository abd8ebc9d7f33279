/*
 * Answers whether an object may be interacted with and how opaque it is by walking from it up
 * through its parents' groups. Setters that change an answer raise a shared version or notify the
 * canvases, so readers can keep results until then.
 */
#include "Platform/UI/CanvasGroup.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"

namespace game::platform {
namespace {

std::uint64_t g_interactionVersion = 1;

}  // namespace

std::uint64_t CanvasGroup::InteractionVersion() { return g_interactionVersion; }
void CanvasGroup::InteractionChanged() { ++g_interactionVersion; }

void CanvasGroup::SetAlpha(float alpha) {
    alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
    // Compared after clamping, so setting 1.5 on a group already at 1 changes nothing.
    if (alpha == _alpha) return;
    // A fade or a pulse above half changes no shape: only crossing it does.
    const bool crossed = (alpha >= ShownAlpha) != (_alpha >= ShownAlpha);
    _alpha = alpha;
    if (crossed) Canvas::MarkShownChanged(GetGameObject());
}

void CanvasGroup::SetInteractable(bool value) {
    if (value == _interactable) return;
    _interactable = value;
    InteractionChanged();
    Canvas::MarkShownChanged(GetGameObject());
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (value == _ignoreParentGroups) return;
    _ignoreParentGroups = value;
    InteractionChanged();
    Canvas::MarkShownChanged(GetGameObject());
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        for (auto* group : o->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            // Tested before the ignore flag: a group that ignores its parents still blocks its own
            // subtree when it is not interactable.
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
            // Its own alpha is already multiplied in. With 0.5 here and 0.2 on the parent the
            // answer is 0.5, not 0.1.
            if (group->_ignoreParentGroups) return alpha;
        }
    }
    return alpha;
}

}  // namespace game::platform
