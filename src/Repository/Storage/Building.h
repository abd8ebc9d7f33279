#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/BuildingData.h"
#include "Repository/Storage/SaveJson.h"

namespace game {

// What stands on a map cell: a building or a piece of equipment, with its facing, its resident
// and, for equipment, the skill and action charges left before it breaks.
class Building {
public:
    // The saved form's empty building (name None, all zero); counters are filled after reading.
    Building() = default;
    Building(game::BuildingName buildingName, Orientation buildingDirection, game::ResidentKey residentKey);

    game::BuildingName BuildingName() const { return _buildingName; }
    Orientation BuildingDirection() const { return _buildingDirection; }
    bool IsResidentExisting() const { return _isResidentExisting; }
    game::ResidentKey ResidentKey() const { return _residentKey; }
    std::int32_t SkillUsageRemaining() const { return _skillUsageRemaining; }
    std::int32_t ActionUsageRemaining() const { return _actionUsageRemaining; }

    void SetDirection(Orientation orientation) { _buildingDirection = orientation; }
    void SetIsResidentExisting(bool flag) { _isResidentExisting = flag; }
    void SetResidentKey(game::ResidentKey key) { _residentKey = key; }

    // Same name, direction, resident and charges left; no resident present, empty cache.
    std::shared_ptr<Building> Clone() const;

    // Uses one charge; true when that broke the equipment. Unlimited kinds never change.
    bool ConsumeSkillUsage();
    bool ConsumeActionUsage();

    bool IsBroken() const;
    bool IsUnlimitedUsage() const;

    // The building record, or the equipment record seen as one; looked up once and kept.
    const std::optional<game::BuildingData>& BuildingData() const;

    void WriteJson(SaveJsonValue& out) const;
    void ReadJson(const SaveJsonValue& in);

private:
    // A building saved before usage counters existed starts with full charges.
    void OnAfterDeserialize();

    game::BuildingName _buildingName = game::BuildingName::None;
    Orientation _buildingDirection = Orientation::BR;
    bool _isResidentExisting = false;
    game::ResidentKey _residentKey = game::ResidentKey::Resident_None;
    std::int32_t _skillUsageRemaining = 0;
    std::int32_t _actionUsageRemaining = 0;
    bool _usageCountInitialized = false;
    mutable std::optional<game::BuildingData> _cachedBuildingData;
    mutable bool _isBuildingDataCached = false;
};

}  // namespace game
