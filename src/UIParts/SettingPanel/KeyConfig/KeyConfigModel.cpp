#include "UIParts/SettingPanel/KeyConfig/KeyConfigModel.h"

#include <algorithm>
#include <exception>
#include <map>

#include "GameInputs/GameInputs.h"
#include "GameInputs/InputProvider.h"
#include "Platform/Input/InputActionAsset.h"
#include "Platform/Input/InputActionMap.h"
#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputAction.h"
#include "Platform/Input/InputControlPath.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/InputTypes.h"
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

std::string ControlOf(const std::string& path) {
    const auto parsed = platform::InputControlPath::Parse(path);
    return parsed ? parsed->control : path;
}

bool InGroup(const InputBinding& binding, const std::string& group) {
    return binding.groups.empty() || binding.groups.find(group) != std::string::npos;
}

// A stick or the whole d-pad: what a row that moves takes, and what no button row takes.
bool IsTwoAxisControl(const std::string& control) {
    return platform::EqualsIgnoreCase(control, "dpad") || platform::EqualsIgnoreCase(control, "leftStick") ||
           platform::EqualsIgnoreCase(control, "rightStick");
}

// Where an action is heard: two actions of the two maps on one key are one press for two receivers
// only where both are heard on one screen. What is not listed is taken as heard everywhere.
constexpr unsigned OnMainScreen = 1, InBuildingMode = 2, OnPanels = 4;
unsigned ScreensOf(std::string_view action) {
    static constexpr std::pair<std::string_view, unsigned> table[] = {
        {"Navigate", OnMainScreen | OnPanels}, {"Submit", OnMainScreen | OnPanels}, {"Cancel", InBuildingMode | OnPanels},
        {"LeftShoulder", OnPanels}, {"RightShoulder", OnPanels}, {"RuviAutoMode", OnMainScreen}, {"Convenience", OnPanels},
        {"SubConvenience", OnPanels}, {"EquipmentUpgrade", OnPanels}, {"EquipmentAction", OnPanels},
        {"CameraSwitcher", OnMainScreen | InBuildingMode}, {"StopTime", OnMainScreen | InBuildingMode},
        {"BuildingMoveMode", InBuildingMode | OnPanels}, {"BuildingDeleteMode", InBuildingMode}, {"MenuActive", OnMainScreen},
        {"OpenSystemMenu", OnMainScreen},
        {"RightRotate", InBuildingMode}, {"LeftRotate", InBuildingMode}, {"CameraZoom", OnMainScreen | InBuildingMode},
        {"CameraZoomIn", OnMainScreen | InBuildingMode}, {"CameraZoomOut", OnMainScreen | InBuildingMode},
        {"CameraMoveRightStick", OnMainScreen | InBuildingMode}, {"MoveTileCursorForTilemap", OnMainScreen | InBuildingMode},
        {"MoveTileCursorForCamera", OnMainScreen | InBuildingMode}, {"Build", InBuildingMode}, {"PressForBuild", InBuildingMode},
        {"PressReleaseForBuild", InBuildingMode}, {"PressForLockCell", OnMainScreen}, {"PressReleaseForLockCell", OnMainScreen},
    };
    for (const auto& [name, screens] : table)
        if (name == action) return screens;
    return OnMainScreen | InBuildingMode | OnPanels;
}

// The keys of one layout that a rebind moves: for each binding touched, its control on each
// layout it serves, as it will be.
struct KeyPlan {
    std::map<std::pair<InputActionMap*, std::size_t>, std::map<std::string, std::string>> controls;

    // The binding's path on `layout` as planned so far, if it serves the layout.
    std::optional<std::string> PathOn(InputActionMap& map, std::size_t i, const std::string& layout) const {
        if (auto it = controls.find({&map, i}); it != controls.end())
            if (auto c = it->second.find(layout); c != it->second.end()) return "<" + layout + ">/" + c->second;
        return platform::ControlPathOnLayout(map.Bindings()[i].EffectivePath(), layout);
    }
};

bool Heard(const InputBinding& binding, const std::string& group) { return !binding.isComposite && InGroup(binding, group); }

