#pragma once

#include <cstdint>
#include <memory>

#include "Platform/Math/Vector3Int.h"
#include "Repository/Common/OrderedDictionary.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/CellInfoData.h"

namespace game {

using CellInfoDictionary = OrderedDictionary<platform::Vector3Int, CellInfoData>;
using MapPositionDictionary = OrderedDictionary<MapPositionName, platform::Vector3Int>;

// One map of the master data: its cells in table order, its bounds and its named positions.
// Copies share the two dictionaries, which never change after construction.
class MapInfoData {
public:
    MapInfoData();
    // Fails when two cells carry the same map-position name.
    explicit MapInfoData(CellInfoDictionary cellInfoDictionary);

    const CellInfoDictionary& CellInfoDataDictionary() const { return *_cellInfoDictionary; }
    const MapPositionDictionary& MapPositionNameDictionary() const { return *_mapPositionNameDictionary; }
    // Smallest x and smallest y over all cells, taken independently; (0, 0, 0) for no cells.
    platform::Vector3Int MinCellPos() const { return _minCellPos; }
    platform::Vector3Int MaxCellPos() const { return _maxCellPos; }
    std::int32_t CellCountX() const { return _maxCellPos.x - _minCellPos.x + 1; }
    std::int32_t CellCountY() const { return _maxCellPos.y - _minCellPos.y + 1; }
    // Integer division cuts toward zero: the centre of -3 and 0 is -1.
    platform::Vector3Int CenterCellPos() const {
        return {(_maxCellPos.x + _minCellPos.x) / 2, (_maxCellPos.y + _minCellPos.y) / 2, 0};
    }

private:
    std::shared_ptr<const CellInfoDictionary> _cellInfoDictionary;
    std::shared_ptr<const MapPositionDictionary> _mapPositionNameDictionary;
    platform::Vector3Int _minCellPos;
    platform::Vector3Int _maxCellPos;
};

}  // namespace game
