/*
 * Builds a set of action maps, bindings and control schemes from JSON text, answers lookups over
 * them, and lays player overrides on top of the loaded bindings. Loading is strict: the first
 * malformed field throws and the half-built set is thrown away. Overrides are checked entry by
 * entry instead, and an unusable one is logged and skipped while the rest still apply. The device
 * list, the binding mask and the overrides are shared input for all maps, so the methods here that
 * change them store the new value first and then call ResolveAll.
 */
#include "Platform/Input/InputActionAsset.h"

#include "Platform/Input/InputControlPath.h"
#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputDevice.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Input/Mouse.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Log.h"

#include "Platform/Input/InputTypes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace game::platform {

namespace {

using Json = nlohmann::json;

// A missing key and an explicit null count the same: an empty text, or an error when `required`.
// `required` asks for presence only, so "" passes. A value of another type throws in either case.
// `where` names the place for the error message and is not a default value.
std::string StringField(const Json& object, const char* key, std::string_view where, bool required = false) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        if (required) throw InputActionAssetError(fmt::format("{}: missing \"{}\"", where, key));
        return {};
    }
    if (!it->is_string()) throw InputActionAssetError(fmt::format("{}: \"{}\" is not a text", where, key));
    return it->get<std::string>();
}

bool BoolField(const Json& object, const char* key, std::string_view where) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return false;
    if (!it->is_boolean()) throw InputActionAssetError(fmt::format("{}: \"{}\" is not true or false", where, key));
    return it->get<bool>();
}

// Returns a reference into `object`, or to one shared empty array when the key is missing or null.
// That array is static because the reference has to outlive the call; in the other case `object`
// must stay alive while the caller loops.
const Json& ArrayField(const Json& object, const char* key, std::string_view where) {
    static const Json empty = Json::array();
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return empty;
    if (!it->is_array()) throw InputActionAssetError(fmt::format("{}: \"{}\" is not a list", where, key));
    return *it;
}

// Matched by exact case, unlike the names of maps and schemes. An empty text is an unknown type
// too, so no type is assumed.
InputActionType ParseType(const std::string& text, std::string_view where) {
    if (text == "Button") return InputActionType::Button;
    if (text == "Value") return InputActionType::Value;
    if (text == "PassThrough") return InputActionType::PassThrough;
    throw InputActionAssetError(fmt::format("{}: unknown action type \"{}\"", where, text));
}

// Each path of a list of layouts' paths on its own (a plain path is a list of one).
bool EachPath(const std::string& paths, const auto& test) {
    // Stops at the first path that fails, so one bad path rejects the whole list.
    for (std::string_view path : SplitControlPaths(paths))
        if (!test(std::string(path))) return false;
    return true;
}

// Checks the syntax only. Loading asks no more than this, so a set may name devices this program
// does not have; overrides must also pass FamilyKnown and ControlKnown.
bool PathUsable(const std::string& path) {
    return path.empty() || EachPath(path, [](const std::string& p) { return InputControlPath::Parse(p).has_value(); });
}

// An empty path (the binding switched off on purpose) names no device.
bool FamilyKnown(const std::string& path) {
    if (path.empty()) return true;
    return EachPath(path, [](const std::string& p) {
        const auto parsed = InputControlPath::Parse(p);
        return parsed && IsKnownDeviceFamily(parsed->family);
    });
}

// Whether a device of the path's family has the control it names: one made for the question
// (never added to the system) of every kind of device there is. A family no device here belongs to
// (pen, XR) cannot be asked and passes.
bool ControlKnownOne(InputSystem& system, const std::string& path);

bool ControlKnown(InputSystem& system, const std::string& path) {
    if (path.empty()) return true;
    return EachPath(path, [&](const std::string& p) { return ControlKnownOne(system, p); });
}

