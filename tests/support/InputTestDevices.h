/*
 * Drives the shared input system from a test, with no real hardware. Input is queued on a device,
 * then one update runs at a clock the test moves by hand, so timing is repeatable. The recorder
 * subscribes to an asset's actions and keeps what they report in one list, in order of arrival.
 */
#pragma once

// The test device layer: a clean input system with the usual devices, an update per call to Frame(),
// and a recorder of every action notification of an action set.

#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputActionAsset.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Input/Mouse.h"
#include "Platform/Input/Touchscreen.h"

#include <string>
#include <vector>

namespace game::test {

struct RecordedNotification {
    std::string action;
    platform::InputActionPhase phase;
    platform::Vector2 value;
};

class ActionRecorder {
public:
    // The handlers capture this object's address and are not removed here, so the recorder must
    // stay in place and outlive the asset's last notification.
    explicit ActionRecorder(platform::InputActionAsset& asset) {
        for (platform::InputAction* action : asset.AllActions()) {
            for (auto* n : {&action->Started(), &action->Performed(), &action->Canceled()}) {
                n->Add([this](const platform::InputAction::CallbackContext& c) {
                    events.push_back({c.action->Name(), c.phase, c.value});
                });
            }
        }
    }
    // An action performed twice appears twice, so a test can check both order and count.
    std::vector<std::string> Performed() const {
        std::vector<std::string> names;
        for (const auto& e : events) {
            if (e.phase == platform::InputActionPhase::Performed) names.push_back(e.action);
        }
        return names;
    }
    std::vector<RecordedNotification> Of(const std::string& action) const {
        std::vector<RecordedNotification> out;
        for (const auto& e : events) {
            if (e.action == action) out.push_back(e);
        }
        return out;
    }
    // Forgets past events only; the subscriptions stay, so recording goes on.
    void Clear() { events.clear(); }
    std::vector<RecordedNotification> events;
};

class InputTestDevices {
public:
    // The system is one shared instance, reset at both ends so devices don't carry over into the
    // next test. Creating a second object resets it under the first.
    InputTestDevices() : system(platform::InputSystem::Instance()) { system.Reset(); }
    ~InputTestDevices() { system.Reset(); }

    platform::Keyboard& AddKeyboard() { return system.AddDevice<platform::Keyboard>(); }
    platform::Mouse& AddMouse() { return system.AddDevice<platform::Mouse>(); }
    platform::Touchscreen& AddTouchscreen() { return system.AddDevice<platform::Touchscreen>(); }
    platform::Gamepad& AddGamepad(const std::string& name, platform::GamepadFamily family) {
        return system.AddDevice<platform::Gamepad>(name, family);
    }

    // One input update, the frame clock advancing by 1/60 s.
    void Frame() {
        _time += 1.0 / 60.0;
        system.Update(_time);
    }
    // Each press or release runs its own frame, so two calls land in two updates. For a chord
    // within one update, queue both keys on the device and call Frame() once.
    void Press(platform::Keyboard& k, const char* key) { k.QueueKey(key, true); Frame(); }
    void Release(platform::Keyboard& k, const char* key) { k.QueueKey(key, false); Frame(); }
    void Press(platform::Gamepad& g, platform::GamepadButton b) { g.QueueButton(b, true); Frame(); }
    void Release(platform::Gamepad& g, platform::GamepadButton b) { g.QueueButton(b, false); Frame(); }
    double Time() const { return _time; }

    platform::InputSystem& system;

private:
    double _time = 0.0;
};

}  // namespace game::test
