/*
 * Wraps one platform tilemap as the ground layer. Writes and clears go straight to the map it
 * owns, while the conversions between world and cell call static functions of the platform and so
 * do not depend on this layer's tiles or state.
 */
#pragma once

#include <string>
#include <vector>

#include "Platform/Render/IRenderer.h"
#include "Platform/World/Tilemap.h"
#include "Tilemap/ITilemapView.h"

namespace game {

// The ground layer: plain tiles; colouring a cell keeps its transform locked.
class TerrainTilemapView : public ITilemapView {
public:
    // Delegates to the protected constructor with the lock on, so a layer built from outside the
    // class keeps its cells' transforms locked.
    explicit TerrainTilemapView(std::string name) : TerrainTilemapView(std::move(name), true) {}

    platform::Tilemap& Tilemap() { return _tilemap; }
    const platform::Tilemap& Tilemap() const { return _tilemap; }

    void SetTileAtPosition(const platform::Vector3Int& position, const std::string& tile) override {
        _tilemap.SetTile(position, tile);
    }
    void ClearTileAtPosition(const platform::Vector3Int& position) override { _tilemap.ClearTile(position); }
    platform::Vector3Int ConvertWorldToCellPosition(const platform::Vector3& world) const override {
        return platform::Tilemap::WorldToCell(world);
    }
    platform::Vector3 ConvertCellToWorldPosition(const platform::Vector3Int& cell) const override {
        return platform::Tilemap::CellToWorld(cell);
    }
    void ClearAllTiles() { _tilemap.ClearAllTiles(); }
    void SetTiles(const std::vector<platform::Vector3Int>& positions, const std::vector<std::string>& tiles) {
        _tilemap.SetTiles(positions, tiles);
    }
    void SetTileColor(const platform::Vector3Int& position, platform::Color color);
    void SetTileEnabled(const platform::Vector3Int& position);
    void SetTilesEnabled(const std::vector<platform::Vector3Int>& positions);

protected:
    // For subclasses, which choose here whether colouring keeps the transform locked.
    TerrainTilemapView(std::string name, bool keepTransformLocked)
        : _tilemap(std::move(name)), _keepTransformLocked(keepTransformLocked) {}

private:
    platform::Tilemap _tilemap;
    // Set at construction: true through the public constructor, the subclass's choice through the
    // protected one.
    bool _keepTransformLocked;
};

}  // namespace game
