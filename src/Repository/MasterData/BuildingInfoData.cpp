/*
 * Makes a new shared Building on every call, for a None name as well.
 */
#include "Repository/MasterData/BuildingInfoData.h"

#include "Repository/Storage/Building.h"

namespace game {

std::shared_ptr<Building> BuildingInfoData::ToBuilding() const {
    return std::make_shared<Building>(BuildingName, BuildingDirection, ResidentKey::Resident_None);
}

}  // namespace game
