#pragma once

#include "Platform/UI/LayoutGroup.h"

namespace game::platform {

// Children in one row or one column, with spacing; optionally sized by the group.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { Set(_spacing, spacing); }
    // Whether the group sets the children's size along an axis from their layout sizes.
    void SetChildControlSize(int axis, bool value) { Set(_control[axis], value); }
    void SetChildControlSize(bool width, bool height) {
        Set(_control[0], width);
        Set(_control[1], height);
    }
    // Whether children share out the free space (as if each were flexible).
    void SetChildForceExpand(int axis, bool value) { Set(_forceExpand[axis], value); }
    void SetChildForceExpand(bool width, bool height) {
        Set(_forceExpand[0], width);
        Set(_forceExpand[1], height);
    }

    void SetLayout(int axis) override;
    float MinSize(int axis) override { return Totals(axis).min; }
    float PreferredSize(int axis) override { return Totals(axis).preferred; }
    float FlexibleSize(int axis) override { return Totals(axis).flexible; }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    struct Sizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    Sizes ChildSizes(RectTransform& child, int axis) const;
    Sizes Totals(int axis) const;

    bool _vertical;
    float _spacing = 0.0f;
    bool _control[2] = {true, true};
    bool _forceExpand[2] = {true, true};
};

}  // namespace game::platform
