#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Repository/Enums/GameEnums.h"

namespace game {

enum class ProjectStatus : std::int32_t { NotStarted = 0, InProgress = 1, Completed = 2, Failed = 3 };

// One cost line of a commission on show: what it needs and what was owned when the record was made.
class CostData {
public:
    std::string Type;  // "Item" or "Mental"
    std::string Name;
    std::int32_t Required = 0;
    std::int32_t Current = 0;
    std::string IconAddress;

    bool IsSatisfied() const { return Current >= Required; }
};

class RewardData {
public:
    std::string Id;
    std::string Name;  // the reward's sub-category text as the table writes it
    std::string Type;  // the reward category's identifier
    std::int32_t Amount = 0;
    std::string IconAddress;
};

// The display record of one commission, made afresh each time a panel shows it; never saved.
class ProjectData {
public:
    std::string Id;
    std::string Name;
    ProjectStatus Status = ProjectStatus::NotStarted;
    std::int32_t Duration = 0;
    std::int32_t Progress = 0;
    std::vector<CostData> Costs;
    std::vector<RewardData> Rewards;
    std::string IconAddress;
    BuildingName CommissionBuildingName = BuildingName::None;
};

}  // namespace game
