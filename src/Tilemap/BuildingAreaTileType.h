/*
 * Describes the outline tiles drawn around a footprint. The enum has one value for each of the 16
 * combinations of four sides, from None to all four. The numbers are labels, not bit flags: TL |
 * BL is 14 | 12 = 14, which is TL again and not TL_BL.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Math/Vector3Int.h"

namespace game {

// The sides of an isometric cell that carry an outline edge.
enum class BuildingAreaTileType : std::int32_t {
    None = 0,
    TL_BL_TR_BR = 1,
    BL_TR_BR = 2,
    TL_BL_BR = 3,
    TL_BL_TR = 4,
    TL_TR_BR = 5,
    BL_BR = 6,
    BL_TR = 7,
    TL_BL = 8,
    TL_BR = 9,
    TL_TR = 10,
    TR_BR = 11,
    BL = 12,
    BR = 13,
    TL = 14,
    TR = 15,
};

enum class BuildingAreaTilemapType : std::int32_t { Town = 0 };

struct BuildingAreaTile {
    BuildingAreaTileType BuildingAreaTileTypes = BuildingAreaTileType::None;
    platform::Vector3Int BuildingAreaTilePositions;
    BuildingAreaTilemapType BuildingAreaTilemap = BuildingAreaTilemapType::Town;
    friend bool operator==(const BuildingAreaTile&, const BuildingAreaTile&) = default;
};

using BuildingAreaTileList = std::vector<BuildingAreaTile>;

}  // namespace game
