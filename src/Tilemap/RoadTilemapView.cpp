/*
 * Colours road cells by clearing both locks and putting neither back, so a tile's transform stays
 * free afterwards; both enabling methods go through SetTileColor.
 */
#include "Tilemap/RoadTilemapView.h"

#include "Tilemap/TileColors.h"

namespace game {

void RoadTilemapView::SetTileColor(const platform::Vector3Int& position, platform::Color color) {
    _tilemap.RemoveTileFlags(position, platform::TileFlags::LockColor | platform::TileFlags::LockTransform);
    _tilemap.SetColor(position, color);
}

void RoadTilemapView::SetTileEnabled(const platform::Vector3Int& position) {
    SetTileColor(position, TileColors::Enabled);
}

void RoadTilemapView::SetTilesEnabled(const std::vector<platform::Vector3Int>& positions) {
    for (const auto& position : positions) SetTileEnabled(position);
}

}  // namespace game
