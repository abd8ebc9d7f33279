/*
 * Runs the character's activity as a state machine covering commission trips, streams, timed
 * equipment actions, mental breaks and the rest that follows them. Falling mental starts a break,
 * closing its panel leads to a bed or straight to rest, and date changes count the rest down. An
 * equipment action waits in a coroutine, with _actionRun as its ticket: calling the action off
 * raises the number, and the coroutine compares its own copy after waiting. State is copied into
 * the system storage and read back on construction. After ResetState, or once another game storage
 * is current, ReinitializeSubscriptions has to run again.
 */
#include "GameFlow/RuviActionManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "Platform/Random.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/Map.h"
#include "Repository/Storage/MapStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "Ruvi/IRuviMover.h"
#include "Ruvi/RuviAutoModeManager.h"
#include "Ruvi/RuviWorldTime.h"
#include "TileAssetsPackage/BuildingHelper.h"
#include "Utilities/EquipmentBreakHelper.h"
#include "Utilities/EquipmentUsageConstants.h"

namespace game {

namespace {
// One function-local static backs Instance, ExistingInstance and Reset; it is built on first use,
// so it does not depend on the order of static initialisation.
std::unique_ptr<RuviActionManager>& Slot() {
    static std::unique_ptr<RuviActionManager> instance;
    return instance;
}

// Borrowed pointer, null while no game storage is current. It is looked up anew on each call,
// since a pointer kept across a change of storage would refer to the old one.
SystemStorage* CurrentSystemStorage() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    return storage ? storage->GetSystemStorage().get() : nullptr;
}

ItemStorage* CurrentItemStorage() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    return storage ? storage->GetItemStorage().get() : nullptr;
}

// Null when the game storage, its map storage or the office map is absent, so one check by the
// caller covers all three.
Map* CurrentOfficeMap() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (!storage || !storage->GetMapStorage()) return nullptr;
    return storage->GetMapStorage()->GetOfficeMap().get();
}

