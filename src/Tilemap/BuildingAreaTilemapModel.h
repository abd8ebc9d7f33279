#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Platform/Reactive/Subject.h"
#include "TileAssetsPackage/StoreTileInfo.h"
#include "Tilemap/BuildingAreaTileType.h"

namespace game {

// Computes the outline of a footprint: each cell draws the sides that face a cell outside it.
class BuildingAreaTilemapModel {
public:
    platform::Observable<std::shared_ptr<const BuildingAreaTileList>> BuildingAreaTiles() const {
        return _buildingAreaTiles.AsObservable();
    }

    // Does nothing while the anchor is the one outlined last (the cursor moving inside one building).
    void UpdateBuildingAreaTiles(const std::vector<StoreTileInfo>& storeTileInfos,
                                 const platform::Vector3Int& parentCellPos, BuildingAreaTilemapType type);
    void ClearBuildingAreaTiles();

    static BuildingAreaTileType DetermineTileType(const platform::Vector3Int& offset,
                                                  const std::vector<StoreTileInfo>& storeTileInfos);

private:
    platform::Subject<std::shared_ptr<const BuildingAreaTileList>> _buildingAreaTiles;
    std::optional<platform::Vector3Int> _prevParentCellPos;
};

}  // namespace game
