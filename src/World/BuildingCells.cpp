/*
 * Gathers a building's cells into one list without duplicates, anchor first, then footprint, then
 * linked cells.
 */
#include "World/BuildingCells.h"

#include <algorithm>

namespace game {

std::vector<std::shared_ptr<Cell>> BuildingCells::Of(const Map& map, const std::shared_ptr<Cell>& anchor,
                                                     const std::optional<std::vector<StoreTileInfo>>& footprint) {
    // The anchor goes in unchecked, so it must not be null.
    std::vector<std::shared_ptr<Cell>> cells{anchor};
    auto add = [&cells](const std::shared_ptr<Cell>& cell) {
        if (cell && std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
    };
    if (footprint) {
        for (const StoreTileInfo& tile : *footprint) add(map.GetCell(anchor->GridPosition() + tile.Pos));
    }
    // Scanning the whole map also finds linked cells outside the given footprint.
    for (const auto& [position, cell] : map.CellsDictionary()) {
        if (cell && cell->ParentCell() == anchor) add(cell);
    }
    return cells;
}

}  // namespace game
