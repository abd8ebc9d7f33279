#pragma once

#include "Platform/Input/InputActionMap.h"
#include "Platform/Input/InputBinding.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game::platform {

class InputSystem;

// The action-set document could not be read (bad JSON, a missing field, an unknown composite).
class InputActionAssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A binding-override text that is not a binding-override document.
class InputBindingOverrideError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A set of action maps with their control schemes, read from an action-set JSON document.
class InputActionAsset {
public:
    InputActionAsset(InputSystem& system, std::string name);
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    // Reads a document {"name", "maps": [{"name", "id", "actions", "bindings"}], "controlSchemes"}.
    // Throws InputActionAssetError.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view json, InputSystem& system);

    const std::string& Name() const { return _name; }
    InputSystem& System() const { return _system; }

    InputActionMap& AddActionMap(std::string name, std::string id);
    const std::vector<std::unique_ptr<InputActionMap>>& ActionMaps() const { return _maps; }
    InputActionMap* FindActionMap(std::string_view nameOrId) const;
    // By action name, "Map/Action" or id; throws std::out_of_range when asked to and nothing matches.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    std::vector<InputAction*> AllActions() const;
    bool Contains(const InputAction& action) const;

    const std::vector<InputControlScheme>& ControlSchemes() const { return _schemes; }
    void AddControlScheme(InputControlScheme scheme) { _schemes.push_back(std::move(scheme)); }
    int FindControlSchemeIndex(std::string_view name) const;

    // Only bindings of this group take part (nothing: all).
    const std::optional<std::string>& BindingMask() const { return _bindingMask; }
    void SetBindingMask(const std::optional<std::string>& group);
    // Only these devices take part (nothing: all).
    const std::optional<std::vector<int>>& Devices() const { return _devices; }
    void SetDevices(std::optional<std::vector<int>> deviceIds);
    bool AllowsDevice(const InputDevice& device) const;

    void Enable();
    void Disable();
    bool Enabled() const;

    std::vector<const InputBinding*> Bindings() const;
    // The first binding whose set fields (id, path, groups, action) all match the mask: its index in
    // its map's binding list and its action; -1 and no action when none matches.
    int FindBinding(const InputBinding& mask, InputAction** action) const;

    // Binding overrides. The document: {"bindings": [{"action", "id", "path", "interactions",
    // "processors"}]}; bindings are named by id. The whole text is checked before anything changes,
    // so a damaged document throws InputBindingOverrideError and leaves the bindings as they were;
    // entries naming no binding, or a path of no known device family, are skipped with a warning (the
    // binding keeps its default). Returns the number of entries applied.
    int ApplyBindingOverridesFromJson(std::string_view json, bool removeExisting = true);
    std::string SaveBindingOverridesAsJson() const;
    void RemoveAllBindingOverrides();
    // Overrides one binding's path (empty: switch it off); false, with the binding unchanged, when no
    // binding has that id or the path is no control path of a known device family.
    bool ApplyBindingOverride(std::string_view bindingId, std::string path);
    // Puts one binding back to its own path; false when there is no such binding.
    bool RemoveBindingOverride(std::string_view bindingId);

private:
    InputBinding* FindBindingById(std::string_view id, InputActionMap** map);
    void ResolveAll();

    InputSystem& _system;
    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<InputControlScheme> _schemes;
    std::optional<std::string> _bindingMask;
    std::optional<std::vector<int>> _devices;
};

}  // namespace game::platform
