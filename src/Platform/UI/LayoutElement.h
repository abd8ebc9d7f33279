#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/UI/ILayoutElement.h"

namespace game::platform {

// Sizes given by hand to a layout group's child (negative: no opinion), or keeps it out of layout.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool value) { _ignoreLayout = value; }
    void SetMinSize(int axis, float value) { _min[axis] = value; }
    void SetPreferredSize(int axis, float value) { _preferred[axis] = value; }
    void SetFlexibleSize(int axis, float value) { _flexible[axis] = value; }
    void SetPreferred(float width, float height) { _preferred[0] = width; _preferred[1] = height; }

    float MinSize(int axis) override { return _min[axis]; }
    float PreferredSize(int axis) override { return _preferred[axis]; }
    float FlexibleSize(int axis) override { return _flexible[axis]; }
    int LayoutPriority() const override { return 1; }

private:
    bool _ignoreLayout = false;
    float _min[2] = {-1.0f, -1.0f};
    float _preferred[2] = {-1.0f, -1.0f};
    float _flexible[2] = {-1.0f, -1.0f};
};

}  // namespace game::platform
