#pragma once

#include "Repository/Enums/GameEnums.h"

namespace game {

// The building standing on a map cell of the master data (BuildingName None: no building).
struct BuildingInfoData {
    game::BuildingName BuildingName = game::BuildingName::None;
    Orientation BuildingDirection = Orientation::BR;
    bool IsPathConnected = false;

    BuildingInfoData Clone() const { return *this; }
    friend bool operator==(const BuildingInfoData&, const BuildingInfoData&) = default;
};

}  // namespace game
