#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Math/Vector3Int.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/Unit.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/Common/OrderedDictionary.h"
#include "Repository/MasterData/ProductionResourceRatioData.h"
#include "Repository/MasterData/ResidentProductionRatioData.h"
#include "Repository/MasterData/ResidentProductionResult.h"
#include "Wander/WanderResident.h"
#include "Wander/WanderTypes.h"

namespace game {

class MapController;
class BuildingTilemapView;

// One resident's logic: where to step next, how to leave a building, which facility to visit, how
// long a step lasts, and the production that adds to the player's stores.
class WanderResidentModel {
public:
    using Cell = platform::Vector3Int;

    // Without a tile-map view cells convert with the isometric grid alone.
    WanderResidentModel(std::shared_ptr<WanderResident> resident, MapController* mapController,
                        const BuildingTilemapView* buildingTilemapView, game::ResidentKey residentKey,
                        std::optional<Cell> residenceBuildingPos = std::nullopt, std::optional<Cell> homeCellPos = std::nullopt);
    ~WanderResidentModel();
    WanderResidentModel(const WanderResidentModel&) = delete;
    WanderResidentModel& operator=(const WanderResidentModel&) = delete;

    platform::Observable<platform::Unit> OnIdleObservable() const { return _onIdleSubject.AsObservable(); }
    platform::Observable<platform::Unit> OnWalkObservable() const { return _onWalkSubject.AsObservable(); }
    platform::Observable<platform::Unit> OnProductionStartObservable() const { return _onProductionStartSubject.AsObservable(); }
    platform::Observable<ResidentProductionResult> OnProductionCompleteObservable() const {
        return _onProductionCompleteSubject.AsObservable();
    }

    // True without a state store (tests, tools).
    static bool IsWorldTimeRunning();
    // How fast world time passes for the resident's waits and work: 2 at the High game speed, else 1.
    static float WorldTimeScale();
    Cell CurrentCellPos() const { return _resident->CurrentCellPos(); }
    platform::ReadOnlyReactiveProperty<platform::Vector3> CurrentWorldPos() const { return _resident->CurrentWorldPos(); }
    int ResidentId() const { return _resident->Id(); }
    game::ResidentKey ResidentKey() const { return _residentKey; }
    Cell HomeCellPos() const { return _homeCellPos; }
    std::optional<Cell> ResidenceBuildingPos() const { return _residenceBuildingPos; }
    const std::shared_ptr<WanderResident>& Resident() const { return _resident; }

    std::optional<Cell> GetNextDestination(bool forceWalkable, bool forceBuilding);
    std::optional<Cell> GetAdjacentResidenceBuildingCell();
    std::optional<Cell> GetAdjacentEnterableBuildingFrom(const Cell& position);
    std::optional<Cell> GetAdjacentWalkableCellFromCurrent();
    std::optional<Cell> GetRandomWalkableCellAroundBuilding(const Cell& buildingCell);
    std::optional<Cell> GetRandomProductionFacility();
    std::vector<Cell> GetShortestPath(const Cell& targetCell) const;
    // Seconds one cell step takes, drawn anew for each step.
    static float GetMoveSpeed();
    platform::Vector3 CellToWorldPosition(const Cell& cellPos) const;
    void UpdatePosition(const Cell& cellPos, const platform::Vector3& worldPos) { _resident->UpdatePosition(cellPos, worldPos); }
    void UpdateWorldPosition(const platform::Vector3& worldPos) { _resident->UpdateWorldPosition(worldPos); }
    void NotifyAnimation(ResidentAnimationToggle toggle);

    ResidentProductionType SelectProductionType() const;
    int SelectProductionAmount(ResidentProductionType productionType) const;
    // Adds the amount to the current game's stores; throws when there is no game to add to.
    ResidentProductionResult ApplyProductionResult(ResidentProductionType productionType);
    // Produces once after `productionDurationSeconds` of running world time.
    platform::Task<> ExecuteProduction(platform::CancellationToken token, float productionDurationSeconds = 3.0f);

    void Dispose();

private:
    std::optional<Cell> RandomOf(const std::vector<Cell>& cells) const;

    std::shared_ptr<WanderResident> _resident;
    MapController* _mapController;
    const BuildingTilemapView* _buildingTilemapView;
    game::ResidentKey _residentKey;
    std::vector<Cell> _adjacentCellsBuffer;
    std::vector<Cell> _adjacentBuildingsBuffer;
    std::vector<Cell> _walkableCellsAroundBuildingBuffer;
    std::vector<Cell> _facilitySearchBuffer;
    platform::Subject<platform::Unit> _onIdleSubject;
    platform::Subject<platform::Unit> _onWalkSubject;
    platform::Subject<platform::Unit> _onProductionStartSubject;
    platform::Subject<ResidentProductionResult> _onProductionCompleteSubject;
    const std::vector<ResidentProductionRatioData>* _productionRatioList = nullptr;
    const OrderedDictionary<ResidentProductionType, ProductionResourceRatioData>* _productionResourceRatioDictionary = nullptr;
    Cell _homeCellPos;
    std::optional<Cell> _residenceBuildingPos;
};

}  // namespace game
