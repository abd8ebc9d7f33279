/*
 * Answers whether the commission on show may start, and starts it. The answer combines the
 * record's own status and cost snapshot with live data: the items owned, the running commission
 * and what Ruvi is doing. Starting only marks the record and notifies subscribers; no item is
 * taken here.
 */
#include "UIParts/ProjectInfoPanel/ProjectInfoModel.h"

#include "GameFlow/RuviActionManager.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"

namespace game {

bool ProjectInfoModel::CanStart() const {
    return _currentProject && _currentProject->Status == ProjectStatus::NotStarted && AreAllCostsSatisfied() &&
           AreCommissionCostsSatisfied() && !IsAnotherCommissionRunning() && IsRuviAvailableForCommission();
}

// Without a project there is nothing unpaid, so this is true; CanStart checks for the project
// itself. An item cost with 3 required and 2 owned blocks.
bool ProjectInfoModel::AreAllCostsSatisfied() const {
    if (!_currentProject) return true;
    for (const CostData& cost : _currentProject->Costs) {
        if (cost.Type != "Mental" && !cost.IsSatisfied()) return false;
    }
    return true;
}

bool ProjectInfoModel::AreCommissionCostsSatisfied() const {
    if (!_currentProject) return true;
    const StaticDataStore* tables = StoreAccess::Static();
    const CommissionData* row =
        tables ? tables->CommissionDataDictionary().Find(_currentProject->CommissionBuildingName) : nullptr;
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    // A missing table row or storage does not block the start; only a known shortage does.
    if (!row || !storage || !storage->GetItemStorage()) return true;
    const ItemStorage& items = *storage->GetItemStorage();
    for (const ItemValue& item : row->ConsumeItemList) {
        // Entries without an item or with no positive amount cost nothing.
        if (item.ItemName == ItemName::None || item.Value <= 0) continue;
        if (items.GetItemCountRP(item.ItemName).Value() < item.Value) return false;
    }
    return true;
}

bool ProjectInfoModel::IsAnotherCommissionRunning() const {
    const StateStore* state = StoreAccess::State();
    return state && state->IsCommission();
}

bool ProjectInfoModel::IsRuviAvailableForCommission() const {
    const RuviActionManager* ruvi = RuviActionManager::ExistingInstance();
    // Unlike the cost checks, this one refuses when its source is missing: without a manager
    // nobody can go.
    if (!ruvi || ruvi->IsMentalBreakResting()) return false;
    const RuviActionState state = ruvi->CurrentState().Value();
    return state == RuviActionState::IdleAtOffice || state == RuviActionState::DoingEquipmentAction;
}

bool ProjectInfoModel::IsRuviResting() const {
    const RuviActionManager* ruvi = RuviActionManager::ExistingInstance();
    return ruvi && ruvi->IsResting();
}

bool ProjectInfoModel::IsRuviMovingToCommission() const {
    const StateStore* state = StoreAccess::State();
    return state && state->IsRuviMovingToCommission().Value();
}

bool ProjectInfoModel::IsRuviReturningToOffice() const {
    const RuviActionManager* ruvi = RuviActionManager::ExistingInstance();
    return ruvi && ruvi->CurrentState().Value() == RuviActionState::ReturningToOffice;
}

bool ProjectInfoModel::StartProject() {
    if (!CanStart()) return false;
    // The status changes before the event, so subscribers see InProgress on the shared record, and
    // a second call fails in CanStart.
    _currentProject->Status = ProjectStatus::InProgress;
    _onProjectStarted.OnNext(_currentProject);
    return true;
}

}  // namespace game
