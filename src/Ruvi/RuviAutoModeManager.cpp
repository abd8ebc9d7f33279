/*
 * Runs a loop that picks a piece of office equipment for the protagonist whenever she is idle.
 * StartAutoMode raises the flag and launches RunLoopAsync under a cancellation source;
 * TryStartAction gathers candidates, narrows them by her mental and hands one to
 * RuviActionManager. StopAutoMode lowers the flag and cancels that source, which is how the loop
 * ends, also when the loop itself finds nothing to use.
 */
#include "Ruvi/RuviAutoModeManager.h"

#include <exception>
#include <utility>

#include "GameFlow/RuviActionManager.h"
#include "Localization/LocalizationHelper.h"
#include "Manager/NoticeManager.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "Platform/Random.h"
#include "Repository/Storage/Building.h"
#include "Repository/Storage/Cell.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/Map.h"
#include "Repository/Storage/MapStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "Ruvi/RuviWorldTime.h"
#include "TileAssetsPackage/BuildingHelper.h"
#include "Utilities/EquipmentUsageConstants.h"
#include "Constants/CommonSounds.h"

namespace game {

namespace {
std::unique_ptr<RuviAutoModeManager>& Slot() {
    static std::unique_ptr<RuviAutoModeManager> instance;
    return instance;
}

bool IsIdle() {
    const RuviActionManager* ruvi = RuviActionManager::ExistingInstance();
    return ruvi && ruvi->CurrentState().Value() == RuviActionState::IdleAtOffice;
}

// Her mental, or none when the game holds no count of it.
std::optional<int> CurrentMental() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (!storage || !storage->GetItemStorage()) return std::nullopt;
    // A count that cannot be read arrives as an exception and becomes an empty result, which
    // TryStartAction treats like low mental.
    try {
        return storage->GetItemStorage()->GetItemCountRP(ItemName::Item_Mental).Value();
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

bool IsOfficeShown() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    return storage && storage->GetSystemStorage() &&
           storage->GetSystemStorage()->CurrentFieldType() == CameraViewType::Office;
}
}  // namespace

RuviAutoModeManager& RuviAutoModeManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<RuviAutoModeManager>();
    return *slot;
}

RuviAutoModeManager* RuviAutoModeManager::ExistingInstance() { return Slot().get(); }

// Stopping first lets watchers of IsAutoMode see false; the destructor cancels the loop but does
// not change the value.
void RuviAutoModeManager::Reset() {
    if (auto& slot = Slot()) slot->StopAutoMode();
    Slot().reset();
}

RuviAutoModeManager::~RuviAutoModeManager() {
    // Invalidated before the cancel, because the loop can wake inside Cancel and must already see
    // that its manager is gone.
    _liveness.Invalidate();
    if (auto source = std::move(_autoModeCts)) source->Cancel();
}

void RuviAutoModeManager::StartAutoMode() { StartAutoMode(std::make_unique<platform::CancellationTokenSource>()); }

void RuviAutoModeManager::StartAutoMode(std::unique_ptr<platform::CancellationTokenSource> source) {
    // When auto mode is on already, a source passed in is simply dropped and the running loop
    // keeps its own.
    if (_isAutoMode.Value()) return;
    if (!source) source = std::make_unique<platform::CancellationTokenSource>();
    _isAutoMode.SetValue(true);
    if (auto old = std::move(_autoModeCts)) old->Cancel();
    _autoModeCts = std::move(source);
    const unsigned loop = ++_loop;
    platform::Forget(RunLoopAsync(_liveness.Token(), loop, _autoModeCts->Token()));
}

void RuviAutoModeManager::StopAutoMode() {
    if (!_isAutoMode.Value()) return;
    _isAutoMode.SetValue(false);
    // Kept alive through Cancel: the loop wakes up inside it and ends.
    if (auto source = std::move(_autoModeCts)) source->Cancel();
}

// One round waits until she is idle, until the clock runs, and then 3 seconds more before trying.
// A failed try adds 1 second, so the next one comes at least 4 seconds of waiting later.
platform::Task<> RuviAutoModeManager::RunLoopAsync(platform::LivenessToken alive, unsigned loop,
                                                   platform::CancellationToken ct) {
    try {
        while (true) {
            ct.ThrowIfCancellationRequested();
            // The wait also ends when the action manager disappears, so the loop does not hang on
            // a state that can no longer change.
            if (RuviActionManager::ExistingInstance() && !IsIdle()) co_await platform::WaitUntil([] {
                return !RuviActionManager::ExistingInstance() || IsIdle();
            }, ct);
            while (!RuviWorldTime::IsRunning()) co_await platform::Yield(ct);
            co_await RuviWorldTime::WaitAsync(c_delayBetweenActions, ct);
            if (!alive) co_return;
            // Checked again because the player may have given her something to do, or the clock
            // may have stopped, during the delay.
            if (!IsIdle() || !RuviWorldTime::IsRunning()) continue;
            // After a start she is no longer idle, so the next round waits at the top until the
            // action is over.
            if (TryStartAction()) continue;
            co_await RuviWorldTime::WaitAsync(c_retryDelay, ct);
        }
    } catch (const platform::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& error) {
        if (!alive) co_return;
        platform::Log::Error("Auto mode stopped: {}", error.what());
        // A loop that died must not leave the button saying auto mode is on.
        if (loop == _loop) StopAutoMode();
    }
}

