/*
 * Redraws the placement preview from scratch whenever the cursor cell, building, orientation or
 * relocation step changes. Evaluate is the one path for this: it reads the current values, clears
 * the layers, then draws either the tinted building with its outline or a highlight alone. Mode
 * changes only clear and show or hide the layers. The views, outline, source and cursor are
 * borrowed and must outlive this object's subscriptions.
 */
#include "Tilemap/PreviewTilemapPresenter.h"

#include "Repository/Storage/GameStorage.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "TileAssetsPackage/BuildingHelper.h"
#include "World/FieldManager.h"
#include "World/WorldOfficePlacement.h"

namespace game {

namespace {

// Without a state store the mode counts as None, which makes Evaluate return before drawing.
BuildingMode CurrentMode() {
    const StateStore* state = StoreAccess::State();
    return state ? state->CurrentBuildingMode().Value() : BuildingMode::None;
}

}  // namespace

PreviewTilemapPresenter::PreviewTilemapPresenter(PreviewTilemapView& layer0, PreviewTilemapView* layer1,
                                                 PreviewTilemapView* layer2, BuildingAreaTilemapPresenter& outline,
                                                 BuildingPreviewSource& source, TileCursorModel& cursor)
    : _layer0(layer0), _layer1(layer1), _layer2(layer2), _outline(outline), _source(source), _cursor(cursor) {
    // Every run sees the latest cursor cell, building, orientation and step.
    Evaluate();
    // Each subscription skips its first delivery because the Evaluate above has already drawn that
    // state; otherwise construction would draw five times instead of once.
    _disposable.Add(_cursor.CursorPosition().Subscribe([this, first = true](const platform::Vector3Int&) mutable {
        if (std::exchange(first, false)) return;
        Evaluate();
    }));
    _disposable.Add(_source.CurrentBuildingData.Subscribe([this, first = true](const auto&) mutable {
        if (std::exchange(first, false)) return;
        Evaluate();
    }));
    _disposable.Add(_source.CurrentBuildingDirection.Subscribe([this, first = true](Orientation) mutable {
        if (std::exchange(first, false)) return;
        Evaluate();
    }));
    _disposable.Add(_source.CurrentRelocationStep.Subscribe([this, first = true](RelocationStep) mutable {
        if (std::exchange(first, false)) return;
        Evaluate();
    }));
    if (StateStore* state = StoreAccess::State()) {
        _disposable.Add(state->CurrentBuildingMode().Subscribe([this, first = true](BuildingMode mode) mutable {
            // The first delivery must not clear, or the preview just drawn would vanish. Later
            // ones do, even between two active modes: going from Building to Removal takes the
            // ghost off the layers.
            if (!std::exchange(first, false)) ForEachPreviewTilemapView([](PreviewTilemapView& v) { v.ClearAllTiles(); });
            const bool active = IsBuildingModeActive(mode);
            ForEachPreviewTilemapView([active](PreviewTilemapView& v) {
                if (!active) v.ClearAllTiles();
                v.SetActive(active);
            });
        }));
    }
}

// Defined here because the header only forward-declares the types held by the two unique_ptr
// members, and deleting them needs the full types.
PreviewTilemapPresenter::~PreviewTilemapPresenter() { Dispose(); }

// Redraws at once so the tint matches the new check. An empty function brings back the built-in
// office rules.
void PreviewTilemapPresenter::SetFitCheck(FitCheck check) {
    _fitCheck = std::move(check);
    Evaluate();
}

// Asks the custom check if one is set, otherwise the office rules; elsewhere nobody answers and
// the tiles stay white. One answer tints the whole piece.
platform::Color PreviewTilemapPresenter::FitTint(const platform::Vector3Int& position, const BuildingData& data) {
    const bool isRelocation = CurrentMode() == BuildingMode::Relocation;
    // An off-map position is asked about through a cell of its own that the map never holds.
    std::shared_ptr<Cell> cell = LookUpCell(position);
    if (!cell) cell = std::make_shared<Cell>(position, TerrainName::None, nullptr);
    std::optional<bool> fits;
    if (_fitCheck) {
        fits = _fitCheck(cell, data, isRelocation);
    } else if (InOffice()) {
        // Built on first use and kept for later calls. The rules hold a pointer to _rulesWorld,
        // which is declared before them and so is destroyed after them.
        if (!_rules) {
            _rulesWorld = std::make_unique<WorldOfficePlacement>();
            _rules = std::make_unique<BuildingControllerPanelModel>(_rulesWorld.get());
        }
        // Its footprint follows its own orientation: turn it to the one in hand.
        const Orientation direction = _source.CurrentBuildingDirection.Value();
        // A target two right turns away takes two calls. The cap of four ends the loop even if the
        // direction never comes up.
        for (int turn = 0; turn < 4 && _rules->CurrentBuildingDirection().Value() != direction; ++turn)
            _rules->RightRotate();
        fits = _rules->CheckCanBuild(cell, data, isRelocation).CanBuild;
    }
    if (!fits) return platform::Color::White();
    return *fits ? PreviewTilemapView::FitsColor : PreviewTilemapView::BlockedColor;
}

bool PreviewTilemapPresenter::IsBuildingModeActive(BuildingMode mode) {
    return mode == BuildingMode::Building || mode == BuildingMode::Relocation || mode == BuildingMode::Removal;
}

PreviewTilemapView& PreviewTilemapPresenter::GetPreviewTilemapView(int layer) {
    // A layer this field lacks falls back to the base one, so a layer 2 tile is drawn on _layer0
    // when _layer2 is null.
    if (layer == 2 && _layer2) return *_layer2;
    if (layer == 1 && _layer1) return *_layer1;
    return _layer0;
}

void PreviewTilemapPresenter::ForEachPreviewTilemapView(const std::function<void(PreviewTilemapView&)>& action) {
    action(_layer0);
    if (_layer1) action(*_layer1);
    if (_layer2) action(*_layer2);
}

bool PreviewTilemapPresenter::InOffice() const {
    FieldManager* fields = FieldManager::ExistingInstance();
    return fields && fields->CurrentFieldType().Value() == CameraViewType::Office;
}

std::shared_ptr<Cell> PreviewTilemapPresenter::LookUpCell(const platform::Vector3Int& position) const {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (!storage || !storage->GetMapStorage()) return nullptr;
    // Office and town cells are looked up separately, so the same position can give a different
    // cell depending on the current field.
    return InOffice() ? storage->GetMapStorage()->GetOfficeCell(position) : storage->GetMapStorage()->GetCell(position);
}

void PreviewTilemapPresenter::Evaluate() {
    const BuildingMode mode = CurrentMode();
    // Returns before the clear, so wiping the layers on leaving the building modes is left to the
    // mode subscription.
    if (!IsBuildingModeActive(mode)) return;
    ForEachPreviewTilemapView([](PreviewTilemapView& v) { v.ClearAllTiles(); });
    const platform::Vector3Int position = _cursor.CursorPosition().Value();
    // In the Pick step no piece is in hand, so whatever stands under the cursor is outlined. In
    // the Relocate step control falls through to the same drawing as for Building.
    if (mode == BuildingMode::Relocation && _source.CurrentRelocationStep.Value() == RelocationStep::Pick) {
        _outline.Model().ClearBuildingAreaTiles();
        auto cell = LookUpCell(position);
        if (cell && cell->HasBuilding()) DisplayHighlight(cell);
        else DisplayHighlightByPosition(position);
        return;
    }
    if (mode == BuildingMode::Removal) {
        // Removal marks just the cursor's own cell, whatever stands on it.
        DisplayHighlightByPosition(position);
        return;
    }
    const auto& data = _source.CurrentBuildingData.Value();
    if (!data) {
        DisplayHighlightByPosition(position);
        return;
    }
    // The clone lives until the call returns, so drawing does not depend on the row stored in the
    // property.
    UpdatePreviewTile(data->Clone(), _source.CurrentBuildingDirection.Value(), position);
}

void PreviewTilemapPresenter::UpdatePreviewTile(const BuildingData& data, Orientation direction,
                                                const platform::Vector3Int& position) {
    const StaticDataStore* statics = StoreAccess::Static();
    const TileSetSO* tileSets = statics && statics->TileSetSO() ? statics->TileSetSO().get() : nullptr;
    const std::vector<StoreTileInfo> tiles = BuildingHelper::GetStoreTileInfoList(data, tileSets, direction);
    if (tiles.empty()) return;
    // In the town a cursor off the map shows nothing. In the office the preview draws off-map
    // positions too, without making cells for them: only a placement adds cells to the saved map.
    if (!InOffice() && !LookUpCell(position)) return;
    const platform::Color tint = FitTint(position, data);
    // Tile offsets are relative to the cursor: with the cursor at (4, 7, 0), an offset of (1, 0,
    // 0) draws at (5, 7, 0).
    for (const StoreTileInfo& tile : tiles)
        GetPreviewTilemapView(tile.Layer).DisplayPreviewTile(position + tile.Pos, tile.IsTransformMatrix, tile.Tile, tint);
    _outline.Model().ClearBuildingAreaTiles();
    _outline.Model().UpdateBuildingAreaTiles(tiles, position, BuildingAreaTilemapType::Town);
}

void PreviewTilemapPresenter::DisplayHighlightByPosition(const platform::Vector3Int& position) {
    _outline.View().HighlightCursorTile(position, false, BuildingAreaTilemapType::Town);
}

void PreviewTilemapPresenter::DisplayHighlight(const std::shared_ptr<Cell>& cell) {
    // A cell with a parent is part of a larger piece. Building, orientation and position are read
    // from the parent, so pointing at any such cell outlines the whole piece.
    std::shared_ptr<Cell> anchor = cell->ParentCell() ? cell->ParentCell() : cell;
    auto building = anchor->CurrentBuilding();
    const StaticDataStore* statics = StoreAccess::Static();
    if (!building || !statics) {
        DisplayHighlightByPosition(anchor->GridPosition());
        return;
    }
    const TileSetSO* tileSets = statics->TileSetSO() ? statics->TileSetSO().get() : nullptr;
    std::vector<StoreTileInfo> tiles;
    // Buildings are searched before equipment, so a name found in both uses the building row. A
    // name in neither gets the single-cell highlight.
    if (const BuildingData* row = statics->BuildingDataDictionary().Find(building->BuildingName()))
        tiles = BuildingHelper::GetStoreTileInfoList(*row, tileSets, building->BuildingDirection());
    else if (const EquipmentData* equipment = statics->EquipmentDataDictionary().Find(building->BuildingName()))
        tiles = BuildingHelper::GetStoreTileInfoList(*equipment, tileSets, building->BuildingDirection());
    else {
        DisplayHighlightByPosition(anchor->GridPosition());
        return;
    }
    // A known piece that yields no tiles still gets a mark on its anchor cell.
    if (tiles.empty()) DisplayHighlightByPosition(anchor->GridPosition());
    else _outline.Model().UpdateBuildingAreaTiles(tiles, anchor->GridPosition(), BuildingAreaTilemapType::Town);
}

}  // namespace game
