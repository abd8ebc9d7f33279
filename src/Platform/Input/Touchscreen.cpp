/*
 * Maps fingers to numbered slots of controls and mirrors the oldest finger on the primary and
 * pointer controls. QueueTouch only queues an event. ApplyEvent later matches it by touch id
 * against the active list, updates the finger's slot and ends with UpdatePrimary, which relies on
 * that list staying in order of arrival.
 */
#include "Platform/Input/Touchscreen.h"

#include "Platform/Input/InputEvent.h"

#include <algorithm>
#include <string>

namespace game::platform {

Touchscreen::Touchscreen(InputSystem& system, std::string name)
    : InputDevice(system, std::move(name), {"Touchscreen", "Pointer"}) {
    _primaryPress = AddControl("primaryTouch/press", InputControlKind::Button);
    _primaryPosition = AddControl("primaryTouch/position", InputControlKind::Vector2);
    _press = AddControl("press", InputControlKind::Button);
    _position = AddControl("position", InputControlKind::Vector2);
    for (int i = 0; i < MaxTouches; ++i) {
        _slotPress[i] = AddControl("touch" + std::to_string(i) + "/press", InputControlKind::Button);
        _slotPosition[i] = AddControl("touch" + std::to_string(i) + "/position", InputControlKind::Vector2);
    }
}

void Touchscreen::QueueTouch(std::int64_t touchId, TouchPhase phase, Vector2 position) {
    InputEvent event;
    event.type = InputEvent::Type::Touch;
    event.touchId = touchId;
    event.touchPhase = phase;
    event.value = position;
    Queue(event);
}

void Touchscreen::ApplyEvent(const InputEvent& event, std::vector<int>& changed) {
    if (event.type != InputEvent::Type::Touch) return;
    auto it = std::find_if(_active.begin(), _active.end(), [&](const Touch& t) { return t.touchId == event.touchId; });
    switch (event.touchPhase) {
        case TouchPhase::Began: {
            if (it != _active.end()) {  // a repeated begin is a move
                it->position = event.value;
                SetControlValue(_slotPosition[it->slot], event.value, changed);
                break;
            }
            // Takes the lowest free slot. With fingers in slots 0 and 1, lifting the first frees
            // slot 0 for the next finger, while the other keeps slot 1.
            int slot = -1;
            for (int s = 0; s < MaxTouches && slot < 0; ++s) {
                if (std::none_of(_active.begin(), _active.end(), [s](const Touch& t) { return t.slot == s; })) slot = s;
            }
            // The finger is not recorded, so its later moves and its end find no entry and are
            // ignored too.
            if (slot < 0) return;
            _active.push_back(Touch{event.touchId, slot, event.value, event.value, CurrentUpdate()});
            // The position goes in before the press, so the slot is never pressed at an old place.
            SetControlValue(_slotPosition[slot], event.value, changed);
            SetControlValue(_slotPress[slot], Vector2{1.0f, 0.0f}, changed);
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (it == _active.end()) return;
            it->position = event.value;
            SetControlValue(_slotPosition[it->slot], event.value, changed);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            if (it == _active.end()) return;
            // Read before the erase, which makes the iterator invalid.
            const int slot = it->slot;
            _active.erase(it);
            SetControlValue(_slotPosition[slot], event.value, changed);
            SetControlValue(_slotPress[slot], Vector2{}, changed);
            break;
        }
    }
    UpdatePrimary(changed);
}

// When the oldest finger lifts while another stays down, the next oldest takes over and press
// stays at 1, so the position can jump without a new press.
void Touchscreen::UpdatePrimary(std::vector<int>& changed) {
    const bool any = !_active.empty();
    // With no finger left, the positions keep their last values and only the presses go to 0.
    if (any) {
        SetControlValue(_primaryPosition, _active.front().position, changed);
        SetControlValue(_position, _active.front().position, changed);
    }
    SetControlValue(_primaryPress, Vector2{any ? 1.0f : 0.0f, 0.0f}, changed);
    SetControlValue(_press, Vector2{any ? 1.0f : 0.0f, 0.0f}, changed);
}

}  // namespace game::platform
