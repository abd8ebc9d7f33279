#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Repository/Common/OrderedDictionary.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/Storage/SaveJson.h"
#include "Repository/Storage/StoredItem.h"
#include "Repository/Storage/StoredRuviStatus.h"

namespace game {

// The player's resources and the protagonist's four stream statuses, each a reactive integer
// mirrored into a plain table for saving, plus the equipment bonus per status (never saved).
class ItemStorage {
public:
    static constexpr std::int32_t MoneyCap = 99'999'999;
    static constexpr std::int32_t MentalCap = 999;
    static constexpr std::int32_t PowerCap = 9999;
    static constexpr std::int32_t FansCap = 99'999'999;
    static constexpr std::int32_t MaxMentalCap = 999;
    static constexpr std::int32_t StatusCap = 9999;
    static constexpr std::int32_t DefaultMaxMental = 100;

    ItemStorage() : ItemStorage(std::nullopt, std::nullopt) {}
    ItemStorage(std::optional<std::vector<StoredItem>> storedItems,
                std::optional<std::vector<StoredRuviStatus>> storedStatuses);

    ItemStorage(const ItemStorage&) = delete;
    ItemStorage& operator=(const ItemStorage&) = delete;

    // Rebuilds every table and reactive value: observers subscribe after the last call.
    void Initialize(const std::optional<std::vector<StoredItem>>& storedItems,
                    const std::optional<std::vector<StoredRuviStatus>>& storedStatuses);
    // The set-up after reading: from the two saved lists.
    void Initialize() { Initialize(_serializedItemDataList, _serializedRuviStatusList); }

    // Fail with "アイテムが見つかりません: {0}" for an item without an entry.
    platform::ReadOnlyReactiveProperty<int> GetItemCountRP(ItemName item) const;
    void SetItemCount(ItemName item, int count);
    void AddItemCount(ItemName item, int amount);
    void SubtractItemCount(ItemName item, int amount);

    int GetMaxMental() const;
    void IncreaseMaxMental(int amount);

    // Fail with "ステータスが見つかりません: {0}" for a status without an entry.
    platform::ReadOnlyReactiveProperty<int> GetRuviStatusRP(StreamStatus status) const;
    void AddRuviStatusCount(StreamStatus status, int amount);

    std::optional<platform::ReadOnlyReactiveProperty<int>> GetEquipmentBonusRP(StreamStatus status) const;
    void SetEquipmentBonus(StreamStatus status, int value);
    // Status plus bonus, the current sum at once and again whenever either changes.
    platform::Observable<int> GetTotalStatusObservable(StreamStatus status) const;

    const std::vector<StoredItem>& UpdateSerializedItemDataList();
    const std::vector<StoredRuviStatus>& UpdateSerializedRuviStatusDataList();

    void WriteJson(SaveJsonValue& out) const;
    void ReadJson(const SaveJsonValue& in);

private:
    using Counter = std::shared_ptr<platform::ReactiveProperty<int>>;

    static int ClampItemValue(ItemName item, std::int64_t value);
    const Counter& RequireItem(ItemName item) const;
    const Counter& RequireStatus(StreamStatus status) const;
    void StoreItem(ItemName item, int value);
    void StoreStatus(StreamStatus status, int value);

    std::vector<StoredItem> _serializedItemDataList;
    OrderedDictionary<ItemName, Counter> _itemCounts;
    OrderedDictionary<ItemName, int> _itemCountsForSave;
    std::vector<StoredRuviStatus> _serializedRuviStatusList;
    OrderedDictionary<StreamStatus, Counter> _ruviStatus;
    OrderedDictionary<StreamStatus, int> _ruviStatusForSave;
    OrderedDictionary<StreamStatus, Counter> _equipmentBonus;
};

}  // namespace game
