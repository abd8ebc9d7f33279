#include "Platform/Input/InputSystem.h"

#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputActionMap.h"
#include "Platform/Input/InputDevice.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Input/Mouse.h"
#include "Platform/Input/Touchscreen.h"

#include <algorithm>

namespace game::platform {

InputSystem::InputSystem() = default;

InputSystem::~InputSystem() {
    // Maps outliving the system must not call back into it.
    for (InputActionMap* map : std::vector<InputActionMap*>(_enabledMaps)) map->Disable();
}

InputSystem& InputSystem::Instance() {
    static InputSystem instance;
    return instance;
}

void InputSystem::Reset() {
    while (!_devices.empty()) RemoveDevice(_devices.back()->Id());
    _queue.clear();
    _updateCount = 0;
    _time = 0.0;
}

void InputSystem::EnsureHooked() {
    if (_frameHook.IsActive()) return;
    _frameHook = FrameLoop::Instance().Register(FramePhase::Input, [this] { Update(FrameLoop::Instance().UnscaledTime()); });
}

void InputSystem::Register(std::unique_ptr<InputDevice> device) {
    EnsureHooked();
    device->_id = _nextDeviceId++;
    InputDevice& ref = *device;
    _devices.push_back(std::move(device));
    MakeCurrent(ref);
    NotifyDeviceChange(ref, InputDeviceChange::Added);
}

void InputSystem::RemoveDevice(int deviceId) {
    auto it = std::find_if(_devices.begin(), _devices.end(), [&](const auto& d) { return d->Id() == deviceId; });
    if (it == _devices.end()) return;
    std::unique_ptr<InputDevice> device = std::move(*it);
    _devices.erase(it);
    std::erase_if(_queue, [&](const InputEvent& e) { return e.deviceId == deviceId; });
    auto pickLatest = [&]<typename T>(T*& current) {
        if (current == nullptr || dynamic_cast<T*>(device.get()) != current) return;
        current = nullptr;
        for (const auto& d : _devices) {
            if (auto* typed = dynamic_cast<T*>(d.get())) current = typed;
        }
    };
    pickLatest(_currentKeyboard);
    pickLatest(_currentMouse);
    pickLatest(_currentTouchscreen);
    pickLatest(_currentGamepad);
    // Listeners (the action maps among them) drop every reference before the device goes.
    NotifyDeviceChange(*device, InputDeviceChange::Removed);
}

InputDevice* InputSystem::FindDevice(int deviceId) const {
    for (const auto& d : _devices) {
        if (d->Id() == deviceId) return d.get();
    }
    return nullptr;
}

std::vector<InputDevice*> InputSystem::Devices() const {
    std::vector<InputDevice*> result;
    for (const auto& d : _devices) result.push_back(d.get());
    return result;
}

std::vector<Gamepad*> InputSystem::Gamepads() const {
    std::vector<Gamepad*> result;
    for (const auto& d : _devices) {
        if (auto* pad = dynamic_cast<Gamepad*>(d.get())) result.push_back(pad);
    }
    return result;
}

void InputSystem::QueueEvent(const InputEvent& event) {
    EnsureHooked();
    _queue.push_back(event);
}

void InputSystem::Update(double time) {
    if (_updating) return;  // a listener asking for an update from inside one
    _updating = true;
    ++_updateCount;
    _time = time;
    std::vector<int> changed;
    // By id: a listener may remove a device while we go.
    std::vector<int> ids;
    for (const auto& d : _devices) ids.push_back(d->Id());
    for (int id : ids) {
        InputDevice* device = FindDevice(id);
        if (device == nullptr) continue;
        changed.clear();
        device->BeginUpdate(changed);
        if (!changed.empty()) Dispatch(*device, changed);
    }
    // Events queued by listeners during this update wait for the next one.
    std::vector<InputEvent> events;
    events.swap(_queue);
    // A press and its release inside one frame (a quick tap, or a slow frame) would leave nothing
    // for what reads held values once per frame, such as UI navigation. A control therefore turns
    // at most once per update: the second turn, and whatever its device sent after it, wait for the
    // next update, so every press and every release is seen for at least one frame.
    std::vector<InputEvent> deferred;
    std::vector<int> deferredDevices;
    for (const InputEvent& event : events) {
        InputDevice* device = FindDevice(event.deviceId);
        if (device == nullptr) continue;
        const bool waiting =
            std::find(deferredDevices.begin(), deferredDevices.end(), event.deviceId) != deferredDevices.end();
        if (waiting || device->WouldTurnAgainThisUpdate(event)) {
            if (!waiting) deferredDevices.push_back(event.deviceId);
            deferred.push_back(event);
            continue;
        }
        changed.clear();
        device->ApplyEvent(event, changed);
        if (changed.empty()) continue;
        MakeCurrent(*device);
        Dispatch(*device, changed);
    }
    _queue.insert(_queue.begin(), deferred.begin(), deferred.end());
    for (InputActionMap* map : std::vector<InputActionMap*>(_enabledMaps)) {
        if (std::find(_enabledMaps.begin(), _enabledMaps.end(), map) != _enabledMaps.end()) map->OnTimeAdvanced(time);
    }
    _updating = false;
}

void InputSystem::Dispatch(InputDevice& device, const std::vector<int>& changed) {
    const int id = device.Id();
    for (InputActionMap* map : std::vector<InputActionMap*>(_enabledMaps)) {
        // A callback may have disabled a later map, or removed the device (then it is gone: compare only).
        if (std::find(_enabledMaps.begin(), _enabledMaps.end(), map) == _enabledMaps.end()) continue;
        if (FindDevice(id) != &device) return;
        map->OnControlsChanged(device, changed);
    }
}

void InputSystem::MakeCurrent(InputDevice& device) {
    if (auto* k = dynamic_cast<Keyboard*>(&device)) _currentKeyboard = k;
    if (auto* m = dynamic_cast<Mouse*>(&device)) _currentMouse = m;
    if (auto* t = dynamic_cast<Touchscreen*>(&device)) _currentTouchscreen = t;
    if (auto* g = dynamic_cast<Gamepad*>(&device)) _currentGamepad = g;
}

int InputSystem::AddDeviceChangeListener(DeviceChangeListener listener) {
    const int id = _nextListenerId++;
    _deviceListeners.emplace_back(id, std::move(listener));
    return id;
}

void InputSystem::RemoveDeviceChangeListener(int id) {
    std::erase_if(_deviceListeners, [id](const auto& entry) { return entry.first == id; });
}

void InputSystem::NotifyDeviceChange(InputDevice& device, InputDeviceChange change) {
    auto listeners = _deviceListeners;
    for (auto& [id, listener] : listeners) {
        const bool stillThere = std::any_of(_deviceListeners.begin(), _deviceListeners.end(),
                                            [id = id](const auto& e) { return e.first == id; });
        if (stillThere) listener(device, change);
    }
}

void InputSystem::EnableMap(InputActionMap* map) {
    if (std::find(_enabledMaps.begin(), _enabledMaps.end(), map) == _enabledMaps.end()) _enabledMaps.push_back(map);
}

void InputSystem::DisableMap(InputActionMap* map) { std::erase(_enabledMaps, map); }

}  // namespace game::platform
