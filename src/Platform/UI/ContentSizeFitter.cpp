/*
 * Registers with LayoutRebuilder while enabled, and sets its object's size along one axis to the
 * minimum or preferred size that LayoutRebuilder works out. A changed fit mode marks the object
 * for a rebuild rather than resizing it on the spot.
 */
#include "Platform/UI/ContentSizeFitter.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"

namespace game::platform {

void ContentSizeFitter::OnEnable() { LayoutRebuilder::Register(this); }
void ContentSizeFitter::OnDisable() { LayoutRebuilder::Unregister(this); }

// The axis must be 0 (horizontal) or 1 (vertical), as it indexes _fit directly.
void ContentSizeFitter::SetFit(int axis, FitMode mode) {
    if (_fit[axis] == mode) return;
    _fit[axis] = mode;
    LayoutRebuilder::MarkLayoutForRebuild(GetGameObject());
}

void ContentSizeFitter::SetLayout(int axis) {
    auto* rect = GetGameObject().GetComponent<RectTransform>();
    if (!rect || _fit[axis] == FitMode::Unconstrained) return;
    float size = _fit[axis] == FitMode::MinSize ? LayoutRebuilder::MinSize(GetGameObject(), axis)
                                                : LayoutRebuilder::PreferredSize(GetGameObject(), axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace game::platform
