#include "GameInputs/InputGlyphService.h"

#include <cctype>
#include <optional>
#include <stdexcept>

#include "Addressable/AddressableAssetAddressUtility.h"
#include "Addressable/AddressableWrapper.h"
#include "GameInputs/InputProvider.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Input/InputActionAsset.h"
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

// The keyboard key an action was rebound to (its first overridden plain key binding), if any.
std::optional<std::string> ReboundKeyOf(std::string_view actionType) {
    const InputProvider* provider = InputProvider::ExistingInstance();
    const GameInputs* inputs = provider ? provider->Inputs() : nullptr;
    if (!inputs) return std::nullopt;
    constexpr std::string_view keyboard = "<Keyboard>/";
    for (const platform::InputBinding* binding : inputs->Asset().Bindings()) {
        if (binding->action != actionType || binding->isComposite || binding->isPartOfComposite) continue;
        if (!binding->path.starts_with(keyboard) || !binding->overridePath) continue;
        const std::string& now = *binding->overridePath;
        return now.starts_with(keyboard) ? now.substr(keyboard.size()) : std::string();
    }
    return std::nullopt;
}

// The key icon's name for a key of the keyboard's layout ("e", "escape", "leftShift").
std::string KeyboardGlyphName(const std::string& key) {
    if (key == "escape") return "Glyph_Keyboard_Esc";
    if (key == "leftShift" || key == "rightShift" || key == "shift") return "Glyph_Keyboard_Shift";
    if (key.size() == 1) return "Glyph_Keyboard_" + std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
    return {};
}

}  // namespace

std::string InputGlyphService::GetSprite(std::string_view actionType, InputDeviceType deviceType) const {
    if (!_dataList) return {};
    const KeyIconData* row = _dataList->GetKeyIconData(actionType);
    if (!row) return {};
    // A key the player rebound shows its own icon, never the default key's; a key without an icon
    // shows none.
    if (deviceType == InputDeviceType::KeyboardMouse || deviceType == InputDeviceType::Touch) {
        if (const std::optional<std::string> key = ReboundKeyOf(actionType)) {
            const std::string name = KeyboardGlyphName(*key);
            if (name.empty() || !AddressableAssetAddressUtility::IsValueExist(name)) return {};
            return std::string(AddressableAssetAddressUtility::GetValueByName(name));
        }
    }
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
