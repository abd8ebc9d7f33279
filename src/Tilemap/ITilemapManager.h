#pragma once

#include <functional>
#include <vector>

#include "Platform/World/Tilemap.h"
#include "Tilemap/BuildingTilemapView.h"
#include "Tilemap/TerrainTilemapView.h"
#include "Tilemap/TileCursorPresenter.h"
#include "Tilemap/TileCursorTilemapView.h"

namespace game {

class CameraZoomerModel;

// One field's set of tile maps.
class ITilemapManager {
public:
    virtual ~ITilemapManager() = default;
    // Exists after Initialize.
    virtual TileCursorPresenter* GetTileCursorPresenter() = 0;
    virtual TerrainTilemapView& GetTerrainTilemapView() = 0;
    virtual BuildingTilemapView& GetBuildingTilemapView() = 0;
    virtual TileCursorTilemapView& GetTileCursorTilemapView() = 0;
    // Layers 1 and 2 when the field has them; any other number is the base layer.
    virtual BuildingTilemapView& GetBuildingTilemapView(int layer) = 0;
    virtual void ForEachBuildingTilemapView(const std::function<void(BuildingTilemapView&)>& action) = 0;
    virtual void Initialize(CameraZoomerModel* cameraZoomerModel) = 0;
    virtual void ClearAllTiles() = 0;
    // Every layer for drawing, bottom first.
    virtual std::vector<platform::Tilemap*> Tilemaps() = 0;
};

}  // namespace game
