/*
 * Owns the town's tilemap layers and the cursor presenter that draws on one of them. The layers
 * exist from construction on, while the presenter comes with Initialize and is replaced when that
 * is called again.
 */
#pragma once

#include <memory>

#include "Tilemap/ITilemapManager.h"
#include "Tilemap/RoadTilemapView.h"

namespace game {

// The town's layers: terrain, road, three building layers, the stream stage and the cursor.
class WorldTilemapManager : public ITilemapManager {
public:
    WorldTilemapManager();
    ~WorldTilemapManager() override;

    // Null until Initialize has run. A later Initialize destroys the presenter, so the pointer
    // should not be kept across it.
    TileCursorPresenter* GetTileCursorPresenter() override { return _tileCursorPresenter.get(); }
    TerrainTilemapView& GetTerrainTilemapView() override { return _terrainTilemapView; }
    BuildingTilemapView& GetBuildingTilemapView() override { return _buildingTilemapView; }
    TileCursorTilemapView& GetTileCursorTilemapView() override { return _tileCursorTilemapView; }
    BuildingTilemapView& GetBuildingTilemapView(int layer) override;
    void ForEachBuildingTilemapView(const std::function<void(BuildingTilemapView&)>& action) override;
    void Initialize(CameraZoomerModel* cameraZoomerModel) override;
    // The stage layer stays: a running stream owns it.
    void ClearAllTiles() override;
    // Listed from bottom to top; the constructor numbers the sorting orders from this list.
    std::vector<platform::Tilemap*> Tilemaps() override;

    // Kept apart from the numbered building layers: neither GetBuildingTilemapView nor
    // ForEachBuildingTilemapView reaches it.
    BuildingTilemapView& StreamingTilemapView() { return _streamingTilemapView; }
    RoadTilemapView& GetRoadTilemapView() { return _roadTilemapView; }

private:
    TerrainTilemapView _terrainTilemapView{"WorldTerrain"};
    RoadTilemapView _roadTilemapView{"WorldRoad"};
    BuildingTilemapView _buildingTilemapView{"WorldBuilding0"};
    BuildingTilemapView _buildingTilemapViewLayer1{"WorldBuilding1"};
    BuildingTilemapView _buildingTilemapViewLayer2{"WorldBuilding2"};
    BuildingTilemapView _streamingTilemapView{"WorldStreaming"};
    TileCursorTilemapView _tileCursorTilemapView{"WorldCursor"};
    // Declared after the layers so that it is destroyed before them: it holds a reference to the
    // cursor layer.
    std::unique_ptr<TileCursorPresenter> _tileCursorPresenter;
};

}  // namespace game
