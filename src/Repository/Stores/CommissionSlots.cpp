/*
 * Draws commission offers for buildings, sends the protagonist to a chosen one, counts down her
 * working days there and pays the rewards. A building goes from Unselected to Waiting when it is
 * drawn, to Executing when a trip to it starts and back to Unselected when the work completes; one
 * status map holds these states. InitializeCommissionStatusMap fills that map from the master
 * data. Arrival fills the single commission record, and each call of ProcessCommissionProgress
 * then takes one day off it until it completes. Game storage and master data are looked up on use,
 * and without them the methods fall back to empty lists, the initial slot count or a multiplier of
 * 1.
 */
#include "Repository/Stores/CommissionSlots.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>

#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "Repository/Common/TextRules.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StoreAccess.h"

namespace game {

namespace {

// Borrowed pointer, null without a current game; ask again rather than keep it, since the current
// game may change.
SystemStorage* CurrentSystemStorage() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    return storage ? storage->GetSystemStorage().get() : nullptr;
}

ItemStorage* CurrentItemStorage() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    return storage ? storage->GetItemStorage().get() : nullptr;
}

// Null both without master data and for a building that has no record; the callers treat the two
// alike.
const CommissionData* FindCommissionRecord(BuildingName building) {
    const StaticDataStore* data = StoreAccess::Static();
    return data ? data->CommissionDataDictionary().Find(building) : nullptr;
}

// A sub-category names a member only by its exact identifier (or number) of a defined member;
// None names nothing a reward or a bonus could address.
template <GameEnum E>
std::optional<E> ParseMember(const std::string& text) {
    auto value = EnumUtility::TryParse<E>(text, /*ignoreCase=*/false);
    if (!value || *value == E::None || !EnumUtility::IsDefined(*value)) return std::nullopt;
    return value;
}

// A function-local static is built on first use, so the source can be set at any point of
// start-up. All instances share it.
CommissionSlots::TripHandlerSource& TripHandlers() {
    static CommissionSlots::TripHandlerSource source;
    return source;
}

// The source is asked on every call, so the handler may come and go; callers must test for null.
ICommissionTripHandler* TripHandler() {
    const auto& source = TripHandlers();
    return source ? source() : nullptr;
}

// Count x multiplier in single precision, to the nearest integer with halves to even.
int ScaledAmount(std::int32_t count, float multiplier) {
    // In the default rounding mode 3 x 1.5 = 4.5 gives 4 and 5 x 1.5 = 7.5 gives 8.
    const float product = static_cast<float>(count) * multiplier;
    const double rounded = std::nearbyint(static_cast<double>(product));
    // Both limits are tested before the cast, because converting a double outside the int range is
    // undefined.
    if (!(rounded >= static_cast<double>(INT_MIN))) return INT_MIN;  // also NaN
    if (rounded > static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(rounded);
}

}  // namespace

// Announces a redraw once, when the outermost scope ends, whichever return the method takes. The
// depth is already back at 0 when the observers run, so an observer that redraws opens a scope of
// its own and causes a further announcement.
class CommissionSlots::RedrawScope {
public:
    explicit RedrawScope(CommissionSlots& slots) : _slots(slots) { ++_slots._redrawDepth; }
    ~RedrawScope() {
        if (--_slots._redrawDepth != 0) return;
        // An exception leaving a destructor ends the program, so an observer's error is logged
        // here instead.
        try {
            _slots._onOffersRedrawn.OnNext(platform::Unit{});
        } catch (const std::exception& error) {
            platform::Log::Error("after the offers were drawn: {}", error.what());
        }
    }
    RedrawScope(const RedrawScope&) = delete;
    RedrawScope& operator=(const RedrawScope&) = delete;

private:
    CommissionSlots& _slots;
};

// An idle commission exists from the start, so the methods can use the pointer without testing it.
CommissionSlots::CommissionSlots() : _commission(std::make_unique<game::Commission>()) {}

// An empty source leaves no handler, and then StartRuviMoveToCommission takes every start back.
void CommissionSlots::SetTripHandlerSource(TripHandlerSource source) { TripHandlers() = std::move(source); }

// ---- state -------------------------------------------------------------------------------------

