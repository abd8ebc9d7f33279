#include "GameInputs/InputGlyphService.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <vector>

#include "Addressable/AddressableAssetAddressUtility.h"
#include "Addressable/AddressableWrapper.h"
#include "GameInputs/InputProvider.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputActionAsset.h"
#include "Platform/Input/InputControlPath.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/InputTypes.h"
#include "Platform/Log.h"

namespace game {

using platform::Log;

platform::Task<> InputGlyphService::InitializeAsync() {
    if (_isInitialized) co_return;
    auto alive = GetCancellationTokenOnDestroy();
    if (_isLoading) {
        // One load at a time; its outcome is ours too (a failure leaves us free to try again).
        co_await platform::WaitUntil([this] { return !_isLoading; }, alive);
        if (_isInitialized) co_return;
    }
    _isLoading = true;
    struct LoadingFlag {
        bool& flag;
        ~LoadingFlag() { flag = false; }
    } loading{_isLoading};

    _handle = AddressableWrapper::LoadAssetAsync<platform::TextAsset>(DataListAddress);
    auto asset = co_await _handle.Task(alive);
    if (!asset) {
        std::string reason = _handle.Error();
        ReleaseHandle();
        throw std::runtime_error("Key-icon table \"" + std::string(DataListAddress) + "\" could not be loaded: " +
                                 (reason.empty() ? std::string("no asset") : reason));
    }
    KeyIconDataListSO dataList;
    try {
        dataList = KeyIconDataListSO::FromJson(asset->Text());
    } catch (...) {
        ReleaseHandle();
        throw;
    }
    Adopt(std::move(dataList));
}

void InputGlyphService::UseDataList(KeyIconDataListSO dataList) {
    ReleaseHandle();
    Adopt(std::move(dataList));
}

void InputGlyphService::Adopt(KeyIconDataListSO dataList) {
    _addressByIconName.clear();
    for (const KeyIconData& row : dataList.Data) {
        for (const std::string* icon : {&row.PCIcon, &row.SwitchIcon, &row.XBoxIcon, &row.PSIcon}) {
            if (icon->empty() || _addressByIconName.contains(*icon)) continue;
            if (AddressableAssetAddressUtility::IsValueExist(*icon)) {
                _addressByIconName.emplace(*icon, AddressableAssetAddressUtility::GetValueByName(*icon));
            } else {
                // Shown as no icon; worth a line, since the table promises art that is not catalogued.
                Log::Warning("Key icon \"{}\" of action \"{}\" is not in the asset-name table", *icon, row.ActionType);
                _addressByIconName.emplace(*icon, std::string());
            }
        }
    }
    _dataList = std::make_unique<KeyIconDataListSO>(std::move(dataList));
    _isInitialized = true;
}

namespace {

bool GlyphLayoutEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The layout names a device kind answers to: the pad in use when there is one, else the kind's own.
std::vector<std::string> GlyphLayoutsOf(InputDeviceType deviceType) {
    switch (deviceType) {
        case InputDeviceType::KeyboardMouse:
        case InputDeviceType::Touch: return {"Keyboard"};
        default: break;
    }
    if (const platform::Gamepad* pad = platform::InputSystem::Instance().CurrentGamepad()) return pad->Families();
    switch (deviceType) {
        case InputDeviceType::Switch: return platform::GamepadFamilyLayouts(platform::GamepadFamily::NPad);
        case InputDeviceType::PlayStation: return platform::GamepadFamilyLayouts(platform::GamepadFamily::DualShock);
        default: return platform::GamepadFamilyLayouts(platform::GamepadFamily::XInput);
    }
}

// The control an action was rebound to on these layouts (its first overridden plain binding that
// the device answers to, before or after the override), if any; empty when it was switched off.
std::optional<std::string> ReboundControlOf(std::string_view actionType, const std::vector<std::string>& layouts) {
    const InputProvider* provider = InputProvider::ExistingInstance();
    const GameInputs* inputs = provider ? provider->Inputs() : nullptr;
    if (!inputs) return std::nullopt;
    for (const platform::InputBinding* binding : inputs->Asset().Bindings()) {
        if (binding->action != actionType || binding->isComposite || binding->isPartOfComposite) continue;
        if (!binding->overridePath) continue;
        if (binding->overridePath->empty()) return std::string();
        // A binding holds one path per layout: this device's is the one that counts.
        const auto before = platform::ControlPathForFamilies(binding->path, layouts);
        const auto after = platform::ControlPathForFamilies(*binding->overridePath, layouts);
        if (!after) continue;
        // Kept on this layout while it moved on another: the default picture still tells it.
        if (before && platform::EqualsIgnoreCase(*before, *after)) continue;
        const auto now = platform::InputControlPath::Parse(*after);
        return now ? now->control : std::string();
    }
    return std::nullopt;
}

// The keys in force of the action's four-way composite on these layouts, one per direction (up,
// left, down, right: the first part of each), when a part of it was rebound; empty otherwise. A
// key taken by another action leaves the default picture of the four wrong.
std::vector<std::string> ReboundCompositeOf(std::string_view actionType, const std::vector<std::string>& layouts) {
    const InputProvider* provider = InputProvider::ExistingInstance();
    const GameInputs* inputs = provider ? provider->Inputs() : nullptr;
    if (!inputs) return {};
    const std::vector<const platform::InputBinding*> bindings = inputs->Asset().Bindings();
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (bindings[i]->action != actionType || !bindings[i]->isComposite) continue;
        static constexpr std::string_view directions[] = {"up", "left", "down", "right"};
        std::optional<std::string> keys[4];
        bool rebound = false;
        for (std::size_t j = i + 1; j < bindings.size() && bindings[j]->isPartOfComposite; ++j) {
            const platform::InputBinding& part = *bindings[j];
            const auto own = platform::ControlPathForFamilies(part.EffectivePath(), layouts);
            const auto now = own ? platform::InputControlPath::Parse(*own) : std::nullopt;
            if (!platform::ControlPathForFamilies(part.path, layouts) && !now) continue;
            rebound = rebound || part.overridePath.has_value();
            for (std::size_t d = 0; d < 4; ++d)
                if (!keys[d] && GlyphLayoutEquals(part.name, directions[d]) && now) keys[d] = now->control;
        }
        if (!rebound) continue;
        std::vector<std::string> controls;
        for (const auto& key : keys)
            if (key) controls.push_back(*key);
        return controls;
    }
    return {};
}

// The key icon's name for a key of the keyboard's layout ("e", "escape", "leftShift", "digit1"):
// the key's name with its first letter raised; every key a player can bind has one.
std::string KeyboardGlyphName(const std::string& key) {
    if (key.empty()) return {};
    if (key == "escape") return "Glyph_Keyboard_Esc";
    if (key == "leftShift" || key == "rightShift" || key == "shift") return "Glyph_Keyboard_Shift";
    if (key == "return") return "Glyph_Keyboard_Enter";
    if (key.size() == 1 && std::isdigit(static_cast<unsigned char>(key[0]))) return "Glyph_Keyboard_Digit" + key;
    std::string name = key;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return "Glyph_Keyboard_" + name;
}

// The button icon's name for a pad control ("buttonWest", "rightTrigger") on a pad of this kind.
// Face buttons are named by place; a Nintendo pad has A on the east and B on the south.
std::string PadGlyphName(std::string control, InputDeviceType deviceType) {
    for (char& c : control) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Row {
        const char* controls[2];
        const char* switchName;
        const char* xboxName;
        const char* psName;
    };
    static const Row rows[] = {
        {{"buttonsouth", "abutton"}, "B", "A", "Cross"},
        {{"buttoneast", "bbutton"}, "A", "B", "Circle"},
        {{"buttonwest", "xbutton"}, "Y", "X", "Square"},
        {{"buttonnorth", "ybutton"}, "X", "Y", "Triangle"},
        {{"leftshoulder", ""}, "L", "LB", "L1"},
        {{"rightshoulder", ""}, "R", "RB", "R1"},
        {{"lefttrigger", ""}, "ZL", "LT", "L2"},
        {{"righttrigger", ""}, "ZR", "RT", "R2"},
        {{"start", ""}, "Plus", "Menu", "Options"},
        {{"select", ""}, "Minus", "View", "Share"},
        {{"leftstickpress", ""}, "LStickPress", "LStickPress", "L3"},
        {{"rightstickpress", ""}, "RStickPress", "RStickPress", "R3"},
        {{"dpad", ""}, "DPad", "DPad", "DPad"},
        // One arm of the d-pad is a button of its own, not the whole pad.
        {{"dpad/up", "dpadup"}, "DPadUp", "DPadUp", "DPadUp"},
        {{"dpad/down", "dpaddown"}, "DPadDown", "DPadDown", "DPadDown"},
        {{"dpad/left", "dpadleft"}, "DPadLeft", "DPadLeft", "DPadLeft"},
        {{"dpad/right", "dpadright"}, "DPadRight", "DPadRight", "DPadRight"},
        {{"leftstick", ""}, "LStick", "LStick", "LStick"},
        {{"rightstick", ""}, "RStick", "RStick", "RStick"},
    };
    // The label names of the other layouts ("crossButton") stand for the same places.
    if (control == "crossbutton") control = "buttonsouth";
    if (control == "circlebutton") control = "buttoneast";
    if (control == "squarebutton") control = "buttonwest";
    if (control == "trianglebutton") control = "buttonnorth";
    for (const Row& row : rows) {
        if (control != row.controls[0] && control != row.controls[1]) continue;
        switch (deviceType) {
            case InputDeviceType::Switch: return std::string("Glyph_Switch_") + row.switchName;
            case InputDeviceType::PlayStation: return std::string("Glyph_PS_") + row.psName;
            default: return std::string("Glyph_Xbox_") + row.xboxName;
        }
    }
    return {};
}

}  // namespace