bool ControlKnownOne(InputSystem& system, const std::string& path) {
    const auto parsed = InputControlPath::Parse(path);
    if (!parsed) return false;
    std::vector<std::unique_ptr<InputDevice>> samples;
    // Eight devices are built for each path asked about, and freed on return. That suits loading
    // and rebinding, not work done every frame.
    samples.push_back(std::make_unique<Keyboard>(system));
    samples.push_back(std::make_unique<Mouse>(system));
    samples.push_back(std::make_unique<Touchscreen>(system));
    // One pad of each family, because a path written for a specific family matches only pads of
    // that family.
    for (GamepadFamily family : {GamepadFamily::Generic, GamepadFamily::XInput, GamepadFamily::DualShock,
                                 GamepadFamily::SwitchPro, GamepadFamily::NPad}) {
        samples.push_back(std::make_unique<Gamepad>(system, "Gamepad", family));
    }
    // Tells "no sample belongs to this family" from "a sample does, but lacks the control". A
    // keyboard path with a made-up key finds the keyboard, matches nothing and gives false; a pen
    // path finds no sample, leaves this false and passes. One matching sample is enough, so a
    // control that only one pad family has is accepted.
    bool familySeen = false;
    for (const auto& device : samples) {
        if (!device->IsOfFamily(parsed->family)) continue;
        familySeen = true;
        if (!device->MatchControls(parsed->control).empty()) return true;
    }
    return !familySeen;
}

// Takes off one surrounding pair: "{ab-1}" becomes "ab-1", while "{ab-1" stays as it is. The size
// test comes first because front and back may not be called on an empty view.
std::string StripBraces(std::string_view id) {
    if (id.size() >= 2 && id.front() == '{' && id.back() == '}') id = id.substr(1, id.size() - 2);
    return std::string(id);
}

}  // namespace

InputActionAsset::InputActionAsset(InputSystem& system, std::string name) : _system(system), _name(std::move(name)) {}