CommissionStatus CommissionSlots::GetCommissionStatus(BuildingName building) const {
    const StatusValue* value = _statusMap.Find(building);
    return value ? (*value)->Value() : CommissionStatus::Unselected;
}

// The property belongs to the current map: InitializeCommissionStatusMap disposes it, so followers
// must ask for a new one after a rebuild. A building without an entry gives nullopt, whereas
// GetCommissionStatus reports it as Unselected.
std::optional<platform::ReadOnlyReactiveProperty<CommissionStatus>> CommissionSlots::GetCommissionStatusRP(
    BuildingName building) const {
    const StatusValue* value = _statusMap.Find(building);
    if (!value) return std::nullopt;
    return (*value)->AsReadOnly();
}

// Writes the status and nothing more; refilling slots is left to UpdateCommissionStatus. A
// building without an entry gets one.
void CommissionSlots::SetStatus(BuildingName building, CommissionStatus status) {
    if (const StatusValue* value = _statusMap.Find(building)) {
        // A copy of the handle: an observer may rebuild the map while it is told.
        StatusValue held = *value;
        held->SetValue(status);
        return;
    }
    _statusMap.TryAdd(building, std::make_shared<platform::ReactiveProperty<CommissionStatus>>(status));
}

int CommissionSlots::CountStatus(CommissionStatus status) const {
    int count = 0;
    for (const auto& [building, value] : _statusMap) {
        if (value->Value() == status) ++count;
    }
    return count;
}

// ---- slots -------------------------------------------------------------------------------------

void CommissionSlots::InitializeCommissionStatusMap() {
    // The old values leave the member before they are disposed, so anything that reacts to their
    // end finds an empty map and not dead values.
    StatusMap old = std::move(_statusMap);
    _statusMap = StatusMap{};
    for (const auto& [building, value] : old) value->Dispose();
    if (const StaticDataStore* data = StoreAccess::Static()) {
        for (const auto& [building, record] : data->CommissionDataDictionary()) {
            _statusMap.TryAdd(building,
                              std::make_shared<platform::ReactiveProperty<CommissionStatus>>(CommissionStatus::Unselected));
        }
    }
    // The new idle commission is in place before the old one is disposed. A commission under way
    // is dropped here without rewards.
    std::unique_ptr<game::Commission> previous = std::move(_commission);
    _commission = std::make_unique<game::Commission>();
    if (previous) previous->Dispose();
}

int CommissionSlots::GetCurrentMaxCommissionCount() const {
    const SystemStorage* system = CurrentSystemStorage();
    if (!system) return InitialCommissionCount;
    const StaticDataStore* data = StoreAccess::Static();
    if (!data) return InitialCommissionCount;
    // Summed in 64 bits, so large rewards cannot overflow before the cap at INT_MAX below.
    std::int64_t total = InitialCommissionCount;
    for (const ClearedGameAchievement& entry : system->GetClearedGameAchievementList()) {
        // An achievement adds its slots once its reward has been received, not when it is merely
        // cleared.
        if (!entry.IsReceivedReward) continue;
        const GameAchievementData* record = data->GameAchievementDataDictionary().Find(entry.GameAchievementName);
        if (!record) continue;
        for (const GameAchievementClearReward& reward : record->GameAchievementClearRewardList) {
            if (reward.Category != GameAchievementRewardCategory::ProjectCountAddition) continue;
            // Nothing, a negative count or an unreadable one opens no slot.
            const std::optional<std::int32_t> value = TextRules::TryParseInt32(reward.Value);
            if (value && *value > 0) total += *value;
        }
    }
    return static_cast<int>(std::min<std::int64_t>(total, INT_MAX));
}

