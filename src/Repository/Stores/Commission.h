#pragma once

#include <optional>
#include <vector>

#include "Platform/Reactive/ReactiveProperty.h"
#include "Repository/Enums/GameEnums.h"

namespace game {

// The commission the protagonist is working on (never saved). None runs while its building is None.
class Commission {
public:
    Commission() : Commission(game::BuildingName::None, game::CommissionName::Commission01, 0, std::nullopt) {}
    Commission(game::BuildingName buildingName, game::CommissionName commissionName, int remainingDaysCount,
               std::optional<std::vector<int>> distributedMentalCostList);

    Commission(const Commission&) = delete;
    Commission& operator=(const Commission&) = delete;

    game::BuildingName BuildingName() const { return _buildingName; }
    game::CommissionName CommissionName() const { return _commissionName; }
    platform::ReadOnlyReactiveProperty<int> RemainingDaysCountRP() const { return _remainingDaysCountRP; }
    int RemainingDaysCount() const { return _remainingDaysCountRP.Value(); }
    // Entry 0 is the day after the last one; the day with k days left costs entry k.
    const std::optional<std::vector<int>>& DistributedMentalCostList() const { return _distributedMentalCostList; }

    void SetBuildingName(game::BuildingName name) { _buildingName = name; }
    void SetCommissionName(game::CommissionName name) { _commissionName = name; }
    void SetRemainingDaysCount(int days) { _remainingDaysCountRP.SetValue(days); }
    void SetDistributedMentalCostList(std::optional<std::vector<int>> plan) {
        _distributedMentalCostList = std::move(plan);
    }

    // The plan's entry for the days left; 0 without a plan or outside it.
    int GetTodayDistributedMentalCost() const;
    void DecreaseRemainingDaysCount() { _remainingDaysCountRP.SetValue(RemainingDaysCount() - 1); }

    void Dispose() { _remainingDaysCountRP.Dispose(); }

private:
    game::BuildingName _buildingName;
    game::CommissionName _commissionName;
    platform::ReactiveProperty<int> _remainingDaysCountRP;
    std::optional<std::vector<int>> _distributedMentalCostList;
};

}  // namespace game
