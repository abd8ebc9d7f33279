#include "UIParts/SettingPanel/KeyConfig/KeyConfigModel.h"

#include <algorithm>
#include <exception>

#include "GameInputs/GameInputs.h"
#include "GameInputs/InputProvider.h"
#include "Platform/Input/InputActionAsset.h"
#include "Platform/Input/InputActionMap.h"
#include "Platform/Input/InputControlPath.h"
#include "Platform/Log.h"
#include "Platform/Storage/PreferenceStore.h"
#include "UIParts/SettingPanel/KeyConfig/KeyRebindOperation.h"

namespace game {

using platform::InputActionMap;
using platform::InputBinding;

namespace {

bool Lists(const auto& table, std::string_view name) { return std::find(table.begin(), table.end(), name) != table.end(); }

std::string DeviceGroupOf(InputDeviceType type) {
    switch (type) {
        case InputDeviceType::Switch:
        case InputDeviceType::Xbox:
        case InputDeviceType::PlayStation: return std::string(KeyConfigModel::DeviceGroups[1]);
        default: return std::string(KeyConfigModel::DeviceGroups[0]);
    }
}

std::string DevicePathOf(const std::string& group) { return group == KeyConfigModel::DeviceGroups[1] ? "Gamepad" : "Keyboard"; }

// `control`'s control written for the layout `layout` is written for, when that layout lies within
// the control's ("<XInputController>/..." given "<Gamepad>/buttonNorth"); nothing when it does not.
std::optional<std::string> OnLayoutOf(const std::string& layout, const std::string& control) {
    const auto own = platform::InputControlPath::Parse(layout);
    const auto pressed = platform::InputControlPath::Parse(control);
    if (!own || !pressed) return control;
    if (!platform::DeviceFamilyWithin(own->family, pressed->family)) return std::nullopt;
    return "<" + own->family + ">/" + pressed->control;
}

}  // namespace

struct KeyConfigModel::Found {
    InputActionMap* map;
    std::size_t mapIndex;  // the binding's place in its map's list
};

std::string KeyConfigModel::ActionDisplayName(std::string_view action) {
    for (const auto& [name, label] : ActionDisplayNames)
        if (name == action) return std::string(label);
    return std::string(action);
}

KeyConfigModel::KeyConfigModel() : _gameInputs(std::make_unique<GameInputs>()) {
    const std::string stored = platform::PreferenceStore::Instance().GetString(PreferenceKey, "");
    if (!stored.empty()) {
        try {
            _gameInputs->Asset().ApplyBindingOverridesFromJson(stored, true);
        } catch (const platform::InputBindingOverrideError& e) {
            // A damaged text must not cost the player the default bindings.
            platform::Log::Warning("key configuration: stored overrides ignored, the defaults stay: {}", e.what());
        }
    }
    if (InputProvider* input = InputProvider::ExistingInstance()) {
        input->CurrentDeviceType()
            .Subscribe([this](const InputDeviceType& type) {
                const std::string group = DeviceGroupOf(type);
                if (group == _currentDeviceGroup.Value()) return;
                // A key awaited from the device put down would be bound behind a list of the
                // other one: the wait ends, and the player picks a row of the new list.
                CancelRebind();
                _currentDeviceGroup.SetValue(group);
                _onBindingsUpdated.OnNext(platform::Unit{});
            })
            .AddTo(_disposables);
    }
}

KeyConfigModel::~KeyConfigModel() {
    _liveness.Invalidate();
    Dispose();
}

std::vector<KeyBindingInfo> KeyConfigModel::GetBindingsForDeviceGroup(const std::string& deviceGroup) const {
    std::vector<KeyBindingInfo> list;
    if (!_gameInputs || _gameInputs->IsDisposed()) return list;
    auto add = [&](InputActionMap& map, std::string_view actionName) {
        if (!map.FindAction(actionName)) return;
        int index = 0;
        for (const InputBinding& binding : map.Bindings()) {
            if (binding.action != actionName) continue;
            const int bindingIndex = index++;
            if (!binding.groups.empty() && binding.groups.find(deviceGroup) == std::string::npos) continue;
            if (binding.isComposite || binding.isPartOfComposite) continue;
            KeyBindingInfo info;
            info.ActionName = std::string(actionName);
            info.ActionDisplayName = ActionDisplayName(actionName);
            info.BindingIndex = bindingIndex;
            info.DeviceGroup = deviceGroup;
            info.CurrentPath = binding.EffectivePath();
            info.OriginalPath = binding.path;
            info.DisplayString = KeyRebindOperation::DisplayStringOf(info.CurrentPath);
            list.push_back(std::move(info));
        }
    };
    for (std::string_view name : RebindableUIActions) add(_gameInputs->UI().Get(), name);
    for (std::string_view name : RebindablePlayerActions) add(_gameInputs->Player().Get(), name);
    return list;
}

std::optional<KeyConfigModel::Found> KeyConfigModel::FindBinding(const std::string& actionName, int bindingIndex) const {
    InputActionMap* map = nullptr;
    if (Lists(RebindableUIActions, actionName)) map = &_gameInputs->UI().Get();
    else if (Lists(RebindablePlayerActions, actionName)) map = &_gameInputs->Player().Get();
    if (!map || !map->FindAction(actionName)) return std::nullopt;
    int index = 0;
    const auto& bindings = map->Bindings();
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (bindings[i].action != actionName) continue;
        if (index++ == bindingIndex) return Found{map, i};
    }
    return std::nullopt;
}

