#pragma once

#include <cstdint>
#include <string>

namespace game {

// Why equipment may not stand where the player points. AreaNotUnlocked and AdjacentRestriction are
// kept for stored values; no check gives them.
enum class BuildFailureReason : std::int32_t {
    None = 0,
    NoBuildingData = 1,
    InvalidCell = 2,
    AlreadyOccupied = 3,
    NoRemainingCount = 4,
    AreaNotUnlocked = 5,
    InsufficientResources = 6,
    InvalidTerrain = 7,
    AdjacentRestriction = 8,
    OutOfBounds = 9,
};

// The answer of a placement check: made only through Success and Failure.
struct BuildCheckResult {
    bool CanBuild = false;
    BuildFailureReason FailureReason = BuildFailureReason::None;
    std::string Message;

    static BuildCheckResult Success() { return BuildCheckResult{true, BuildFailureReason::None, {}}; }
    static BuildCheckResult Failure(BuildFailureReason reason, std::string message) {
        return BuildCheckResult{false, reason, std::move(message)};
    }
};

}  // namespace game
