#include "GameFlow/RuviActionManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Repository/Storage/GameStorage.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/SaveDataStore.h"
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

ItemStorage* CurrentItemStorage() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    return storage ? storage->GetItemStorage().get() : nullptr;
}

// A tenth of what is held, taken in single precision and rounded down.
int TenthOf(int count) { return static_cast<int>(std::floor(static_cast<float>(count) * 0.1f)); }
}  // namespace

RuviActionManager& RuviActionManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<RuviActionManager>();
    return *slot;
}

RuviActionManager* RuviActionManager::ExistingInstance() { return Slot().get(); }

void RuviActionManager::Reset() { Slot().reset(); }

RuviActionManager::RuviActionManager() {
    RestoreStateFromStorage();
    ReinitializeSubscriptions();
}

void RuviActionManager::FollowSlotWrites() {
    _slotWrites.Clear();
    SaveDataStore* save = StoreAccess::Save();
    if (!save) return;
    _slotWrites.Add(save->OnBeforeSaveGameStorage().Subscribe([this](int) { SaveStateToStorage(); }));
}

int RuviActionManager::RestingPeriodDays() const {
    const StaticDataStore* data = StoreAccess::Static();
    // A rest that never ends would be a fault: 0 or less reads as 1.
    return data ? std::max(1, data->CommonConstants().MentalBreakRestingPeriodDays) : 2;
}

void RuviActionManager::SaveStateToStorage() const {
    SystemStorage* system = CurrentSystemStorage();
    if (!system) return;
    system->SetRuviActionState(static_cast<int>(_state.Value()));
    system->SetRuviRestingDaysRemaining(_restingDaysRemaining.Value());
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
            // A rest with no days left would never count down to its end.
            days = savedDays > 0 ? savedDays : RestingPeriodDays();
        } else if (saved == RuviActionState::DoingEquipmentAction && system->RuviIsMentalBreakResting()) {
            state = RuviActionState::Resting;
            days = RestingPeriodDays();
        }
    }
    _isMentalBreakResting = false;
    _restingDaysRemaining.SetValue(days);
    _targetBuilding.SetValue(BuildingName::None);
    _state.SetValue(state);
}

void RuviActionManager::ReinitializeSubscriptions() {
    FollowSlotWrites();
    _disposables.Clear();
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (!storage) return;
    if (const auto& items = storage->GetItemStorage()) {
        // The value held now is not news: only a later fall to 0 breaks her.
        _disposables.Add(items->GetItemCountRP(ItemName::Item_Mental).AsObservable().Skip(1).Subscribe([this](int mental) {
            if (mental <= 0) TriggerMentalBreak();
        }));
    }
    if (const auto& system = storage->GetSystemStorage()) {
        _disposables.Add(system->CurrentDateCount().AsObservable().Skip(1).Subscribe([this](int) { OnDateChanged(); }));
    }
}

