#pragma once

#include <cstdint>

#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/UIGeometry.h"

namespace game::platform {

class Canvas;

// The layers an object was last found under, and when: a rectangle that moves every frame finds
// them again only after the tree or the layers changed.
struct LayerMemo {
    std::uint64_t at = 0;
    int count = 0;
    Canvas* layers[4]{};
};

// The rectangle of a UI object inside its parent's rectangle, in canvas units with y growing upward
// (anchors (0, 0) are the parent's lower-left corner). The object's transform scale scales the
// rectangle about its pivot and everything below it.
class RectTransform : public Component {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    // Every change that can move a laid-out rectangle asks for a new layout; setting the same
    // value again asks for nothing.
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);

    // Anchors at the parent's corners and no offsets: the rectangle fills its parent.
    void Stretch();
    // A fixed-size rectangle anchored at one point of the parent (pivot at the same point).
    void Place(Vector2 anchor, Vector2 anchoredPosition, Vector2 size);
    // Keeps the anchors and sets the size along one axis (0 = x, 1 = y).
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Offset of the upper-right corner from its anchor.
    Vector2 OffsetMax() const;
    void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);

    // The rectangle in its own units, pivot at the origin.
    UIRect Rect() const;
    Vector2 Size() const { return Rect().Size(); }
    // Where the rectangle sits on its canvas, computed from the parents' rectangles.
    UIFrame Frame() const;
    UIRect CanvasRect() const { return Frame().CanvasRect(); }
    // The rectangle on screen: output pixels, origin top-left, y down.
    RectF ScreenRect() const;

    // The frame of `child` placed inside a parent frame.
    static UIFrame ChildFrame(const UIFrame& parent, const RectTransform& child);
    // The nearest rectangle transform on an ancestor of `object` (not `object` itself).
    static RectTransform* ParentOf(const GameObject& object);
    static RectTransform* Of(const GameObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Sizes and anchors reach every layout below and around the object; a position matters only
    // to a layout group that places the object.
    void SizeChanged();
    void PositionChanged();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
    LayerMemo _layers;
};

}  // namespace game::platform
