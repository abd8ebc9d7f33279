#pragma once

#include "Platform/Input/InputTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game::platform {

class InputSystem;
struct InputEvent;

// One control of a device ("f", "buttonSouth", "touch0/press", "leftStick").
struct InputControl {
    std::string name;
    InputControlKind kind = InputControlKind::Button;
    Vector2 value;
    std::uint64_t pressedInUpdate = 0;   // the input update in which it last crossed the press point
    std::uint64_t releasedInUpdate = 0;  // ... and in which it last fell back below it
};

// A device known to the input system. Its families are the layout names that control paths use in
// angle brackets, most specific first ({"XInputController", "Gamepad"}).
class InputDevice {
public:
    InputDevice(InputSystem& system, std::string name, std::vector<std::string> families);
    virtual ~InputDevice() = default;
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    int Id() const { return _id; }
    const std::string& Name() const { return _name; }
    const std::vector<std::string>& Families() const { return _families; }
    bool IsOfFamily(std::string_view family) const;

    int ControlCount() const { return static_cast<int>(_controls.size()); }
    const InputControl& Control(int index) const { return _controls.at(static_cast<std::size_t>(index)); }
    // Index of the control with that name or alias (ignoring letter case), or -1.
    int FindControl(std::string_view name) const;
    // Indices of the controls whose name matches a pattern with '*' wildcards (ignoring letter case).
    std::vector<int> MatchControls(std::string_view pattern) const;
    // The controls a press of this one comes from: itself, or the keys a combined key follows.
    virtual std::vector<int> SourceControls(int index) const { return {index}; }

    Vector2 ReadValue(int index) const { return Control(index).value; }
    bool IsPressed(int index) const;
    bool WasPressedThisFrame(int index) const;
    bool WasReleasedThisFrame(int index) const;
    bool IsPressed(std::string_view name) const;
    bool WasPressedThisFrame(std::string_view name) const;
    // Whether applying `event` now would press or release a control a second time in this update.
    bool WouldTurnAgainThisUpdate(const InputEvent& event) const;

protected:
    int AddControl(std::string name, InputControlKind kind);
    void AddAlias(std::string alias, int index);
    // Sets a control's value and notes it in `changed` when it moved; derived controls follow.
    void SetControlValue(int index, Vector2 value, std::vector<int>& changed);
    // Lets a device keep its derived controls ("shift", "dpad", "press") in step with their sources.
    virtual void OnControlChanged(int index, std::vector<int>& changed);
    // Applies one queued event; the base handles plain control values.
    virtual void ApplyEvent(const InputEvent& event, std::vector<int>& changed);
    // Called at the start of every input update, before queued events: delta controls go back to zero.
    virtual void BeginUpdate(std::vector<int>& changed);
    void Queue(InputEvent event);
    std::uint64_t CurrentUpdate() const;

private:
    friend class InputSystem;

    InputSystem& _system;
    int _id = 0;
    std::string _name;
    std::vector<std::string> _families;
    std::vector<InputControl> _controls;
    std::unordered_map<std::string, int> _byName;  // lower-case names and aliases
};

}  // namespace game::platform