bool KeyConfigModel::Takes(const KeyBindingInfo& info, const std::string& path) const {
    const std::optional<Found> found = FindBinding(info.ActionName, info.BindingIndex);
    if (!found) return true;
    // An arm of a control another action of the map holds whole (the d-pad the list moves on) would
    // fire both actions at one press, and the whole control cannot be swapped for one button: such
    // a press is no answer, and the wait goes on for another. An arm nothing of the map holds is free.
    const std::string pressed = OnLayoutOf(info.CurrentPath, path).value_or(path);
    for (const InputBinding& other : found->map->Bindings()) {
        if (other.action == info.ActionName || other.isComposite) continue;
        if (!other.groups.empty() && other.groups.find(info.DeviceGroup) == std::string::npos) continue;
        if (platform::ControlPathLiesWithin(pressed, other.EffectivePath())) return false;
    }
    return true;
}

void KeyConfigModel::StartRebind(KeyBindingInfo info) {
    CancelRebind();
    if (!_gameInputs || _gameInputs->IsDisposed() || !FindBinding(info.ActionName, info.BindingIndex)) return;
    _rebindingAction.SetValue(info);
    const platform::LivenessToken alive = _liveness.Token();
    _rebindOperation = std::make_unique<KeyRebindOperation>(
        DevicePathOf(info.DeviceGroup),
        [this, alive, info](const std::string& path) {
            if (alive.IsAlive()) OnRebindCompleted(info, path);
        },
        [this, alive, info] {
            if (alive.IsAlive()) OnRebindCanceledInternal(info);
        },
        [this, alive, info](const std::string& path) { return !alive.IsAlive() || Takes(info, path); });
    _rebindOperation->Start();
}

