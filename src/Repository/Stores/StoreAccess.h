#pragma once

#include "Repository/Stores/GameStore.h"

namespace game {

class GameStorage;

// The links from the game store down to what the storages need. Code that may run before the
// start-up has finished, or while quitting, tests each link: every function answers none when a
// link is missing.
class StoreAccess {
public:
    static const StaticDataStore* Static() {
        GameStore* store = GameStore::Instance();
        return store ? store->Static.get() : nullptr;
    }
    static SaveDataStore* Save() {
        GameStore* store = GameStore::Instance();
        return store ? store->Save.get() : nullptr;
    }
    static StateStore* State() {
        GameStore* store = GameStore::Instance();
        return store ? store->State.get() : nullptr;
    }
    static GameStorage* CurrentGameStorage() {
        SaveDataStore* save = Save();
        return save ? save->CurrentGameStorage().get() : nullptr;
    }
};

}  // namespace game
