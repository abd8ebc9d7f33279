#pragma once

#include <memory>
#include <string>

#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/MapStorage.h"
#include "Repository/Storage/SaveJson.h"
#include "Repository/Storage/StreamerRankingStorage.h"
#include "Repository/Storage/SystemStorage.h"

namespace game {

class StaticDataStore;

// The whole saved state of one game: four storages and the order of their set-up.
class GameStorage {
public:
    // The empty state the save reader fills.
    GameStorage();
    GameStorage(std::shared_ptr<game::SystemStorage> systemStorage, std::shared_ptr<game::ItemStorage> itemStorage,
                std::shared_ptr<game::MapStorage> mapStorage);

    const std::shared_ptr<game::SystemStorage>& GetSystemStorage() const { return _systemStorage; }
    const std::shared_ptr<game::ItemStorage>& GetItemStorage() const { return _itemStorage; }
    const std::shared_ptr<game::MapStorage>& GetMapStorage() const { return _mapStorage; }
    const std::shared_ptr<game::StreamerRankingStorage>& GetStreamerRankingStorage() const {
        return _streamerRankingStorage;
    }

    // Rebuilds all derived state from the saved fields; the town takes the story progress of the
    // game that is current in the save store, so run it again once this one is current.
    void Initialize();

    // The compact JSON of the whole state, after refreshing the item storage's saved lists.
    std::string GetGameStorageStrJson();
    SaveJsonValue ToJson();
    // The four records of a game state, in the order of the save text.
    static constexpr const char* RecordKeys[] = {"_systemStorage", "_itemStorage", "_mapStorage",
                                                 "_streamerRankingStorage"};

    // A state read from its JSON (not yet set up). A text that is not JSON, or an object holding
    // none of the records, raises; records or keys that are missing or of the wrong type take
    // their defaults with a warning.
    static std::shared_ptr<GameStorage> FromJsonText(const std::string& text);
    static std::shared_ptr<GameStorage> FromJson(const SaveJsonValue& json);

    // The state of a new game from the master data (not yet set up); a missing item or status
    // record raises.
    static std::shared_ptr<GameStorage> CreateInitial(const StaticDataStore& data);

    void WriteJson(SaveJsonValue& out) const;
    void ReadJson(const SaveJsonValue& in);

private:
    std::shared_ptr<game::SystemStorage> _systemStorage;
    std::shared_ptr<game::ItemStorage> _itemStorage;
    std::shared_ptr<game::MapStorage> _mapStorage;
    std::shared_ptr<game::StreamerRankingStorage> _streamerRankingStorage;
};

}  // namespace game
