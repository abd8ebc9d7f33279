#pragma once

#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/UIEvent.h"

namespace game::platform {

class RectTransform;

// A value between a minimum and a maximum, set by pointer (press and drag) or by keyboard and pad
// moves along its axis: one step is 1 for whole numbers, otherwise a tenth of the range.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    void SetDirection(Direction direction) { _direction = direction; UpdateVisuals(); }

    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    float StepSize() const { return _wholeNumbers ? 1.0f : (_max - _min) * 0.1f; }

    // The fill stretches from the start to the value; the handle sits at the value.
    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);

    UIEvent<float>& OnValueChanged() { return _onValueChanged; }

    Selectable* FindSelectableOn(MoveDirection direction) override;
    void OnMove(AxisEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    bool Horizontal() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft; }
    bool Reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);

    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    Direction _direction = Direction::LeftToRight;
    WeakRef<RectTransform> _fillRect;
    WeakRef<RectTransform> _handleRect;
    UIEvent<float> _onValueChanged;
};

}  // namespace game::platform
