#include "GameFlow/RuviActionManager.h"

#include <algorithm>
#include <memory>

#include "Repository/Storage/GameStorage.h"
#include "Repository/Stores/StoreAccess.h"
#include "Ruvi/RuviAutoModeManager.h"

namespace game {

namespace {
std::unique_ptr<RuviActionManager>& Slot() {
    static std::unique_ptr<RuviActionManager> instance;
    return instance;
}

SystemStorage* CurrentSystemStorage() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    return storage ? storage->GetSystemStorage().get() : nullptr;
}
}  // namespace

RuviActionManager& RuviActionManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<RuviActionManager>();
    return *slot;
}

void RuviActionManager::Reset() { Slot().reset(); }

RuviActionManager::RuviActionManager() { RestoreStateFromStorage(); }

int RuviActionManager::RestingPeriodDays() const {
    const StaticDataStore* data = StoreAccess::Static();
    // A rest that never ends would be a fault: 0 or less reads as 1.
    return data ? std::max(1, data->CommonConstants().MentalBreakRestingPeriodDays) : 1;
}

void RuviActionManager::SaveStateToStorage() const {
    SystemStorage* system = CurrentSystemStorage();
    if (!system) return;
    system->SetRuviActionState(static_cast<int>(_state.Value()));
    system->SetRuviRestingDaysRemaining(_restingDaysRemaining);
    system->SetRuviIsMentalBreakResting(_isMentalBreakResting);
}

void RuviActionManager::RestoreStateFromStorage() {
    SystemStorage* system = CurrentSystemStorage();
    RuviActionState state = RuviActionState::IdleAtOffice;
    int days = 0;
    if (system) {
        const auto saved = static_cast<RuviActionState>(system->RuviActionState());
        const int savedDays = system->RuviRestingDaysRemaining();
        if (saved == RuviActionState::MentalBreak) {
            state = RuviActionState::Resting;
            days = savedDays > 0 ? savedDays : RestingPeriodDays();
        } else if (saved == RuviActionState::Resting) {
            state = RuviActionState::Resting;
            days = savedDays;
        } else if (saved == RuviActionState::DoingEquipmentAction && system->RuviIsMentalBreakResting()) {
            state = RuviActionState::Resting;
            days = RestingPeriodDays();
        }
    }
    _isMentalBreakResting = false;
    _restingDaysRemaining = days;
    _targetBuilding.SetValue(BuildingName::None);
    _state.SetValue(state);
}

void RuviActionManager::StartMovingToCommission(BuildingName building) {
    if (_state.Value() == RuviActionState::Resting) return;
    RuviAutoModeManager::Instance().StopAutoMode();
    // An equipment action under way gives way to the commission.
    if (_state.Value() == RuviActionState::DoingEquipmentAction) _state.SetValue(RuviActionState::IdleAtOffice);
    if (_state.Value() != RuviActionState::IdleAtOffice) return;
    _targetBuilding.SetValue(building);
    _state.SetValue(RuviActionState::MovingToCommission);
}

void RuviActionManager::OnArrivedAtCommissionBuilding() {
    if (_state.Value() != RuviActionState::MovingToCommission) return;
    _state.SetValue(RuviActionState::DoingCommission);
    _onArrivedAtCommission.OnNext(_targetBuilding.Value());
}

void RuviActionManager::OnCommissionCompleted() {
    if (_state.Value() != RuviActionState::DoingCommission) return;
    _state.SetValue(RuviActionState::ReturningToOffice);
    _targetBuilding.SetValue(BuildingName::None);
}

void RuviActionManager::ArriveAtOffice() {
    if (_state.Value() != RuviActionState::ReturningToOffice) return;
    _state.SetValue(RuviActionState::IdleAtOffice);
    _onArrivedAtOffice.OnNext(platform::Unit{});
}

}  // namespace game
