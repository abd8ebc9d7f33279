#pragma once

#include <memory>

#include "Common/SceneSingleton.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataStore.h"

namespace game {

// The root of all game data, reached as GameStore::Instance(), then Static, Save or State.
// Interim declaration for the storages: the start-up (loading the data assets and building the
// three stores) completes this class; until then whoever builds the stores assigns them here.
class GameStore : public SceneSingleton<GameStore> {
public:
    std::shared_ptr<StaticDataStore> Static;
    std::shared_ptr<SaveDataStore> Save;
    std::shared_ptr<StateStore> State;
};

}  // namespace game
