#include "GameInputs/InputGlyphService.h"

#include <stdexcept>

#include "Addressable/AddressableAssetAddressUtility.h"
#include "Addressable/AddressableWrapper.h"
#include "Platform/Async/Awaitables.h"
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

std::string InputGlyphService::GetSprite(std::string_view actionType, InputDeviceType deviceType) const {
    if (!_dataList) return {};
    const KeyIconData* row = _dataList->GetKeyIconData(actionType);
    if (!row) return {};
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
