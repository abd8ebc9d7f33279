/*
 * Turns layout intents into anchors, pivots and offsets, and sets up rows and columns. The calls
 * get or add the component they need, so repeating one on the same object adjusts what is there.
 * Offsets are measured from the anchors with y up, which is why right and top insets are negated.
 * Row and Column share one setup, and FixedSize supplies the sizes that such groups give their
 * children.
 */
#include "Platform/UI/UILayout.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/VerticalLayoutGroup.h"

namespace game::platform {

RectTransform& UILayout::Fill(GameObject& object, Insets insets) {
    RectTransform& rect = UIFactory::Rect(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    // In an 800 x 600 parent, insets of left 10, right 20, top 30 and bottom 40 span x from 10 to
    // 780 and y from 40 to 570.
    rect.SetOffsets({insets.left, insets.bottom}, {-insets.right, -insets.top});
    return rect;
}

RectTransform& UILayout::TopStrip(GameObject& object, float height, Insets insets) {
    RectTransform& rect = UIFactory::Rect(object);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    // Both anchors are on the top edge, so y runs downward into negatives: height 50 with a top
    // inset of 10 spans -60 to -10.
    rect.SetOffsets({insets.left, -insets.top - height}, {-insets.right, -insets.top});
    return rect;
}

RectTransform& UILayout::BottomStrip(GameObject& object, float height, Insets insets) {
    RectTransform& rect = UIFactory::Rect(object);
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    // Measured up from the bottom edge: height 50 with a bottom inset of 10 spans 10 to 60.
    rect.SetOffsets({insets.left, insets.bottom}, {-insets.right, insets.bottom + height});
    return rect;
}

RectTransform& UILayout::CentreBox(GameObject& object, Vector2 size, Vector2 offset) {
    RectTransform& rect = UIFactory::Rect(object);
    rect.Place({0.5f, 0.5f}, offset, size);
    return rect;
}

RectTransform& UILayout::AtCorner(GameObject& object, Corner corner, Vector2 size, Vector2 margin) {
    const bool right = corner == Corner::TopRight || corner == Corner::BottomRight;
    const bool top = corner == Corner::TopLeft || corner == Corner::TopRight;
    const Vector2 anchor{right ? 1.0f : 0.0f, top ? 1.0f : 0.0f};
    RectTransform& rect = UIFactory::Rect(object);
    // The margin always points inward: {16, 8} becomes {-16, -8} at the top right and stays {16,
    // 8} at the bottom left.
    rect.Place(anchor, {right ? -margin.x : margin.x, top ? -margin.y : margin.y}, size);
    return rect;
}

namespace {
// Every setting is written on each call, so a repeated Row or Column replaces the earlier spacing,
// alignment and padding.
template <class Group>
Group& MakeGroup(GameObject& object, float spacing, TextAnchor alignment, Padding padding) {
    auto* group = object.GetComponent<Group>();
    if (!group) group = object.AddComponent<Group>();
    group->SetSpacing(spacing);
    group->SetChildAlignment(alignment);
    group->SetPadding(padding);
    group->SetChildControlSize(true, true);
    group->SetChildForceExpand(false, false);
    return *group;
}
}  // namespace

HorizontalLayoutGroup& UILayout::Row(GameObject& object, float spacing, TextAnchor alignment, Padding padding) {
    return MakeGroup<HorizontalLayoutGroup>(object, spacing, alignment, padding);
}

VerticalLayoutGroup& UILayout::Column(GameObject& object, float spacing, TextAnchor alignment, Padding padding) {
    return MakeGroup<VerticalLayoutGroup>(object, spacing, alignment, padding);
}

LayoutElement& UILayout::FixedSize(GameObject& object, Vector2 size) {
    auto* element = object.GetComponent<LayoutElement>();
    if (!element) element = object.AddComponent<LayoutElement>();
    element->SetPreferred(size.x, size.y);
    // The minimum equals the preferred size on both axes (0 is width, 1 is height), so the element
    // asks for no less when room is short.
    element->SetMinSize(0, size.x);
    element->SetMinSize(1, size.y);
    return *element;
}

}  // namespace game::platform
