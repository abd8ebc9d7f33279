/*
 * Models a keyboard as one button per physical key plus buttons derived from them. The constructor
 * adds the physical keys first, so an index below _keyCount means a real key throughout. QueueKey
 * accepts only those, and when one changes, OnControlChanged recomputes the combined modifiers and
 * anyKey from the keys' current state. SourceControls answers the reverse question, which keys
 * stand behind a derived control.
 */
#include "Platform/Input/Keyboard.h"

#include "Platform/Input/InputEvent.h"

#include <array>

namespace game::platform {

namespace {

constexpr std::array kKeys = {
    "space", "enter", "tab", "backquote", "quote", "semicolon", "comma", "period", "slash", "backslash",
    "leftBracket", "rightBracket", "minus", "equals",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "digit1", "digit2", "digit3", "digit4", "digit5", "digit6", "digit7", "digit8", "digit9", "digit0",
    "leftShift", "rightShift", "leftAlt", "rightAlt", "leftCtrl", "rightCtrl", "leftMeta", "rightMeta",
    "contextMenu", "escape", "leftArrow", "rightArrow", "upArrow", "downArrow", "backspace", "pageDown",
    "pageUp", "home", "end", "insert", "delete", "capsLock", "numLock", "printScreen", "scrollLock", "pause",
    "numpadEnter", "numpadDivide", "numpadMultiply", "numpadPlus", "numpadMinus", "numpadPeriod", "numpadEquals",
    "numpad0", "numpad1", "numpad2", "numpad3", "numpad4", "numpad5", "numpad6", "numpad7", "numpad8", "numpad9",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
};

}  // namespace

Keyboard::Keyboard(InputSystem& system, std::string name) : InputDevice(system, std::move(name), {"Keyboard"}) {
    for (const char* key : kKeys) AddControl(key, InputControlKind::Button);
    // Must be taken before the combined controls are added, or they would count as physical keys.
    _keyCount = ControlCount();
    // Lets "1" find the same control as "digit1".
    for (int i = 0; i <= 9; ++i) AddAlias(std::to_string(i), FindControl("digit" + std::to_string(i)));
    AddAlias("return", FindControl("enter"));
    for (const char* base : {"shift", "alt", "ctrl", "meta"}) {
        const std::string b = base;
        std::string cap = b;
        // Raises the first letter by its ASCII offset, so "shift" gives "leftShift" and
        // "rightShift" below.
        cap[0] = static_cast<char>(cap[0] - 'a' + 'A');
        const int left = FindControl("left" + cap);
        const int right = FindControl("right" + cap);
        _pairs.push_back(Pair{AddControl(b, InputControlKind::Button), left, right});
    }
    _anyKey = AddControl("anyKey", InputControlKind::Button);
}

void Keyboard::QueueKey(std::string_view key, bool down) {
    const int index = FindControl(key);
    // Unknown names give -1; "shift" or "anyKey" lie at or above _keyCount and are refused, since
    // their values come only from the keys.
    if (index < 0 || index >= _keyCount) return;
    InputEvent event;
    event.type = InputEvent::Type::ControlValue;
    event.control = index;
    event.value = Vector2{down ? 1.0f : 0.0f, 0.0f};
    Queue(event);
}

bool Keyboard::AnyKeyWasPressedThisFrame() const {
    for (int i = 0; i < _keyCount; ++i) {
        if (WasPressedThisFrame(i)) return true;
    }
    return false;
}

std::vector<int> Keyboard::SourceControls(int index) const {
    for (const Pair& pair : _pairs)
        if (index == pair.combined) return {pair.left, pair.right};
    if (index != _anyKey) return {index};
    // anyKey can come from every physical key, so the result is simply 0 to _keyCount - 1.
    std::vector<int> keys(static_cast<std::size_t>(_keyCount));
    for (int i = 0; i < _keyCount; ++i) keys[static_cast<std::size_t>(i)] = i;
    return keys;
}

void Keyboard::OnControlChanged(int index, std::vector<int>& changed) {
    // Derived controls stop here, so setting one below cannot set off another round of updates.
    if (index >= _keyCount) return;
    for (const Pair& pair : _pairs) {
        if (index == pair.left || index == pair.right) {
            // Both keys are read again rather than copying the changed one: letting go of the left
            // shift while the right is held leaves "shift" at 1.
            const bool held = IsPressed(pair.left) || IsPressed(pair.right);
            SetControlValue(pair.combined, Vector2{held ? 1.0f : 0.0f, 0.0f}, changed);
        }
    }
    bool any = false;
    for (int i = 0; i < _keyCount && !any; ++i) any = IsPressed(i);
    SetControlValue(_anyKey, Vector2{any ? 1.0f : 0.0f, 0.0f}, changed);
}

}  // namespace game::platform
