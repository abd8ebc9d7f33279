/*
 * Does the work shared by layout groups: collects the children to place, finds where the content
 * starts under padding and alignment, and writes one child's position and size along one axis.
 * While enabled, a group is registered twice, once to be run by a rebuild and once as an element
 * whose own sizes can be queried. A changed property only marks the layout dirty; the placing
 * happens in a later rebuild.
 */
#include "Platform/UI/LayoutGroup.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"

namespace game::platform {

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Register(this);
    LayoutRebuilder::RegisterElement(GetGameObject(), this);
}
void LayoutGroup::OnDisable() {
    LayoutRebuilder::Unregister(this);
    LayoutRebuilder::UnregisterElement(GetGameObject(), this);
}

void LayoutGroup::SetPadding(Padding padding) {
    if (padding.left == _padding.left && padding.right == _padding.right && padding.top == _padding.top &&
        padding.bottom == _padding.bottom)
        return;
    _padding = padding;
    Changed();
}

void LayoutGroup::Changed() { LayoutRebuilder::MarkLayoutForRebuild(GetGameObject()); }

RectTransform* LayoutGroup::Self() const { return GetGameObject().GetComponent<RectTransform>(); }

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> children;
    const GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject* child = object.Child(i);
        if (!child->ActiveSelf() || child->IsPendingDestroy()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        // A disabled LayoutElement no longer keeps its child out of the layout.
        if (auto* element = child->GetComponent<LayoutElement>(); element && element->Enabled() && element->IgnoreLayout())
            continue;
        children.push_back(rect);
    }
    return children;
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    RectTransform* self = Self();
    float available = self ? self->Size()[axis] : 0.0f;
    // With 200 available, 100 required and padding of 10 on both sides the surplus is 80, so an
    // alignment of 0.5 starts the content at 10 + 40 = 50. Content that is too large gives a
    // negative surplus and, unless the alignment is 0, starts before the padding edge.
    float surplus = available - (requiredSpace + _padding.Along(axis));
    float alignment = axis == 0 ? HorizontalAlignment(_childAlignment) : VerticalAlignmentFromTop(_childAlignment);
    return _padding.Start(axis) + surplus * alignment;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    Vector2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
    // Both anchors meet on the left or top edge, so the anchors span nothing on this axis and the
    // size delta is the size itself.
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    child.SetAnchors(anchorMin, anchorMax);
    Vector2 sizeDelta = child.SizeDelta();
    sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    Vector2 position2 = child.AnchoredPosition();
    Vector2 pivot = child.Pivot();
    // The position counts down from the top while y grows upward: position 10, size 40 and pivot y
    // 0.5 give -10 - 20 = -30.
    position2[axis] = axis == 0 ? position + size * pivot.x : -position - size * (1.0f - pivot.y);
    child.SetAnchoredPosition(position2);
}

}  // namespace game::platform
