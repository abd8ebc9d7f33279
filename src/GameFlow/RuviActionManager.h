#pragma once

#include "GameFlow/RuviActionState.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/Unit.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/Stores/ICommissionTripHandler.h"

namespace game {

// The one place that decides what the protagonist is doing. Process-wide, created on first use;
// its creation restores the state saved in the current game and follows that game's mental
// strength (a fall to 0 is a mental break) and day count (the rest counts down). It makes the
// commission trips of the state store's slots, and copies its state into every slot the save data
// store writes.
class RuviActionManager : public ICommissionTripHandler {
public:
    static RuviActionManager& Instance();
    // The instance if one was made, never making one.
    static RuviActionManager* ExistingInstance();
    // Return to title and tests.
    static void Reset();

    RuviActionManager();
    ~RuviActionManager() override = default;
    RuviActionManager(const RuviActionManager&) = delete;
    RuviActionManager& operator=(const RuviActionManager&) = delete;

    platform::ReadOnlyReactiveProperty<RuviActionState> CurrentState() const { return _state; }
    platform::ReadOnlyReactiveProperty<BuildingName> TargetBuilding() const { return _targetBuilding; }
    int RestingDaysRemaining() const { return _restingDaysRemaining.Value(); }
    platform::ReadOnlyReactiveProperty<int> RestingDaysRemainingRP() const { return _restingDaysRemaining; }
    bool IsResting() const { return _state.Value() == RuviActionState::Resting; }
    bool IsMentalBreakResting() const { return _isMentalBreakResting; }
    bool IsWakingFromRest() const { return _isWakingFromRest; }
    // The state the last mental break interrupted.
    RuviActionState StateBeforeMentalBreak() const { return _stateBeforeMentalBreak; }
    // Length of the rest after a mental break, in days (at least 1).
    int RestingPeriodDays() const;

    // The figures of the last mental break, for its panel.
    int MoneyBeforeMentalBreak() const { return _moneyBeforeMentalBreak; }
    int LastDeductedMoney() const { return _lastDeductedMoney; }
    int FansBeforeMentalBreak() const { return _fansBeforeMentalBreak; }
    int LastDeductedFans() const { return _lastDeductedFans; }

    platform::Observable<BuildingName> OnArrivedAtCommission() const { return _onArrivedAtCommission.AsObservable(); }
    platform::Observable<platform::Unit> OnArrivedAtOffice() const { return _onArrivedAtOffice.AsObservable(); }
    platform::Observable<platform::Unit> OnMentalBreak() const { return _onMentalBreak.AsObservable(); }
    platform::Observable<platform::Unit> OnRestEnded() const { return _onRestEnded.AsObservable(); }

    // Copies the state, the rest days left and the mental-break flag into the current game.
    void SaveStateToStorage() const;
    // A saved break or rest resumes as a rest; anything else starts idle at the office.
    void RestoreStateFromStorage();
    // Follows the mental strength and the day count of the game that is current now, and the slot
    // writes of the save data store that is current now.
    void ReinitializeSubscriptions();
    // Idle at the office with nothing pending and no subscriptions (before a game loads, at the title).
    void ResetState();

    void StartMovingToCommission(BuildingName building);
    void OnArrivedAtCommissionBuilding();
    void OnCommissionCompleted();
    void ArriveAtOffice();

    // The commission slots' side of a trip.
    bool TryStartTripToCommission(BuildingName building) override;
    void OnCommissionTripEnded() override { OnCommissionCompleted(); }

    // A stream takes her from whatever she was doing; a commission on the way is given up.
    void StartStreaming();
    void EndStreaming();

    // A break that came during a stream, raised once the stream is over if mental is still spent.
    void CheckPendingMentalBreak();
    // The commission a mental break interrupted is given up (its slot freed, the flags cleared).
    void CancelCommissionDueToMentalBreak();
    // The commission a stream interrupted is given up, and she has no trip target any more.
    void CancelCommissionForStreaming();

    void SetMentalToZero();
    void FullRecoverMental();

private:
    void TriggerMentalBreak();
    void OnDateChanged();
    void EndRest();
    void CancelCommission();
    // Copies the state into every slot the current save data store writes.
    void FollowSlotWrites();

    platform::ReactiveProperty<RuviActionState> _state{RuviActionState::IdleAtOffice};
    platform::ReactiveProperty<BuildingName> _targetBuilding{BuildingName::None};
    platform::ReactiveProperty<int> _restingDaysRemaining{0};
    RuviActionState _stateBeforeMentalBreak = RuviActionState::IdleAtOffice;
    bool _isMentalBreakResting = false;
    bool _isWakingFromRest = false;
    bool _pendingMentalBreakAfterStreaming = false;
    int _moneyBeforeMentalBreak = 0;
    int _lastDeductedMoney = 0;
    int _fansBeforeMentalBreak = 0;
    int _lastDeductedFans = 0;
    platform::Subject<BuildingName> _onArrivedAtCommission;
    platform::Subject<platform::Unit> _onArrivedAtOffice;
    platform::Subject<platform::Unit> _onMentalBreak;
    platform::Subject<platform::Unit> _onRestEnded;
    platform::CompositeDisposable _disposables;
    // Kept through ResetState: a slot written at any time carries the state of that moment.
    platform::CompositeDisposable _slotWrites;
};

}  // namespace game
