#pragma once

namespace game {

class GameStorage;
class SaveDataStore;
class StateStore;
class StaticDataStore;

// The links from the game store down to what the storages need. Code that may run before the
// start-up has finished, or while quitting, tests each link: every function answers none when a
// link is missing.
class StoreAccess {
public:
    static const StaticDataStore* Static();
    static SaveDataStore* Save();
    static StateStore* State();
    static GameStorage* CurrentGameStorage();
};

}  // namespace game