// Disables the maps while the set is still whole, before its members start to be destroyed; each
// map was given a pointer to this set.
InputActionAsset::~InputActionAsset() { Disable(); }

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view json, InputSystem& system) {
    Json root;
    try {
        // The parser's own exception is turned into InputActionAssetError, so a caller meets the
        // same error type for broken JSON as for a wrong field.
        root = Json::parse(json);
    } catch (const Json::exception& e) {
        throw InputActionAssetError(std::string("action set is not valid JSON: ") + e.what());
    }
    if (!root.is_object()) throw InputActionAssetError("action set is not a JSON object");
    auto asset = std::make_unique<InputActionAsset>(system, StringField(root, "name", "action set"));
    for (const Json& mapJson : ArrayField(root, "maps", "action set")) {
        if (!mapJson.is_object()) throw InputActionAssetError("action set: a map is not an object");
        const std::string mapName = StringField(mapJson, "name", "map", true);
        const std::string where = "map " + mapName;
        // The map joins the set first and is filled through the reference. If a later field
        // throws, `asset` goes out of scope and takes the map with it.
        InputActionMap& map = asset->AddActionMap(mapName, StringField(mapJson, "id", where));
        // Actions are read before bindings, because each binding below is checked against the
        // actions already in its map.
        for (const Json& a : ArrayField(mapJson, "actions", where)) {
            if (!a.is_object()) throw InputActionAssetError(where + ": an action is not an object");
            const std::string name = StringField(a, "name", where, true);
            const std::string aw = where + ", action " + name;
            // Names must differ within one map only. Two maps may both have a "Submit", which
            // FindAction tells apart by the form "map/action".
            if (map.FindAction(name) != nullptr) throw InputActionAssetError(aw + ": defined twice");
            // A std::invalid_argument from adding the action says nothing of where it arose; it is
            // thrown again with the map and action in front.
            try {
                map.AddAction(name, StringField(a, "id", aw), ParseType(StringField(a, "type", aw, true), aw),
                              StringField(a, "expectedControlType", aw), StringField(a, "interactions", aw),
                              BoolField(a, "initialStateCheck", aw));
            } catch (const std::invalid_argument& e) {
                throw InputActionAssetError(aw + ": " + e.what());
            }
        }
        // Composite parts belong to the composite listed before them, so the order of the list
        // matters. After "2DVector", "up", "down" this is still true and another part may follow;
        // a plain binding sets it to false, and a part right after that one throws. It starts anew
        // for each map.
        bool inComposite = false;
        for (const Json& b : ArrayField(mapJson, "bindings", where)) {
            if (!b.is_object()) throw InputActionAssetError(where + ": a binding is not an object");
            InputBinding binding;
            binding.name = StringField(b, "name", where);
            binding.id = StringField(b, "id", where);
            const std::string bw = where + ", binding " + binding.id;
            binding.path = StringField(b, "path", bw);
            binding.interactions = StringField(b, "interactions", bw);
            binding.processors = StringField(b, "processors", bw);
            binding.groups = StringField(b, "groups", bw);
            binding.action = StringField(b, "action", bw);
            binding.isComposite = BoolField(b, "isComposite", bw);
            binding.isPartOfComposite = BoolField(b, "isPartOfComposite", bw);
            if (map.FindAction(binding.action) == nullptr) throw InputActionAssetError(bw + ": unknown action \"" + binding.action + "\"");
            if (binding.isComposite) {
                // A composite keeps its kind in `path`. The two kinds accepted are those an
                // action's Source can compute besides a single control.
                if (!EqualsIgnoreCase(binding.path, "2DVector") && !EqualsIgnoreCase(binding.path, "OneModifier")) {
                    throw InputActionAssetError(bw + ": unknown composite \"" + binding.path + "\"");
                }
                inComposite = true;
            } else if (binding.isPartOfComposite) {
                if (!inComposite) throw InputActionAssetError(bw + ": composite part without a composite");
            } else {
                inComposite = false;
            }
            // A composite's path is a kind, not a control path, so the syntax test leaves it out.
            // Parts are tested like plain bindings, and an empty path passes.
            if (!binding.isComposite && !PathUsable(binding.path)) {
                throw InputActionAssetError(bw + ": not a control path \"" + binding.path + "\"");
            }
            map.AddBinding(std::move(binding));
        }
    }
    for (const Json& s : ArrayField(root, "controlSchemes", "action set")) {
        if (!s.is_object()) throw InputActionAssetError("action set: a control scheme is not an object");
        InputControlScheme scheme;
        scheme.name = StringField(s, "name", "control scheme", true);
        scheme.bindingGroup = StringField(s, "bindingGroup", scheme.name);
        // The scheme name passed above is just a label for errors, so a missing or empty group
        // comes back empty and is replaced by the name here.
        if (scheme.bindingGroup.empty()) scheme.bindingGroup = scheme.name;
        for (const Json& d : ArrayField(s, "devices", scheme.name)) {
            if (!d.is_object()) throw InputActionAssetError(scheme.name + ": a device is not an object");
            scheme.devices.push_back({StringField(d, "devicePath", scheme.name), BoolField(d, "isOptional", scheme.name),
                                      BoolField(d, "isOR", scheme.name)});
        }
        asset->AddControlScheme(std::move(scheme));
    }
    return asset;
}

InputActionMap& InputActionAsset::AddActionMap(std::string name, std::string id) {
    // Each map has its own heap allocation, so the returned reference stays valid when later maps
    // make the vector grow. The map also receives `this`, so the set must stay at its address
    // while its maps live.
    _maps.push_back(std::make_unique<InputActionMap>(_system, this, std::move(name), std::move(id)));
    return *_maps.back();
}

