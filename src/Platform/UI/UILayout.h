#pragma once

#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/UIGeometry.h"
#include "Platform/UI/UIStyle.h"

namespace game::platform {

class GameObject;
class HorizontalLayoutGroup;
class LayoutElement;
class RectTransform;
class VerticalLayoutGroup;

// Distances in from a parent's edges (canvas units).
using Insets = Padding;

enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

// Places UI objects by intent rather than by hand-made anchor and offset pairs, so that every
// screen is built the same way: a few anchor presets for one rectangle, and rows and columns
// (layout groups that size their children from their layout sizes and never stretch them).
class UILayout {
public:
    // The parent's rectangle less `insets`.
    static RectTransform& Fill(GameObject& object, Insets insets = {});
    // The parent's full width (less the side insets) along its top or bottom edge, `height` tall,
    // `insets.top` (`insets.bottom`) in from that edge; the pivot lies on that edge.
    static RectTransform& TopStrip(GameObject& object, float height, Insets insets = {});
    static RectTransform& BottomStrip(GameObject& object, float height, Insets insets = {});
    // A box of `size` at the parent's centre, moved by `offset` (y up).
    static RectTransform& CentreBox(GameObject& object, Vector2 size, Vector2 offset = {});
    // A box of `size` in one corner, `margin` in from its two edges; it grows away from the corner.
    static RectTransform& AtCorner(GameObject& object, Corner corner, Vector2 size, Vector2 margin = {});

    // Children side by side (a row) or one under another (a column), `spacing` apart.
    static HorizontalLayoutGroup& Row(GameObject& object, float spacing = UIStyle::Current().spacing,
                                      TextAnchor alignment = TextAnchor::MiddleCenter, Padding padding = {});
    static VerticalLayoutGroup& Column(GameObject& object, float spacing = UIStyle::Current().spacing,
                                       TextAnchor alignment = TextAnchor::UpperCenter, Padding padding = {});
    // The size a child of a row or column takes.
    static LayoutElement& FixedSize(GameObject& object, Vector2 size);
};

}  // namespace game::platform