namespace {

// The icon of one control of a device kind's layout, or empty when it has none.
std::string ControlGlyph(const std::string& control, InputDeviceType deviceType) {
    const bool keys = deviceType == InputDeviceType::KeyboardMouse || deviceType == InputDeviceType::Touch;
    const std::string name = keys ? KeyboardGlyphName(control) : PadGlyphName(control, deviceType);
    if (name.empty() || !AddressableAssetAddressUtility::IsValueExist(name)) return {};
    return std::string(AddressableAssetAddressUtility::GetValueByName(name));
}

}  // namespace

std::vector<std::string> InputGlyphService::GetSprites(std::string_view actionType, InputDeviceType deviceType) const {
    if (!_dataList || !_dataList->GetKeyIconData(actionType)) return {};
    std::vector<std::string> keys = ReboundCompositeOf(actionType, GlyphLayoutsOf(deviceType));
    if (keys.empty()) {
        std::string sprite = GetSprite(actionType, deviceType);
        return sprite.empty() ? std::vector<std::string>{} : std::vector<std::string>{std::move(sprite)};
    }
    std::vector<std::string> sprites;
    for (const std::string& key : keys)
        if (std::string sprite = ControlGlyph(key, deviceType); !sprite.empty()) sprites.push_back(std::move(sprite));
    return sprites;
}

