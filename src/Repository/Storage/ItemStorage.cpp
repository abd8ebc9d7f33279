/*
 * Keeps item counts and stream statuses as reactive integers, each with a plain mirror from which
 * the save lists are built. Changes go through the Add, Subtract, Set and Increase methods, which
 * compute in 64 bits, limit the result and pass it to StoreItem or StoreStatus, so value and
 * mirror move together. Loading runs the other way: ReadJson fills only the lists, and Initialize
 * then rebuilds the tables from them. Equipment bonuses sit in a table of their own and return to
 * 0 on each Initialize.
 */
#include "Repository/Storage/ItemStorage.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/SaveJsonTemplates.h"

namespace game {

namespace {

// The statuses that can carry an equipment bonus, and also the ones Status_All stands for when
// adding or setting.
constexpr StreamStatus BonusStatuses[] = {StreamStatus::Status_Planning, StreamStatus::Status_Talk,
                                          StreamStatus::Status_Voice, StreamStatus::Status_Gameplay};

// Ascending by value, as the enumeration's members are filled in.
template <GameEnum E>
std::vector<E> MembersAscending() {
    std::vector<E> members;
    for (const EnumEntry& entry : EnumTraits<E>::Entries()) members.push_back(static_cast<E>(entry.Value));
    std::sort(members.begin(), members.end(),
              [](E a, E b) { return static_cast<std::int32_t>(a) < static_cast<std::int32_t>(b); });
    return members;
}

// Holds a value at the limits of 32 bits instead of letting it wrap: 3,000,000,000 becomes
// 2,147,483,647.
int ToInt32(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// A list that is not given counts as empty, so every item and status then gets its default.
ItemStorage::ItemStorage(std::optional<std::vector<StoredItem>> storedItems,
                         std::optional<std::vector<StoredRuviStatus>> storedStatuses)
    : _serializedItemDataList(storedItems.value_or(std::vector<StoredItem>{})),
      _serializedRuviStatusList(storedStatuses.value_or(std::vector<StoredRuviStatus>{})) {
    Initialize(_serializedItemDataList, _serializedRuviStatusList);
}

void ItemStorage::Initialize(const std::optional<std::vector<StoredItem>>& storedItems,
                             const std::optional<std::vector<StoredRuviStatus>>& storedStatuses) {
    // Copies first: the arguments may be this storage's own lists.
    const std::vector<StoredItem> items = storedItems.value_or(std::vector<StoredItem>{});
    const std::vector<StoredRuviStatus> statuses = storedStatuses.value_or(std::vector<StoredRuviStatus>{});

    // Fresh tables drop the old reactive objects. An observer of an old one hears nothing of later
    // changes.
    _itemCounts = {};
    _itemCountsForSave = {};
    for (const StoredItem& item : items) {
        // An entry naming no item (or one unknown to this build) has nothing to count.
        if (item.ItemName() == ItemName::None) continue;
        // Stored counts are taken as they are, without the caps. If an item is listed twice, the
        // later entry wins.
        _itemCounts.Set(item.ItemName(), std::make_shared<platform::ReactiveProperty<int>>(item.Count()));
        _itemCountsForSave.Set(item.ItemName(), item.Count());
    }
    // Gives each item the stored list lacks an entry, so a save made before an item was added
    // still loads. Item_MaxMental must not start at 0, or AddItemCount would hold Item_Mental at
    // 0.
    for (ItemName name : MembersAscending<ItemName>()) {
        if (name == ItemName::None || _itemCounts.ContainsKey(name)) continue;
        const int initial = name == ItemName::Item_MaxMental ? DefaultMaxMental : 0;
        _itemCounts.Set(name, std::make_shared<platform::ReactiveProperty<int>>(initial));
        _itemCountsForSave.Set(name, initial);
    }

    _ruviStatus = {};
    _ruviStatusForSave = {};
    for (const StoredRuviStatus& status : statuses) {
        _ruviStatus.Set(status.StyleName(), std::make_shared<platform::ReactiveProperty<int>>(status.Count()));
        _ruviStatusForSave.Set(status.StyleName(), status.Count());
    }
    // Status_All names the group and has no counter of its own, so RequireStatus fails for it
    // unless a stored list contained it.
    for (StreamStatus status : MembersAscending<StreamStatus>()) {
        if (status == StreamStatus::None || status == StreamStatus::Status_All || _ruviStatus.ContainsKey(status)) {
            continue;
        }
        _ruviStatus.Set(status, std::make_shared<platform::ReactiveProperty<int>>(0));
        _ruviStatusForSave.Set(status, 0);
    }

    _equipmentBonus = {};
    for (StreamStatus status : BonusStatuses) {
        _equipmentBonus.Set(status, std::make_shared<platform::ReactiveProperty<int>>(0));
    }
}

// Applies only the upper cap of the item: 100,000,500 of Item_Money becomes 99,999,999, but -5
// stays -5. Items without a case are limited only by the 32-bit range.
int ItemStorage::ClampItemValue(ItemName item, std::int64_t value) {
    std::int64_t cap = std::numeric_limits<std::int32_t>::max();
    switch (item) {
        case ItemName::Item_Money: cap = MoneyCap; break;
        case ItemName::Item_Mental: cap = MentalCap; break;
        case ItemName::Item_Power: cap = PowerCap; break;
        case ItemName::Item_Fans: cap = FansCap; break;
        case ItemName::Item_MaxMental: cap = MaxMentalCap; break;
        default: break;
    }
    return ToInt32(std::min(value, cap));
}

// The returned reference points into the table, so it must not be kept across a call to
// Initialize.
const ItemStorage::Counter& ItemStorage::RequireItem(ItemName item) const {
    const Counter* counter = _itemCounts.Find(item);
    if (!counter) throw std::runtime_error(fmt::format("アイテムが見つかりません: {}", EnumUtility::ToString(item)));
    return *counter;
}

const ItemStorage::Counter& ItemStorage::RequireStatus(StreamStatus status) const {
    const Counter* counter = _ruviStatus.Find(status);
    if (!counter) throw std::runtime_error(fmt::format("ステータスが見つかりません: {}", EnumUtility::ToString(status)));
    return *counter;
}

// The one path by which an item count changes after set-up. Writing to the counter elsewhere would
// leave the mirror, and so the save, behind.
void ItemStorage::StoreItem(ItemName item, int value) {
    const Counter& counter = RequireItem(item);
    counter->SetValue(value);
    // Observers may have changed the value again meanwhile: the mirror follows the reactive value.
    _itemCountsForSave.Set(item, counter->Value());
}

void ItemStorage::StoreStatus(StreamStatus status, int value) {
    const Counter& counter = RequireStatus(status);
    counter->SetValue(value);
    _ruviStatusForSave.Set(status, counter->Value());
}

platform::ReadOnlyReactiveProperty<int> ItemStorage::GetItemCountRP(ItemName item) const {
    return RequireItem(item)->AsReadOnly();
}

// Applies the fixed cap but not the current maximum: with a maximum of 100, setting Item_Mental to
// 500 stores 500.
void ItemStorage::SetItemCount(ItemName item, int count) {
    RequireItem(item);
    StoreItem(item, ClampItemValue(item, count));
}

void ItemStorage::AddItemCount(ItemName item, int amount) {
    const Counter& counter = RequireItem(item);
    // Summed in 64 bits, then held under the caps, so no sum wraps around.
    std::int64_t value = static_cast<std::int64_t>(counter->Value()) + amount;
    // Item_Mental is also held under the player's current maximum: at 90 with a maximum of 100,
    // adding 20 gives 110 and stores 100.
    if (item == ItemName::Item_Mental) value = std::min<std::int64_t>(value, GetMaxMental());
    StoreItem(item, ClampItemValue(item, value));
}

void ItemStorage::SubtractItemCount(ItemName item, int amount) {
    const Counter& counter = RequireItem(item);
    std::int64_t value = static_cast<std::int64_t>(counter->Value()) - amount;
    // Only Item_Mental stops at 0. Other items may go negative: 50 of Item_Money less 80 stores
    // -30, so callers must check first whether the player can pay.
    if (value < 0 && item == ItemName::Item_Mental) value = 0;
    StoreItem(item, ToInt32(value));
}

int ItemStorage::GetMaxMental() const {
    const Counter* counter = _itemCounts.Find(ItemName::Item_MaxMental);
    return counter ? (*counter)->Value() : DefaultMaxMental;
}

// Raises the maximum up to 999, so 950 plus 100 gives 999. Item_Mental itself is not refilled, and
// a missing entry is ignored rather than raising an error.
void ItemStorage::IncreaseMaxMental(int amount) {
    const Counter* counter = _itemCounts.Find(ItemName::Item_MaxMental);
    if (!counter) return;
    const std::int64_t value = static_cast<std::int64_t>((*counter)->Value()) + amount;
    StoreItem(ItemName::Item_MaxMental, ToInt32(std::min<std::int64_t>(value, MaxMentalCap)));
}

platform::ReadOnlyReactiveProperty<int> ItemStorage::GetRuviStatusRP(StreamStatus status) const {
    return RequireStatus(status)->AsReadOnly();
}

void ItemStorage::AddRuviStatusCount(StreamStatus status, int amount) {
    // Status_All is spread over the four statuses, each of which gets the full amount, not a
    // share.
    if (status == StreamStatus::Status_All) {
        for (StreamStatus each : BonusStatuses) AddRuviStatusCount(each, amount);
        return;
    }
    const Counter& counter = RequireStatus(status);
    const std::int64_t value = static_cast<std::int64_t>(counter->Value()) + amount;
    // Only the top is capped: 9990 plus 20 stores 9999, while a negative amount can take the
    // status below 0.
    StoreStatus(status, ToInt32(std::min<std::int64_t>(value, StatusCap)));
}

// Empty for a status outside BonusStatuses, which GetTotalStatusObservable takes to mean that no
// bonus applies.
std::optional<platform::ReadOnlyReactiveProperty<int>> ItemStorage::GetEquipmentBonusRP(StreamStatus status) const {
    const Counter* bonus = _equipmentBonus.Find(status);
    if (!bonus) return std::nullopt;
    return (*bonus)->AsReadOnly();
}

// Replaces the bonus instead of adding to it, so the caller passes the full sum of all equipment.
// A status without a bonus entry is ignored.
void ItemStorage::SetEquipmentBonus(StreamStatus status, int value) {
    if (status == StreamStatus::Status_All) {
        for (StreamStatus each : BonusStatuses) SetEquipmentBonus(each, value);
        return;
    }
    if (const Counter* bonus = _equipmentBonus.Find(status)) (*bonus)->SetValue(value);
}

platform::Observable<int> ItemStorage::GetTotalStatusObservable(StreamStatus status) const {
    platform::Observable<int> base = GetRuviStatusRP(status).AsObservable();
    auto bonus = GetEquipmentBonusRP(status);
    if (!bonus) return base;
    return platform::CombineLatest(base, bonus->AsObservable(), [](const int& a, const int& b) {
        // The total is not held under StatusCap: a status of 9999 with a bonus of 50 gives 10049.
        return ToInt32(static_cast<std::int64_t>(a) + b);
    });
}

// Rebuilds the list from the mirror, not from the counters. It must run before WriteJson for
// recent changes to be saved.
const std::vector<StoredItem>& ItemStorage::UpdateSerializedItemDataList() {
    _serializedItemDataList.clear();
    for (const auto& [name, count] : _itemCountsForSave) _serializedItemDataList.emplace_back(name, count);
    return _serializedItemDataList;
}

const std::vector<StoredRuviStatus>& ItemStorage::UpdateSerializedRuviStatusDataList() {
    _serializedRuviStatusList.clear();
    for (const auto& [status, count] : _ruviStatusForSave) _serializedRuviStatusList.emplace_back(status, count);
    return _serializedRuviStatusList;
}

void ItemStorage::WriteJson(SaveJsonValue& out) const {
    out["_serializedItemDataList"] = SaveJson::Write(_serializedItemDataList);
    out["_serializedRuviStatusList"] = SaveJson::Write(_serializedRuviStatusList);
}

// The counters still hold their earlier values after this. Initialize without arguments must
// follow to bring them in line with the lists.
void ItemStorage::ReadJson(const SaveJsonValue& in) {
    SaveJson::ReadField(in, "_serializedItemDataList", _serializedItemDataList);
    SaveJson::ReadField(in, "_serializedRuviStatusList", _serializedRuviStatusList);
}

}  // namespace game