// Every binding of `map` on `layout` that sat on key `a` goes to `b`, and every one on `b` to `a`.
void Exchange(KeyPlan& plan, InputActionMap& map, const std::string& group, const std::string& layout,
              const std::string& a, const std::string& b) {
    const std::string keyA = "<" + layout + ">/" + a;
    const std::string keyB = "<" + layout + ">/" + b;
    for (std::size_t i = 0; i < map.Bindings().size(); ++i) {
        if (!Heard(map.Bindings()[i], group)) continue;
        const std::optional<std::string> now = plan.PathOn(map, i, layout);
        if (!now || now->empty()) continue;
        if (platform::ControlPathsShareControlOn(*now, keyA, layout)) plan.controls[{&map, i}][layout] = b;
        else if (platform::ControlPathsShareControlOn(*now, keyB, layout)) plan.controls[{&map, i}][layout] = a;
    }
}

// The actions of `map` whose planned key on `layout` is `key`.
std::vector<std::string> ActionsOn(const KeyPlan& plan, InputActionMap& map, const std::string& group,
                                   const std::string& layout, const std::string& key) {
    std::vector<std::string> actions;
    for (std::size_t i = 0; i < map.Bindings().size(); ++i) {
        if (!Heard(map.Bindings()[i], group)) continue;
        const std::optional<std::string> now = plan.PathOn(map, i, layout);
        if (now && !now->empty() && platform::ControlPathsShareControlOn(*now, "<" + layout + ">/" + key, layout))
            actions.push_back(map.Bindings()[i].action);
    }
    return actions;
}

// Whether the defaults put the two actions of the two maps on one key of this layout.
bool TogetherByDefault(InputActionMap& one, const std::string& x, InputActionMap& other, const std::string& y,
                       const std::string& group, const std::string& layout) {
    for (const InputBinding& bx : one.Bindings()) {
        if (bx.action != x || !Heard(bx, group)) continue;
        const auto px = platform::ControlPathOnLayout(bx.path, layout);
        if (!px) continue;
        for (const InputBinding& by : other.Bindings())
            if (by.action == y && Heard(by, group) && platform::ControlPathsShareControlOn(*px, by.path, layout)) return true;
    }
    return false;
}

