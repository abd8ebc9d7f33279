#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameFlow/RuviActionState.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Math/Vector3Int.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/Unit.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/ResidentProductionResult.h"
#include "Repository/Stores/ICommissionTripHandler.h"
#include "TileAssetsPackage/InteractionPoint.h"

namespace game {

class IRuviMover;

// The one place that decides what the protagonist is doing. Process-wide, created on first use;
// its creation restores the state saved in the current game and follows that game's mental
// strength (a fall to 0 is a mental break) and day count (the rest counts down). It makes the
// commission trips of the state store's slots, runs the equipment actions on the frame clock, and
// copies its state into every slot the save data store writes.
class RuviActionManager : public ICommissionTripHandler {
public:
    static RuviActionManager& Instance();
    // The instance if one was made, never making one.
    static RuviActionManager* ExistingInstance();
    // Return to title and tests.
    static void Reset();

    RuviActionManager();
    ~RuviActionManager() override;
    RuviActionManager(const RuviActionManager&) = delete;
    RuviActionManager& operator=(const RuviActionManager&) = delete;

    platform::ReadOnlyReactiveProperty<RuviActionState> CurrentState() const { return _state; }
    platform::ReadOnlyReactiveProperty<BuildingName> TargetBuilding() const { return _targetBuilding; }
    int RestingDaysRemaining() const { return _restingDaysRemaining.Value(); }
    platform::ReadOnlyReactiveProperty<int> RestingDaysRemainingRP() const { return _restingDaysRemaining; }
    bool IsResting() const { return _state.Value() == RuviActionState::Resting; }
    bool IsDoingEquipmentAction() const { return _state.Value() == RuviActionState::DoingEquipmentAction; }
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

    // The equipment action under way (or the last one's direction, which clearing keeps).
    BuildingName EquipmentActionTarget() const { return _equipmentActionTarget; }
    platform::Vector3Int EquipmentActionPosition() const { return _equipmentActionPosition; }
    float EquipmentActionDurationSeconds() const { return _equipmentActionDurationSeconds; }
    game::EquipmentCharaAnimation EquipmentCharaAnimation() const { return _equipmentCharaAnimation; }
    Orientation EquipmentActionDirection() const { return _equipmentActionDirection; }
    platform::Vector3 EquipmentPositionOffset() const { return _equipmentPositionOffset; }
    const std::optional<std::string>& EquipmentAnimationKey() const { return _equipmentAnimationKey; }
    Orientation EquipmentAnimationDirection() const { return _equipmentAnimationDirection; }
    int EquipmentSortingLayer() const { return _equipmentSortingLayer; }

    platform::Observable<BuildingName> OnArrivedAtCommission() const { return _onArrivedAtCommission.AsObservable(); }
    platform::Observable<platform::Unit> OnArrivedAtOffice() const { return _onArrivedAtOffice.AsObservable(); }
    platform::Observable<platform::Unit> OnMentalBreak() const { return _onMentalBreak.AsObservable(); }
    platform::Observable<platform::Unit> OnRestEnded() const { return _onRestEnded.AsObservable(); }
    platform::Observable<BuildingName> OnEquipmentActionCompleted() const {
        return _onEquipmentActionCompleted.AsObservable();
    }
    platform::Observable<std::vector<ResidentProductionResult>> OnEquipmentActionRewardsForPopup() const {
        return _onEquipmentActionRewardsForPopup.AsObservable();
    }

    // Who walks her figure; nullptr brings back the headless one that arrives at the next frame.
    void SetMover(std::shared_ptr<IRuviMover> mover);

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
    // Her walk stopped short of the building: the offer is open again and she heads home.
    void OnCommissionTripRefused();
    void OnCommissionCompleted();
    void ArriveAtOffice();

    // The commission slots' side of a trip.
    bool TryStartTripToCommission(BuildingName building) override;
    void OnCommissionTripEnded() override { OnCommissionCompleted(); }

    // From idle at the office only: she uses the equipment at the cell for durationSeconds of world
    // time, then gets its rewards. The interaction point, when given, places and poses her there.
    void StartEquipmentAction(BuildingName equipment, const platform::Vector3Int& cell, float durationSeconds,
                              game::EquipmentCharaAnimation charaAnimation, Orientation direction,
                              std::optional<InteractionPoint> interactionPoint);

    // A stream takes her from whatever she was doing; a commission on the way is given up.
    void StartStreaming();
    void EndStreaming();

    // The key of the camera window's comment for what she does, or none where callers show their own.
    std::optional<std::string> GetCurrentCommentKey() const;
    // Takes mental from her (it stops at 0, and a fall to 0 is a break at once).
    void ConsumeMental(int amount);

    // A break that came during a stream, raised once the stream is over if mental is still spent.
    void CheckPendingMentalBreak();
    // A stream shows a break itself (its own mental ran out): money and fans are deducted now, once,
    // so its panel shows the true figures, and no break is left pending for the main screen.
    void BeginMentalBreakShownByStream();
    // The player has seen the break: the interrupted commission is given up, mental is emptied, and
    // she sleeps in her bed when the office has one, else she starts resting at once.
    void OnMentalBreakPanelClosed();
    // The commission a mental break interrupted is given up (its slot freed, the flags cleared).
    void CancelCommissionDueToMentalBreak();
    // The commission a stream interrupted is given up, and she has no trip target any more.
    void CancelCommissionForStreaming();

    void SetMentalToZero();
    void FullRecoverMental();

private:
    void TriggerMentalBreak();
    void DeductMentalBreakPenalty();
    bool StartBedEquipmentAction();
    // Stops the action's timer; a completion under way notices and gives nothing.
    void CancelActionTimer();
    void ClearEquipmentAction();
    platform::Task<> RunEquipmentActionAsync(platform::LivenessToken alive, unsigned run, double duration,
                                             platform::CancellationToken ct);
    platform::Task<> CompleteEquipmentActionAsync(platform::LivenessToken alive, unsigned run);
    void ApplyEquipmentActionRewards(BuildingName equipment, unsigned run);
    void ConsumeEquipmentUsage(BuildingName equipment, const platform::Vector3Int& cell);
    IRuviMover& Mover();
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
    platform::Subject<BuildingName> _onEquipmentActionCompleted;
    platform::Subject<std::vector<ResidentProductionResult>> _onEquipmentActionRewardsForPopup;

    BuildingName _equipmentActionTarget = BuildingName::None;
    platform::Vector3Int _equipmentActionPosition{0, 0, 0};
    float _equipmentActionDurationSeconds = 0.0f;
    game::EquipmentCharaAnimation _equipmentCharaAnimation = game::EquipmentCharaAnimation::None;
    Orientation _equipmentActionDirection = Orientation::BR;
    std::unique_ptr<platform::CancellationTokenSource> _equipmentActionCts;
    platform::Vector3 _equipmentPositionOffset{};
    std::optional<std::string> _equipmentAnimationKey;
    Orientation _equipmentAnimationDirection = Orientation::BR;
    int _equipmentSortingLayer = 1;
    // Raised whenever an action starts or is called off, so a timer or completion still under way
    // can tell it no longer belongs to the current action.
    unsigned _actionRun = 0;
    // False once the manager is gone: its frame tasks end without touching it.
    platform::Liveness _liveness;
    std::shared_ptr<IRuviMover> _mover;

    platform::CompositeDisposable _disposables;
    // Kept through ResetState: a slot written at any time carries the state of that moment.
    platform::CompositeDisposable _slotWrites;
};

}  // namespace game
