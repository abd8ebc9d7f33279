/*
 * Colours ground cells, singly or in a list, through SetTileColor, which decides whether the
 * transform lock is put back afterwards.
 */
#include "Tilemap/TerrainTilemapView.h"

#include "Tilemap/TileColors.h"

namespace game {

void TerrainTilemapView::SetTileColor(const platform::Vector3Int& position, platform::Color color) {
    // Both locks are lifted before the colour is written; the transform lock returns below only
    // when _keepTransformLocked is set.
    _tilemap.RemoveTileFlags(position, platform::TileFlags::LockColor | platform::TileFlags::LockTransform);
    _tilemap.SetColor(position, color);
    // Ground keeps its transform locked and the colour free; roads free both.
    if (_keepTransformLocked) _tilemap.SetTileFlags(position, platform::TileFlags::LockTransform);
}

void TerrainTilemapView::SetTileEnabled(const platform::Vector3Int& position) {
    SetTileColor(position, TileColors::Enabled);
}

void TerrainTilemapView::SetTilesEnabled(const std::vector<platform::Vector3Int>& positions) {
    for (const auto& position : positions) SetTileEnabled(position);
}

}  // namespace game