// The result keeps the order of the commission dictionary. The exclude set may be null, and
// without a game or master data nothing is available.
std::vector<BuildingName> CommissionSlots::GetAvailableCommissionBuildings(const BuildingSet* exclude) const {
    std::vector<BuildingName> available;
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    const SystemStorage* system = storage ? storage->GetSystemStorage().get() : nullptr;
    const StaticDataStore* data = StoreAccess::Static();
    if (!system || !data) return available;

    std::unordered_set<GameAchievementName> received;
    for (const ClearedGameAchievement& entry : system->GetClearedGameAchievementList()) {
        if (entry.IsReceivedReward) received.insert(entry.GameAchievementName);
    }
    // May be null; the test for a standing building is then skipped instead of refusing every
    // building.
    const MapStorage* maps = storage->GetMapStorage().get();

    for (const auto& [building, record] : data->CommissionDataDictionary()) {
        // The Invalid key marks a commission that needs no achievement.
        if (record.UnlockKey != GameAchievementName::Invalid && !received.contains(record.UnlockKey)) continue;
        if (exclude && exclude->contains(building)) continue;
        // Waiting and Executing buildings are passed over, so a building never holds two slots.
        if (GetCommissionStatus(building) != CommissionStatus::Unselected) continue;
        if (maps) {
            // Only a building that stands in the town in its own right offers its commission.
            const auto cells = maps->GetCellListForBuildingName(building);
            if (std::none_of(cells.begin(), cells.end(), [](const auto& cell) { return cell->IsParentCell(); })) {
                continue;
            }
        }
        available.push_back(building);
    }
    return available;
}

std::vector<BuildingName> CommissionSlots::SelectAndActivateCommissions(const std::vector<BuildingName>& buildings,
                                                                        int count, bool notifyAdded) {
    // Distinct candidates: a repeated name must not make the draw wait for a building it can never get.
    std::vector<BuildingName> candidates;
    candidates.reserve(buildings.size());
    for (BuildingName building : buildings) {
        if (building == BuildingName::None) continue;
        if (std::find(candidates.begin(), candidates.end(), building) == candidates.end()) {
            candidates.push_back(building);
        }
    }
    // The target never exceeds the number of distinct candidates, which lets the loop below end: a
    // count of 5 with 3 candidates draws 3, and a negative count draws none.
    const std::size_t target = static_cast<std::size_t>(std::clamp<std::int64_t>(
        count, 0, static_cast<std::int64_t>(candidates.size())));

    std::vector<BuildingName> drawn;
    drawn.reserve(target);
    // Draws an index again until it hits a building not yet taken. Candidates and target are fixed
    // beforehand, so observers that change statuses during the loop do not alter the draw.
    while (drawn.size() < target) {
        const int index = Rng().Range(0, static_cast<int>(candidates.size()));
        const BuildingName building = candidates[static_cast<std::size_t>(index)];
        if (std::find(drawn.begin(), drawn.end(), building) != drawn.end()) continue;
        drawn.push_back(building);
        // The status is set before the announcement, so observers already find the building
        // Waiting.
        SetStatus(building, CommissionStatus::Waiting);
        if (notifyAdded) _onCommissionAdded.OnNext(building);
    }
    return drawn;
}

// Returns how many offers are still to be drawn after the forced one. When the store is not due,
// or not available, the count and the list stay as they were.
int CommissionSlots::ForceConvenienceStoreIfDue(std::vector<BuildingName>& available, int count, bool notifyAdded) {
    if (!ShouldForceConvenienceStoreCommission()) return count;
    auto it = std::find(available.begin(), available.end(), BuildingName::Building_ConvenienceStore);
    if (it == available.end()) return count;
    // Taken off the list so that the following draw cannot pick the store a second time.
    available.erase(it);
    ForceActivateCommission(BuildingName::Building_ConvenienceStore, notifyAdded);
    // A count of 3 leaves 2. A count of 0 stays 0, although the store has been offered all the
    // same.
    return std::max(0, count - 1);
}

// Draws all offers anew without announcing each one; the redraw scope tells observers once at the
// end.
void CommissionSlots::SetAvailableCommissionList() {
    const RedrawScope redraw(*this);
    // A commission under way keeps its slot; every offer is withdrawn.
    std::vector<StatusValue> offers;
    int running = 0;
    for (const auto& [building, value] : _statusMap) {
        if (value->Value() == CommissionStatus::Executing) {
            ++running;
        } else {
            // Handles are gathered first and changed after the loop, because an observer may
            // rebuild the map while it is being walked.
            offers.push_back(value);
        }
    }
    for (const StatusValue& value : offers) value->SetValue(CommissionStatus::Unselected);

    // With 4 slots and 1 commission running, 3 offers are drawn; more running than slots gives 0,
    // not a negative count.
    int count = std::max(0, GetCurrentMaxCommissionCount() - running);
    std::vector<BuildingName> available = GetAvailableCommissionBuildings(nullptr);
    count = ForceConvenienceStoreIfDue(available, count, /*notifyAdded=*/false);
    if (count <= 0) return;
    SelectAndActivateCommissions(available, count, /*notifyAdded=*/false);
}

