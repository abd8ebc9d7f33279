#pragma once

#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// Which tile set draws a terrain; terrain without one is not drawn.
struct TerrainData {
    game::TerrainName TerrainName = game::TerrainName::None;
    std::string TileSetKey;

    bool HasTileSetKey() const { return !TileSetKey.empty(); }
    friend bool operator==(const TerrainData&, const TerrainData&) = default;
};

}  // namespace game
