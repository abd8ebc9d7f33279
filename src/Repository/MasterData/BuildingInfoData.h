#pragma once

#include <memory>

#include "Repository/Enums/GameEnums.h"

namespace game {

class Building;

// The building standing on a map cell of the master data (BuildingName None: no building).
struct BuildingInfoData {
    game::BuildingName BuildingName = game::BuildingName::None;
    Orientation BuildingDirection = Orientation::BR;
    bool IsPathConnected = false;

    BuildingInfoData Clone() const { return *this; }
    // A new building entity with this name and facing and no resident.
    std::shared_ptr<Building> ToBuilding() const;
    friend bool operator==(const BuildingInfoData&, const BuildingInfoData&) = default;
};

}  // namespace game
