#pragma once

#include <optional>
#include <string>

#include "Platform/World/Tilemap.h"
#include "Tilemap/BuildingAreaTileType.h"

namespace game {

// The outline layer and its fifteen side tiles ("Tiles/BuildingArea/BuildingArea_<sides>").
class BuildingAreaTilemapView {
public:
    explicit BuildingAreaTilemapView(std::string name) : _townTilemap(std::move(name)) {}

    platform::Tilemap& Tilemap() { return _townTilemap; }
    const platform::Tilemap& Tilemap() const { return _townTilemap; }

    void HighlightCursorTile(const BuildingAreaTileList& tiles, bool withoutClear);
    void HighlightCursorTile(const platform::Vector3Int& position, bool withoutClear, BuildingAreaTilemapType type);
    // None (or anything outside 1..15) has no tile.
    static std::optional<std::string> GetBuildingAreaTileType(BuildingAreaTileType type);
    void ClearAllTiles() { _townTilemap.ClearAllTiles(); }

private:
    platform::Tilemap _townTilemap;
};

}  // namespace game
