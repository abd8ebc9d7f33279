/*
 * Places building tiles together with their mirror transform and recolours cells, with the
 * enabling methods all going through SetTileColor.
 */
#include "Tilemap/BuildingTilemapView.h"

#include "Tilemap/TileColors.h"

namespace game {

platform::TileTransform BuildingTilemapView::MirrorTransform(bool mirrored) {
    platform::TileTransform transform;
    transform.rotationDegrees = {0.0f, mirrored ? -180.0f : 360.0f, 0.0f};
    return transform;
}

void BuildingTilemapView::SetTileAtPosition(const platform::Vector3Int& position, bool isTransformMatrix,
                                            const std::string& tile) {
    _tilemap.SetTile(position, tile);
    // Written for unmirrored tiles too, so a cell that held a mirrored tile does not keep its
    // turn.
    _tilemap.SetTransformMatrix(position, MirrorTransform(isTransformMatrix));
}

void BuildingTilemapView::SetTiles(const std::vector<platform::Vector3Int>& positions,
                                   const std::vector<bool>& isTransformMatrices, const std::vector<std::string>& tiles) {
    _tilemap.SetTiles(positions, tiles);
    // The shorter list sets the limit: with three positions and two flags, the third tile is
    // placed but its transform is not written here.
    for (std::size_t i = 0; i < positions.size() && i < isTransformMatrices.size(); ++i)
        _tilemap.SetTransformMatrix(positions[i], MirrorTransform(isTransformMatrices[i]));
}

void BuildingTilemapView::SetTileColor(const platform::Vector3Int& position, platform::Color color) {
    // The locks come off first so that LockColor cannot hold back the new colour.
    _tilemap.RemoveTileFlags(position, platform::TileFlags::LockColor | platform::TileFlags::LockTransform);
    _tilemap.SetColor(position, color);
}

void BuildingTilemapView::SetTileEnabled(const platform::Vector3Int& position) {
    SetTileColor(position, TileColors::Enabled);
}

void BuildingTilemapView::SetTilesEnabled(const std::vector<platform::Vector3Int>& positions) {
    for (const auto& position : positions) SetTileEnabled(position);
}

}  // namespace game
