#pragma once

#include <string_view>
#include <vector>

#include "Repository/Config/KeyIconData.h"

namespace game {

// The key-icon table asset.
//
// JSON layout:
//   { "Data": [ { "Name": "Zoom", "ActionType": "CameraZoom", "PCIcon": "<image address>",
//                 "SwitchIcon": "...", "XBoxIcon": "...", "PSIcon": "..." } ] }
class KeyIconDataListSO {
public:
    KeyIconDataListSO() = default;
    explicit KeyIconDataListSO(std::vector<KeyIconData> data) : Data(std::move(data)) {}

    static KeyIconDataListSO FromJson(std::string_view text);

    // The first row whose action name matches exactly (letter case counts), or none.
    const KeyIconData* GetKeyIconData(std::string_view actionType) const;

    std::vector<KeyIconData> Data;
};

}  // namespace game
