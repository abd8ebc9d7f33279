/*
 * Turns a map's bindings into numbered sources for each action and keeps an index from device
 * control to the action and source pairs it feeds. Enabling, resolving and device changes all go
 * through BuildSources, which rebuilds sources and index together. Control changes are then looked
 * up in that index and passed on to the actions concerned. Callbacks may disable or rebuild the
 * map in the middle of a loop, so the loops that drive the actions re-check the enabled flag, and
 * the control loop also checks a generation counter.
 */
#include "Platform/Input/InputActionMap.h"

#include "Platform/Input/InputActionAsset.h"
#include "Platform/Input/InputControlPath.h"
#include "Platform/Input/InputDevice.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Log.h"

#include "Platform/Input/InputTypes.h"

#include <algorithm>
#include <cctype>

namespace game::platform {

namespace {

// Device id in the upper 32 bits, control in the lower: device 3, control 5 gives
// 0x0000000300000005. Going through uint32 first keeps a negative control from sign-extending over
// the device half, which OnDeviceChange reads back.
std::uint64_t Key(int deviceId, int control) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(deviceId)) << 32) | static_cast<std::uint32_t>(control);
}

std::string StripBraces(std::string_view id) {
    if (id.size() >= 2 && id.front() == '{' && id.back() == '}') id = id.substr(1, id.size() - 2);
    return std::string(id);
}

}  // namespace

InputActionMap::InputActionMap(InputSystem& system, InputActionAsset* asset, std::string name, std::string id)
    : _system(system), _asset(asset), _name(std::move(name)), _id(std::move(id)) {
    // The callback captures this, so the map must stay at one address and the destructor has to
    // remove the listener.
    _deviceListener = _system.AddDeviceChangeListener(
        [this](InputDevice& device, InputDeviceChange change) { OnDeviceChange(device, change == InputDeviceChange::Removed); });
}

InputActionMap::~InputActionMap() {
    // Only the system is told here; the actions get no OnDisabled call, unlike in Disable().
    if (_enabled) _system.DisableMap(this);
    _system.RemoveDeviceChangeListener(_deviceListener);
}

InputAction& InputActionMap::AddAction(std::string name, std::string id, InputActionType type,
                                       std::string expectedControlType, std::string interactions, bool initialStateCheck) {
    // Each action is a separate heap object, so the returned reference stays valid when later
    // additions make the vector grow.
    _actions.push_back(std::make_unique<InputAction>(*this, std::move(name), std::move(id), type,
                                                     std::move(expectedControlType), std::move(interactions),
                                                     initialStateCheck));
    return *_actions.back();
}

void InputActionMap::AddBinding(InputBinding binding) { _bindings.push_back(std::move(binding)); }

// The name is compared with the text as given, the id with outer braces removed from the argument:
// "{ab}" finds the id "ab". Case is ignored and the earliest added match wins.
InputAction* InputActionMap::FindAction(std::string_view nameOrId) const {
    const std::string id = StripBraces(nameOrId);
    for (const auto& action : _actions) {
        if (EqualsIgnoreCase(action->Name(), nameOrId) || EqualsIgnoreCase(action->Id(), id)) return action.get();
    }
    return nullptr;
}

void InputActionMap::Enable() {
    if (_enabled) return;
    _enabled = true;
    // Sources and index must be ready before the system knows the map as enabled, or the first
    // control changes would find nothing to feed.
    BuildSources(nullptr);
    _system.EnableMap(this);
    for (const auto& action : _actions) {
        if (!_enabled) return;
        action->OnEnabled();
    }
}

void InputActionMap::Disable() {
    if (!_enabled) return;
    // Cleared first, so a nested Disable() returns at once and any loop over the actions further
    // up the stack stops at its next check.
    _enabled = false;
    _system.DisableMap(this);
    // The actions are notified while their sources are still in place; these are emptied only
    // afterwards.
    for (const auto& action : _actions) action->OnDisabled();
    _index.clear();
    for (const auto& action : _actions) action->ResetSources({});
}

void InputActionMap::Resolve() {
    // Nothing to do while disabled, because Enable() builds the sources from the current bindings
    // anyway.
    if (!_enabled) return;
    BuildSources(nullptr);
    for (const auto& action : _actions) action->Refresh();
}

double InputActionMap::CurrentTime() const { return _system.Time(); }

void InputActionMap::OnDeviceChange(InputDevice& device, bool removed) {
    if (!_enabled) return;
    // The actions a removed device fed must not keep what it last said: they are reset below.
    std::vector<bool> fed(_actions.size(), false);
    // This has to read the old index, since BuildSources below clears it. For a change other than
    // a removal no action is marked, so all of them are just refreshed.
    if (removed) {
        const auto id = static_cast<std::uint32_t>(device.Id());
        for (const auto& [key, entries] : _index) {
            if (static_cast<std::uint32_t>(key >> 32) != id) continue;
            for (const auto& entry : entries) fed[static_cast<std::size_t>(entry.first)] = true;
        }
    }
    // The removed device is left out explicitly, so the result is right even if the system still
    // lists it during the notification.
    BuildSources(removed ? &device : nullptr);
    for (std::size_t a = 0; a < _actions.size(); ++a) {
        if (!_enabled) return;
        if (fed[a]) {
            _actions[a]->OnSourcesLost();
        } else {
            _actions[a]->Refresh();
        }
    }
}

bool InputActionMap::BindingUsable(const InputBinding& binding) const {
    if (_asset == nullptr) return true;
    const auto& mask = _asset->BindingMask();
    return !mask || binding.InGroup(*mask);
}

