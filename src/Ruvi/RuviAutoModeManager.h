#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3Int.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Repository/Enums/GameEnums.h"
#include "TileAssetsPackage/InteractionPoint.h"

namespace game {

// One usable piece of office equipment, as auto mode finds it.
struct EquipmentActionCandidate {
    game::BuildingName BuildingName = game::BuildingName::None;
    platform::Vector3Int CellPosition;
    float DurationSeconds = 0.0f;
    game::EquipmentCharaAnimation CharaAnimation = game::EquipmentCharaAnimation::None;
    Orientation Direction = Orientation::BR;
    std::optional<game::InteractionPoint> InteractionPoint;
};

// The protagonist's auto mode: while it is on and she is idle at the office with world time
// running, she waits a moment and uses a piece of her equipment by herself, preferring what restores
// mental when she is low. One process-wide manager, created on first use; never saved.
class RuviAutoModeManager {
public:
    static constexpr int c_mentalPriorityThreshold = 10;
    static constexpr float c_delayBetweenActions = 3.0f;
    static constexpr float c_retryDelay = 1.0f;
    static constexpr float NoticeDurationSeconds = 3.0f;

    static RuviAutoModeManager& Instance();
    // The instance if one was made, never making one.
    static RuviAutoModeManager* ExistingInstance();
    // Return to title and tests.
    static void Reset();

    RuviAutoModeManager() = default;
    ~RuviAutoModeManager();
    RuviAutoModeManager(const RuviAutoModeManager&) = delete;
    RuviAutoModeManager& operator=(const RuviAutoModeManager&) = delete;

    platform::ReadOnlyReactiveProperty<bool> IsAutoMode() const { return _isAutoMode; }

    // Switches auto mode on and starts its loop; nothing when it is on already.
    void StartAutoMode();
    // The same, the loop running under the caller's source (cancelled when auto mode stops).
    void StartAutoMode(std::unique_ptr<platform::CancellationTokenSource> source);
    // Switches it off and ends the loop; nothing when it is off.
    void StopAutoMode();

    // The usable equipment of the current office, in the map's order (rebuilt at every call).
    static std::vector<EquipmentActionCandidate> CollectCandidates();
    // Whether the equipment's action gives mental back.
    static bool RestoresMental(BuildingName equipment);

private:
    platform::Task<> RunLoopAsync(platform::LivenessToken alive, unsigned loop, platform::CancellationToken ct);
    // One attempt: true when an action was started.
    bool TryStartAction();

    platform::ReactiveProperty<bool> _isAutoMode{false};
    std::unique_ptr<platform::CancellationTokenSource> _autoModeCts;
    // Raised at every start, so a loop ending in error turns off only the auto mode it ran for.
    unsigned _loop = 0;
    platform::Liveness _liveness;
};

}  // namespace game
