#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Platform/Math/Vector3Int.h"
#include "Repository/Common/OrderedDictionary.h"
#include "Repository/MasterData/BuildingData.h"
#include "Repository/MasterData/EquipmentData.h"
#include "Repository/MasterData/MapInfoData.h"
#include "Repository/Storage/Cell.h"
#include "Repository/Storage/CellEntry.h"
#include "Repository/Storage/SaveJson.h"
#include "TileAssetsPackage/StoreTileInfo.h"
#include "TileAssetsPackage/TileSetSO.h"

namespace game {

using CellDictionary = OrderedDictionary<platform::Vector3Int, std::shared_ptr<Cell>>;

// A tile map: its cells by grid position. The dictionary is the working map; the entry list is its
// saved form. Both hold the same cell objects, so a change to a cell in both is saved.
class Map {
public:
    Map() = default;
    // The cells of the map data in table order, with their buildings (no resident).
    explicit Map(const MapInfoData& mapInfoData);

    const std::vector<CellEntry>& Cells() const { return _cells; }
    const CellDictionary& CellsDictionary() const { return _cellsDictionary; }

    // The entry list becomes one entry per dictionary cell, in the dictionary's order.
    void UpdateCellEntries();
    // The dictionary maps each entry's position to its cell; a later entry wins.
    void RestoreCellsFromEntries();
    // After reading the saved form: the dictionary is rebuilt from the entries.
    void Initialize();

    std::shared_ptr<Cell> GetCell(const platform::Vector3Int& position) const;
    // Adds or replaces the cell in the dictionary and in the saved entries, so a cell put into the
    // map is saved with it.
    void SetCell(const platform::Vector3Int& position, std::shared_ptr<Cell> cell);
    std::vector<std::shared_ptr<Cell>> GetAllCells() const;

    // Links the covered cells of each multi-tile building to its anchor (they are never saved).
    // Where two footprints overlap, a cell holding a building of its own is never taken over.
    void RestoreMultiTileBuildingRelations();

    // The footprint of a building or equipment in one direction, or none without a tile set.
    static std::optional<std::vector<StoreTileInfo>> GetTileInfosForBuilding(
        BuildingName buildingName, Orientation buildingDirection, const TileSetSO* tileSetSO,
        const OrderedDictionary<BuildingName, BuildingData>* buildingDataDict,
        const OrderedDictionary<BuildingName, EquipmentData>* equipmentDataDict);

    // How far from the origin a saved cell may lie. Real maps are a few dozen cells across; a
    // position past this is damage, and footprint sums near the integer limit would overflow.
    static constexpr int MaxCellCoordinate = 1 << 16;
    static bool IsSanePosition(const platform::Vector3Int& position);

    void WriteJson(SaveJsonValue& out) const;
    // Saved cells outside the sane range are dropped with a warning.
    void ReadJson(const SaveJsonValue& in);

private:
    std::vector<CellEntry> _cells;
    CellDictionary _cellsDictionary;
};

}  // namespace game
