#pragma once

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3Int.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/Unit.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/MapInfoData.h"
#include "Repository/Storage/Map.h"
#include "TileAssetsPackage/TileSetSO.h"
#include "Tilemap/BuildingPreviewSource.h"

namespace game {

class WorldTilemapManager;

struct EquipmentBonus {
    int Planning = 0;
    int Talk = 0;
    int Gameplay = 0;
    int Voice = 0;
    friend bool operator==(const EquipmentBonus&, const EquipmentBonus&) = default;
};

// The town's controller: grid questions, placement and removal of buildings on the world map and
// its tile maps, the drawing of the whole town, and the buildings the story brings.
class MapController {
public:
    static constexpr std::array<platform::Vector3Int, 4> s_directions{
        platform::Vector3Int{0, 1, 0}, platform::Vector3Int{0, -1, 0}, platform::Vector3Int{-1, 0, 0},
        platform::Vector3Int{1, 0, 0}};
    static constexpr int MaxPathExpansions = 2000;

    // Either may be none: a controller without tile maps answers grid questions and draws nothing.
    MapController(WorldTilemapManager* tilemapManager, std::shared_ptr<const TileSetSO> tileSetSO);
    ~MapController();

    const std::shared_ptr<game::Map>& Map() const { return _map; }
    std::shared_ptr<Cell> GetCell(const platform::Vector3Int& position) const;
    // None while no map is stored.
    std::optional<std::vector<std::shared_ptr<Cell>>> GetAllCells() const;
    // The existing cells of the rectangle, x outer, y inner; z is always 0.
    std::vector<std::shared_ptr<Cell>> GetCells(const platform::Vector3Int& start, const platform::Vector3Int& end) const;

    bool IsWalkable(const platform::Vector3Int& position) const;
    // The neighbours a path may step on: walkable cells, or the cells of the start's or end's building.
    std::vector<platform::Vector3Int> GetAdjacentCells(const platform::Vector3Int& position,
                                                       const platform::Vector3Int& start,
                                                       const platform::Vector3Int& end) const;
    std::optional<platform::Vector3Int> GetBuildingParentPosition(const platform::Vector3Int& position) const;
    bool IsEnterableBuilding(const platform::Vector3Int& position) const;
    static int GetAreaNumberFromTerrain(TerrainName terrainName);
    std::optional<std::vector<StoreTileInfo>> GetBuildingTileInfos(BuildingName buildingName, Orientation direction) const;
    // Breadth-first, both ends included; empty when the end is not found within the expansion cap.
    std::vector<platform::Vector3Int> GetShortestPath(const platform::Vector3Int& start,
                                                      const platform::Vector3Int& end) const;

    platform::Task<> SetBuildingAsync(std::shared_ptr<Cell> mainCell, ResidentKey residentKey,
                                      platform::CancellationToken token = {});
    void RemoveBuilding(const platform::Vector3Int& position);
    platform::Task<> SwapBuildingAsync(platform::Vector3Int position, BuildingName newBuildingName,
                                       platform::CancellationToken token = {});
    // All zero while no map is stored.
    EquipmentBonus CalculateEquipmentBonus() const;
    // The install effects of the equipment standing in the current game's office.
    static EquipmentBonus SumPlacedEquipmentBonus();
    void ClearBfsCache();

    // ---- the residents' searches: each clears `result` and fills it ----
    void GetAdjacentWalkableCells(const platform::Vector3Int& position, std::vector<platform::Vector3Int>& result) const;
    void GetAdjacentEnterableBuildings(const platform::Vector3Int& position, std::vector<platform::Vector3Int>& result) const;
    // The walkable cells around the whole building at the cell (its footprint found within five
    // cells each way), or the cell's walkable neighbours when it holds no building.
    void GetAdjacentWalkableCellsAroundBuilding(const platform::Vector3Int& buildingParentPos,
                                                std::vector<platform::Vector3Int>& result) const;
    static constexpr int MaxFacilityExpansions = 1000;
    // Each production facility reachable over walkable and building cells, once, at the first of its
    // cells reached; kept per first start cell until a building is placed or removed.
    const std::vector<platform::Vector3Int>& GetReachableProductionFacilities(
        const std::vector<platform::Vector3Int>& startPositions);
    std::optional<platform::Vector3Int> GetRandomWalkableCell() const;

    platform::Observable<platform::Unit> OnBuildingChanged() const { return _onBuildingChanged.AsObservable(); }
    platform::Observable<std::shared_ptr<Cell>> OnBuildingAppeared() const { return _onBuildingAppeared.AsObservable(); }
    // What the building controls choose, read by the office's placement preview.
    BuildingPreviewSource* GetBuildingControllerPanelModel() { return _buildingControllerPanelModel.get(); }

    // Drawing.
    platform::Task<> InitializeMapAsync(std::shared_ptr<game::Map> map, platform::CancellationToken token = {});
    void SetAllTerrainTilesBatch();
    platform::Task<> SetAllBuildingTilesBatchAsync(platform::CancellationToken token = {});
    void UpdateAllTileColorsByAreaState();
    void RedrawTerrainForArea(int areaNumber);
    platform::Task<> AppearBuildingsForEpisodeAsync(StoryEpisodeKey episodeKey, platform::CancellationToken token = {});

    // The story's rules for the town.
    static std::vector<CellInfoData> GetBuildingsForEpisode(const MapInfoData& mapInfoData, StoryEpisodeKey episodeKey);
    static void RestoreAreaTerrain(game::Map& map, const MapInfoData& mapInfoData, int areaNumber);

    void Dispose();

private:
    void DrawTerrain(int onlyArea);
    // The neighbour rule of a path search, into a list the search reuses.
    void CollectAdjacentCells(const platform::Vector3Int& position, const std::optional<platform::Vector3Int>& startAnchor,
                              const std::optional<platform::Vector3Int>& endAnchor,
                              std::vector<platform::Vector3Int>& out) const;

    // The map's cells laid out by position, for path searches; rebuilt when the map is replaced or
    // gains cells. Unusable when a cell lies off the ground plane (z other than 0).
    struct CellGrid {
        const game::Map* map = nullptr;
        std::size_t count = 0;
        platform::Vector3Int min;
        int width = 0;
        int height = 0;
        std::vector<std::shared_ptr<Cell>> cells;
        bool usable = false;
        bool Contains(const platform::Vector3Int& p) const {
            return usable && p.z == 0 && p.x >= min.x && p.y >= min.y && p.x < min.x + width && p.y < min.y + height;
        }
        int IndexOf(const platform::Vector3Int& p) const { return (p.y - min.y) * width + (p.x - min.x); }
    };
    const CellGrid& Grid() const;
    std::vector<platform::Vector3Int> GetShortestPathByLookUp(const platform::Vector3Int& start,
                                                              const platform::Vector3Int& end) const;

    WorldTilemapManager* _tilemapManager;
    std::shared_ptr<const TileSetSO> _tileSetSO;
    std::shared_ptr<game::Map> _map;
    std::unique_ptr<BuildingPreviewSource> _buildingControllerPanelModel;
    platform::Subject<platform::Unit> _onBuildingChanged;
    platform::Subject<std::shared_ptr<Cell>> _onBuildingAppeared;
    std::unordered_map<platform::Vector3Int, std::vector<platform::Vector3Int>> _productionFacilitiesCache;
    mutable CellGrid _grid;
};

}  // namespace game
