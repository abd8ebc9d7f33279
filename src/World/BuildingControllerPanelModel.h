#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "Platform/Async/Liveness.h"
#include "Platform/Math/Vector3Int.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/BuildingData.h"
#include "Repository/Storage/Building.h"
#include "Repository/Storage/Cell.h"
#include "World/BuildCheckResult.h"
#include "World/IOfficePlacementWorld.h"
#include "World/RelocationStep.h"

namespace game {

// Footprint width (x) and depth (y) in cells.
struct BuildingSize {
    int x = 1;
    int y = 1;
    friend bool operator==(const BuildingSize&, const BuildingSize&) = default;
};

struct ScreenPosition {
    float x = 0.0f;
    float y = 0.0f;
};

// What building mode does to the office: whether the chosen equipment may stand at a cell, and
// placing, picking up, putting down, putting back and removing it. It also holds the selection the
// placement preview draws. One model per loaded world; it acts on the office map only.
class BuildingControllerPanelModel {
public:
    static constexpr int StoryClearMaxCount = 99;
    // The terrains a footprint tile may stand on.
    static inline const std::set<TerrainName> BuildableTerrains{TerrainName::Office_Floor};

    // The world is borrowed and must outlive the model.
    explicit BuildingControllerPanelModel(IOfficePlacementWorld* world);
    ~BuildingControllerPanelModel();
    BuildingControllerPanelModel(const BuildingControllerPanelModel&) = delete;
    BuildingControllerPanelModel& operator=(const BuildingControllerPanelModel&) = delete;

    platform::ReadOnlyReactiveProperty<std::shared_ptr<Cell>> SelectedCell() const { return _selectedCell; }
    platform::ReadOnlyReactiveProperty<std::optional<BuildingData>> CurrentBuildingData() const {
        return _currentBuildingData;
    }
    platform::ReadOnlyReactiveProperty<Orientation> CurrentBuildingDirection() const {
        return _currentBuildingDirection;
    }
    platform::ReadOnlyReactiveProperty<RelocationStep> CurrentRelocationStep() const {
        return _currentRelocationStep;
    }
    platform::ReadOnlyReactiveProperty<std::vector<std::pair<platform::Vector3Int, Building>>> MultiPickDataRP() const {
        return _multiPickDataRP;
    }

    ScreenPosition LastPressedPosition;

    void SetBuildingData(std::optional<BuildingData> data);
    // Announces the building data again, so the preview redraws though nothing changed.
    void ForceNotifyBuildingData();
    // A position without an office cell gets one of no terrain, so an action always has a cell.
    void UpdateSelectCell(const platform::Vector3Int& position);
    void SetBuildingMode(BuildingMode mode);
    void RightRotate();
    void LeftRotate();

    // Not clamped: negative while more stand than the limit allows.
    int GetRemainedCount(BuildingName name) const;
    BuildCheckResult CheckCanBuild(const std::shared_ptr<Cell>& cell, bool isRelocation) const;
    // The footprint follows the model's direction, whatever record is passed.
    BuildCheckResult CheckCanBuild(const std::shared_ptr<Cell>& cell, const BuildingData& buildingData,
                                   bool isRelocation) const;
    bool HasEnoughResources(const BuildingData& buildingData) const;

    // The callers check first; these change the office without checking.
    void Build(std::shared_ptr<Cell> targetCell = nullptr);
    void PickBuilding();
    void RelocateBuilding();
    void CancelPick(bool isMulti, MultiBuildStep multiBuildStep);
    void RemoveOfficeBuilding(const platform::Vector3Int& position);

    bool IsRelocatable(const std::shared_ptr<Cell>& cell) const;
    bool IsRemovable(const std::shared_ptr<Cell>& cell) const;
    bool IsExistBuilding(const std::shared_ptr<Cell>& cell) const;
    BuildingSize GetBuildingSize(const BuildingData& buildingData, Orientation direction) const;

    void Dispose();

private:
    // Puts a building down through the world; when the office does not hold it afterwards, or the
    // world fails, onFailure runs so nothing is charged or lost for it.
    void PlaceThroughWorld(std::shared_ptr<Cell> cell, std::function<void()> onFailure);
    bool MayMoveOrRemove(const std::shared_ptr<Cell>& cell, bool forMoving) const;

    IOfficePlacementWorld* _world;
    platform::ReactiveProperty<std::shared_ptr<Cell>> _selectedCell;
    platform::ReactiveProperty<std::optional<BuildingData>> _currentBuildingData;
    platform::ReactiveProperty<Orientation> _currentBuildingDirection{Orientation::BR};
    platform::ReactiveProperty<RelocationStep> _currentRelocationStep{RelocationStep::Pick};
    std::shared_ptr<Cell> _pickedCell;
    std::shared_ptr<Building> _pickedBuilding;
    platform::Vector3Int _pickedBuildingPosition{0, 0, 0};
    platform::ReactiveProperty<std::vector<std::pair<platform::Vector3Int, Building>>> _multiPickDataRP;
    bool _isDisposed = false;
    platform::CompositeDisposable _disposables;
    // Lets a placement finishing after the model is gone leave it alone.
    platform::Liveness _liveness;
};

}  // namespace game
