/*
 * Derives a map's bounds and its index of named positions in one pass over the cells, then shares
 * both dictionaries read-only.
 */
#include "Repository/MasterData/MapInfoData.h"

#include <algorithm>

#include <fmt/format.h>

#include "Repository/Enums/EnumUtility.h"
#include "Repository/MasterData/MasterDataException.h"

namespace game {

// Both pointers are set even for an empty map, because the accessors dereference them unchecked.
MapInfoData::MapInfoData()
    : _cellInfoDictionary(std::make_shared<CellInfoDictionary>()),
      _mapPositionNameDictionary(std::make_shared<MapPositionDictionary>()) {}

MapInfoData::MapInfoData(CellInfoDictionary cellInfoDictionary) {
    auto cells = std::make_shared<CellInfoDictionary>(std::move(cellInfoDictionary));
    auto names = std::make_shared<MapPositionDictionary>();

    // The first cell seeds both corners. Starting from zero instead would stretch a map running
    // from x = 3 to 7 down to 0.
    bool first = true;
    for (const auto& [position, cell] : *cells) {
        if (first) {
            _minCellPos = _maxCellPos = {position.x, position.y, 0};
            first = false;
        } else {
            _minCellPos.x = std::min(_minCellPos.x, position.x);
            _minCellPos.y = std::min(_minCellPos.y, position.y);
            _maxCellPos.x = std::max(_maxCellPos.x, position.x);
            _maxCellPos.y = std::max(_maxCellPos.y, position.y);
        }
        // Unnamed cells may repeat, so they count for the bounds but stay out of the index.
        if (cell.MapPositionName == MapPositionName::None) continue;
        if (!names->TryAdd(cell.MapPositionName, position)) {
            throw MasterDataException(fmt::format("MapPositionNameが重複しています。MapPositionName: {}",
                                                  EnumUtility::ToString(cell.MapPositionName)));
        }
    }
    _cellInfoDictionary = std::move(cells);
    _mapPositionNameDictionary = std::move(names);
}

}  // namespace game