bool RuviAutoModeManager::TryStartAction() {
    RuviActionManager* ruvi = RuviActionManager::ExistingInstance();
    if (!ruvi || ruvi->CurrentState().Value() != RuviActionState::IdleAtOffice) return false;
    std::vector<EquipmentActionCandidate> candidates = CollectCandidates();
    if (candidates.empty()) {
        // This cancels the token the calling loop runs under, so the loop ends instead of
        // repeating the notice at every retry.
        StopAutoMode();
        if (NoticeManager* notices = NoticeManager::Instance()) {
            notices->Show(LocalizationHelper::GetString("StringUITable", "アクション可能な機材がありません"),
                          NoticeType::Info, NoticeDurationSeconds);
        }
        return false;
    }
    const std::optional<int> mental = CurrentMental();
    std::vector<const EquipmentActionCandidate*> pool;
    // The limit counts as low: at 10 she looks for equipment that restores mental, at 11 she takes
    // whatever there is. If none of the candidates restores it, the pool stays empty and the full
    // list is used below.
    if (!mental || *mental <= c_mentalPriorityThreshold) {
        for (const auto& candidate : candidates)
            if (RestoresMental(candidate.BuildingName)) pool.push_back(&candidate);
    }
    if (pool.empty())
        for (const auto& candidate : candidates) pool.push_back(&candidate);
    // The upper bound is excluded, so a pool of 3 gives index 0, 1 or 2. The pool cannot be empty
    // here, and it points into candidates, which must stay unchanged until the action has started.
    const EquipmentActionCandidate& chosen =
        *pool[static_cast<std::size_t>(platform::Random::Instance().Range(0, static_cast<int>(pool.size())))];
    if (IsOfficeShown()) platform::AudioManager::Instance().PlaySe(CommonSounds::ActionStart);
    ruvi->StartEquipmentAction(chosen.BuildingName, chosen.CellPosition, chosen.DurationSeconds, chosen.CharaAnimation,
                               chosen.Direction, chosen.InteractionPoint);
    return true;
}

bool RuviAutoModeManager::RestoresMental(BuildingName equipment) {
    const StaticDataStore* data = StoreAccess::Static();
    if (!data) return false;
    const EquipmentAction* action = data->EquipmentActionDataDictionary().Find(equipment);
    if (!action) return false;
    // A reward has to be above zero: equipment that costs mental carries the same category but
    // does not count.
    for (const EquipmentActionReward& reward : action->ActionRewardList)
        if (reward.Category == "Item_Mental" && reward.Value > 0) return true;
    return false;
}

std::vector<EquipmentActionCandidate> RuviAutoModeManager::CollectCandidates() {
    std::vector<EquipmentActionCandidate> candidates;
    const StaticDataStore* data = StoreAccess::Static();
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (!data || !StoreAccess::Save() || !storage || !storage->GetMapStorage()) return candidates;
    const Map* office = storage->GetMapStorage()->GetOfficeMap().get();
    if (!office) return candidates;
    for (const auto& [position, cell] : office->CellsDictionary()) {
        // A building covering several cells is counted once, at its parent cell.
        if (!cell || !cell->IsParentCell() || !cell->OwnBuilding()) continue;
        const Building& building = *cell->OwnBuilding();
        const BuildingName name = building.BuildingName();
        const EquipmentData* equipment = data->EquipmentDataDictionary().Find(name);
        if (!equipment || equipment->ActionDurationDay <= 0) continue;
        const EquipmentAction* action = data->EquipmentActionDataDictionary().Find(name);
        if (!action || action->ActionRewardList.empty()) continue;
        bool givesSomething = false;
        // A negative value is an effect too: rewards of 0 and 0 rule the equipment out, 0 and -2
        // keep it in.
        for (const EquipmentActionReward& reward : action->ActionRewardList) givesSomething |= reward.Value != 0;
        if (!givesSomething || building.IsBroken()) continue;
        // Remaining uses matter only for equipment with a limit above zero; the rest can be used
        // without end.
        if (EquipmentUsageConstants::GetMaxActionUsage(name) > 0 && building.ActionUsageRemaining() < 1) continue;

        EquipmentActionCandidate candidate;
        candidate.BuildingName = name;
        candidate.CellPosition = cell->GridPosition();
        // The number is taken over without conversion: a duration of 5 becomes 5.0 seconds.
        candidate.DurationSeconds = static_cast<float>(equipment->ActionDurationDay);
        candidate.CharaAnimation = equipment->CharaAnimation;
        candidate.Direction = building.BuildingDirection();
        // The point depends on the facing, so Direction is set first. Without a tile set or points
        // it stays empty and the candidate is still offered.
        if (data->TileSetSO() && equipment->HasTileSetKey()) {
            const auto points = BuildingHelper::GetInteractionPoints(*equipment, data->TileSetSO().get(), candidate.Direction);
            if (!points.empty()) candidate.InteractionPoint = points.front();
        }
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

}  // namespace game
