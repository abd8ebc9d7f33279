#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Math/Vector3Int.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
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
    static constexpr float c_officeScale = 1.0f;
    // On her walks through the town she is the residents' size (their sheets' own size), as she is
    // on the stage: at half of it she was a child among them.
    static constexpr float c_worldScale = 1.0f;
    // On the live venue's stage she is drawn at the size of the town's residents gathered before
    // it (their sheets' own size), so she does not sit dwarfed by the stage's desk.
    static constexpr float c_streamingStageScale = 1.0f;
    static constexpr int c_sortingOrder = 10;
    static constexpr int c_equipmentActionSortingOrder = 20;
    // Over the stage's desk and chair, which stand on the town's streaming layer.
    static constexpr int c_streamingStageSortingOrder = 12;
    // Her seat on the live venue's stage, from the stage's cell: the chair beside the stream's desk.
    static constexpr GridCell StreamingStageSeatOffset{2, 2, 0};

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
    // Put her on a cell of that field at once and show her.
    void MoveToOfficePosition(const GridCell& cell);
    void MoveToWorldPosition(const GridCell& cell);
    bool IsRuviInOffice() const { return _isRuviInOffice.Value(); }
    bool IsMovingToCommission() const { return _isMovingToCommission; }
    bool IsWandering() const { return _isWandering; }

    // Keeps her figure in step with what she does: idle she wanders the office one free cell at a
    // time, resting she sleeps in her bed, a break sends her to the entrance, on a commission she
    // is out of sight at the building. The current state applies at once.
    void FollowActionState(RuviActionManager& ruvi);

    // ---- the live venue's stage ----
    // She stands on her seat of the stage at the town's scale, facing the crowd, transparent when
    // asked (the summon shows her). Nothing without a town.
    void MoveToStreamingStage(const GridCell& cell, bool startTransparent = false);
    void PlayStreamingAnimation(const std::string& triggerName);
    // Fades over scaled time; a duration of 0 or less sets the alpha at once.
    platform::Task<> FadeInRuvi(float duration, platform::CancellationToken ct);
    platform::Task<> FadeOutRuvi(float duration, platform::CancellationToken ct);
    // Off the stage and back at her desk in the office, shown again.
    void ReturnFromStreamingStage();
    bool IsOnStreamingStage() const { return _view.IsOnStreamingStage(); }
    // Her pose at a piece of equipment, at the end of the walk there.
    void PlayEquipmentActionAnimation(EquipmentCharaAnimation charaAnimation);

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
    // One step of hers in the office, to a neighbouring cell; it gives way to an equipment walk.
    platform::Task<> MoveToSingleOfficeCellAsync(GridCell target, platform::CancellationToken ct);
    platform::Task<> MoveToOfficeCellAsync(GridCell target, platform::CancellationToken ct);
    platform::Task<> MoveToWorldCellAsync(GridCell target, platform::CancellationToken ct);
    platform::Task<> MoveToTargetStepByStepAsync(GridCell target, platform::CancellationToken ct);
    platform::Task<> MoveToInteractionPositionAsync(GridCell anchor, platform::Vector3 interactionPosition,
                                                    platform::CancellationToken ct);
    platform::Task<> StartMovingToCommissionAsync(platform::LivenessToken alive, BuildingName building,
                                                  platform::CancellationToken ct);
    platform::Task<> StartReturningToOfficeAsync(platform::LivenessToken alive, platform::CancellationToken ct);
    platform::Task<> StartMovingToEquipmentAsync(platform::LivenessToken alive, platform::CancellationToken ct);
    void SubscribeToRuviActionState(RuviActionManager& ruvi);
    void UpdateRuviPositionByState(RuviActionState state);
    void ResetPose();
    void WakeUpFromBed();
    void ReturnToOfficeAfterEquipment();
    void TeleportToEntrance();
    void TeleportToBeddingWithInteraction();
    void StartWandering();
    void StopWandering();
    void StopCommissionMovement();
    void StopEquipmentMovement();
    void OnRuviFieldChanged(bool isRuviInOffice);
    platform::Task<> FadeRuviAsync(float to, float duration, platform::CancellationToken ct);
    platform::Task<> WanderLoopAsync(platform::LivenessToken alive, platform::CancellationToken ct);
    std::optional<GridCell> GetRandomWalkableCell() const;
    void Face(const platform::Vector3& from, const platform::Vector3& to);
    void SetInOffice(bool inOffice);
    std::unique_ptr<platform::CancellationTokenSource> Renew(std::unique_ptr<platform::CancellationTokenSource>& cts);

    WorldMapSource _worldMap;
    RuviCharacterView _view;
    std::optional<GridCell> _currentCommissionTargetPosition;
    // Her field: true in the office, false in the town (on a trip or on the stage).
    platform::ReactiveProperty<bool> _isRuviInOffice{true};
    // Raised by every fade, so an older fade stops where the newer one starts.
    unsigned _fadeVersion = 0;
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
