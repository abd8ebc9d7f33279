/*
 * Draws the cursor on a tilemap of its own, so clearing the old highlight cannot touch the tiles
 * of other layers.
 */
#pragma once

#include <string>

#include "Platform/World/Tilemap.h"

namespace game {

// The cursor layer: the highlight tile on the cursor's cell.
class TileCursorTilemapView {
public:
    static constexpr const char* DefaultHighlightTile = "Tiles/Cursor/TileCursor_Highlight";

    explicit TileCursorTilemapView(std::string name, std::string highlightTile = DefaultHighlightTile)
        : _tilemap(std::move(name)), _highlightTile(std::move(highlightTile)) {}

    platform::Tilemap& Tilemap() { return _tilemap; }
    const platform::Tilemap& Tilemap() const { return _tilemap; }

    // By default the whole layer is cleared first, which leaves one highlighted cell; passing true
    // keeps the earlier cells and adds this one.
    void HighlightCursorTile(const platform::Vector3Int& position, bool withoutClear) {
        if (!withoutClear) _tilemap.ClearAllTiles();
        _tilemap.SetTile(position, _highlightTile);
    }
    void ClearAllTiles() { _tilemap.ClearAllTiles(); }
    // Switches the map's active flag only, so the tiles stay in place.
    void SetVisible(bool visible) { _tilemap.active = visible; }
    platform::Vector3Int ConvertWorldToCellPosition(const platform::Vector3& world) const {
        return platform::Tilemap::WorldToCell(world);
    }

private:
    platform::Tilemap _tilemap;
    std::string _highlightTile;
};

}  // namespace game