std::string InputGlyphService::GetSprite(std::string_view actionType, InputDeviceType deviceType) const {
    if (!_dataList) return {};
    const KeyIconData* row = _dataList->GetKeyIconData(actionType);
    if (!row) return {};
    // A key or button the player rebound shows its own icon, never the default one's; a control
    // without an icon shows none.
    const std::vector<std::string> layouts = GlyphLayoutsOf(deviceType);
    if (const std::optional<std::string> control = ReboundControlOf(actionType, layouts)) return ControlGlyph(*control, deviceType);
    // Four keys rebound apart have no one picture: the first of them stands for the set here, and
    // GetSprites answers all four.
    if (const std::vector<std::string> keys = ReboundCompositeOf(actionType, layouts); !keys.empty())
        return ControlGlyph(keys.front(), deviceType);
    const std::string* icon = nullptr;
    switch (deviceType) {
        case InputDeviceType::KeyboardMouse:
        case InputDeviceType::Touch: icon = &row->PCIcon; break;
        case InputDeviceType::Switch: icon = &row->SwitchIcon; break;
        case InputDeviceType::Xbox: icon = &row->XBoxIcon; break;
        case InputDeviceType::PlayStation: icon = &row->PSIcon; break;
    }
    if (!icon || icon->empty()) return {};
    auto it = _addressByIconName.find(*icon);
    return it == _addressByIconName.end() ? std::string() : it->second;
}

void InputGlyphService::ReleaseHandle() {
    if (_handle.IsValid()) AddressableWrapper::Release(_handle);
    _handle = {};
}

void InputGlyphService::OnDestroy() {
    ReleaseHandle();
    _dataList.reset();
    _addressByIconName.clear();
    _isInitialized = false;
    SceneSingleton::OnDestroy();
}

}  // namespace game