// Running and waiting commissions both take a slot here: with 3 slots, 1 running and 1 waiting,
// one offer is added. RepopCommissionDrawn counts the waiting ones alone.
void CommissionSlots::FillCommissionSlots() {
    const int busy = CountStatus(CommissionStatus::Executing) + CountStatus(CommissionStatus::Waiting);
    const int count = GetCurrentMaxCommissionCount() - busy;
    if (count <= 0) return;
    const std::vector<BuildingName> available = GetAvailableCommissionBuildings(nullptr);
    if (!available.empty()) SelectAndActivateCommissions(available, count, /*notifyAdded=*/true);
}

// Differs from SetAvailableCommissionList in that each new offer is announced too, before the
// single redraw notice.
void CommissionSlots::ReshuffleWaitingCommissions() {
    const RedrawScope redraw(*this);
    const int maximum = GetCurrentMaxCommissionCount();
    BuildingSet running;
    std::vector<StatusValue> waiting;
    for (const auto& [building, value] : _statusMap) {
        if (value->Value() == CommissionStatus::Executing) running.insert(building);
        if (value->Value() == CommissionStatus::Waiting) waiting.push_back(value);
    }
    for (const StatusValue& value : waiting) value->SetValue(CommissionStatus::Unselected);

    int count = std::max(0, maximum - static_cast<int>(running.size()));
    // The offers just withdrawn may come back.
    std::vector<BuildingName> available = GetAvailableCommissionBuildings(&running);
    count = ForceConvenienceStoreIfDue(available, count, /*notifyAdded=*/true);
    if (count <= 0) return;
    SelectAndActivateCommissions(available, count, /*notifyAdded=*/true);
}

// Freeing a building fills the open slots, and starting one draws a replacement; Waiting has no
// follow-up. The status is written first, so a building just freed can be drawn again at once.
void CommissionSlots::UpdateCommissionStatus(BuildingName building, CommissionStatus status) {
    if (building == BuildingName::None) return;
    SetStatus(building, status);
    if (status == CommissionStatus::Unselected) {
        FillCommissionSlots();
    } else if (status == CommissionStatus::Executing) {
        RepopCommission();
    }
}

// Without a game storage nothing is forced.
bool CommissionSlots::ShouldForceConvenienceStoreCommission() const {
    const SystemStorage* system = CurrentSystemStorage();
    return system && !system->IsTutorialCompleted(FirstTutorialKey);
}

// Skips the availability and slot checks, so the caller must have made those that matter.
void CommissionSlots::ForceActivateCommission(BuildingName building, bool notifyAdded) {
    if (building == BuildingName::None) return;
    SetStatus(building, CommissionStatus::Waiting);
    if (notifyAdded) _onCommissionAdded.OnNext(building);
}

void CommissionSlots::RepopCommission() { RepopCommissionDrawn(); }

// Adds at most one offer and returns it, so that StartRuviMoveToCommission can withdraw it if the
// trip fails. With 3 slots and 3 offers, starting one leaves 2 waiting and a third is drawn,
// making 4 commissions in all with the running one.
std::vector<BuildingName> CommissionSlots::RepopCommissionDrawn() {
    // Running commissions do not count: a started commission is replaced while it runs.
    if (CountStatus(CommissionStatus::Waiting) >= GetCurrentMaxCommissionCount()) return {};
    const std::vector<BuildingName> available = GetAvailableCommissionBuildings(nullptr);
    if (available.empty()) return {};
    return SelectAndActivateCommissions(available, 1, /*notifyAdded=*/true);
}

// ---- running commission ------------------------------------------------------------------------