// Names are compared with the text as given, ids with the braces taken off the text asked for.
// Case is ignored, and the first match in load order wins. Null when there is none.
InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId) const {
    const std::string id = StripBraces(nameOrId);
    for (const auto& map : _maps) {
        if (EqualsIgnoreCase(map->Name(), nameOrId) || EqualsIgnoreCase(map->Id(), id)) return map.get();
    }
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    InputAction* found = nullptr;
    // "UI/Submit" looks for "Submit" in the map "UI" alone, and an unknown map simply leaves
    // `found` null. Without a slash the maps are searched in load order, so of two actions with
    // the same name the one in the earlier map is returned.
    if (const std::size_t slash = nameOrId.find('/'); slash != std::string_view::npos) {
        if (InputActionMap* map = FindActionMap(nameOrId.substr(0, slash))) found = map->FindAction(nameOrId.substr(slash + 1));
    } else {
        for (const auto& map : _maps) {
            if ((found = map->FindAction(nameOrId)) != nullptr) break;
        }
    }
    if (found == nullptr && throwIfNotFound) {
        throw std::out_of_range(fmt::format("no action \"{}\" in action set \"{}\"", nameOrId, _name));
    }
    return found;
}

std::vector<InputAction*> InputActionAsset::AllActions() const {
    std::vector<InputAction*> result;
    for (const auto& map : _maps) {
        for (const auto& action : map->Actions()) result.push_back(action.get());
    }
    return result;
}

// Compares addresses, not names: an action of the same name from another set is not contained.
bool InputActionAsset::Contains(const InputAction& action) const {
    const auto all = AllActions();
    return std::find(all.begin(), all.end(), &action) != all.end();
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
    for (int i = 0; i < static_cast<int>(_schemes.size()); ++i) {
        if (EqualsIgnoreCase(_schemes[static_cast<std::size_t>(i)].name, name)) return i;
    }
    return -1;
}

void InputActionAsset::SetBindingMask(const std::optional<std::string>& group) {
    _bindingMask = group;
    ResolveAll();
}

void InputActionAsset::SetDevices(std::optional<std::vector<int>> deviceIds) {
    _devices = std::move(deviceIds);
    ResolveAll();
}

// No list at all allows every device, whereas an empty list allows none.
bool InputActionAsset::AllowsDevice(const InputDevice& device) const {
    return !_devices || std::find(_devices->begin(), _devices->end(), device.Id()) != _devices->end();
}

void InputActionAsset::Enable() {
    for (const auto& map : _maps) map->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& map : _maps) map->Disable();
}

bool InputActionAsset::Enabled() const {
    // The test for emptiness is needed because all_of is true for an empty range, and a set
    // without maps would count as enabled. One disabled map is enough to make this false.
    return !_maps.empty() && std::all_of(_maps.begin(), _maps.end(), [](const auto& m) { return m->Enabled(); });
}

std::vector<const InputBinding*> InputActionAsset::Bindings() const {
    // The pointers lead into the maps' own storage. Do not keep them across a change to a map's
    // list of bindings.
    std::vector<const InputBinding*> result;
    for (const auto& map : _maps) {
        for (const InputBinding& b : map->Bindings()) result.push_back(&b);
    }
    return result;
}

// Every filled field of `mask` must match, and an empty one sets no condition, so a wholly empty
// mask matches the first binding. The index counts within the map that holds the binding, not
// across the set: the third binding of the second map gives 2, however many the first map has.
// `action` is what tells the maps apart, and it is cleared first so that a miss leaves no stale
// pointer.
int InputActionAsset::FindBinding(const InputBinding& mask, InputAction** action) const {
    if (action) *action = nullptr;
    for (const auto& map : _maps) {
        const auto& bindings = map->Bindings();
        for (int i = 0; i < static_cast<int>(bindings.size()); ++i) {
            const InputBinding& b = bindings[static_cast<std::size_t>(i)];
            if (!mask.id.empty() && !EqualsIgnoreCase(StripBraces(mask.id), b.id)) continue;
            // Compared with the effective path, so a binding with an override is found by its new
            // path rather than its default one.
            if (!mask.path.empty() && !EqualsIgnoreCase(mask.path, b.EffectivePath())) continue;
            if (!mask.groups.empty() && !b.InGroup(mask.groups)) continue;
            if (!mask.action.empty() && !EqualsIgnoreCase(mask.action, b.action)) continue;
            if (action) *action = map->FindAction(b.action);
            return i;
        }
    }
    return -1;
}

