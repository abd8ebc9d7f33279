/*
 * Stores sizes set by hand for each axis and answers layout queries with them, asking for a new
 * layout when a stored value really changes.
 */
#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/UI/ILayoutElement.h"

namespace game::platform {

// Sizes given by hand to a layout group's child (negative: no opinion), or keeps it out of layout.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool value) { Set(_ignoreLayout, value); }
    // Axis 0 is the width and 1 the height; the axis indexes a two-element array directly, so no
    // other value is valid.
    void SetMinSize(int axis, float value) { Set(_min[axis], value); }
    void SetPreferredSize(int axis, float value) { Set(_preferred[axis], value); }
    void SetFlexibleSize(int axis, float value) { Set(_flexible[axis], value); }
    void SetPreferred(float width, float height) {
        Set(_preferred[0], width);
        Set(_preferred[1], height);
    }

    float MinSize(int axis) override { return _min[axis]; }
    float PreferredSize(int axis) override { return _preferred[axis]; }
    float FlexibleSize(int axis) override { return _flexible[axis]; }
    // A size query takes the non-negative answer of the highest priority, so a size left at -1
    // here lets another element on the object decide.
    int LayoutPriority() const override { return 1; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <typename T>
    void Set(T& field, T value) {
        // Setting the same value again stops here and does not make the layout dirty.
        if (field == value) return;
        field = value;
        Changed();
    }
    void Changed();

    bool _ignoreLayout = false;
    float _min[2] = {-1.0f, -1.0f};
    float _preferred[2] = {-1.0f, -1.0f};
    float _flexible[2] = {-1.0f, -1.0f};
};

}  // namespace game::platform
