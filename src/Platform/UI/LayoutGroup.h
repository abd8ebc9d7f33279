#pragma once

#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/UI/ILayoutElement.h"
#include "Platform/UI/UIGeometry.h"

namespace game::platform {

class RectTransform;

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float Along(int axis) const { return axis == 0 ? left + right : top + bottom; }
    float Start(int axis) const { return axis == 0 ? left : top; }
};

// Places the active children of its object (those without an ignoring LayoutElement). Positions
// are measured from the top-left corner, children are anchored there.
class LayoutGroup : public Component, public ILayoutElement {
public:
    const Padding& GetPadding() const { return _padding; }
    void SetPadding(Padding padding);
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { Set(_childAlignment, alignment); }

    // Sizes and places the children along one axis.
    virtual void SetLayout(int axis) = 0;

    float MinSize(int axis) override = 0;
    float PreferredSize(int axis) override = 0;
    float FlexibleSize(int) override { return -1.0f; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<RectTransform*> Children() const;
    RectTransform* Self() const;
    // Offset along `axis` of content of `requiredSpace` (padding excluded) under the alignment.
    float StartOffset(int axis, float requiredSpace) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    // Sets a property of the group; a change asks for a new layout.
    template <typename T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        Changed();
    }
    void Changed();

private:
    Padding _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

}  // namespace game::platform