void CommissionSlots::StartRuviMoveToCommission(BuildingName building) {
    if (building == BuildingName::None) return;
    // She may already be on her way elsewhere; these values are what a refused start goes back to.
    const bool wasMoving = _isRuviMovingToCommission.Value();
    const BuildingName previousTarget = _ruviCommissionTarget.Value();

    // The target is set before the flag, so an observer of the flag reads the new destination. All
    // state is in place before the handler is asked, and is undone below if it refuses.
    _ruviCommissionTarget.SetValue(building);
    _isRuviMovingToCommission.SetValue(true);
    SetStatus(building, CommissionStatus::Executing);
    const std::vector<BuildingName> replacements = RepopCommissionDrawn();

    ICommissionTripHandler* trips = TripHandler();
    if (trips && trips->TryStartTripToCommission(building)) return;

    // She cannot go (resting, or busy elsewhere): the offer stays open and nothing else changes.
    platform::Log::Info("commission at {} not started: the protagonist cannot leave now", EnumUtility::ToString(building));
    for (BuildingName replacement : replacements) {
        // A replacement whose status has changed since it was drawn is left alone.
        if (GetCommissionStatus(replacement) == CommissionStatus::Waiting) {
            // SetStatus and not UpdateCommissionStatus, which would fill the slot with another
            // offer straight away.
            SetStatus(replacement, CommissionStatus::Unselected);
        }
    }
    SetStatus(building, CommissionStatus::Waiting);
    _isRuviMovingToCommission.SetValue(wasMoving);
    _ruviCommissionTarget.SetValue(previousTarget);
}

void CommissionSlots::OnRuviArrivedAtCommission(BuildingName building) {
    _isRuviMovingToCommission.SetValue(false);
    if (building == BuildingName::None) return;
    if (SetCommissionData(building)) return;
    // No work to do there: she heads home and the slot is freed.
    platform::Log::Warning("no commission row for {}; the trip ends without work", EnumUtility::ToString(building));
    // The slot is freed only if the building still holds it; any other status is left as it is.
    if (GetCommissionStatus(building) == CommissionStatus::Executing) {
        UpdateCommissionStatus(building, CommissionStatus::Unselected);
    }
    if (ICommissionTripHandler* trips = TripHandler()) trips->OnCommissionTripEnded();
}

// Returns false before touching the commission when there is no record, so the caller can end the
// trip.
bool CommissionSlots::SetCommissionData(BuildingName building) {
    if (building == BuildingName::None) return false;
    const CommissionData* found = FindCommissionRecord(building);
    if (!found) return false;
    const CommissionData record = found->Clone();
    _commission->SetBuildingName(building);
    _commission->SetCommissionName(record.CommissionName);
    _commission->SetRemainingDaysCount(record.RequireDateCount);
    _commission->SetDistributedMentalCostList(DistributeMentalCost(record));
    // Announced last, so observers find the whole commission. Observers of the day count are told
    // earlier, before the new cost plan is set.
    _onCommissionStarted.OnNext(building);
    return true;
}

// Gives nullopt, meaning no daily cost, when the record has no cost key, no range is found or the
// duration is not positive.
std::optional<std::vector<int>> CommissionSlots::DistributeMentalCost(const CommissionData& record) {
    if (record.MentalCostKey == MentalCostKey::None) return std::nullopt;
    const StaticDataStore* data = StoreAccess::Static();
    const MentalConsumptionRangeData* range =
        data ? data->MentalConsumptionRangeDataDictionary().Find(record.MentalCostKey) : nullptr;
    if (!range) return std::nullopt;
    const int days = record.RequireDateCount;
    if (days <= 0) return std::nullopt;

    // Sorted here, so a range entered the wrong way round still works.
    const int low = std::min(range->MinConsumption, range->MaxConsumption);
    const int high = std::max(range->MinConsumption, range->MaxConsumption);
    // The upper bound of Range is exclusive, so 1 is added to make the highest cost possible; at
    // INT_MAX that addition would overflow and is left out.
    const int total = high < INT_MAX ? Rng().Range(low, high + 1) : Rng().Range(low, high);
    // A total of 11 over 4 days gives a share of 2 and a remainder of 3. The plan becomes 0, 3, 3,
    // 3, 2 and is used from the back, so the days cost 2, 3, 3 and 3.
    const int share = total / days;
    const int remainder = total - share * days;

    // Entry k is the cost of the day with k days left: the last `remainder` days carry one more.
    std::vector<int> plan(static_cast<std::size_t>(days) + 1, share);
    plan[0] = 0;
    for (int i = 1; i <= days; ++i) {
        if (i <= remainder) plan[static_cast<std::size_t>(i)] = share + 1;
    }
    return plan;
}