// An item the storage does not hold reads as absent here: a reward naming it gives nothing.
bool HoldsItem(const ItemStorage& items, ItemName item) {
    try {
        (void)items.GetItemCountRP(item);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// Status_All passes without a lookup; another status counts as held only if its lookup does not
// throw.
bool HoldsStatus(const ItemStorage& items, StreamStatus status) {
    if (status == StreamStatus::Status_All) return true;
    try {
        (void)items.GetRuviStatusRP(status);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// A tenth of what is held, in whole numbers; nothing is taken from a count of 0 or less.
int TenthOf(int count) { return count > 0 ? static_cast<int>(std::int64_t{count} / 10) : 0; }

bool IsBed(BuildingName name) {
    return name == BuildingName::Building_SimpleFuton || name == BuildingName::Building_CyberBed ||
           name == BuildingName::Building_LuxuryBed;
}

// Matches the reward category letter for letter. No result does not cancel the reward: it is still
// given, just without a popup.
std::optional<ResidentProductionType> PopupTypeOf(std::string_view category) {
    if (category == "Item_Money") return ResidentProductionType::Money;
    if (category == "Item_Mental") return ResidentProductionType::Mental;
    if (category == "Item_Power") return ResidentProductionType::Power;
    if (category == "Item_Fans") return ResidentProductionType::Fan;
    if (category == "Status_Planning") return ResidentProductionType::Planning;
    if (category == "Status_Talk") return ResidentProductionType::Talk;
    if (category == "Status_Voice") return ResidentProductionType::Voice;
    if (category == "Status_Gameplay") return ResidentProductionType::Game;
    return std::nullopt;
}

// The exact identifier of a member, letter case included.
template <typename E>
std::optional<E> ExactMember(std::string_view text) {
    if (auto value = EnumTraits<E>::Index().FindValue(text, false)) return static_cast<E>(*value);
    return std::nullopt;
}

// Without a system storage the office counts as not shown, which keeps the completion sound
// silent.
bool IsOfficeShown() {
    const SystemStorage* system = CurrentSystemStorage();
    return system && system->CurrentFieldType() == CameraViewType::Office;
}

// A uniform whole number from min to max, both included.
int UniformInclusive(int minimum, int maximum) {
    // Bounds given the wrong way round are accepted: 8 and 3 draw from 3 to 8.
    if (maximum < minimum) std::swap(minimum, maximum);
    if (maximum == std::numeric_limits<int>::max()) {
        if (minimum == maximum) return maximum;
        // Shifted down one, so the exclusive bound still fits.
        return platform::Random::Instance().Range(minimum - 1, maximum) + 1;
    }
    // Range leaves out its upper bound, so 3 to 5 is asked for as Range(3, 6) and can give 3, 4 or
    // 5.
    return platform::Random::Instance().Range(minimum, maximum + 1);
}
}  // namespace

RuviActionManager& RuviActionManager::Instance() {
    auto& slot = Slot();
    // The slot is filled only after the constructor has returned, so nothing the constructor sets
    // off may call Instance(), or a second manager would be started.
    if (!slot) slot = std::make_unique<RuviActionManager>();
    return *slot;
}

// Null when no manager exists; unlike Instance() it never creates one.
RuviActionManager* RuviActionManager::ExistingInstance() { return Slot().get(); }

// Destroys the manager, and with it a running equipment action. References obtained from
// Instance() are invalid afterwards.
void RuviActionManager::Reset() { Slot().reset(); }

RuviActionManager::RuviActionManager() {
    // Restored before subscribing, so that a date change or a fall in mental meets the loaded
    // state and not the default one.
    RestoreStateFromStorage();
    ReinitializeSubscriptions();
}

RuviActionManager::~RuviActionManager() {
    // Invalidated before the timer is cancelled: the coroutine wakes inside Cancel and must
    // already see that the manager is going away.
    _liveness.Invalidate();
    if (auto timer = std::move(_equipmentActionCts)) timer->Cancel();
}

void RuviActionManager::SetMover(std::shared_ptr<IRuviMover> mover) { _mover = std::move(mover); }

IRuviMover& RuviActionManager::Mover() {
    // With no mover set, or after a null one was passed to SetMover, an immediate mover is created
    // and kept, so callers need no null check.
    if (!_mover) _mover = std::make_shared<ImmediateRuviMover>();
    return *_mover;
}

void RuviActionManager::FollowSlotWrites() {
    // Cleared first, so a repeated call does not save twice per slot write. This list is separate
    // from _disposables, which lets the subscription survive ResetState.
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
    // The state is stored as its integer value, so renumbering RuviActionState would change the
    // meaning of existing saves.
    system->SetRuviActionState(static_cast<int>(_state.Value()));
    system->SetRuviRestingDaysRemaining(_restingDaysRemaining.Value());
    system->SetRuviIsMentalBreakResting(_isMentalBreakResting);
}

void RuviActionManager::RestoreStateFromStorage() {
    SystemStorage* system = CurrentSystemStorage();
    if (!system) return;
    // Anything not matched below, such as a trip, a stream or an ordinary equipment action, comes
    // back as idle with no rest days.
    RuviActionState state = RuviActionState::IdleAtOffice;
    int days = 0;
    const auto saved = static_cast<RuviActionState>(system->RuviActionState());
    const int savedDays = system->RuviRestingDaysRemaining();
    // The break resumes as the rest that follows it. TriggerMentalBreak takes its penalty before
    // it saves, so nothing is charged again here.
    if (saved == RuviActionState::MentalBreak) {
        state = RuviActionState::Resting;
        days = savedDays > 0 ? savedDays : RestingPeriodDays();
    } else if (saved == RuviActionState::Resting) {
        state = RuviActionState::Resting;
        // A rest with no days left would never count down to its end.
        days = savedDays > 0 ? savedDays : RestingPeriodDays();
    } else if (saved == RuviActionState::DoingEquipmentAction && system->RuviIsMentalBreakResting()) {
        // She was in bed after a break. The action itself is not resumed; a full resting period
        // takes its place.
        state = RuviActionState::Resting;
        days = RestingPeriodDays();
    }
    _isMentalBreakResting = false;
    _restingDaysRemaining.SetValue(days);
    _targetBuilding.SetValue(BuildingName::None);
    // Set last, so an observer of the state finds the rest days and the target already in place.
    _state.SetValue(state);
}

void RuviActionManager::ReinitializeSubscriptions() {
    FollowSlotWrites();
    // Dropped before the storage check, so that even without a new storage nothing goes on
    // listening to the previous one.
    _disposables.Clear();
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (!storage) return;
    if (const auto& items = storage->GetItemStorage(); items && HoldsItem(*items, ItemName::Item_Mental)) {
        // The value held now is not news: only a later fall to 0 breaks her.
        _disposables.Add(items->GetItemCountRP(ItemName::Item_Mental).AsObservable().Skip(1).Subscribe([this](int mental) {
            if (mental <= 0) TriggerMentalBreak();
        }));
    }
    if (const auto& system = storage->GetSystemStorage()) {
        // Skip(1) passes over the date replayed on subscribing; without it, merely loading a game
        // would count off a day of rest.
        _disposables.Add(system->CurrentDateCount().AsObservable().Skip(1).Subscribe([this](int) { OnDateChanged(); }));
    }
}

void RuviActionManager::ResetState() {
    // Comes first, so an action still waiting cannot complete and give rewards into the state
    // being reset.
    CancelActionTimer();
    Mover().StopMoving();
    _state.SetValue(RuviActionState::IdleAtOffice);
    _targetBuilding.SetValue(BuildingName::None);
    _equipmentActionTarget = BuildingName::None;
    _restingDaysRemaining.SetValue(0);
    _isMentalBreakResting = false;
    _isWakingFromRest = false;
    _pendingMentalBreakAfterStreaming = false;
    _stateBeforeMentalBreak = RuviActionState::IdleAtOffice;
    // From here on neither mental nor the date is followed, until ReinitializeSubscriptions is
    // called.
    _disposables.Clear();
}

// ---- commission trips ---------------------------------------------------------------------------

void RuviActionManager::StartMovingToCommission(BuildingName building) {
    // Checked before auto mode is stopped: a request made while she rests changes nothing at all.
    // One refused further down, during a stream for instance, has already stopped auto mode.
    if (_state.Value() == RuviActionState::Resting) return;
    RuviAutoModeManager::Instance().StopAutoMode();
    // An equipment action under way gives way to the commission, giving nothing.
    if (_state.Value() == RuviActionState::DoingEquipmentAction) {
        CancelActionTimer();
        ClearEquipmentAction();
        _state.SetValue(RuviActionState::IdleAtOffice);
    }
    if (_state.Value() != RuviActionState::IdleAtOffice) return;
    // Target, then state, then mover. Observers of the state can read the target, and a mover that
    // arrives within the call finds MovingToCommission set, without which the arrival would be
    // ignored.
    _targetBuilding.SetValue(building);
    _state.SetValue(RuviActionState::MovingToCommission);
    Mover().MoveToCommission(building);
}

bool RuviActionManager::TryStartTripToCommission(BuildingName building) {
    StartMovingToCommission(building);
    // Success is read back from the state, as the start itself reports nothing. A trip already
    // under way to the same building also answers true.
    return _state.Value() == RuviActionState::MovingToCommission && _targetBuilding.Value() == building;
}

void RuviActionManager::OnArrivedAtCommissionBuilding() {
    // A late or repeated arrival is ignored, so the commission is not announced twice.
    if (_state.Value() != RuviActionState::MovingToCommission) return;
    // Copied before the state changes, because an observer of that change may alter the target.
    const BuildingName building = _targetBuilding.Value();
    _state.SetValue(RuviActionState::DoingCommission);
    _onArrivedAtCommission.OnNext(building);
    if (StateStore* state = StoreAccess::State()) state->OnRuviArrivedAtCommission(building);
}

void RuviActionManager::OnCommissionTripRefused() {
    if (_state.Value() != RuviActionState::MovingToCommission) return;
    const BuildingName building = _targetBuilding.Value();
    if (StateStore* state = StoreAccess::State()) {
        // Only a commission still executing goes back to Waiting, where it can be taken again;
        // CancelCommission sets Unselected instead.
        if (building != BuildingName::None && state->GetCommissionStatus(building) == CommissionStatus::Executing) {
            state->UpdateCommissionStatus(building, CommissionStatus::Waiting);
        }
        state->ClearRuviMoveFlags();
    }
    _targetBuilding.SetValue(BuildingName::None);
    _state.SetValue(RuviActionState::ReturningToOffice);
    Mover().MoveToOffice();
}

void RuviActionManager::OnCommissionCompleted() {
    if (_state.Value() != RuviActionState::DoingCommission) return;
    // She is not idle yet: ArriveAtOffice ends the walk back and accepts only this state, so it
    // must be set before the mover starts.
    _state.SetValue(RuviActionState::ReturningToOffice);
    _targetBuilding.SetValue(BuildingName::None);
    Mover().MoveToOffice();
}

void RuviActionManager::ArriveAtOffice() {
    if (_state.Value() != RuviActionState::ReturningToOffice) return;
    _state.SetValue(RuviActionState::IdleAtOffice);
    // The flags are cleared before the arrival is announced, so a listener that begins a new trip
    // does not have its flags wiped.
    if (StateStore* state = StoreAccess::State()) state->ClearRuviMoveFlags();
    _onArrivedAtOffice.OnNext(platform::Unit{});
}

// ---- streams ------------------------------------------------------------------------------------

void RuviActionManager::StartStreaming() {
    // No state refuses a stream. A trip or an equipment action is called off first; other states,
    // a rest included, are simply replaced.
    const RuviActionState state = _state.Value();
    if (state == RuviActionState::MovingToCommission || state == RuviActionState::DoingCommission ||
        state == RuviActionState::ReturningToOffice) {
        CancelCommissionForStreaming();
    }
    if (state == RuviActionState::DoingEquipmentAction) {
        CancelActionTimer();
        ClearEquipmentAction();
    }
    Mover().StopMoving();
    _state.SetValue(RuviActionState::Streaming);
}

void RuviActionManager::EndStreaming() {
    // Leaves the state alone if something else has taken over, such as the bed action begun when a
    // break panel closed. A pending break is not raised here but in CheckPendingMentalBreak.
    if (_state.Value() == RuviActionState::Streaming) _state.SetValue(RuviActionState::IdleAtOffice);
}

void RuviActionManager::CancelCommission() {
    StateStore* state = StoreAccess::State();
    if (!state) return;
    BuildingName building = _targetBuilding.Value();
    // The target may already have been cleared, so the store's commission data serves as the
    // second source. It has to be read before ResetCommissionData below.
    if (building == BuildingName::None) building = state->Commission().BuildingName();
    // Only a slot still held by this commission is freed: one that already ended may be on offer again.
    if (building != BuildingName::None && state->GetCommissionStatus(building) == CommissionStatus::Executing) {
        state->UpdateCommissionStatus(building, CommissionStatus::Unselected);
    }
    // Done even when no slot was freed. Neither _state nor _targetBuilding is touched; moving her
    // on is left to the caller.
    state->ResetCommissionData();
    state->ClearRuviMoveFlags();
}

void RuviActionManager::CancelCommissionDueToMentalBreak() { CancelCommission(); }

void RuviActionManager::CancelCommissionForStreaming() {
    CancelCommission();
    _targetBuilding.SetValue(BuildingName::None);
}

// ---- equipment actions --------------------------------------------------------------------------

void RuviActionManager::CancelActionTimer() {
    // Raising the number also stops an action in the short beat before its rewards, when no timer
    // is left to cancel. An action started as run 5 then finds 6 and gives nothing.
    ++_actionRun;
    // Kept alive through Cancel: the timer wakes up inside it and ends.
    if (auto timer = std::move(_equipmentActionCts)) timer->Cancel();
}

void RuviActionManager::ClearEquipmentAction() {
    // Clears the record only. The timer has to be dealt with separately, or a waiting action would
    // complete with None as its equipment.
    _equipmentActionTarget = BuildingName::None;
    _equipmentActionPosition = {0, 0, 0};
    _equipmentActionDurationSeconds = 0.0f;
    _equipmentCharaAnimation = game::EquipmentCharaAnimation::None;
    _equipmentPositionOffset = {};
    _equipmentAnimationKey.reset();
    _equipmentAnimationDirection = Orientation::BR;
    _equipmentSortingLayer = 1;
}

void RuviActionManager::StartEquipmentAction(BuildingName equipment, const platform::Vector3Int& cell,
                                             float durationSeconds, game::EquipmentCharaAnimation charaAnimation,
                                             Orientation direction, std::optional<InteractionPoint> interactionPoint) {
    // Other states refuse without a word, so a caller that must interrupt something has to bring
    // her to idle first, as StartBedEquipmentAction does.
    if (_state.Value() != RuviActionState::IdleAtOffice) return;
    _equipmentActionTarget = equipment;
    _equipmentActionPosition = cell;
    _equipmentActionDurationSeconds = durationSeconds;
    _equipmentCharaAnimation = charaAnimation;
    _equipmentActionDirection = direction;
    // An interaction point supplies its own offset, animation, layer and facing. Without one she
    // faces the way the equipment does, on layer 1.
    if (interactionPoint) {
        _equipmentPositionOffset = interactionPoint->PositionOffset;
        _equipmentAnimationKey = interactionPoint->AnimationKey;
        _equipmentSortingLayer = interactionPoint->SortingLayer;
        _equipmentAnimationDirection = interactionPoint->AnimationDirection;
    } else {
        _equipmentPositionOffset = {};
        _equipmentAnimationKey.reset();
        _equipmentAnimationDirection = direction;
        _equipmentSortingLayer = 1;
    }

    CancelActionTimer();
    // Read after CancelActionTimer has raised the number; read before it, the new action would
    // count as called off at once.
    const unsigned run = _actionRun;
    _equipmentActionCts = std::make_unique<platform::CancellationTokenSource>();
    // A negative, infinite or NaN length becomes 0, so the wait is always finite: -2 seconds ends
    // like an action of no length.
    const double duration = std::isfinite(durationSeconds) ? std::max(0.0f, durationSeconds) : 0.0;
    // The timer first: an observer of the new state that fails must not leave her acting forever.
    platform::Forget(RunEquipmentActionAsync(_liveness.Token(), run, duration, _equipmentActionCts->Token()));
    _state.SetValue(RuviActionState::DoingEquipmentAction);
    Mover().MoveToEquipment(equipment, cell);
}

platform::Task<> RuviActionManager::RunEquipmentActionAsync(platform::LivenessToken alive, unsigned run, double duration,
                                                            platform::CancellationToken ct) {
    try {
        // Even an action of no length ends in a later frame, after its start has been published.
        if (duration <= 0.0) co_await platform::Yield(ct);
        co_await RuviWorldTime::WaitAsync(duration, ct);
        // The liveness test must stand first: _actionRun is a member, and reading it after the
        // manager is gone would be undefined behaviour.
        if (!alive || run != _actionRun) co_return;
        if (_state.Value() == RuviActionState::DoingEquipmentAction) co_await CompleteEquipmentActionAsync(alive, run);
    } catch (const platform::OperationCanceledException&) {
        // Being cancelled is an ordinary end. Whoever cancelled sets the next state, so nothing is
        // cleaned up here.
        co_return;
    } catch (const std::exception& error) {
        if (!alive) co_return;
        platform::Log::Error("Equipment action failed: {}", error.what());
        // Still this action's: she stands idle again instead of acting forever.
        if (run == _actionRun && _state.Value() == RuviActionState::DoingEquipmentAction) {
            CancelActionTimer();
            ClearEquipmentAction();
            _state.SetValue(RuviActionState::IdleAtOffice);
        }
    }
}

platform::Task<> RuviActionManager::CompleteEquipmentActionAsync(platform::LivenessToken alive, unsigned run) {
    if (_state.Value() != RuviActionState::DoingEquipmentAction) co_return;
    // Takes the finished timer out of its member. The delay below has no token of its own, so
    // calling the action off during it works only through the run number checked afterwards.
    if (auto timer = std::move(_equipmentActionCts)) timer->Cancel();
    // A short beat before the rewards, the same at every speed and whether or not time runs.
    co_await platform::Delay(0.5, {}, platform::DelayType::UnscaledDeltaTime);
    // Called off during the beat (a stream, a trip, a break, a new game): nothing is given.
    if (!alive || run != _actionRun) co_return;

    // Copied now, since observers called further down may start another action and overwrite the
    // record, while usage and the completion event still need this one.
    const BuildingName equipment = _equipmentActionTarget;
    const platform::Vector3Int cell = _equipmentActionPosition;
    bool bedRest = _isMentalBreakResting;
    // Lying down after a break earns no rewards, costs no mental and uses up none of the bed's
    // uses.
    if (!bedRest) {
        ApplyEquipmentActionRewards(equipment, run);
        // A break raised by the action's mental cost calls the action off: she stays broken down.
        if (!alive || run != _actionRun) co_return;
        bedRest = _isMentalBreakResting;
    }
    // The action is over: an observer of the new state may start the next one at once.
    const unsigned finished = ++_actionRun;
    if (bedRest) {
        // Cleared before the state is published and saved. Left set, it would make the next
        // ordinary action end in a rest as well.
        _isMentalBreakResting = false;
        _state.SetValue(RuviActionState::Resting);
        _restingDaysRemaining.SetValue(RestingPeriodDays());
        SaveStateToStorage();
    } else {
        _state.SetValue(RuviActionState::IdleAtOffice);
    }
    // An observer may have started a new action during the state change. If this one finished as 8
    // and the number is now 9, the record belongs to the new action and stays.
    if (_actionRun == finished) ClearEquipmentAction();
    if (IsOfficeShown()) platform::AudioManager::Instance().PlaySe("Audio/SE/SE_Common_ActionComplete");
    if (!bedRest) ConsumeEquipmentUsage(equipment, cell);
    // Bed rests are counted here too, not only actions that gave rewards.
    if (SystemStorage* system = CurrentSystemStorage()) {
        system->IncrementEquipmentActionCount();
        system->AddPerformedEquipmentAction(EnumUtility::ToString(equipment));
    }
    _onEquipmentActionCompleted.OnNext(equipment);
}

void RuviActionManager::ApplyEquipmentActionRewards(BuildingName equipment, unsigned run) {
    const StaticDataStore* data = StoreAccess::Static();
    if (!data) return;
    const EquipmentAction* action = data->EquipmentActionDataDictionary().Find(equipment);
    // An action with no rewards ends here, before the mental cost, and so is free.
    if (!action || action->ActionRewardList.empty()) return;
    ItemStorage* items = CurrentItemStorage();
    if (!items) return;
    if (action->MentalCostKey != MentalCostKey::None) {
        if (const MentalConsumptionRangeData* range =
                data->MentalConsumptionRangeDataDictionary().Find(action->MentalCostKey)) {
            // This can bring mental to 0, which starts a break through the subscription and calls
            // this very action off; the check after it then withholds the rewards.
            ConsumeMental(UniformInclusive(range->MinConsumption, range->MaxConsumption));
            if (run != _actionRun) return;
        }
    }
    std::vector<ResidentProductionResult> popups;
    for (const EquipmentActionReward& reward : action->ActionRewardList) {
        // Nothing is given for a value of 0 or less.
        if (reward.Value <= 0) continue;
        // The category is tried as an item first, then as a status; a name that is neither is
        // skipped. Item_Money with a value of 30 adds 30 and queues a Money popup of 30.
        if (auto item = ExactMember<ItemName>(reward.Category); item && *item != ItemName::None) {
            if (!HoldsItem(*items, *item)) continue;
            items->AddItemCount(*item, reward.Value);
        } else if (auto status = ExactMember<StreamStatus>(reward.Category); status && *status != StreamStatus::None) {
            if (!HoldsStatus(*items, *status)) continue;
            items->AddRuviStatusCount(*status, reward.Value);
        } else {
            continue;
        }
        // Adding a reward notifies observers too. If one calls the action off, the remaining
        // rewards and the popups are dropped, while those already added stay.
        if (run != _actionRun) return;
        if (auto type = PopupTypeOf(reward.Category)) popups.push_back({*type, reward.Value});
    }
    if (!popups.empty()) _onEquipmentActionRewardsForPopup.OnNext(popups);
}

void RuviActionManager::ConsumeEquipmentUsage(BuildingName equipment, const platform::Vector3Int& cell) {
    if (EquipmentUsageConstants::IsUnlimitedUsage(equipment)) return;
    Map* office = CurrentOfficeMap();
    if (!office) return;
    std::shared_ptr<Cell> anchor = office->GetCell(cell);
    if (!anchor || !anchor->HasBuilding()) return;
    // The cell she used may be just one part of a larger building. The building hangs on the
    // parent cell, and so does the position at which it breaks.
    if (!anchor->IsParentCell()) anchor = anchor->ParentCell();
    if (!anchor) return;
    const std::shared_ptr<Building>& building = anchor->OwnBuilding();
    // A true result means this use was the last one, and the equipment breaks.
    if (building && building->ConsumeActionUsage()) {
        EquipmentBreakHelper::BreakEquipment(equipment, anchor->GridPosition(), true);
    }
}

void RuviActionManager::ConsumeMental(int amount) {
    ItemStorage* items = CurrentItemStorage();
    if (!items) return;
    items->SubtractItemCount(ItemName::Item_Mental, amount);
}

std::optional<std::string> RuviActionManager::GetCurrentCommentKey() const {
    // States without a case, such as Streaming, DoingCommission and Resting, have no comment key.
    switch (_state.Value()) {
        case RuviActionState::IdleAtOffice: return "RuviCameraComment19";
        case RuviActionState::MovingToCommission: return "RuviCameraComment16";
        case RuviActionState::ReturningToOffice: return "RuviCameraComment17";
        case RuviActionState::MentalBreak: return "RuviCameraComment01";
        case RuviActionState::DoingEquipmentAction:
            switch (_equipmentCharaAnimation) {
                case game::EquipmentCharaAnimation::Bed: return "RuviCameraComment13";
                case game::EquipmentCharaAnimation::Desk: return "RuviCameraComment12";
                case game::EquipmentCharaAnimation::Bookshelf: return "RuviCameraComment15";
                case game::EquipmentCharaAnimation::TV: return "RuviCameraComment20";
                case game::EquipmentCharaAnimation::Piano: return "RuviCameraComment21";
                case game::EquipmentCharaAnimation::ArcadeMachine: return "RuviCameraComment22";
                // Equipment with no animation of its own here shares the idle comment.
                default: return "RuviCameraComment19";
            }
        default: return std::nullopt;
    }
}

// ---- mental break and rest ----------------------------------------------------------------------

void RuviActionManager::TriggerMentalBreak() {
    const RuviActionState state = _state.Value();
    // Keeps one break from charging the penalty twice, for instance when mental changes again
    // while it is being handled.
    if (state == RuviActionState::MentalBreak || state == RuviActionState::Resting) return;
    if (state == RuviActionState::Streaming) {
        // The stream is not interrupted. The break is only noted, and CheckPendingMentalBreak
        // decides on it later.
        _pendingMentalBreakAfterStreaming = true;
        return;
    }
    // Kept for OnMentalBreakPanelClosed, which cancels the commission if the break struck on the
    // way there or during the work.
    _stateBeforeMentalBreak = state;
    // An equipment action is dropped without rewards; its record stays for the figure.
    if (state == RuviActionState::DoingEquipmentAction) {
        CancelActionTimer();
        _isMentalBreakResting = false;
    }
    Mover().StopMoving();
    // Set before the penalty, so a mental change heard while it is taken is turned away at the
    // top. The announcement comes last, when the deducted amounts are final and saved.
    _state.SetValue(RuviActionState::MentalBreak);
    DeductMentalBreakPenalty();
    SaveStateToStorage();
    _onMentalBreak.OnNext(platform::Unit{});
}

void RuviActionManager::DeductMentalBreakPenalty() {
    if (ItemStorage* items = CurrentItemStorage()) {
        _moneyBeforeMentalBreak = items->GetItemCountRP(ItemName::Item_Money).Value();
        // Holding 1259 she loses 125; holding 9, the tenth is 0 and nothing is subtracted.
        _lastDeductedMoney = TenthOf(_moneyBeforeMentalBreak);
        if (_lastDeductedMoney >= 1) items->SubtractItemCount(ItemName::Item_Money, _lastDeductedMoney);
        _fansBeforeMentalBreak = items->GetItemCountRP(ItemName::Item_Fans).Value();
        _lastDeductedFans = TenthOf(_fansBeforeMentalBreak);
        if (_lastDeductedFans >= 1) items->SubtractItemCount(ItemName::Item_Fans, _lastDeductedFans);
    } else {
        // With no storage nothing was taken, so the amounts of an earlier break must not remain.
        _lastDeductedMoney = 0;
        _lastDeductedFans = 0;
    }
}

// Charges for the break without changing the state or raising _onMentalBreak, as the stream shows
// the panel itself. OnMentalBreakPanelClosed carries on from there.
void RuviActionManager::BeginMentalBreakShownByStream() {
    // A break already raised has been paid for; the panel the stream shows is that same break.
    _pendingMentalBreakAfterStreaming = false;
    const RuviActionState state = _state.Value();
    if (state == RuviActionState::MentalBreak || state == RuviActionState::Resting) return;
    // During a stream the earlier value is kept: StartStreaming has already cancelled any trip, so
    // there is no commission to remember.
    if (state != RuviActionState::Streaming) _stateBeforeMentalBreak = state;
    DeductMentalBreakPenalty();
    SaveStateToStorage();
}

void RuviActionManager::CheckPendingMentalBreak() {
    if (!_pendingMentalBreakAfterStreaming) return;
    // Cleared before the trigger, because TriggerMentalBreak sets it again if she is still
    // streaming; clearing it afterwards would lose that break.
    _pendingMentalBreakAfterStreaming = false;
    ItemStorage* items = CurrentItemStorage();
    // Mental regained since the stream cancels the pending break; it is raised only if the count
    // is still 0 or less.
    if (items && items->GetItemCountRP(ItemName::Item_Mental).Value() <= 0) TriggerMentalBreak();
}

void RuviActionManager::OnMentalBreakPanelClosed() {
    // On the way back to the office the commission is already over, so ReturningToOffice is not
    // among these states.
    if (_stateBeforeMentalBreak == RuviActionState::MovingToCommission ||
        _stateBeforeMentalBreak == RuviActionState::DoingCommission) {
        CancelCommission();
    }
    // Emptied while still on the stage, her mental arms the pending break once more; the panel
    // just closed was that break, so the flag is cleared only after it, and the main screen
    // raises no second one.
    SetMentalToZero();
    _pendingMentalBreakAfterStreaming = false;
    _targetBuilding.SetValue(BuildingName::None);
    _stateBeforeMentalBreak = RuviActionState::IdleAtOffice;
    // With a usable bed the rest begins only when that action completes; otherwise it begins right
    // here.
    if (StartBedEquipmentAction()) return;
    _isMentalBreakResting = false;
    CancelActionTimer();
    _state.SetValue(RuviActionState::Resting);
    _restingDaysRemaining.SetValue(RestingPeriodDays());
    SaveStateToStorage();
}

bool RuviActionManager::StartBedEquipmentAction() {
    const StaticDataStore* data = StoreAccess::Static();
    Map* office = CurrentOfficeMap();
    // Any missing piece means no bed, and the caller falls back to resting without one.
    if (!data || !office || !StoreAccess::Save() || office->CellsDictionary().size() == 0) return false;
    for (const auto& [position, cell] : office->CellsDictionary()) {
        // Looking at parent cells only means a bed covering several cells is considered once, at
        // its anchor.
        if (!cell || !cell->IsParentCell() || !cell->OwnBuilding()) continue;
        const Building& building = *cell->OwnBuilding();
        if (!IsBed(building.BuildingName())) continue;
        const EquipmentData* bed = data->EquipmentDataDictionary().Find(building.BuildingName());
        if (!bed) continue;
        const Orientation direction = building.BuildingDirection();
        std::optional<InteractionPoint> point;
        // Interaction points depend on the tile set. When there are none, StartEquipmentAction
        // falls back to the bed's own direction and the default layer.
        if (data->TileSetSO() && bed->HasTileSetKey()) {
            const auto points = BuildingHelper::GetInteractionPoints(*bed, data->TileSetSO().get(), direction);
            if (!points.empty()) point = points.front();
        }
        // Set before the action starts, as this flag is what makes its completion lead to Resting.
        // Saved at once, so a load in the middle of it resumes the rest.
        _isMentalBreakResting = true;
        SaveStateToStorage();
        // Whatever she was doing (a stream showing the panel included) gives way to the bed.
        CancelActionTimer();
        // StartEquipmentAction accepts only an idle character, so the state passes through
        // IdleAtOffice for a moment and observers see it.
        _state.SetValue(RuviActionState::IdleAtOffice);
        StartEquipmentAction(building.BuildingName(), cell->GridPosition(), static_cast<float>(bed->ActionDurationDay),
                             bed->CharaAnimation, direction, std::move(point));
        return true;
    }
    return false;
}

void RuviActionManager::OnDateChanged() {
    // Days count only during a rest that still has some left, so the remaining number never drops
    // below 0 here.
    if (_state.Value() != RuviActionState::Resting || _restingDaysRemaining.Value() <= 0) return;
    if (ItemStorage* items = CurrentItemStorage()) {
        const int maximum = items->GetMaxMental();
        const int mental = items->GetItemCountRP(ItemName::Item_Mental).Value();
        // Rounded up so the shares cover the maximum: with 100 over 3 days each share is 34, and
        // from 0 she goes to 34, then 68, then 100.
        const int share =
            static_cast<int>(std::ceil(static_cast<float>(maximum) / static_cast<float>(RestingPeriodDays())));
        // Caps the share at what is missing, 32 on the last day of that example. The 64-bit
        // subtraction cannot overflow, and at or above the maximum nothing is added.
        const int recovery = static_cast<int>(std::min<std::int64_t>(share, std::int64_t{maximum} - mental));
        if (recovery >= 1) items->AddItemCount(ItemName::Item_Mental, recovery);
    }
    _restingDaysRemaining.SetValue(_restingDaysRemaining.Value() - 1);
    SaveStateToStorage();
    // Tested after the save; EndRest then saves again with the idle state.
    if (_restingDaysRemaining.Value() <= 0) EndRest();
}

void RuviActionManager::EndRest() {
    // Makes up whatever the daily shares left open, for instance mental spent during the rest.
    FullRecoverMental();
    // Set before the state changes, so an observer of IdleAtOffice can tell waking from any other
    // return to idle.
    _isWakingFromRest = true;
    _state.SetValue(RuviActionState::IdleAtOffice);
    _restingDaysRemaining.SetValue(0);
    SaveStateToStorage();
    _onRestEnded.OnNext(platform::Unit{});
}

void RuviActionManager::SetMentalToZero() {
    ItemStorage* items = CurrentItemStorage();
    // Writes only when the value differs, so an already empty mental sends no needless
    // notification into the break logic.
    if (items && items->GetItemCountRP(ItemName::Item_Mental).Value() != 0) {
        items->SetItemCount(ItemName::Item_Mental, 0);
    }
}

void RuviActionManager::FullRecoverMental() {
    ItemStorage* items = CurrentItemStorage();
    if (!items) return;
    const std::int64_t missing =
        std::int64_t{items->GetMaxMental()} - items->GetItemCountRP(ItemName::Item_Mental).Value();
    // Mental above the maximum is left as it is; recovery never lowers it.
    if (missing > 0) items->AddItemCount(ItemName::Item_Mental, static_cast<int>(missing));
}

}  // namespace game
