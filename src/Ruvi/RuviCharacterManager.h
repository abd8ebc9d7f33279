#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Math/Vector3Int.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "GameFlow/RuviActionState.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/ResidentProductionResult.h"
#include "Ruvi/IRuviMover.h"
#include "Ruvi/RuviCharacterView.h"

namespace game {

class Map;
class MapController;
class RuviActionManager;
class WorldController;

// The protagonist on the maps: she walks cell by cell along searched paths, in the office and in
// the town, at a speed the game speed doubles, and only while world time runs. The action manager
// sends her through the mover face; she tells it when a commission trip or the way home is over,
// and refuses a commission trip whose walk stopped short of the building.
class RuviCharacterManager : public IRuviMover {
public:
    using GridCell = platform::Vector3Int;
    static constexpr float c_wanderMoveSpeed = 2.0f;
    static constexpr float c_wanderMoveSpeedHigh = 4.0f;
    static constexpr std::size_t OfficeAvoidingExpansions = 1000;
    static constexpr std::size_t WorldExpansions = 5000;
    static constexpr int GreedyStepLimit = 100;
    static constexpr double FieldChangeWaitSeconds = 0.3;
    static constexpr float c_wanderIdleMinTime = 1.0f;
    static constexpr float c_wanderIdleMaxTime = 3.0f;

    // The town's grid; by default the scene's world controller's (none without a world).
    using WorldMapSource = std::function<const MapController*()>;
    explicit RuviCharacterManager(WorldMapSource worldMap = {});
    ~RuviCharacterManager() override;
    RuviCharacterManager(const RuviCharacterManager&) = delete;
    RuviCharacterManager& operator=(const RuviCharacterManager&) = delete;

    void MoveToCommission(BuildingName building) override;
    void MoveToOffice() override;
    void MoveToEquipment(BuildingName equipment, const GridCell& cell) override;
    void StopMoving() override;

    RuviCharacterView& View() { return _view; }
    const RuviCharacterView& View() const { return _view; }
    GridCell CurrentCell() const { return _currentCellPosition; }
    // Puts her on an office cell at once (a new game, a loaded one).
    void PlaceInOffice(const GridCell& cell);
    bool IsMovingToCommission() const { return _isMovingToCommission; }
    bool IsMovingToEquipment() const { return _isMovingToEquipment; }
    bool IsWandering() const { return _isWandering; }

    // Keeps her figure in step with what she does: idle she wanders the office one free cell at a
    // time, resting she sleeps in her bed, a break sends her to the entrance, on a commission she
    // is out of sight at the building. The current state applies at once.
    void FollowActionState(RuviActionManager& ruvi);

    static float GetCurrentMoveSpeed();

    static constexpr double EquipmentPopupIntervalSeconds = 0.3;
    // One popup per reward, in order, all where she stood when the first was shown, a short beat
    // apart. Ends quietly once she is gone.
    platform::Task<> ShowEquipmentActionPopupsAsync(std::vector<ResidentProductionResult> rewards);

    // Adds her figure to the world: when the world is built she stands in the office (beside her
    // desk, else at the entrance) and walks every trip of her day; when it is released the
    // headless mover takes over again.
    static void AddToWorld(WorldController& world);
    // Her figure in the world built now, or none.
    static RuviCharacterManager* InWorld();

    // ---- grid questions ----
    static bool IsWalkableInOffice(const Map* officeMap, const GridCell& cell);
    static std::vector<GridCell> FindPathInOffice(const Map& officeMap, const GridCell& start, const GridCell& end);
    static std::vector<GridCell> FindPathInOfficeAvoidingTiles(const Map& officeMap, const GridCell& start, const GridCell& end,
                                                           const std::vector<GridCell>& avoidTiles);
    // The last step may go onto the end itself, a building's anchor that is not walkable.
    static std::vector<GridCell> FindPathInWorld(const MapController& world, const GridCell& start, const GridCell& end);
    static void GetAdjacentWalkableCells(const MapController& world, const GridCell& cell, std::vector<GridCell>& result);
    // The anchor first, then every cell its footprint covers, in the map's order.
    static std::vector<GridCell> GetEquipmentTilePositions(const Map& officeMap, const GridCell& anchor);
    // The free cell touching the footprint that is nearest to `from`; the first found among equals.
    static std::optional<GridCell> FindAdjacentWalkableCellForEquipment(const Map& officeMap, const std::vector<GridCell>& tiles,
                                                                    const GridCell& from);

    // ---- look-ups in the current game's maps ----
    static std::optional<GridCell> FindDeskPosition();
    static std::optional<BuildingName> FindDeskBuildingName();
    static std::optional<GridCell> FindBeddingPosition();
    static std::optional<GridCell> FindOfficeEntrancePosition();
    static std::optional<GridCell> FindWorldOfficePosition();
    static std::optional<GridCell> FindBuildingPosition(BuildingName building);

private:
    enum class StepKind { Office, World, Equipment };

    const MapController* WorldMap() const;
    bool StepRuns(StepKind kind) const;
    platform::Task<> MoveToSingleCellAsync(StepKind kind, GridCell target, platform::CancellationToken ct);
    platform::Task<> MoveToOfficeCellAsync(GridCell target, platform::CancellationToken ct);
    platform::Task<> MoveToWorldCellAsync(GridCell target, platform::CancellationToken ct);
    platform::Task<> MoveToTargetStepByStepAsync(GridCell target, platform::CancellationToken ct);
    platform::Task<> MoveToInteractionPositionAsync(GridCell anchor, platform::Vector3 interactionPosition,
                                                    platform::CancellationToken ct);
    platform::Task<> CommissionTripAsync(platform::LivenessToken alive, BuildingName building,
                                         platform::CancellationToken ct);
    platform::Task<> ReturnTripAsync(platform::LivenessToken alive, platform::CancellationToken ct);
    platform::Task<> EquipmentTripAsync(platform::LivenessToken alive, platform::CancellationToken ct);
    void UpdateRuviPositionByState(RuviActionState state);
    void ResetPose();
    void ReturnToOfficeAfterEquipment();
    void LieOnBedInteractionPoint(const GridCell& bed);
    void StartWandering();
    void StopWandering();
    platform::Task<> WanderLoopAsync(platform::LivenessToken alive, platform::CancellationToken ct);
    std::optional<GridCell> GetRandomWalkableCell() const;
    void Face(const platform::Vector3& from, const platform::Vector3& to);
    void SetInOffice(bool inOffice);
    std::unique_ptr<platform::CancellationTokenSource> Renew(std::unique_ptr<platform::CancellationTokenSource>& cts);

    WorldMapSource _worldMap;
    RuviCharacterView _view;
    GridCell _currentCellPosition{0, 0, 0};
    bool _isMovingToCommission = false;
    bool _isMovingToEquipment = false;
    // Raised at every start and stop, so an ending trip clears only a flag that is still its own.
    unsigned _commissionTrip = 0;
    unsigned _equipmentTrip = 0;
    bool _isWandering = false;
    RuviActionState _lastState = RuviActionState::IdleAtOffice;
    std::unique_ptr<platform::CancellationTokenSource> _wanderCts;
    std::unique_ptr<platform::CancellationTokenSource> _commissionMoveCts;
    std::unique_ptr<platform::CancellationTokenSource> _equipmentMoveCts;
    platform::CancellationTokenSource _popupCts;
    // False once the manager is gone: a trip still suspended ends without touching it.
    platform::Liveness _liveness;
    platform::CompositeDisposable _disposables;
};

}  // namespace game
