/*
 * Chooses a cell's sprite by the parity of its coordinates: cell (3, 2) takes index 1 + 0 = 1.
 */
#include "TileAssetsPackage/Floor2x2Tile.h"

namespace game {

Floor2x2Tile::TileData Floor2x2Tile::GetTileData(std::int32_t x, std::int32_t y) const {
    TileData data;
    const std::string& sprite = sprites[static_cast<std::size_t>(GetSpriteIndex(x, y))];
    if (!sprite.empty()) data.Sprite = sprite;
    return data;
}

}  // namespace game