// Handles one day. The cost comes before the countdown because the plan is indexed by the days
// left: with 3 left, entry 3 is paid and then the count drops to 2.
void CommissionSlots::ProcessCommissionProgress() {
    if (!IsCommission()) return;
    ProcessDailyMentalCost();
    // Observers of mental strength run inside the cost; a break does not stop the work here.
    if (!IsCommission()) return;
    _commission->DecreaseRemainingDaysCount();
    // Asked again, since observers of the day count may have ended the commission in the meantime.
    if (IsCommission() && _commission->RemainingDaysCount() <= 0) CompleteCommission();
}

void CommissionSlots::ProcessDailyMentalCost() {
    const int cost = _commission->GetTodayDistributedMentalCost();
    if (cost <= 0) return;
    ItemStorage* items = CurrentItemStorage();
    if (!items) return;
    items->SubtractItemCount(ItemName::Item_Mental, cost);
    platform::AudioManager::Instance().PlaySe(MentalDownSe);
}

void CommissionSlots::CompleteCommission() {
    if (!IsCommission()) return;
    // Copied now, because ResetCommissionData clears the building before the slot is freed at the
    // end.
    const BuildingName building = _commission->BuildingName();
    const game::CommissionName name = _commission->CommissionName();

    // One multiplier for the whole completion: the rewards granted, the bonus shown and the bonus
    // recorded all follow the value taken before the first grant.
    const float multiplier = CalculateCommissionBonusMultiplier(building);
    std::vector<CommissionReward> rewards = GrantCommissionRewards(building, multiplier);

    if (ICommissionTripHandler* trips = TripHandler()) trips->OnCommissionTripEnded();
    // Observers run while the commission is still set and before the system storage counts it, so
    // they read totals without this completion.
    _onCommissionCompleted.OnNext(CommissionCompletedData(building, name, std::move(rewards), multiplier));

    if (SystemStorage* system = CurrentSystemStorage()) {
        system->IncrementCommissionCount();
        system->AddClearedCommission(EnumUtility::ToString(name));
        if (multiplier > 1.0f) system->SetCommissionBonusAchieved();
    }
    // The commission is cleared before the slot is freed, so observers of the refill no longer see
    // it as running.
    ResetCommissionData();
    UpdateCommissionStatus(building, CommissionStatus::Unselected);
}

std::vector<CommissionReward> CommissionSlots::GrantCommissionRewards(BuildingName building) {
    return GrantCommissionRewards(building, CalculateCommissionBonusMultiplier(building));
}

// The returned list holds the counts of the record, not the scaled ones; whoever shows them must
// apply the multiplier. Without an item storage the list is still returned, though nothing is
// granted.
std::vector<CommissionReward> CommissionSlots::GrantCommissionRewards(BuildingName building, float multiplier) {
    const CommissionData* record = FindCommissionRecord(building);
    if (!record || record->RewardList.empty()) return {};
    std::vector<CommissionReward> rewards = record->RewardList;
    ItemStorage* items = CurrentItemStorage();
    if (!items) return rewards;
    // A higher maximum first, so mental rewards are not cut at the old one.
    for (const CommissionReward& reward : rewards) {
        if (reward.Category == CommissionRewardCategory::IncreaseMentalMax) GrantReward(reward, multiplier, *items);
    }
    for (const CommissionReward& reward : rewards) {
        if (reward.Category != CommissionRewardCategory::IncreaseMentalMax) GrantReward(reward, multiplier, *items);
    }
    return rewards;
}

