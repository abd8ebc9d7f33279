#include "Tilemap/TileCursorPresenter.h"

#include "Repository/Storage/GameStorage.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "TileAssetsPackage/BuildingHelper.h"
#include "Tilemap/PreviewTilemapPresenter.h"
#include "World/FieldManager.h"

namespace game {

TileCursorPresenter::TileCursorPresenter(TileCursorTilemapView& view, std::unique_ptr<TileCursorModel> model,
                                         BuildingAreaTilemapPresenter* outline)
    : _view(view), _model(std::move(model)), _outline(outline) {
    _disposable.Add(_model->CursorPosition().Subscribe([this, first = true](const platform::Vector3Int& cell) mutable {
        if (std::exchange(first, false)) return;
        HandleCursorPositionChanged(cell);
    }));
}

void TileCursorPresenter::HandleCursorPositionChanged(const platform::Vector3Int& position) {
    FieldManager* fields = FieldManager::ExistingInstance();
    if (fields && fields->CurrentFieldType().Value() != _model->FieldType()) return;
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    std::shared_ptr<Cell> cell;
    if (storage && storage->GetMapStorage()) {
        const bool office = fields && fields->CurrentFieldType().Value() == CameraViewType::Office;
        cell = office ? storage->GetMapStorage()->GetOfficeCell(position) : storage->GetMapStorage()->GetCell(position);
    }
    _view.HighlightCursorTile(position, false);
    const StateStore* state = StoreAccess::State();
    if (state && state->IsLockedCell().Value()) return;
    if (state && PreviewTilemapPresenter::IsBuildingModeActive(state->CurrentBuildingMode().Value())) return;
    if (!_outline) return;
    if (!cell || !cell->HasBuilding()) {
        _outline->Model().ClearBuildingAreaTiles();
        return;
    }
    const StaticDataStore* statics = StoreAccess::Static();
    auto building = cell->CurrentBuilding();
    if (!statics || !building) return;
    const TileSetSO* tileSets = statics->TileSetSO() ? statics->TileSetSO().get() : nullptr;
    std::vector<StoreTileInfo> tiles;
    if (const BuildingData* row = statics->BuildingDataDictionary().Find(building->BuildingName()))
        tiles = BuildingHelper::GetStoreTileInfoList(*row, tileSets, building->BuildingDirection());
    else if (const EquipmentData* equipment = statics->EquipmentDataDictionary().Find(building->BuildingName()))
        tiles = BuildingHelper::GetStoreTileInfoList(*equipment, tileSets, building->BuildingDirection());
    else
        return;
    if (tiles.empty()) return;
    const platform::Vector3Int anchor = cell->ParentCell() ? cell->ParentCell()->GridPosition() : cell->GridPosition();
    _outline->Model().UpdateBuildingAreaTiles(tiles, anchor, BuildingAreaTilemapType::Town);
}

}  // namespace game
