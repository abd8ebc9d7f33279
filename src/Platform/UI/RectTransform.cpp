/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle on the canvas, and
 * reports changes of these values to the canvas and the layout. The setters first drop equal
 * values, then go through SizeChanged or PositionChanged. Nothing computed is stored: Frame climbs
 * to the outermost rectangle and composes ChildFrame on the way back, so a query costs more the
 * deeper the object sits.
 */
#include "Platform/UI/RectTransform.h"

#include <vector>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/LayoutRebuilder.h"

namespace game::platform {

void RectTransform::OnEnable() {
    Canvas::MarkShownChanged(GetGameObject(), _layers);
    LayoutRebuilder::MarkLayoutForRebuild(GetGameObject());
}
void RectTransform::OnDestroy() { Canvas::NoteRectDestroyed(); }

void RectTransform::OnDisable() {
    Canvas::MarkShownChanged(GetGameObject(), _layers);
    LayoutRebuilder::MarkLayoutForRebuild(GetGameObject());
}

void RectTransform::SizeChanged() {
    Canvas::MarkShownChanged(GetGameObject(), _layers);
    LayoutRebuilder::MarkLayoutForRebuild(GetGameObject());
}

void RectTransform::PositionChanged() {
    Canvas::MarkShownChanged(GetGameObject(), _layers);
    if (LayoutRebuilder::IsPlacedByLayout(GetGameObject())) LayoutRebuilder::MarkLayoutForRebuild(GetGameObject());
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    _anchorMin = min;
    _anchorMax = max;
    SizeChanged();
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == _pivot) return;
    _pivot = v;
    SizeChanged();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (v == _anchoredPosition) return;
    _anchoredPosition = v;
    PositionChanged();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == _sizeDelta) return;
    _sizeDelta = v;
    SizeChanged();
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetAnchoredPosition({0, 0});
    SetSizeDelta({0, 0});
}

// Both anchors fall on one point, so the anchor span is zero and the size delta is the size
// itself.
void RectTransform::Place(Vector2 anchor, Vector2 anchoredPosition, Vector2 size) {
    SetAnchors(anchor, anchor);
    SetPivot(anchor);
    SetAnchoredPosition(anchoredPosition);
    SetSizeDelta(size);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    RectTransform* parent = ParentOf(GetGameObject());
    float parentSize = parent ? parent->Rect().Size()[axis] : Canvas::CanvasSize()[axis];
    Vector2 sizeDelta = _sizeDelta;
    // The size is the anchor span plus the delta, solved here for the delta: parent 400, anchors
    // 0.25 to 0.75 and a wanted size of 300 give 300 - 200 = 100.
    sizeDelta[axis] = size - parentSize * (_anchorMax[axis] - _anchorMin[axis]);
    SetSizeDelta(sizeDelta);
}

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + _sizeDelta * (Vector2{1, 1} - _pivot);
}

void RectTransform::SetOffsets(Vector2 offsetMin, Vector2 offsetMax) {
    const Vector2 sizeDelta = offsetMax - offsetMin;
    SetSizeDelta(sizeDelta);
    // Offsets (10, 10) and (-10, -10) give a delta of -20 per axis and, with the pivot at 0.5, a
    // position of 10 - 10 = 0.
    SetAnchoredPosition(offsetMin + sizeDelta * _pivot);
}

UIRect RectTransform::Rect() const { return Frame().rect; }

UIFrame RectTransform::ChildFrame(const UIFrame& parent, const RectTransform& child) {
    Vector2 parentMin = parent.rect.Min();
    Vector2 parentSize = parent.rect.Size();
    Vector2 anchorMin = parentMin + child._anchorMin * parentSize;
    Vector2 anchorMax = parentMin + child._anchorMax * parentSize;
    Vector2 size = (anchorMax - anchorMin) + child._sizeDelta;
    Vector2 pivotPosition = anchorMin + (anchorMax - anchorMin) * child._pivot + child._anchoredPosition;
    const Vector3& s = child.GetGameObject().GetTransform().localScale;
    UIFrame frame;
    // The pivot position is in the parent's unscaled units, so the parent's scale applies to it.
    // The child's own scale goes only into frame.scale, which leaves Rect unscaled.
    frame.origin = parent.origin + parent.scale * pivotPosition;
    frame.scale = parent.scale * Vector2{s.x, s.y};
    // Puts the pivot at the origin: size 100 x 40 with pivot (0, 1) starts at (0, -40).
    frame.rect = {-size.x * child._pivot.x, -size.y * child._pivot.y, size.x, size.y};
    return frame;
}

UIFrame RectTransform::Frame() const {
    // The outermost rectangle is a screen-space canvas: it covers the whole canvas area.
    const RectTransform* parent = ParentOf(GetGameObject());
    return parent ? ChildFrame(parent->Frame(), *this) : Canvas::RootFrame();
}

RectF RectTransform::ScreenRect() const { return Canvas::CanvasToScreen(CanvasRect()); }

RectTransform* RectTransform::ParentOf(const GameObject& object) {
    for (GameObject* p = object.Parent(); p; p = p->Parent())
        if (auto* rt = p->GetComponent<RectTransform>()) return rt;
    // Callers take null as the outermost rectangle and fall back to the canvas area.
    return nullptr;
}

RectTransform* RectTransform::Of(const GameObject& object) { return object.GetComponent<RectTransform>(); }

}  // namespace game::platform
