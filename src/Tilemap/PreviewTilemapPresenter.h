#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Repository/Storage/Cell.h"
#include "Tilemap/BuildingAreaTilemapPresenter.h"
#include "Tilemap/BuildingPreviewSource.h"
#include "Tilemap/PreviewTilemapView.h"
#include "Tilemap/TileCursorModel.h"

namespace game {

class BuildingControllerPanelModel;
class WorldOfficePlacement;

// Shows what placing, moving or removing would do at the tile cursor: the building's tiles on the
// preview layers with its footprint outline, or an outline alone. It only shows: the office map
// is never changed by it, also where the cursor stands on a cell the map lacks.
class PreviewTilemapPresenter {
public:
    PreviewTilemapPresenter(PreviewTilemapView& layer0, PreviewTilemapView* layer1, PreviewTilemapView* layer2,
                            BuildingAreaTilemapPresenter& outline, BuildingPreviewSource& source,
                            TileCursorModel& cursor);
    ~PreviewTilemapPresenter();
    void Dispose() { _disposable.Dispose(); }

    PreviewTilemapView& GetPreviewTilemapView(int layer);
    void ForEachPreviewTilemapView(const std::function<void(PreviewTilemapView&)>& action);

    static bool IsBuildingModeActive(BuildingMode mode);

    // Whether the piece in hand may stand at the cell: none when there is nothing to ask (the
    // preview is then drawn untinted). Without one set, the loaded world's placement rules answer.
    using FitCheck = std::function<std::optional<bool>(const std::shared_ptr<Cell>& cell, const BuildingData& data,
                                                       bool isRelocation)>;
    void SetFitCheck(FitCheck check);

private:
    void Evaluate();
    void UpdatePreviewTile(const BuildingData& data, Orientation direction, const platform::Vector3Int& position);
    void DisplayHighlightByPosition(const platform::Vector3Int& position);
    void DisplayHighlight(const std::shared_ptr<Cell>& cell);
    std::shared_ptr<Cell> LookUpCell(const platform::Vector3Int& position) const;
    bool InOffice() const;
    platform::Color FitTint(const platform::Vector3Int& position, const BuildingData& data);

    PreviewTilemapView& _layer0;
    PreviewTilemapView* _layer1;
    PreviewTilemapView* _layer2;
    BuildingAreaTilemapPresenter& _outline;
    BuildingPreviewSource& _source;
    TileCursorModel& _cursor;
    FitCheck _fitCheck;
    // The placement rules asked about the preview; this copy only answers and never changes the office.
    std::unique_ptr<WorldOfficePlacement> _rulesWorld;
    std::unique_ptr<BuildingControllerPanelModel> _rules;
    platform::CompositeDisposable _disposable;
};

}  // namespace game
