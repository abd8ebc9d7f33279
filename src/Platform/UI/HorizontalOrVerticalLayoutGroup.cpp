/*
 * Measures and places children in a line. ChildSizes gives one child's minimum, preferred and
 * flexible size, Totals combines them for the group, and SetLayout shares out the actual size by
 * the same figures. Along the line sizes add up; across it the largest child decides.
 */
#include "Platform/UI/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"

namespace game::platform {

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis) const {
    Sizes s;
    // A child the group does not size reports its current size as both minimum and preferred, so
    // it can't be squeezed.
    if (!_control[axis]) {
        s.min = s.preferred = child.Size()[axis];
    } else {
        s.min = LayoutRebuilder::MinSize(child.GetGameObject(), axis);
        s.preferred = LayoutRebuilder::PreferredSize(child.GetGameObject(), axis);
        s.flexible = LayoutRebuilder::FlexibleSize(child.GetGameObject(), axis);
    }
    if (_forceExpand[axis]) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
    float padding = GetPadding().Along(axis);
    // True when the axis runs across the line: x for a column, y for a row.
    bool across = _vertical != (axis == 1);
    Sizes total;
    auto children = Children();
    for (RectTransform* child : children) {
        Sizes s = ChildSizes(*child, axis);
        if (across) {
            total.min = std::max(total.min, s.min + padding);
            total.preferred = std::max(total.preferred, s.preferred + padding);
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            total.min += s.min + _spacing;
            total.preferred += s.preferred + _spacing;
            total.flexible += s.flexible;
        }
    }
    if (!across) {
        if (!children.empty()) {
            // The loop added a gap after each child, one too many: three children of 50 with
            // spacing 10 come to 180, then 170.
            total.min -= _spacing;
            total.preferred -= _spacing;
        }
        total.min += padding;
        total.preferred += padding;
    } else if (children.empty()) {
        total.min = total.preferred = padding;
    }
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    RectTransform* self = Self();
    if (!self) return;
    float size = self->Size()[axis];
    bool across = _vertical != (axis == 1);
    float alignment = axis == 0 ? HorizontalAlignment(ChildAlignment()) : VerticalAlignmentFromTop(ChildAlignment());
    auto children = Children();
    if (across) {
        float inner = size - GetPadding().Along(axis);
        for (RectTransform* child : children) {
            Sizes s = ChildSizes(*child, axis);
            // A flexible child fills the inner size, others stop at their preferred size: inner
            // 80, minimum 20 and preferred 50 give 50, or 80 when flexible. The upper bound is
            // raised to the minimum because std::clamp needs its bounds in order.
            float required = std::clamp(inner, s.min, s.flexible > 0.0f ? std::max(size, s.min) : std::max(s.preferred, s.min));
            float start = StartOffset(axis, required);
            if (_control[axis]) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                float actual = child->Size()[axis];
                SetChildAlongAxis(*child, axis, start + (required - actual) * alignment, actual);
            }
        }
        return;
    }
    Sizes total = Totals(axis);
    float position = GetPadding().Start(axis);
    float flexibleMultiplier = 0.0f;
    float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        // With nobody to take the surplus, the whole block is aligned instead. The total includes
        // padding, which is taken off for StartOffset.
        if (total.flexible == 0.0f) position = StartOffset(axis, total.preferred - GetPadding().Along(axis));
        else flexibleMultiplier = surplus / total.flexible;
    }
    // Between minimum and preferred, children grow in step: size 150 with totals 100 and 200 gives
    // 0.5. Equal totals would divide by zero.
    float minMaxLerp = total.min != total.preferred
                           ? std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f)
                           : 0.0f;
    for (RectTransform* child : children) {
        Sizes s = ChildSizes(*child, axis);
        float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexibleMultiplier;
        if (_control[axis]) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            float actual = child->Size()[axis];
            SetChildAlongAxis(*child, axis, position + (childSize - actual) * alignment, actual);
        }
        // Moves on by the allotted size, not the child's actual one, so an unsized child keeps its
        // whole slot.
        position += childSize + _spacing;
    }
}

}  // namespace game::platform
