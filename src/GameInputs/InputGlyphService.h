#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Common/SceneSingleton.h"
#include "GameInputs/InputDeviceType.h"
#include "Platform/Assets/AssetHandle.h"
#include "Platform/Assets/TextAsset.h"
#include "Platform/Async/Task.h"
#include "Repository/Config/KeyIconDataListSO.h"

namespace game {

// Answers which icon shows an input action on a device kind, from the key-icon table it loads
// once. Icons are image addresses, ready for an Image's sprite.
class InputGlyphService final : public SceneSingleton<InputGlyphService> {
public:
    static constexpr std::string_view DataListAddress = "Assets/Project/Repository/Data/Config/KeyIconDataListSO";

    // Loads the table once; a failed load throws with the load's reason and leaves the service
    // uninitialised, so a later call tries again. A call while a load runs awaits that load.
    platform::Task<> InitializeAsync();
    // A table prepared in code (tools, tests) instead of the asset; replaces any loaded one.
    void UseDataList(KeyIconDataListSO dataList);

    bool IsInitialized() const { return _isInitialized; }

    // The icon's image address, or empty when the action has no row, the row has no icon for
    // this kind, or no table is loaded. Touch answers the keyboard-and-mouse icon; hiding it on
    // touch screens is the views' choice.
    std::string GetSprite(std::string_view actionType, InputDeviceType deviceType) const;
    // Every icon that shows the action, in order: the one of GetSprite, or, once a part of its
    // four-way keys was rebound, one per direction (up, left, down, right); none as GetSprite has none.
    std::vector<std::string> GetSprites(std::string_view actionType, InputDeviceType deviceType) const;

protected:
    void OnDestroy() override;

private:
    void Adopt(KeyIconDataListSO dataList);
    void ReleaseHandle();

    std::unique_ptr<KeyIconDataListSO> _dataList;
    platform::AssetHandle<platform::TextAsset> _handle;
    bool _isInitialized = false;
    bool _isLoading = false;
    // Icon name in the table -> image address; names the asset-name table lacks map to nothing.
    std::unordered_map<std::string, std::string> _addressByIconName;
};

}  // namespace game
