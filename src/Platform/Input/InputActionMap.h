#pragma once

#include "Platform/Input/InputAction.h"
#include "Platform/Input/InputBinding.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game::platform {

class InputActionAsset;
class InputDevice;
class InputSystem;

// A named group of actions with their bindings. While enabled it resolves its bindings against the
// devices of its input system and drives its actions from their control changes.
class InputActionMap {
public:
    InputActionMap(InputSystem& system, InputActionAsset* asset, std::string name, std::string id);
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& Id() const { return _id; }
    InputActionAsset* Asset() const { return _asset; }

    InputAction& AddAction(std::string name, std::string id, InputActionType type, std::string expectedControlType,
                           std::string interactions, bool initialStateCheck);
    // Appends a binding; composite parts follow their composite. Takes effect at the next resolve.
    void AddBinding(InputBinding binding);

    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return _actions; }
    InputAction* FindAction(std::string_view nameOrId) const;
    const std::vector<InputBinding>& Bindings() const { return _bindings; }
    std::vector<InputBinding>& MutableBindings() { return _bindings; }

    void Enable();
    void Disable();
    bool Enabled() const { return _enabled; }

    // Rebuilds the action sources from the bindings (after overrides, a binding mask or device change).
    void Resolve();
    double CurrentTime() const;

private:
    friend class InputSystem;

    void OnControlsChanged(InputDevice& device, const std::vector<int>& changed);
    void OnTimeAdvanced(double time);
    void OnDeviceChange(InputDevice& device, bool removed);
    bool BindingUsable(const InputBinding& binding) const;
    std::vector<InputAction::ResolvedControl> ResolvePath(const std::string& path, const InputDevice* excluded) const;
    void BuildSources(const InputDevice* excluded);

    InputSystem& _system;
    InputActionAsset* _asset;
    std::string _name;
    std::string _id;
    std::vector<std::unique_ptr<InputAction>> _actions;
    std::vector<InputBinding> _bindings;
    // (device id, control) -> the (action, source) pairs it feeds
    std::unordered_map<std::uint64_t, std::vector<std::pair<int, int>>> _index;
    bool _enabled = false;
    std::uint64_t _generation = 0;
    int _deviceListener = 0;
};

}  // namespace game::platform
