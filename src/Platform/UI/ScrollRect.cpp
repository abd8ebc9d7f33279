/*
 * Scrolls by changing the content's anchored position, measured by the canvas rectangles of
 * content and viewport. Drag and wheel input become canvas offsets for MoveContent, which ends in
 * Clamp, while the normalised setters place the content directly. Listeners hear of a move only
 * when the normalised position differs afterwards. Content and viewport are weak references,
 * looked up again on each use; without a content the moves do nothing.
 */
#include "Platform/UI/ScrollRect.h"

#include <algorithm>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"

namespace game::platform {

void ScrollRect::SetContent(RectTransform* content) {
    _content = content ? content->Ref<RectTransform>() : WeakRef<RectTransform>();
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return GetGameObject().GetComponent<RectTransform>();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = viewport ? viewport->Ref<RectTransform>() : WeakRef<RectTransform>();
}

float ScrollRect::Normalized(int axis) const {
    RectTransform* content = _content.Get();
    RectTransform* viewport = Viewport();
    if (!content || !viewport) return 0.0f;
    UIRect c = content->CanvasRect(), v = viewport->CanvasRect();
    // The hidden length is what can be scrolled. Content from 0 to 300 seen through a viewport
    // from 200 to 300 hides 200, and (200 - 0) / 200 = 1 is the top.
    float hidden = c.Size()[axis] - v.Size()[axis];
    // Content that fits reports the end where Clamp puts it: left (0) or top (1).
    if (hidden <= 0.0f) return axis == 0 ? 0.0f : 1.0f;
    return std::clamp((v.Min()[axis] - c.Min()[axis]) / hidden, 0.0f, 1.0f);
}

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* content = _content.Get();
    RectTransform* viewport = Viewport();
    if (!content || !viewport) return;
    // The layout is brought up to date first, because the sizes read below decide how far the
    // content can go.
    LayoutRebuilder::Rebuild(content->GetGameObject());
    UIRect c = content->CanvasRect(), v = viewport->CanvasRect();
    float hidden = c.Size()[axis] - v.Size()[axis];
    if (hidden <= 0.0f) return;
    float wantedMin = v.Min()[axis] - std::clamp(value, 0.0f, 1.0f) * hidden;
    Vector2 offset;
    offset[axis] = wantedMin - c.Min()[axis];
    Vector2 before = NormalizedPosition();
    RectTransform* parent = RectTransform::ParentOf(content->GetGameObject());
    Vector2 scale = parent ? parent->Frame().scale : Vector2{1, 1};
    if (scale[axis] == 0.0f) return;
    Vector2 position = content->AnchoredPosition();
    // The offset is in canvas units but the anchored position is in the parent's, hence the
    // division by the parent's scale.
    position[axis] += offset[axis] / scale[axis];
    content->SetAnchoredPosition(position);
    if (NormalizedPosition() != before) _onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalized(0, value.x);
    SetNormalized(1, value.y);
}

void ScrollRect::MoveContent(Vector2 canvasOffset, bool notify) {
    RectTransform* content = _content.Get();
    if (!content) return;
    Vector2 before = NormalizedPosition();
    RectTransform* parent = RectTransform::ParentOf(content->GetGameObject());
    Vector2 scale = parent ? parent->Frame().scale : Vector2{1, 1};
    // A disabled axis, or one with zero scale, gets no movement.
    Vector2 local{_horizontal && scale.x != 0 ? canvasOffset.x / scale.x : 0.0f,
                  _vertical && scale.y != 0 ? canvasOffset.y / scale.y : 0.0f};
    content->SetAnchoredPosition(content->AnchoredPosition() + local);
    Clamp();
    // Compared after clamping, so pushing against an end raises no event.
    if (notify && NormalizedPosition() != before) _onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::Clamp() {
    RectTransform* content = _content.Get();
    RectTransform* viewport = Viewport();
    if (!content || !viewport) return;
    UIRect c = content->CanvasRect(), v = viewport->CanvasRect();
    RectTransform* parent = RectTransform::ParentOf(content->GetGameObject());
    Vector2 scale = parent ? parent->Frame().scale : Vector2{1, 1};
    Vector2 fix;
    for (int axis = 0; axis < 2; ++axis) {
        if (!Enabled(axis) || scale[axis] == 0.0f) continue;
        // For longer content the minimum edge may run from vmin - hidden to vmin. With a viewport
        // from 0 to 100 and content of 300 that is -200 to 0, so an edge at 30 is moved back by
        // 30.
        float hidden = c.Size()[axis] - v.Size()[axis];
        float cmin = c.Min()[axis], vmin = v.Min()[axis];
        float wanted;
        if (hidden <= 0.0f) wanted = axis == 0 ? vmin : v.Max()[axis] - c.Size()[axis];  // short content: left or top
        else wanted = std::clamp(cmin, vmin - hidden, vmin);
        fix[axis] = (wanted - cmin) / scale[axis];
    }
    if (fix.x != 0.0f || fix.y != 0.0f) content->SetAnchoredPosition(content->AnchoredPosition() + fix);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActiveAndEnabled()) return;
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || e.button != PointerButton::Left) return;
    float s = Canvas::ScaleFactor();
    // Pointer deltas are in screen pixels with y down; canvas units have y up, so y changes sign.
    MoveContent({e.delta.x / s, -e.delta.y / s}, true);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled()) return;
    Vector2 d = e.scrollDelta;
    // A wheel over a list that only scrolls sideways scrolls it sideways.
    if (!_vertical && _horizontal && d.x == 0.0f) d.x = -d.y;
    MoveContent({-d.x * _scrollSensitivity, -d.y * _scrollSensitivity}, true);
}

}  // namespace game::platform
