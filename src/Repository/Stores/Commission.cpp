/*
 * Sets up a commission and looks up its mental cost for the current day in the optional plan.
 */
#include "Repository/Stores/Commission.h"

namespace game {

Commission::Commission(game::BuildingName buildingName, game::CommissionName commissionName,
                       int remainingDaysCount, std::optional<std::vector<int>> distributedMentalCostList)
    : _buildingName(buildingName),
      _commissionName(commissionName),
      _remainingDaysCountRP(remainingDaysCount),
      _distributedMentalCostList(std::move(distributedMentalCostList)) {}

int Commission::GetTodayDistributedMentalCost() const {
    if (!_distributedMentalCostList || _distributedMentalCostList->empty()) return 0;
    const int index = RemainingDaysCount();
    // The day counter has no lower bound, so a negative index is possible. With {0, 5, 7}, 2 days
    // left cost 7 and 3 give 0.
    if (index < 0 || static_cast<std::size_t>(index) >= _distributedMentalCostList->size()) return 0;
    return (*_distributedMentalCostList)[static_cast<std::size_t>(index)];
}

}  // namespace game
