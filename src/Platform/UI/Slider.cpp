/*
 * Holds a value within a range and keeps the fill and handle rectangles in line with it. Pointer
 * input and moves along the axis end in Set, as do the setters for value and range; it clamps,
 * stores, redraws and then notifies. FindSelectableOn and OnMove work as a pair: a null neighbour
 * along the axis means that the move changes the value.
 */
#include "Platform/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/RectTransform.h"

namespace game::platform {

void Slider::SetRange(float min, float max) {
    // The ends may come in either order: (10, 0) gives 0 to 10. The value is then set again, so
    // one that falls outside is pulled in and reported.
    _min = std::min(min, max);
    _max = std::max(min, max);
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
}

float Slider::Clamp(float value) const {
    float v = std::clamp(value, _min, _max);
    if (_wholeNumbers) v = std::nearbyint(v);
    // Rounding can leave a range with fractional ends: 2.6 in 0 to 2.6 rounds to 3 and is brought
    // back to 2.6.
    return std::clamp(v, _min, _max);
}

void Slider::Set(float value, bool notify) {
    float v = Clamp(value);
    bool changed = v != _value;
    _value = v;
    UpdateVisuals();
    // Listeners are called last, when the value and the rectangles are already up to date.
    if (changed && notify) _onValueChanged.Invoke(_value);
}

// An empty range gives 0 instead of dividing by zero.
float Slider::NormalizedValue() const { return _max == _min ? 0.0f : (_value - _min) / (_max - _min); }

void Slider::SetNormalizedValue(float t) { Set(_min + (_max - _min) * std::clamp(t, 0.0f, 1.0f), true); }

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect ? rect->Ref<RectTransform>() : WeakRef<RectTransform>();
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect ? rect->Ref<RectTransform>() : WeakRef<RectTransform>();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int axis = Horizontal() ? 0 : 1;
    float t = NormalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        // The anchors alone carry the value, so position and size delta are zeroed. At t = 0.3 the
        // fill spans 0 to 0.3 of its parent, or 0.7 to 1 when reversed.
        if (Reversed()) min[axis] = 1.0f - t;
        else max[axis] = t;
        fill->SetAnchors(min, max);
        fill->SetAnchoredPosition({0, 0});
        fill->SetSizeDelta({0, 0});
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        float at = Reversed() ? 1.0f - t : t;
        // Both anchors meet at the value along the axis, where the handle keeps its own size;
        // across it the handle stretches with the parent.
        min[axis] = max[axis] = at;
        Vector2 size = handle->SizeDelta();
        size[1 - axis] = 0.0f;
        handle->SetAnchors(min, max);
        handle->SetAnchoredPosition({0, 0});
        handle->SetSizeDelta(size);
    }
}

Selectable* Slider::FindSelectableOn(MoveDirection direction) {
    bool along = Horizontal() ? (direction == MoveDirection::Left || direction == MoveDirection::Right)
                              : (direction == MoveDirection::Up || direction == MoveDirection::Down);
    // With automatic navigation, moves along the slider change the value instead; so they do with
    // explicit navigation unless a neighbour was set that way (no search: it would find controls
    // of other panels beside the slider).
    if (along && GetNavigation().mode == Navigation::Mode::Automatic) return nullptr;
    if (along && GetNavigation().mode == Navigation::Mode::Explicit) {
        const Navigation& nav = GetNavigation();
        const WeakRef<Selectable>& target = direction == MoveDirection::Left    ? nav.selectOnLeft
                                            : direction == MoveDirection::Right ? nav.selectOnRight
                                            : direction == MoveDirection::Up    ? nav.selectOnUp
                                                                                : nav.selectOnDown;
        // Null when no neighbour is set, whatever spatialFallback says, and OnMove then takes a
        // step.
        return target.Get();
    }
    return Selectable::FindSelectableOn(direction);
}

void Slider::OnMove(AxisEventData& e) {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        Selectable::OnMove(e);
        return;
    }
    bool increase = e.moveDir == MoveDirection::Right || e.moveDir == MoveDirection::Up;
    bool along = Horizontal() ? (e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right)
                              : (e.moveDir == MoveDirection::Up || e.moveDir == MoveDirection::Down);
    // In the other modes the base search decides, so the value changes only if no neighbour is
    // found that way.
    if (along && FindSelectableOn(e.moveDir) == nullptr) {
        // Keeps the handle moving the way that was pressed: from right to left, a Left move raises
        // the value, for example from 20 to 25 in a range of 0 to 50.
        if (Reversed()) increase = !increase;
        Set(_value + (increase ? StepSize() : -StepSize()), true);
        return;
    }
    Selectable::OnMove(e);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base selects the control and shows it pressed before the value jumps to the pointer.
    Selectable::OnPointerDown(e);
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    // Checked on each event, since the control may be disabled in the middle of a drag.
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The track is the fill's (or handle's) parent, or the slider itself.
    RectTransform* track = nullptr;
    if (RectTransform* fill = _fillRect.Get()) track = RectTransform::ParentOf(fill->GetGameObject());
    if (!track)
        if (RectTransform* handle = _handleRect.Get()) track = RectTransform::ParentOf(handle->GetGameObject());
    if (!track) track = GetGameObject().GetComponent<RectTransform>();
    if (!track) return;
    RectF r = track->ScreenRect();
    // Screen y grows downwards, so the vertical share is taken from the bottom edge: with a track
    // at y 100 and 200 high, a pointer at 150 gives (300 - 150) / 200 = 0.75. A track without
    // length gives 0.
    float t = Horizontal() ? (r.width > 0 ? (e.position.x - r.x) / r.width : 0.0f)
                           : (r.height > 0 ? (r.y + r.height - e.position.y) / r.height : 0.0f);
    // A pointer dragged past the track holds the value at that end.
    t = std::clamp(t, 0.0f, 1.0f);
    if (Reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

}  // namespace game::platform
