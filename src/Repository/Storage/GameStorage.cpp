/*
 * Gathers the four storages of one game and turns them into JSON and back. Saving goes through
 * ToJson, which refreshes the item storage's lists before WriteJson copies all four records out.
 * Loading goes from FromJsonText to FromJson, which checks the object, creates an empty state and
 * has it filled. CreateInitial builds a new game from master data instead. A loaded or new state
 * still needs Initialize before its derived data can be used.
 */
#include "Repository/Storage/GameStorage.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include <fmt/format.h>

#include "Platform/Log.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/SaveJsonTemplates.h"
#include "Repository/Stores/StaticDataStore.h"

namespace game {

// Creates all four storages up front, because ReadJson fills existing objects and does not create
// them.
GameStorage::GameStorage()
    : _systemStorage(std::make_shared<game::SystemStorage>()),
      _itemStorage(std::make_shared<game::ItemStorage>()),
      _mapStorage(std::make_shared<game::MapStorage>()),
      _streamerRankingStorage(std::make_shared<game::StreamerRankingStorage>()) {}

// The rankings are not passed in: a state built this way starts with a fresh ranking storage.
GameStorage::GameStorage(std::shared_ptr<game::SystemStorage> systemStorage,
                         std::shared_ptr<game::ItemStorage> itemStorage, std::shared_ptr<game::MapStorage> mapStorage)
    : _systemStorage(std::move(systemStorage)),
      _itemStorage(std::move(itemStorage)),
      _mapStorage(std::move(mapStorage)),
      _streamerRankingStorage(std::make_shared<game::StreamerRankingStorage>()) {}

// A storage passed to the constructor as null is skipped.
void GameStorage::Initialize() {
    if (_systemStorage) _systemStorage->Initialize();
    if (_itemStorage) _itemStorage->Initialize();
    if (_mapStorage) _mapStorage->Initialize();
    if (_streamerRankingStorage) _streamerRankingStorage->Initialize();
}

SaveJsonValue GameStorage::ToJson() {
    // Live counts are kept in reactive values and their mirrors, while WriteJson writes only the
    // serialized lists. Without this refresh the save would hold the counts of the last refresh or
    // load.
    if (_itemStorage) {
        _itemStorage->UpdateSerializedItemDataList();
        _itemStorage->UpdateSerializedRuviStatusDataList();
    }
    SaveJsonValue out = SaveJsonValue::object();
    WriteJson(out);
    return out;
}

std::string GameStorage::GetGameStorageStrJson() { return ToJson().dump(); }

std::shared_ptr<GameStorage> GameStorage::FromJsonText(const std::string& text) {
    return FromJson(SaveJsonValue::parse(text));
}

std::shared_ptr<GameStorage> GameStorage::FromJson(const SaveJsonValue& json) {
    // Without one record of the game the text is no game state (an empty or foreign object), and
    // reading it would start an empty new game in the player's slot.
    const bool holdsARecord = json.is_object() && std::any_of(std::begin(RecordKeys), std::end(RecordKeys),
                                                               [&json](const char* key) {
                                                                   auto it = json.find(key);
                                                                   return it != json.end() && it->is_object();
                                                               });
    // One record is enough: {"_mapStorage": {}} passes and the other three keep their defaults,
    // while {"_mapStorage": 5} is refused because the value is not an object.
    if (!holdsARecord) throw std::runtime_error("the game state holds none of the game's records");
    auto storage = std::make_shared<GameStorage>();
    SaveJson::ReadRoot(json, *storage, "the game state");
    return storage;
}

void GameStorage::WriteJson(SaveJsonValue& out) const {
    out["_systemStorage"] = SaveJson::Write(_systemStorage);
    out["_itemStorage"] = SaveJson::Write(_itemStorage);
    out["_mapStorage"] = SaveJson::Write(_mapStorage);
    out["_streamerRankingStorage"] = SaveJson::Write(_streamerRankingStorage);
}

void GameStorage::ReadJson(const SaveJsonValue& in) {
    // Each storage is read in place, so a missing or damaged part keeps its empty defaults.
    const auto part = [&in](const char* key, auto& storage) {
        auto it = in.find(key);
        if (it == in.end()) {
            platform::Log::Warning("Save data: the game state has no \"{}\"; its defaults are used", key);
            return;
        }
        if (!it->is_object()) {
            platform::Log::Warning("Save data: \"{}\" is not an object; its defaults are used", key);
            return;
        }
        // Called through the pointer without a null check, so the storage must exist, as it does
        // after the default constructor.
        storage->ReadJson(*it);
    };
    // These names must match the ones in WriteJson and RecordKeys. A name changed in one place
    // would make that record look missing and load as defaults.
    part("_systemStorage", _systemStorage);
    part("_itemStorage", _itemStorage);
    part("_mapStorage", _mapStorage);
    part("_streamerRankingStorage", _streamerRankingStorage);
}

std::shared_ptr<GameStorage> GameStorage::CreateInitial(const StaticDataStore& data) {
    auto system = std::make_shared<game::SystemStorage>(0, false, false, std::nullopt, std::nullopt, 2.5f, 5.0f,
                                                        std::nullopt, std::nullopt, 0, std::nullopt);

    // Looks up a starting count and throws when the master data lacks the record, so a new game
    // does not begin with a silent zero.
    const auto itemCount = [&data](ItemName name) {
        const ItemData* record = data.ItemDataDictionary().Find(name);
        if (!record) throw std::out_of_range(fmt::format("アイテムが見つかりません: {}", EnumUtility::ToString(name)));
        return record->InitCount;
    };
    const auto statusCount = [&data](StreamStatus status) {
        const StreamStatusData* record = data.StreamStatusDataDictionary().Find(status);
        if (!record) {
            throw std::out_of_range(fmt::format("ステータスが見つかりません: {}", EnumUtility::ToString(status)));
        }
        return record->InitCount;
    };
    // Only these four items take their count from master data. The ItemStorage constructor adds
    // the remaining items at 0.
    std::vector<StoredItem> items;
    for (ItemName name : {ItemName::Item_Money, ItemName::Item_Mental, ItemName::Item_Power, ItemName::Item_Fans}) {
        items.emplace_back(name, itemCount(name));
    }
    // The upper limit of Item_Mental starts from the constant 100, not from an item record.
    items.emplace_back(ItemName::Item_MaxMental, ItemStorage::DefaultMaxMental);
    std::vector<StoredRuviStatus> statuses;
    for (StreamStatus status : {StreamStatus::Status_Planning, StreamStatus::Status_Gameplay, StreamStatus::Status_Talk,
                                StreamStatus::Status_Voice}) {
        statuses.emplace_back(status, statusCount(status));
    }
    auto item = std::make_shared<game::ItemStorage>(std::move(items), std::move(statuses));

    // Each map is built from its own master data. Links between the cells of multi-tile buildings
    // are not made here.
    auto map = std::make_shared<game::MapStorage>(std::make_shared<Map>(data.WorldMapInfoData()),
                                                  std::make_shared<Map>(data.OfficeMapInfoData()));
    return std::make_shared<GameStorage>(std::move(system), std::move(item), std::move(map));
}

}  // namespace game
