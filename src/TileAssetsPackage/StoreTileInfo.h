#pragma once

#include <cstdint>
#include <string>

#include "Platform/Math/Vector3Int.h"

namespace game {

// One tile of a tile set, at its cell offset from the item's anchor cell.
struct StoreTileInfo {
    // Address of the tile's image asset.
    std::string Tile;
    platform::Vector3Int Pos;
    // Paint mirrored left to right.
    bool IsTransformMatrix = false;
    // Building tile-map layer, 0 to 2.
    std::int32_t Layer = 0;

    StoreTileInfo Clone() const { return *this; }
    friend bool operator==(const StoreTileInfo&, const StoreTileInfo&) = default;
};

}  // namespace game