void RuviActionManager::ResetState() {
    _state.SetValue(RuviActionState::IdleAtOffice);
    _targetBuilding.SetValue(BuildingName::None);
    _restingDaysRemaining.SetValue(0);
    _isMentalBreakResting = false;
    _isWakingFromRest = false;
    _pendingMentalBreakAfterStreaming = false;
    _stateBeforeMentalBreak = RuviActionState::IdleAtOffice;
    _disposables.Clear();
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

bool RuviActionManager::TryStartTripToCommission(BuildingName building) {
    StartMovingToCommission(building);
    return _state.Value() == RuviActionState::MovingToCommission && _targetBuilding.Value() == building;
}

void RuviActionManager::OnArrivedAtCommissionBuilding() {
    if (_state.Value() != RuviActionState::MovingToCommission) return;
    const BuildingName building = _targetBuilding.Value();
    _state.SetValue(RuviActionState::DoingCommission);
    _onArrivedAtCommission.OnNext(building);
    if (StateStore* state = StoreAccess::State()) state->OnRuviArrivedAtCommission(building);
}

void RuviActionManager::OnCommissionCompleted() {
    if (_state.Value() != RuviActionState::DoingCommission) return;
    _state.SetValue(RuviActionState::ReturningToOffice);
    _targetBuilding.SetValue(BuildingName::None);
}

void RuviActionManager::ArriveAtOffice() {
    if (_state.Value() != RuviActionState::ReturningToOffice) return;
    _state.SetValue(RuviActionState::IdleAtOffice);
    if (StateStore* state = StoreAccess::State()) state->ClearRuviMoveFlags();
    _onArrivedAtOffice.OnNext(platform::Unit{});
}

void RuviActionManager::StartStreaming() {
    const RuviActionState state = _state.Value();
    if (state == RuviActionState::MovingToCommission || state == RuviActionState::DoingCommission ||
        state == RuviActionState::ReturningToOffice) {
        CancelCommissionForStreaming();
    }
    _state.SetValue(RuviActionState::Streaming);
}

void RuviActionManager::EndStreaming() {
    if (_state.Value() == RuviActionState::Streaming) _state.SetValue(RuviActionState::IdleAtOffice);
}

void RuviActionManager::CancelCommission() {
    StateStore* state = StoreAccess::State();
    if (!state) return;
    BuildingName building = _targetBuilding.Value();
    if (building == BuildingName::None) building = state->Commission().BuildingName();
    // Only a slot still held by this commission is freed: one that already ended may be on offer again.
    if (building != BuildingName::None && state->GetCommissionStatus(building) == CommissionStatus::Executing) {
        state->UpdateCommissionStatus(building, CommissionStatus::Unselected);
    }
    state->ResetCommissionData();
    state->ClearRuviMoveFlags();
}

void RuviActionManager::CancelCommissionDueToMentalBreak() { CancelCommission(); }

void RuviActionManager::CancelCommissionForStreaming() {
    if (!StoreAccess::State()) return;
    CancelCommission();
    _targetBuilding.SetValue(BuildingName::None);
}

void RuviActionManager::TriggerMentalBreak() {
    const RuviActionState state = _state.Value();
    if (state == RuviActionState::MentalBreak || state == RuviActionState::Resting) return;
    if (state == RuviActionState::Streaming) {
        _pendingMentalBreakAfterStreaming = true;
        return;
    }
    _stateBeforeMentalBreak = state;
    // An equipment action is dropped without rewards.
    if (state == RuviActionState::DoingEquipmentAction) _isMentalBreakResting = false;
    _state.SetValue(RuviActionState::MentalBreak);

    if (ItemStorage* items = CurrentItemStorage()) {
        _moneyBeforeMentalBreak = items->GetItemCountRP(ItemName::Item_Money).Value();
        _lastDeductedMoney = TenthOf(_moneyBeforeMentalBreak);
        if (_lastDeductedMoney >= 1) items->SubtractItemCount(ItemName::Item_Money, _lastDeductedMoney);
        _fansBeforeMentalBreak = items->GetItemCountRP(ItemName::Item_Fans).Value();
        _lastDeductedFans = TenthOf(_fansBeforeMentalBreak);
        if (_lastDeductedFans >= 1) items->SubtractItemCount(ItemName::Item_Fans, _lastDeductedFans);
    } else {
        _lastDeductedMoney = 0;
        _lastDeductedFans = 0;
    }
    SaveStateToStorage();
    _onMentalBreak.OnNext(platform::Unit{});
}

void RuviActionManager::CheckPendingMentalBreak() {
    if (!_pendingMentalBreakAfterStreaming) return;
    _pendingMentalBreakAfterStreaming = false;
    ItemStorage* items = CurrentItemStorage();
    if (items && items->GetItemCountRP(ItemName::Item_Mental).Value() <= 0) TriggerMentalBreak();
}

void RuviActionManager::OnDateChanged() {
    if (_state.Value() != RuviActionState::Resting || _restingDaysRemaining.Value() <= 0) return;
    if (ItemStorage* items = CurrentItemStorage()) {
        const int maximum = items->GetMaxMental();
        const int mental = items->GetItemCountRP(ItemName::Item_Mental).Value();
        const int share =
            static_cast<int>(std::ceil(static_cast<float>(maximum) / static_cast<float>(RestingPeriodDays())));
        const int recovery = std::min(share, maximum - mental);
        if (recovery >= 1) items->AddItemCount(ItemName::Item_Mental, recovery);
    }
    _restingDaysRemaining.SetValue(_restingDaysRemaining.Value() - 1);
    SaveStateToStorage();
    if (_restingDaysRemaining.Value() <= 0) EndRest();
}

void RuviActionManager::EndRest() {
    FullRecoverMental();
    _isWakingFromRest = true;
    _state.SetValue(RuviActionState::IdleAtOffice);
    _restingDaysRemaining.SetValue(0);
    SaveStateToStorage();
    _onRestEnded.OnNext(platform::Unit{});
}

void RuviActionManager::SetMentalToZero() {
    ItemStorage* items = CurrentItemStorage();
    if (items && items->GetItemCountRP(ItemName::Item_Mental).Value() != 0) {
        items->SetItemCount(ItemName::Item_Mental, 0);
    }
}

void RuviActionManager::FullRecoverMental() {
    ItemStorage* items = CurrentItemStorage();
    if (!items) return;
    const int missing = items->GetMaxMental() - items->GetItemCountRP(ItemName::Item_Mental).Value();
    if (missing > 0) items->AddItemCount(ItemName::Item_Mental, missing);
}

}  // namespace game
