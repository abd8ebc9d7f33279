/*
 * Tracks how many skill and action charges a placed building has left, finds its static record and
 * moves its state to and from save JSON. The limits are looked up by building name at each use, so
 * only the remaining counts are stored. Both consume methods lower one counter and then ask
 * IsBroken, which judges the two together. ReadJson replaces the stored fields, drops the cached
 * record and ends by filling counters that were never set.
 */
#include "Repository/Storage/Building.h"

#include <algorithm>

#include "Repository/Storage/SaveJsonTemplates.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "Utilities/EquipmentUsageConstants.h"

namespace game {

// Starts with full charges and marks the counters as set, so a later save and load keeps the used
// amounts instead of refilling them.
Building::Building(game::BuildingName buildingName, Orientation buildingDirection, game::ResidentKey residentKey)
    : _buildingName(buildingName),
      _buildingDirection(buildingDirection),
      _residentKey(residentKey),
      _skillUsageRemaining(EquipmentUsageConstants::GetMaxSkillUsage(buildingName)),
      _actionUsageRemaining(EquipmentUsageConstants::GetMaxActionUsage(buildingName)),
      _usageCountInitialized(true) {}

std::shared_ptr<Building> Building::Clone() const {
    // The constructor gives the copy full charges, so the counts left must be copied over
    // afterwards.
    auto copy = std::make_shared<Building>(_buildingName, _buildingDirection, _residentKey);
    copy->_skillUsageRemaining = _skillUsageRemaining;
    copy->_actionUsageRemaining = _actionUsageRemaining;
    return copy;
}

bool Building::ConsumeSkillUsage() {
    if (EquipmentUsageConstants::GetMaxSkillUsage(_buildingName) == EquipmentUsageConstants::UnlimitedUsageValue) {
        return false;
    }
    // Stops at 0. With 1 skill charge left this gives 0, yet the result is still false if the kind
    // also has an action limit and action charges remain.
    _skillUsageRemaining = std::max(0, _skillUsageRemaining - 1);
    return IsBroken();
}

bool Building::ConsumeActionUsage() {
    if (EquipmentUsageConstants::GetMaxActionUsage(_buildingName) == EquipmentUsageConstants::UnlimitedUsageValue) {
        return false;
    }
    _actionUsageRemaining = std::max(0, _actionUsageRemaining - 1);
    return IsBroken();
}

bool Building::IsBroken() const {
    const bool skillLimited = EquipmentUsageConstants::GetMaxSkillUsage(_buildingName) > 0;
    const bool actionLimited = EquipmentUsageConstants::GetMaxActionUsage(_buildingName) > 0;
    // A kind with both limits breaks only when both run out: 0 skill and 2 action charges still
    // work, 0 and 0 do not.
    if (skillLimited && actionLimited) return _skillUsageRemaining <= 0 && _actionUsageRemaining <= 0;
    if (skillLimited) return _skillUsageRemaining <= 0;
    if (actionLimited) return _actionUsageRemaining <= 0;
    // Without a limit above zero there is nothing to run out, whatever the counters hold.
    return false;
}

bool Building::IsUnlimitedUsage() const { return EquipmentUsageConstants::IsUnlimitedUsage(_buildingName); }

const std::optional<game::BuildingData>& Building::BuildingData() const {
    if (_isBuildingDataCached) return _cachedBuildingData;
    // Set before the search so that a miss is remembered too; the empty answer then stays until
    // ReadJson clears the flag.
    _isBuildingDataCached = true;
    const StaticDataStore* data = StoreAccess::Static();
    if (!data) return _cachedBuildingData;
    if (const game::BuildingData* building = data->BuildingDataDictionary().Find(_buildingName)) {
        _cachedBuildingData = *building;
    } else if (const EquipmentData* equipment = data->EquipmentDataDictionary().Find(_buildingName)) {
        // Equipment has its own record type, so the shared fields are copied into a building
        // record and callers handle one type.
        game::BuildingData asBuilding;
        asBuilding.BuildingName = equipment->BuildingName;
        asBuilding.TileSetKey = equipment->TileSetKey;
        asBuilding.NameKey = equipment->TitleKey;
        asBuilding.Category = BuildingCategory::Equipment;
        asBuilding.BuildingType = BuildingType::None;
        _cachedBuildingData = std::move(asBuilding);
    }
    return _cachedBuildingData;
}

// The resident-present flag and the cached record are not written.
void Building::WriteJson(SaveJsonValue& out) const {
    out["_buildingName"] = SaveJson::Write(_buildingName);
    out["_buildingDirection"] = SaveJson::Write(_buildingDirection);
    out["_residentKey"] = SaveJson::Write(_residentKey);
    out["_skillUsageRemaining"] = SaveJson::Write(_skillUsageRemaining);
    out["_actionUsageRemaining"] = SaveJson::Write(_actionUsageRemaining);
    out["_usageCountInitialized"] = SaveJson::Write(_usageCountInitialized);
}

void Building::ReadJson(const SaveJsonValue& in) {
    SaveJson::ReadField(in, "_buildingName", _buildingName);
    SaveJson::ReadField(in, "_buildingDirection", _buildingDirection);
    SaveJson::ReadField(in, "_residentKey", _residentKey);
    SaveJson::ReadField(in, "_skillUsageRemaining", _skillUsageRemaining);
    SaveJson::ReadField(in, "_actionUsageRemaining", _actionUsageRemaining);
    SaveJson::ReadField(in, "_usageCountInitialized", _usageCountInitialized);
    // The name may have changed, so a record found for the old one must go.
    _cachedBuildingData.reset();
    _isBuildingDataCached = false;
    OnAfterDeserialize();
}

void Building::OnAfterDeserialize() {
    // Needs the name already read, since the limits depend on it. Counters already set are kept,
    // even at 0, or loading would repair used equipment.
    if (_usageCountInitialized) return;
    _skillUsageRemaining = EquipmentUsageConstants::GetMaxSkillUsage(_buildingName);
    _actionUsageRemaining = EquipmentUsageConstants::GetMaxActionUsage(_buildingName);
    _usageCountInitialized = true;
}

}  // namespace game
