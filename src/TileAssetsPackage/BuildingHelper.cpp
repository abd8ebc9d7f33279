/*
 * Resolves the tile set named by a building or equipment record and hands out its tiles, footprint
 * extent or interaction points for one orientation. The overloads that take a record go through
 * FindTileSet first and then work on the set it found. A failed lookup travels on as a null
 * pointer and ends as an empty result, so callers need no null check of their own.
 */
#include "TileAssetsPackage/BuildingHelper.h"

#include <algorithm>

namespace game {

namespace {

// Null covers three cases alike: the record has no key, no asset was passed, or the asset has no
// set with that key.
const TileSetData* FindTileSet(bool hasKey, const std::string& key, const TileSetSO* tileSetSO) {
    if (!hasKey || tileSetSO == nullptr) return nullptr;
    return tileSetSO->Find(key);
}

}  // namespace

std::vector<StoreTileInfo> BuildingHelper::GetStoreTileInfoList(const TileSetData* tileSetData, Orientation orientation) {
    if (tileSetData == nullptr) return {};
    return tileSetData->GetTileInfoList(orientation);
}

std::vector<StoreTileInfo> BuildingHelper::GetStoreTileInfoList(const BuildingData& buildingData,
                                                                const TileSetSO* tileSetSO, Orientation direction) {
    return GetStoreTileInfoList(FindTileSet(buildingData.HasTileSetKey(), buildingData.TileSetKey, tileSetSO), direction);
}

std::vector<StoreTileInfo> BuildingHelper::GetStoreTileInfoList(const EquipmentData& equipmentData,
                                                                const TileSetSO* tileSetSO, Orientation direction) {
    return GetStoreTileInfoList(FindTileSet(equipmentData.HasTileSetKey(), equipmentData.TileSetKey, tileSetSO),
                                direction);
}

platform::Vector3Int BuildingHelper::GetStoreTileInfoListSize(const TileSetData* tileSetData, Orientation orientation) {
    if (tileSetData == nullptr) return {};
    const std::vector<StoreTileInfo>& tiles = tileSetData->GetTileInfoList(orientation);
    // front() below needs at least one tile, so an empty list must leave here.
    if (tiles.empty()) return {};
    // Starts from the first tile rather than from zero, so a footprint with only negative offsets
    // keeps its true maximum: x offsets -3 and -2 give -2, not 0. The z offsets of the tiles are
    // ignored.
    platform::Vector3Int extent = {tiles.front().Pos.x, tiles.front().Pos.y, 0};
    for (const StoreTileInfo& tile : tiles) {
        extent.x = std::max(extent.x, tile.Pos.x);
        extent.y = std::max(extent.y, tile.Pos.y);
    }
    return extent;
}

std::vector<InteractionPoint> BuildingHelper::GetInteractionPoints(const EquipmentData& equipmentData,
                                                                   const TileSetSO* tileSetSO, Orientation direction) {
    const TileSetData* tileSet = FindTileSet(equipmentData.HasTileSetKey(), equipmentData.TileSetKey, tileSetSO);
    if (tileSet == nullptr) return {};
    return tileSet->GetInteractionPoints(direction);
}

}  // namespace game