std::vector<InputAction::ResolvedControl> InputActionMap::ResolvePath(const std::string& path,
                                                                      const InputDevice* excluded) const {
    std::vector<InputAction::ResolvedControl> result;
    if (path.empty()) return result;  // a binding switched off by an override
    for (InputDevice* device : _system.Devices()) {
        if (device == excluded) continue;
        // One path per layout: the device takes the first its family answers to.
        const auto own = ControlPathForFamilies(path, device->Families());
        const auto parsed = own ? InputControlPath::Parse(*own) : std::nullopt;
        if (!parsed || !device->IsOfFamily(parsed->family)) continue;
        if (_asset != nullptr && !_asset->AllowsDevice(*device)) continue;
        for (int control : device->MatchControls(parsed->control)) result.push_back({device, control});
    }
    return result;
}

void InputActionMap::BuildSources(const InputDevice* excluded) {
    // Marks source numbers taken from the old index as stale; OnControlsChanged compares this
    // counter before using each one.
    ++_generation;
    _index.clear();
    for (int a = 0; a < static_cast<int>(_actions.size()); ++a) {
        InputAction& action = *_actions[static_cast<std::size_t>(a)];
        std::vector<InputAction::Source> sources;
        for (int b = 0; b < static_cast<int>(_bindings.size()); ++b) {
            const InputBinding& binding = _bindings[static_cast<std::size_t>(b)];
            // Parts are skipped here because their composite collects them below. With a composite
            // at 0, its parts at 1 to 4 and a plain binding at 5, the inner scan covers 1 to 4 and
            // stops at 5.
            if (binding.isPartOfComposite || !EqualsIgnoreCase(binding.action, action.Name())) continue;
            if (binding.isComposite) {
                InputAction::Source source;
                source.bindingIndex = b;
                const bool twoD = EqualsIgnoreCase(binding.EffectivePath(), "2DVector");
                const bool modifier = EqualsIgnoreCase(binding.EffectivePath(), "OneModifier");
                if (!twoD && !modifier) continue;  // rejected when the asset was read
                source.kind = twoD ? InputAction::Source::Kind::Vector2Composite : InputAction::Source::Kind::OneModifier;
                for (int p = b + 1; p < static_cast<int>(_bindings.size()) && _bindings[static_cast<std::size_t>(p)].isPartOfComposite; ++p) {
                    const InputBinding& part = _bindings[static_cast<std::size_t>(p)];
                    // The binding mask is tested on each part, not on the composite itself, so a
                    // composite whose parts are all masked out still becomes a source, with no
                    // controls.
                    if (!BindingUsable(part)) continue;
                    int slot = -1;
                    if (twoD) {
                        // The position in this list is the slot number: up 0, down 1, left 2,
                        // right 3.
                        const char* names[4] = {"up", "down", "left", "right"};
                        for (int i = 0; i < 4; ++i) {
                            if (EqualsIgnoreCase(part.name, names[i])) slot = i;
                        }
                    } else {
                        if (EqualsIgnoreCase(part.name, "modifier")) slot = 0;
                        if (EqualsIgnoreCase(part.name, "binding")) slot = 1;
                    }
                    if (slot < 0) continue;
                    for (const auto& rc : ResolvePath(part.EffectivePath(), excluded)) source.parts[slot].push_back(rc);
                }
                sources.push_back(std::move(source));
            } else {
                if (!BindingUsable(binding)) continue;
                // Each control a plain binding resolves to is a source of its own, so two pads or
                // ten touches do not mask each other.
                for (const auto& rc : ResolvePath(binding.EffectivePath(), excluded)) {
                    InputAction::Source source;
                    source.bindingIndex = b;
                    source.parts[0].push_back(rc);
                    sources.push_back(std::move(source));
                }
            }
        }
        // The index stores positions in sources, so the list must reach ResetSources in this same
        // order.
        for (int s = 0; s < static_cast<int>(sources.size()); ++s) {
            for (const auto& part : sources[static_cast<std::size_t>(s)].parts) {
                for (const auto& rc : part) {
                    auto& entries = _index[Key(rc.device->Id(), rc.control)];
                    // One control can sit in several parts of the same source; the pair is kept
                    // once.
                    if (std::find(entries.begin(), entries.end(), std::pair{a, s}) == entries.end()) entries.emplace_back(a, s);
                }
            }
        }
        action.ResetSources(std::move(sources));
    }
}

void InputActionMap::OnControlsChanged(InputDevice& device, const std::vector<int>& changed) {
    // One event may move several controls ("leftShift", "shift", "anyKey"); each source is
    // recomputed once, in action order.
    std::vector<std::pair<int, int>> touched;
    for (int control : changed) {
        const auto it = _index.find(Key(device.Id(), control));
        if (it == _index.end()) continue;
        for (const auto& entry : it->second) {
            if (std::find(touched.begin(), touched.end(), entry) == touched.end()) touched.push_back(entry);
        }
    }
    // Pairs sort by action, then source: (2,0), (0,1), (0,0) become (0,0), (0,1), (2,0).
    std::sort(touched.begin(), touched.end());
    // The pairs were copied out of the index, so a rebuild during the loop leaves them intact, but
    // their source numbers may no longer fit the new sources.
    const std::uint64_t generation = _generation;
    for (const auto& [a, s] : touched) {
        // A listener may switch the map off or rebind it (overrides) while we go.
        if (!_enabled || generation != _generation) return;
        _actions[static_cast<std::size_t>(a)]->OnSourceChanged(s);
    }
}

void InputActionMap::OnTimeAdvanced(double time) {
    for (const auto& action : _actions) {
        // Read again before each action, so the rest are skipped once one of them has led to the
        // map being disabled.
        if (!_enabled) return;
        action->OnTimeAdvanced(time);
    }
}

}  // namespace game::platform
