#pragma once

#include "Platform/Async/FrameLoop.h"
#include "Platform/Input/InputEvent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game::platform {

class InputDevice;
class InputActionMap;
class Keyboard;
class Mouse;
class Touchscreen;
class Gamepad;

enum class InputDeviceChange { Added, Removed };

// The devices and their event queue. Backends (SDL) and tests add devices and queue events; once per
// frame `Update` applies the queue in order and lets the enabled action maps see every control change.
// Once it has a device or an event it updates itself in the frame loop's Input phase, so events never
// pile up waiting for a reader; tests that drive it by hand simply do not tick the frame loop.
class InputSystem {
public:
    using DeviceChangeListener = std::function<void(InputDevice&, InputDeviceChange)>;

    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The process-wide instance the backends feed and the game's action set reads.
    static InputSystem& Instance();
    // Removes every device and queued event and restarts the update count (tests, return to a clean state).
    void Reset();

    template <typename T, typename... Args>
    T& AddDevice(Args&&... args) {
        auto device = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *device;
        Register(std::move(device));
        return ref;
    }
    // Removes a device at once; its queued events are dropped and actions it drove are canceled.
    void RemoveDevice(int deviceId);
    InputDevice* FindDevice(int deviceId) const;
    std::vector<InputDevice*> Devices() const;

    // The most recently used (or, before any use, the most recently added) device of each kind.
    Keyboard* CurrentKeyboard() const { return _currentKeyboard; }
    Mouse* CurrentMouse() const { return _currentMouse; }
    Touchscreen* CurrentTouchscreen() const { return _currentTouchscreen; }
    Gamepad* CurrentGamepad() const { return _currentGamepad; }
    std::vector<Gamepad*> Gamepads() const;

    void QueueEvent(const InputEvent& event);
    std::size_t QueuedEventCount() const { return _queue.size(); }

    // One input update per frame; `time` is the frame clock in seconds (used by hold interactions).
    void Update(double time);
    // Number of the current (last started) update; 0 before the first.
    std::uint64_t UpdateCount() const { return _updateCount; }
    double Time() const { return _time; }

    int AddDeviceChangeListener(DeviceChangeListener listener);
    void RemoveDeviceChangeListener(int id);

private:
    friend class InputActionMap;

    void Register(std::unique_ptr<InputDevice> device);
    void EnsureHooked();
    void Dispatch(InputDevice& device, const std::vector<int>& changed);
    void MakeCurrent(InputDevice& device);
    void NotifyDeviceChange(InputDevice& device, InputDeviceChange change);
    void EnableMap(InputActionMap* map);
    void DisableMap(InputActionMap* map);

    std::vector<std::unique_ptr<InputDevice>> _devices;
    std::vector<InputEvent> _queue;
    std::vector<InputActionMap*> _enabledMaps;
    std::vector<std::pair<int, DeviceChangeListener>> _deviceListeners;
    int _nextDeviceId = 1;
    int _nextListenerId = 1;
    std::uint64_t _updateCount = 0;
    double _time = 0.0;
    bool _updating = false;
    FrameCallbackHandle _frameHook;
    Keyboard* _currentKeyboard = nullptr;
    Mouse* _currentMouse = nullptr;
    Touchscreen* _currentTouchscreen = nullptr;
    Gamepad* _currentGamepad = nullptr;
};

}  // namespace game::platform
