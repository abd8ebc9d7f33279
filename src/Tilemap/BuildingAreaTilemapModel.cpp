/*
 * Builds the outline of a footprint and publishes it to the subscribers of BuildingAreaTiles. An
 * update turns each footprint cell into one outline tile at its map position, while a clear
 * publishes an empty list. Both share the remembered anchor cell, which lets repeated updates at
 * one anchor end early.
 */
#include "Tilemap/BuildingAreaTilemapModel.h"

#include <algorithm>

namespace game {

void BuildingAreaTilemapModel::UpdateBuildingAreaTiles(const std::vector<StoreTileInfo>& storeTileInfos,
                                                       const platform::Vector3Int& parentCellPos,
                                                       BuildingAreaTilemapType type) {
    // Only the anchor is compared, not the footprint or the type. To outline a changed footprint
    // at the same anchor, call ClearBuildingAreaTiles first.
    if (_prevParentCellPos && *_prevParentCellPos == parentCellPos) return;
    _prevParentCellPos = parentCellPos;
    // Each update fills a new list, because subscribers may still hold the pointer to the last
    // one.
    auto tiles = std::make_shared<BuildingAreaTileList>();
    tiles->reserve(storeTileInfos.size());
    for (const StoreTileInfo& info : storeTileInfos)
        tiles->push_back({DetermineTileType(info.Pos, storeTileInfos), parentCellPos + info.Pos, type});
    _buildingAreaTiles.OnNext(std::shared_ptr<const BuildingAreaTileList>(tiles));
}

void BuildingAreaTilemapModel::ClearBuildingAreaTiles() {
    // Forgetting the anchor lets the next update draw again even at the same cell; otherwise it
    // would return early and the outline would stay empty.
    _prevParentCellPos.reset();
    _buildingAreaTiles.OnNext(std::make_shared<const BuildingAreaTileList>());
}

BuildingAreaTileType BuildingAreaTilemapModel::DetermineTileType(const platform::Vector3Int& offset,
                                                                 const std::vector<StoreTileInfo>& infos) {
    // Compares x, y and z, so a cell at another z counts as outside.
    auto inside = [&](platform::Vector3Int at) {
        return std::any_of(infos.begin(), infos.end(), [&](const StoreTileInfo& info) { return info.Pos == at; });
    };
    const bool tl = !inside({offset.x, offset.y + 1, offset.z});
    const bool bl = !inside({offset.x - 1, offset.y, offset.z});
    const bool tr = !inside({offset.x + 1, offset.y, offset.z});
    const bool br = !inside({offset.x, offset.y - 1, offset.z});
    // Outside sides in the order TL, BL, TR, BR name the combination.
    const int mask = (tl ? 8 : 0) | (bl ? 4 : 0) | (tr ? 2 : 0) | (br ? 1 : 0);
    // Indexed by the mask, so the order of entries must follow its bits. In a 2 x 2 footprint,
    // cell (0, 0) has neighbours at (0, 1) and (1, 0) but none at (-1, 0) or (0, -1): BL and BR
    // are outside, the mask is 4 + 1 = 5, and entry 5 is BL_BR.
    static constexpr BuildingAreaTileType byMask[16] = {
        BuildingAreaTileType::None,     BuildingAreaTileType::BR,       BuildingAreaTileType::TR,
        BuildingAreaTileType::TR_BR,    BuildingAreaTileType::BL,       BuildingAreaTileType::BL_BR,
        BuildingAreaTileType::BL_TR,    BuildingAreaTileType::BL_TR_BR, BuildingAreaTileType::TL,
        BuildingAreaTileType::TL_BR,    BuildingAreaTileType::TL_TR,    BuildingAreaTileType::TL_TR_BR,
        BuildingAreaTileType::TL_BL,    BuildingAreaTileType::TL_BL_BR, BuildingAreaTileType::TL_BL_TR,
        BuildingAreaTileType::TL_BL_TR_BR,
    };
    return byMask[mask];
}

}  // namespace game