// A sub-category that names no member grants nothing. A Status reward is tried as a stream status
// first and then as an item.
void CommissionSlots::GrantReward(const CommissionReward& reward, float multiplier, ItemStorage& items) {
    switch (reward.Category) {
        case CommissionRewardCategory::Status: {
            const int amount = ScaledAmount(reward.Count, multiplier);
            if (auto status = ParseMember<StreamStatus>(reward.SubCategory)) {
                items.AddRuviStatusCount(*status, amount);
            } else if (auto item = ParseMember<ItemName>(reward.SubCategory)) {
                items.AddItemCount(*item, amount);
            }
            break;
        }
        case CommissionRewardCategory::Item:
            if (auto item = ParseMember<ItemName>(reward.SubCategory)) {
                items.AddItemCount(*item, ScaledAmount(reward.Count, multiplier));
            }
            break;
        case CommissionRewardCategory::FullMentalRecovery: {
            // Ignores the reward's count and multiplier and adds what is missing: 70 of 100 gains
            // 30. Maximum increases of the same completion were granted in the earlier pass, so
            // the refill reaches the new maximum.
            const int missing = items.GetMaxMental() - items.GetItemCountRP(ItemName::Item_Mental).Value();
            if (missing > 0) items.AddItemCount(ItemName::Item_Mental, missing);
            break;
        }
        case CommissionRewardCategory::IncreaseMentalMax:
            items.IncreaseMaxMental(ScaledAmount(reward.Count, multiplier));
            break;
        default:
            break;
    }
}

float CommissionSlots::CalculateCommissionBonusMultiplier(BuildingName building) const {
    const CommissionData* record = FindCommissionRecord(building);
    if (!record) return 1.0f;
    const CommissionBonusData& bonus = record->BonusData;
    // A threshold of 0 or less counts as no bonus; otherwise a value of 0 would already earn it.
    if (!bonus.IsBonus || bonus.ThresholdValue <= 0) return 1.0f;
    // The threshold itself is enough: a value of 50 against a threshold of 50 earns the
    // multiplier.
    return GetBonusConditionValue(bonus.ItemCategory, bonus.SubCategory) >= bonus.ThresholdValue ? bonus.Multiplier
                                                                                                 : 1.0f;
}

// Gives 0 for a missing storage, an unknown name or another category. As the caller accepts
// positive thresholds only, 0 never earns a bonus.
int CommissionSlots::GetBonusConditionValue(ItemCategory category, const std::string& subCategory) const {
    const ItemStorage* items = CurrentItemStorage();
    if (!items) return 0;
    if (category == ItemCategory::StreamingScore) {
        const auto status = ParseMember<StreamStatus>(subCategory);
        if (!status) return 0;
        if (*status != StreamStatus::Status_All) return items->GetRuviStatusRP(*status).Value();
        // Every status must reach the threshold, so the weakest one decides.
        return std::min({items->GetRuviStatusRP(StreamStatus::Status_Planning).Value(),
                         items->GetRuviStatusRP(StreamStatus::Status_Talk).Value(),
                         items->GetRuviStatusRP(StreamStatus::Status_Voice).Value(),
                         items->GetRuviStatusRP(StreamStatus::Status_Gameplay).Value()});
    }
    if (category == ItemCategory::Item) {
        const auto item = ParseMember<ItemName>(subCategory);
        return item ? items->GetItemCountRP(*item).Value() : 0;
    }
    return 0;
}

void CommissionSlots::ResetCommissionData() {
    // Cleared first, so observers told of the day count reaching 0 find no commission running. The
    // commission name keeps its last value.
    _commission->SetBuildingName(BuildingName::None);
    _commission->SetRemainingDaysCount(0);
    _commission->SetDistributedMentalCostList(std::nullopt);
}

// Clears the trip state alone; the status of the target building stays as it is.
void CommissionSlots::ClearRuviMoveFlags() {
    _isRuviMovingToCommission.SetValue(false);
    _ruviCommissionTarget.SetValue(BuildingName::None);
}

// Ends every stream and property, so this is for the end of the object's use. The map is emptied
// before its values are disposed, as in InitializeCommissionStatusMap.
void CommissionSlots::DisposeCommissionSlots() {
    _isRuviMovingToCommission.Dispose();
    _ruviCommissionTarget.Dispose();
    _onCommissionAdded.Dispose();
    _onCommissionStarted.Dispose();
    _onCommissionCompleted.Dispose();
    _onOffersRedrawn.Dispose();
    StatusMap old = std::move(_statusMap);
    _statusMap = StatusMap{};
    for (const auto& [building, value] : old) value->Dispose();
    if (_commission) _commission->Dispose();
}

}  // namespace game