InputBinding* InputActionAsset::FindBindingById(std::string_view id, InputActionMap** mapOut) {
    const std::string wanted = StripBraces(id);
    for (const auto& map : _maps) {
        for (InputBinding& b : map->MutableBindings()) {
            // Bindings loaded without an id are passed over; otherwise an empty id asked for would
            // match the first of them.
            if (!b.id.empty() && EqualsIgnoreCase(b.id, wanted)) {
                if (mapOut) *mapOut = map.get();
                return &b;
            }
        }
    }
    return nullptr;
}

// Works in two passes. The whole text is read into `entries` first, so malformed JSON throws
// before any binding is touched, and the old overrides survive even with `removeExisting`. The
// second pass applies the entries and returns how many were accepted. If two entries name the same
// binding, both count and the later path replaces the earlier.
int InputActionAsset::ApplyBindingOverridesFromJson(std::string_view json, bool removeExisting) {
    struct Entry {
        std::string action, id;
        // Optional, because a missing path and an empty one differ: the first leaves the path
        // alone, the second switches the binding off.
        std::optional<std::string> path, interactions, processors;
    };
    std::vector<Entry> entries;
    {
        Json root;
        try {
            root = Json::parse(json);
        } catch (const Json::exception& e) {
            throw InputBindingOverrideError(std::string("binding overrides are not valid JSON: ") + e.what());
        }
        if (!root.is_object()) throw InputBindingOverrideError("binding overrides are not a JSON object");
        const auto list = root.find("bindings");
        if (list == root.end() || !list->is_array()) throw InputBindingOverrideError("binding overrides have no \"bindings\" list");
        auto optionalText = [](const Json& o, const char* key) -> std::optional<std::string> {
            const auto it = o.find(key);
            if (it == o.end() || it->is_null()) return std::nullopt;
            if (!it->is_string()) throw InputBindingOverrideError(fmt::format("binding override: \"{}\" is not a text", key));
            return it->get<std::string>();
        };
        for (const Json& e : *list) {
            if (!e.is_object()) throw InputBindingOverrideError("binding override entry is not an object");
            Entry entry;
            entry.action = optionalText(e, "action").value_or("");
            entry.id = optionalText(e, "id").value_or("");
            entry.path = optionalText(e, "path");
            entry.interactions = optionalText(e, "interactions");
            entry.processors = optionalText(e, "processors");
            entries.push_back(std::move(entry));
        }
    }
    if (removeExisting) {
        for (const auto& map : _maps) {
            for (InputBinding& b : map->MutableBindings()) {
                b.overridePath.reset();
                b.overrideInteractions.reset();
                b.overrideProcessors.reset();
            }
        }
    }
    int applied = 0;
    for (const Entry& entry : entries) {
        // The id alone picks the binding; the action text serves only the log messages.
        InputBinding* binding = FindBindingById(entry.id, nullptr);
        if (binding == nullptr) {
            Log::Warning("input: binding override for unknown binding \"{}\" ({}) skipped", entry.id, entry.action);
            continue;
        }
        // This and the checks after it run before anything is written, so an entry is applied as a
        // whole or not at all.
        if (entry.path && !binding->isComposite && !PathUsable(*entry.path)) {
            Log::Warning("input: binding override \"{}\" with unusable path \"{}\" skipped", entry.id, *entry.path);
            continue;
        }
        // A device family nothing here answers to would switch the binding off without a word.
        if (entry.path && !binding->isComposite && !FamilyKnown(*entry.path)) {
            Log::Warning("input: binding override \"{}\" ({}) names an unknown device in \"{}\"; the default binding stays",
                         entry.id, entry.action, *entry.path);
            continue;
        }
        // Has to follow the family check: ControlKnown passes a family that none of its samples
        // belongs to, so it would not stop a made-up device name.
        if (entry.path && !binding->isComposite && !ControlKnown(_system, *entry.path)) {
            Log::Warning("input: binding override \"{}\" ({}) names a control its device lacks in \"{}\"; the default "
                         "binding stays",
                         entry.id, entry.action, *entry.path);
            continue;
        }
        if (entry.interactions) {
            try {
                // Called only for the exception it throws on bad text; the result is dropped and
                // the text itself is stored below.
                InputInteraction::Parse(*entry.interactions);
            } catch (const std::invalid_argument& e) {
                Log::Warning("input: binding override \"{}\" skipped: {}", entry.id, e.what());
                continue;
            }
        }
        if (entry.path) binding->overridePath = entry.path;
        // Unlike the path, an empty text here means "no override", because
        // SaveBindingOverridesAsJson writes "" for interactions and processors that have none. A
        // saved entry with a changed path and two empty texts therefore sets only `overridePath`
        // when read back. Without `removeExisting`, an earlier override of these two stays in
        // place.
        if (entry.interactions && !entry.interactions->empty()) binding->overrideInteractions = entry.interactions;
        if (entry.processors && !entry.processors->empty()) binding->overrideProcessors = entry.processors;
        ++applied;
    }
    // Once for all entries, and also when none was accepted, since `removeExisting` may have
    // cleared overrides above.
    ResolveAll();
    return applied;
}

