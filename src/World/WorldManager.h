#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"

namespace game {

// The identity of the game being played; nothing else of the world lives here.
struct WorldData {
    std::string WorldId;
    std::chrono::system_clock::time_point CreatedAt;
    float PlayTime = 0.0f;
};

// Made for a new game, dropped on the return to title; never saved, so a continued game has none.
class WorldManager {
public:
    static WorldManager& Instance();
    static WorldManager* ExistingInstance();
    static void ResetInstance();

    std::optional<WorldData> CurrentWorld;

    bool IsWorldLoaded() const { return CurrentWorld.has_value(); }
    platform::Task<> CreateNewWorldAsync(platform::CancellationToken ct = {});
    void UnloadWorld() { CurrentWorld.reset(); }

    // A random identifier in the 36-character 8-4-4-4-12 form.
    static std::string NewGuid();
};

}  // namespace game
