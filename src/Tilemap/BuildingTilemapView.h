#pragma once

#include <string>
#include <vector>

#include "Platform/Render/IRenderer.h"
#include "Platform/World/Tilemap.h"

namespace game {

// A building layer: tiles carry a mirror flag, written into the cell's transform on every placement.
class BuildingTilemapView {
public:
    explicit BuildingTilemapView(std::string name) : _tilemap(std::move(name)) {}

    platform::Tilemap& Tilemap() { return _tilemap; }
    const platform::Tilemap& Tilemap() const { return _tilemap; }

    void SetTileAtPosition(const platform::Vector3Int& position, bool isTransformMatrix, const std::string& tile);
    void ClearTileAtPosition(const platform::Vector3Int& position) { _tilemap.ClearTile(position); }
    // The three lists have one entry per tile.
    void SetTiles(const std::vector<platform::Vector3Int>& positions, const std::vector<bool>& isTransformMatrices,
                  const std::vector<std::string>& tiles);
    void SetTileColor(const platform::Vector3Int& position, platform::Color color);
    void SetTileEnabled(const platform::Vector3Int& position);
    void SetTilesEnabled(const std::vector<platform::Vector3Int>& positions);
    platform::Vector3 ConvertCellToWorldPosition(const platform::Vector3Int& cell) const {
        return platform::Tilemap::CellToWorld(cell);
    }
    platform::Vector3Int ConvertWorldToCellPosition(const platform::Vector3& world) const {
        return platform::Tilemap::WorldToCell(world);
    }
    void ClearAllTiles() { _tilemap.ClearAllTiles(); }

    // Half a turn about the vertical axis mirrors the tile; a full turn leaves it as drawn.
    static platform::TileTransform MirrorTransform(bool mirrored);

private:
    platform::Tilemap _tilemap;
};

}  // namespace game
