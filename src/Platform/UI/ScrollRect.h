#pragma once

#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/EventHandlers.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/UIEvent.h"

namespace game::platform {

class RectTransform;

// Scrolls a content rectangle inside a viewport (which clips it, with a RectMask2D) by wheel and
// drag; the content is kept inside the viewport's range. Normalised positions run 0..1: x from
// the left end, y from the bottom end (1 shows the top).
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool Vertical() const { return _vertical; }
    // Canvas units per wheel notch.
    void SetScrollSensitivity(float value) { _scrollSensitivity = value; }

    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() const { return Normalized(0); }
    float VerticalNormalizedPosition() const { return Normalized(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

    UIEvent<Vector2>& OnValueChanged() { return _onValueChanged; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData&) override { _dragging = false; }
    void OnScroll(PointerEventData& e) override;

private:
    float Normalized(int axis) const;
    void SetNormalized(int axis, float value);
    // Moves the content's rectangle by a canvas offset along the enabled axes, then clamps.
    void MoveContent(Vector2 canvasOffset, bool notify);
    void Clamp();
    bool Enabled(int axis) const { return axis == 0 ? _horizontal : _vertical; }

    WeakRef<RectTransform> _content;
    WeakRef<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    float _scrollSensitivity = 40.0f;
    bool _dragging = false;
    UIEvent<Vector2> _onValueChanged;
};

}  // namespace game::platform
