#pragma once

#include "GameFlow/RuviActionState.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/Unit.h"
#include "Repository/Enums/GameEnums.h"

namespace game {

// The one place that decides what the protagonist is doing. Process-wide, created on first use;
// its creation restores the state saved in the current game.
class RuviActionManager {
public:
    static RuviActionManager& Instance();
    // Return to title and tests.
    static void Reset();

    RuviActionManager();

    platform::ReadOnlyReactiveProperty<RuviActionState> CurrentState() const { return _state; }
    platform::ReadOnlyReactiveProperty<BuildingName> TargetBuilding() const { return _targetBuilding; }
    int RestingDaysRemaining() const { return _restingDaysRemaining; }
    platform::Observable<BuildingName> OnArrivedAtCommission() const { return _onArrivedAtCommission.AsObservable(); }
    platform::Observable<platform::Unit> OnArrivedAtOffice() const { return _onArrivedAtOffice.AsObservable(); }

    // Copies the state, the rest days left and the mental-break flag into the current game.
    void SaveStateToStorage() const;
    // A saved break or rest resumes as a rest; anything else starts idle at the office.
    void RestoreStateFromStorage();

    void StartMovingToCommission(BuildingName building);
    void OnArrivedAtCommissionBuilding();
    void OnCommissionCompleted();
    void ArriveAtOffice();

private:
    int RestingPeriodDays() const;

    platform::ReactiveProperty<RuviActionState> _state{RuviActionState::IdleAtOffice};
    platform::ReactiveProperty<BuildingName> _targetBuilding{BuildingName::None};
    int _restingDaysRemaining = 0;
    bool _isMentalBreakResting = false;
    platform::Subject<BuildingName> _onArrivedAtCommission;
    platform::Subject<platform::Unit> _onArrivedAtOffice;
};

}  // namespace game
