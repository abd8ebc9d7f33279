/*
 * Walks from the game store to one of its parts, testing each pointer on the way, and lends the
 * result as a raw pointer that the caller must not delete.
 */
#include "Repository/Stores/StoreAccess.h"

#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"

namespace game {

const StaticDataStore* StoreAccess::Static() {
    GameStore* store = GameStore::Instance();
    return store ? store->Static.get() : nullptr;
}

SaveDataStore* StoreAccess::Save() {
    GameStore* store = GameStore::Instance();
    return store ? store->Save.get() : nullptr;
}

StateStore* StoreAccess::State() {
    GameStore* store = GameStore::Instance();
    return store ? store->State.get() : nullptr;
}

GameStorage* StoreAccess::CurrentGameStorage() {
    SaveDataStore* save = Save();
    // The storage pointer may itself be null even when the save store exists.
    return save ? save->CurrentGameStorage().get() : nullptr;
}

}  // namespace game
