#pragma once

#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// One row of the building table. An empty TileSetKey means the building has no tile set.
struct BuildingData {
    game::BuildingName BuildingName = game::BuildingName::None;
    std::string TileSetKey;
    std::string NameKey;
    BuildingCategory Category = BuildingCategory::BasicFacility;
    game::BuildingType BuildingType = game::BuildingType::None;

    // Footprints and interaction points exist only for records with a tile set.
    bool HasTileSetKey() const { return !TileSetKey.empty(); }
    BuildingData Clone() const { return *this; }
    friend bool operator==(const BuildingData&, const BuildingData&) = default;
};

}  // namespace game
