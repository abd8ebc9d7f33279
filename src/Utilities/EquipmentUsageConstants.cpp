/*
 * Looks up how often a piece of office equipment may be used, from its record in the static data
 * store. Both getters go through one null-tolerant search, and the combined check builds on the
 * getters.
 */
#include "Utilities/EquipmentUsageConstants.h"

#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"

namespace game {

namespace {

const EquipmentData* FindEquipment(BuildingName buildingName) {
    const StaticDataStore* data = StoreAccess::Static();
    return data ? data->EquipmentDataDictionary().Find(buildingName) : nullptr;
}

}  // namespace

std::int32_t EquipmentUsageConstants::GetMaxSkillUsage(BuildingName buildingName) {
    const EquipmentData* equipment = FindEquipment(buildingName);
    return equipment ? equipment->SkillUsageMax : UnlimitedUsageValue;
}

std::int32_t EquipmentUsageConstants::GetMaxActionUsage(BuildingName buildingName) {
    const EquipmentData* equipment = FindEquipment(buildingName);
    return equipment ? equipment->ActionUsageMax : UnlimitedUsageValue;
}

bool EquipmentUsageConstants::IsUnlimitedUsage(BuildingName buildingName) {
    // Both limits must be -1; a piece with unlimited skill use but 5 actions is still limited.
    return GetMaxSkillUsage(buildingName) == UnlimitedUsageValue && GetMaxActionUsage(buildingName) == UnlimitedUsageValue;
}

}  // namespace game