void KeyConfigModel::OnRebindCompleted(KeyBindingInfo info, const std::string& path) {
    // The operation is finishing and touches nothing of itself after this call.
    _rebindOperation.reset();
    const std::optional<Found> found = FindBinding(info.ActionName, info.BindingIndex);
    if (found) {
        platform::InputActionAsset& asset = _gameInputs->Asset();
        // A row written for one pad's layout (the Xbox pad's confirm button) stays on that layout:
        // the button pressed replaces its button, not the pads it serves.
        const std::string pressed = OnLayoutOf(info.CurrentPath, path).value_or(path);
        asset.ApplyBindingOverride(found->map->Bindings()[found->mapIndex].id, pressed);
        const std::string newPath = found->map->Bindings()[found->mapIndex].EffectivePath();
        // Within one map a key drives one action, so one tap never fires two of them: everything of
        // the rebound action's map that sat on the new key takes the old one. Keys shared with the
        // other map (as E and F are by default) stay shared. A key is the control a press reaches,
        // however its path is spelt ("<Gamepad>/buttonSouth" is the Xbox pad's "buttonSouth" too).
        const std::string& group = info.DeviceGroup;
        std::vector<KeyBindingInfo> swapped;
        const bool moved = !platform::ControlPathsShareControl(newPath, info.CurrentPath);
        for (std::size_t i = 0; moved && i < found->map->Bindings().size(); ++i) {
            const InputBinding& other = found->map->Bindings()[i];
            int index = 0;
            for (std::size_t j = 0; j < i; ++j) index += found->map->Bindings()[j].action == other.action;
            if (i == found->mapIndex || other.action == info.ActionName || other.isComposite) continue;
            if (!platform::ControlPathsShareControl(other.EffectivePath(), newPath)) continue;
            if (!other.groups.empty() && other.groups.find(group) == std::string::npos) continue;
            // The old key goes over on the other binding's own layout. One that serves pads beyond
            // the rebound row's stays: moving it would take it from pads where nothing changed.
            const std::optional<std::string> oldKey = OnLayoutOf(other.EffectivePath(), info.CurrentPath);
            if (!oldKey) continue;
            KeyBindingInfo duplicate;
            duplicate.ActionName = other.action;
            duplicate.ActionDisplayName = ActionDisplayName(other.action);
            duplicate.BindingIndex = index;
            duplicate.DeviceGroup = group;
            duplicate.CurrentPath = other.EffectivePath();
            duplicate.OriginalPath = other.path;
            duplicate.DisplayString = KeyRebindOperation::DisplayStringOf(duplicate.CurrentPath);
            duplicate.IsPartOfComposite = other.isPartOfComposite;
            swapped.push_back(std::move(duplicate));
            asset.ApplyBindingOverride(other.id, *oldKey);
        }
        for (const KeyBindingInfo& duplicate : swapped) _onDuplicateWarning.OnNext({info, duplicate});
        info.CurrentPath = newPath;
        info.DisplayString = KeyRebindOperation::DisplayStringOf(newPath);
        StoreOverrides();
        ReloadLiveInput();
    }
    _rebindingAction.SetValue(std::nullopt);
    _onRebindComplete.OnNext(info);
    _onBindingsUpdated.OnNext(platform::Unit{});
}

void KeyConfigModel::OnRebindCanceledInternal(KeyBindingInfo info) {
    _rebindOperation.reset();
    _rebindingAction.SetValue(std::nullopt);
    _onRebindCanceled.OnNext(info);
}

void KeyConfigModel::CancelRebind() {
    if (_rebindOperation && _rebindOperation->IsRunning()) _rebindOperation->Cancel();
}

void KeyConfigModel::StoreOverrides() {
    try {
        platform::PreferenceStore::Instance().SetString(PreferenceKey, _gameInputs->Asset().SaveBindingOverridesAsJson());
    } catch (const std::exception& e) {
        platform::Log::Warning("key configuration: the overrides could not be stored: {}", e.what());
    }
}

void KeyConfigModel::ReloadLiveInput() {
    if (InputProvider* input = InputProvider::ExistingInstance()) input->ReloadKeyBindingOverrides();
}

void KeyConfigModel::ResetToDefaults() {
    if (_gameInputs && !_gameInputs->IsDisposed()) _gameInputs->Asset().RemoveAllBindingOverrides();
    try {
        platform::PreferenceStore::Instance().DeleteKey(PreferenceKey);
    } catch (const std::exception& e) {
        platform::Log::Warning("key configuration: the stored overrides could not be removed: {}", e.what());
    }
    ReloadLiveInput();
    _onBindingsUpdated.OnNext(platform::Unit{});
}

void KeyConfigModel::Dispose() {
    CancelRebind();
    _rebindOperation.reset();
    _disposables.Dispose();
    _currentDeviceGroup.Dispose();
    _rebindingAction.Dispose();
    _onRebindComplete.Dispose();
    _onRebindCanceled.Dispose();
    _onDuplicateWarning.Dispose();
    _onBindingsUpdated.Dispose();
    if (_gameInputs && !_gameInputs->IsDisposed()) _gameInputs->Dispose();
}

}  // namespace game