// One path per layout for a binding whose layouts now differ; one path when they agree.
std::string ComposePath(const InputBinding& binding, const std::map<std::string, std::string>& controls) {
    const auto own = platform::InputControlPath::Parse(binding.path);
    const std::string base = own ? own->family : std::string();
    std::map<std::string, int> votes;
    for (const auto& [layout, control] : controls) ++votes[control];
    std::string common = controls.empty() ? std::string() : controls.begin()->second;
    for (const auto& [control, count] : votes)
        if (count > votes[common]) common = control;
    std::string path;
    for (const std::string& layout : platform::ControlLayouts()) {
        auto it = controls.find(layout);
        if (it != controls.end() && it->second != common) path += "<" + layout + ">/" + it->second + ";";
    }
    return path + "<" + base + ">/" + common;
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
                const bool otherPad = type != _deviceType;
                _deviceType = type;
                if (group == _currentDeviceGroup.Value()) {
                    // Another make of pad in hand reads the rows in its own labels.
                    if (otherPad && group == DeviceGroups[1] && !_rebindingAction.Value()) _onBindingsUpdated.OnNext(platform::Unit{});
                    return;
                }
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
            info.DisplayString = DisplayOf(info.CurrentPath);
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

InputActionMap& KeyConfigModel::OtherMap(const InputActionMap& map) const {
    return &map == &_gameInputs->UI().Get() ? _gameInputs->Player().Get() : _gameInputs->UI().Get();
}

bool KeyConfigModel::Takes(const KeyBindingInfo& info, const std::string& path) const {
    const std::optional<Found> found = FindBinding(info.ActionName, info.BindingIndex);
    if (!found) return true;
    // A row that moves takes a stick or the whole d-pad (an arm pressed stands for the d-pad); a
    // button row takes neither.
    const platform::InputAction* action = found->map->FindAction(info.ActionName);
    const bool moves = action && action->ExpectedControlType() == "Vector2";
    if (moves != IsTwoAxisControl(ControlOf(path))) return false;
    // An arm of a control some action of either map holds whole (the d-pad the list and the tile
    // cursor move on) would fire both at one press, and the whole control cannot be exchanged for
    // one button: such a press is no answer, and the wait goes on for another.
    const InputBinding& row = found->map->Bindings()[found->mapIndex];
    for (const std::string& layout : platform::LayoutsReachedBy(row.path)) {
        const std::string pressed = "<" + layout + ">/" + ControlOf(path);
        for (InputActionMap* map : {found->map, &OtherMap(*found->map)}) {
            for (const InputBinding& other : map->Bindings()) {
                if (!Heard(other, info.DeviceGroup)) continue;
                const auto whole = platform::ControlPathOnLayout(other.EffectivePath(), layout);
                if (whole && platform::ControlPathLiesWithin(pressed, *whole)) return false;
            }
        }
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
        InputActionMap& own = *found->map;
        InputActionMap& other = OtherMap(own);
        const std::string& group = info.DeviceGroup;
        const std::string newKey = ControlOf(path);
        // The two keys change places whole, on each layout the row serves (one make of pad for a
        // row of that make's, every pad for a row all pads share): every action of the map on the
        // old key goes to the new one and every one on the new key to the old, so each key keeps a
        // set of actions the defaults hold together.
        KeyPlan plan;
        for (const std::string& layout : platform::LayoutsReachedBy(own.Bindings()[found->mapIndex].path)) {
            const std::optional<std::string> was = plan.PathOn(own, found->mapIndex, layout);
            if (!was || was->empty()) continue;
            const std::string oldKey = ControlOf(*was);
            if (platform::ControlPathsShareControlOn(*was, "<" + layout + ">/" + newKey, layout)) continue;
            Exchange(plan, own, group, layout, oldKey, newKey);
            // A key shared with the other map stays shared where the two are never heard on one
            // screen; where they are, the other map's keys change places too, so no key does two
            // things at once that the defaults did not already do together.
            bool clash = false;
            for (const std::string& key : {oldKey, newKey})
                for (const std::string& x : ActionsOn(plan, own, group, layout, key))
                    for (const std::string& y : ActionsOn(plan, other, group, layout, key))
                        clash = clash || ((ScreensOf(x) & ScreensOf(y)) && !TogetherByDefault(own, x, other, y, group, layout));
            if (clash) Exchange(plan, other, group, layout, oldKey, newKey);
        }
        std::vector<KeyBindingInfo> moved;
        for (InputActionMap* side : {&own, &other})
        for (auto& [where, controls] : plan.controls) {
            auto& [map, i] = where;
            if (map != side) continue;
            const InputBinding& binding = map->Bindings()[i];
            // Every layout the binding serves keeps its key unless the plan moved it there.
            for (const std::string& layout : platform::LayoutsReachedBy(binding.path))
                if (!controls.contains(layout))
                    if (auto now = platform::ControlPathOnLayout(binding.EffectivePath(), layout)) controls[layout] = ControlOf(*now);
            const std::string composed = ComposePath(binding, controls);
            const std::string before = binding.EffectivePath();
            if (platform::EqualsIgnoreCase(composed, binding.path)) asset.RemoveBindingOverride(binding.id);
            else asset.ApplyBindingOverride(binding.id, composed);
            if (map == &own && i == found->mapIndex) continue;
            KeyBindingInfo duplicate;
            duplicate.ActionName = binding.action;
            duplicate.ActionDisplayName = ActionDisplayName(binding.action);
            int index = 0;
            for (std::size_t j = 0; j < i; ++j) index += map->Bindings()[j].action == binding.action;
            duplicate.BindingIndex = index;
            duplicate.DeviceGroup = group;
            duplicate.CurrentPath = before;
            duplicate.OriginalPath = binding.path;
            duplicate.DisplayString = DisplayOf(before);
            duplicate.IsPartOfComposite = binding.isPartOfComposite;
            moved.push_back(std::move(duplicate));
        }
        for (const KeyBindingInfo& duplicate : moved) _onDuplicateWarning.OnNext({info, duplicate});
        info.CurrentPath = own.Bindings()[found->mapIndex].EffectivePath();
        info.DisplayString = DisplayOf(info.CurrentPath);
        StoreOverrides();
        ReloadLiveInput();
    }
    _rebindingAction.SetValue(std::nullopt);
    _onRebindComplete.OnNext(info);
    _onBindingsUpdated.OnNext(platform::Unit{});
}

std::string KeyConfigModel::DisplayOf(const std::string& path) const {
    // The pad in hand reads its own path and labels; none reads as the Xbox pad.
    std::string layout;
    if (const platform::Gamepad* pad = platform::InputSystem::Instance().CurrentGamepad()) layout = pad->Families().front();
    return KeyRebindOperation::DisplayStringOf(path, layout);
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
