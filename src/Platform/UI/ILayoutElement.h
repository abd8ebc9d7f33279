#pragma once

namespace game::platform {

// What a layout group asks of a child: sizes per axis (0 = x, 1 = y) in canvas units; a negative
// value means "no opinion". The highest priority with an opinion wins.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float MinSize(int axis) = 0;
    virtual float PreferredSize(int axis) = 0;
    virtual float FlexibleSize(int axis) = 0;
    virtual int LayoutPriority() const { return 0; }
};

}  // namespace game::platform