std::string InputActionAsset::SaveBindingOverridesAsJson() const {
    // The ordered variant keeps the fields in the order they are added; the plain one would sort
    // them by key.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& map : _maps) {
        for (const InputBinding& b : map->Bindings()) {
            if (!b.HasOverrides()) continue;
            nlohmann::ordered_json entry;
            entry["action"] = map->Name() + "/" + b.action;
            entry["id"] = b.id;
            // Left out when the path is not overridden: an empty text would be read back as a
            // binding switched off.
            if (b.overridePath) entry["path"] = *b.overridePath;
            entry["interactions"] = b.overrideInteractions.value_or("");
            entry["processors"] = b.overrideProcessors.value_or("");
            list.push_back(std::move(entry));
        }
    }
    nlohmann::ordered_json root;
    root["bindings"] = std::move(list);
    return root.dump();
}

void InputActionAsset::RemoveAllBindingOverrides() {
    for (const auto& map : _maps) {
        for (InputBinding& b : map->MutableBindings()) {
            b.overridePath.reset();
            b.overrideInteractions.reset();
            b.overrideProcessors.reset();
        }
    }
    ResolveAll();
}

// Changes the path only and leaves overrides of interactions and processors as they are. False
// means the binding is unknown or the path was refused, with nothing changed. An empty path passes
// all three checks and switches the binding off.
bool InputActionAsset::ApplyBindingOverride(std::string_view bindingId, std::string path) {
    InputBinding* binding = FindBindingById(bindingId, nullptr);
    if (binding == nullptr || !PathUsable(path)) return false;
    if (!FamilyKnown(path)) {
        Log::Warning("input: binding override \"{}\" names an unknown device in \"{}\"; the default binding stays",
                     bindingId, path);
        return false;
    }
    if (!ControlKnown(_system, path)) {
        Log::Warning("input: binding override \"{}\" names a control its device lacks in \"{}\"; the default binding stays",
                     bindingId, path);
        return false;
    }
    binding->overridePath = std::move(path);
    ResolveAll();
    return true;
}

// Clears all three overrides, not just the path set by ApplyBindingOverride. True also when the
// binding had none; false only for an unknown id.
bool InputActionAsset::RemoveBindingOverride(std::string_view bindingId) {
    InputBinding* binding = FindBindingById(bindingId, nullptr);
    if (binding == nullptr) return false;
    binding->overridePath.reset();
    binding->overrideInteractions.reset();
    binding->overrideProcessors.reset();
    ResolveAll();
    return true;
}

void InputActionAsset::ResolveAll() {
    // Disabled maps are resolved as well as enabled ones.
    for (const auto& map : _maps) map->Resolve();
}

}  // namespace game::platform
