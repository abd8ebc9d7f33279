#include "Platform/UI/RectTransform.h"

#include <vector>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"

namespace game::platform {

void RectTransform::Stretch() {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _anchoredPosition = {0, 0};
    _sizeDelta = {0, 0};
}

void RectTransform::Place(Vector2 anchor, Vector2 anchoredPosition, Vector2 size) {
    _anchorMin = anchor;
    _anchorMax = anchor;
    _pivot = anchor;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = size;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    RectTransform* parent = ParentOf(GetGameObject());
    float parentSize = parent ? parent->Rect().Size()[axis] : Canvas::CanvasSize()[axis];
    _sizeDelta[axis] = size - parentSize * (_anchorMax[axis] - _anchorMin[axis]);
}

Vector2 RectTransform::OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + _sizeDelta * (Vector2{1, 1} - _pivot);
}

void RectTransform::SetOffsets(Vector2 offsetMin, Vector2 offsetMax) {
    _sizeDelta = offsetMax - offsetMin;
    _anchoredPosition = offsetMin + _sizeDelta * _pivot;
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
    frame.origin = parent.origin + parent.scale * pivotPosition;
    frame.scale = parent.scale * Vector2{s.x, s.y};
    frame.rect = {-size.x * child._pivot.x, -size.y * child._pivot.y, size.x, size.y};
    return frame;
}

UIFrame RectTransform::Frame() const {
    std::vector<const RectTransform*> chain{this};
    for (RectTransform* p = ParentOf(GetGameObject()); p; p = ParentOf(p->GetGameObject())) chain.push_back(p);
    // The outermost rectangle is a screen-space canvas: it covers the whole canvas area.
    UIFrame frame = Canvas::RootFrame();
    for (std::size_t i = chain.size() - 1; i-- > 0;) frame = ChildFrame(frame, *chain[i]);
    return frame;
}

RectF RectTransform::ScreenRect() const { return Canvas::CanvasToScreen(CanvasRect()); }

RectTransform* RectTransform::ParentOf(const GameObject& object) {
    for (GameObject* p = object.Parent(); p; p = p->Parent())
        if (auto* rt = p->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

RectTransform* RectTransform::Of(const GameObject& object) { return object.GetComponent<RectTransform>(); }

}  // namespace game::platform
