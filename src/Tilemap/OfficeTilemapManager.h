/*
 * Holds the office layers by value and the objects that draw on them by pointer. The layers exist
 * from construction, while the presenters come with Initialize, so callers that need a presenter
 * must be ready for null before then.
 */
#pragma once

#include <memory>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Tilemap/BuildingAreaTilemapModel.h"
#include "Tilemap/BuildingAreaTilemapPresenter.h"
#include "Tilemap/BuildingAreaTilemapView.h"
#include "Tilemap/ITilemapManager.h"
#include "Tilemap/PreviewTilemapPresenter.h"
#include "Tilemap/PreviewTilemapView.h"

namespace game {

// The office's layers: floor and walls, three building layers, three preview layers, the
// building-area outline and the cursor.
class OfficeTilemapManager : public ITilemapManager {
public:
    OfficeTilemapManager();
    ~OfficeTilemapManager() override;

    // Null before Initialize has run.
    TileCursorPresenter* GetTileCursorPresenter() override { return _tileCursorPresenter.get(); }
    TerrainTilemapView& GetTerrainTilemapView() override { return _terrainTilemapView; }
    BuildingTilemapView& GetBuildingTilemapView() override { return _buildingTilemapView; }
    TileCursorTilemapView& GetTileCursorTilemapView() override { return _tileCursorTilemapView; }
    BuildingTilemapView& GetBuildingTilemapView(int layer) override;
    void ForEachBuildingTilemapView(const std::function<void(BuildingTilemapView&)>& action) override;
    // Also follows the building mode: each entry into placing, moving or removing gets a new preview.
    void Initialize(CameraZoomerModel* cameraZoomerModel) override;
    void ClearAllTiles() override;
    std::vector<platform::Tilemap*> Tilemaps() override;

    PreviewTilemapView& GetPreviewTilemapView() { return _buildingPreviewTilemapView; }
    // Layers 1 and 2 have their own view; any other number gives the base layer.
    PreviewTilemapView& GetPreviewTilemapView(int layer);
    BuildingAreaTilemapView& GetBuildingAreaTilemapView() { return _buildingAreaTilemapView; }
    // Null until a building mode has been entered with a map controller at hand, and replaced on
    // each such entry, so the pointer should not be kept.
    PreviewTilemapPresenter* GetPreviewTilemapPresenter() { return _previewTilemapPresenter.get(); }

private:
    void Release();

    // Declared ahead of the presenters, which hold references to these views, so that the views
    // are destroyed after them.
    TerrainTilemapView _terrainTilemapView{"OfficeTerrain"};
    BuildingTilemapView _buildingTilemapView{"OfficeBuilding0"};
    BuildingTilemapView _buildingTilemapViewLayer1{"OfficeBuilding1"};
    BuildingTilemapView _buildingTilemapViewLayer2{"OfficeBuilding2"};
    PreviewTilemapView _buildingPreviewTilemapView{"OfficePreview0"};
    PreviewTilemapView _buildingPreviewTilemapViewLayer1{"OfficePreview1"};
    PreviewTilemapView _buildingPreviewTilemapViewLayer2{"OfficePreview2"};
    BuildingAreaTilemapView _buildingAreaTilemapView{"OfficeBuildingArea"};
    TileCursorTilemapView _tileCursorTilemapView{"OfficeCursor"};
    // Owned here and borrowed by the presenter below, so it must be created first and released
    // last.
    std::unique_ptr<BuildingAreaTilemapModel> _buildingAreaTilemapModel;
    std::unique_ptr<BuildingAreaTilemapPresenter> _buildingAreaTilemapPresenter;
    std::unique_ptr<TileCursorPresenter> _tileCursorPresenter;
    std::unique_ptr<PreviewTilemapPresenter> _previewTilemapPresenter;
    // Holds the mode subscription, whose callback captures this manager.
    platform::CompositeDisposable _disposable;
};

}  // namespace game
