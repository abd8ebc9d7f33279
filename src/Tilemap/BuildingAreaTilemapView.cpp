/*
 * Turns outline tile types into asset addresses and writes them to the outline layer, wiping it
 * first unless the caller asks to keep what is there.
 */
#include "Tilemap/BuildingAreaTilemapView.h"

namespace game {

std::optional<std::string> BuildingAreaTilemapView::GetBuildingAreaTileType(BuildingAreaTileType type) {
    // Indexed by the enum's numeric value, so the order must match it: 6 gives
    // "Tiles/BuildingArea/BuildingArea_BL_BR". Entry 0 is null and must stay behind the range
    // check.
    static constexpr const char* names[16] = {nullptr,  "TL_BL_TR_BR", "BL_TR_BR", "TL_BL_BR", "TL_BL_TR", "TL_TR_BR",
                                              "BL_BR",  "BL_TR",       "TL_BL",    "TL_BR",    "TL_TR",    "TR_BR",
                                              "BL",     "BR",          "TL",       "TR"};
    const auto value = static_cast<int>(type);
    if (value < 1 || value > 15) return std::nullopt;
    return std::string("Tiles/BuildingArea/BuildingArea_") + names[value];
}

void BuildingAreaTilemapView::HighlightCursorTile(const BuildingAreaTileList& tiles, bool withoutClear) {
    if (!withoutClear) _townTilemap.ClearAllTiles();
    for (const BuildingAreaTile& tile : tiles) {
        if (auto address = GetBuildingAreaTileType(tile.BuildingAreaTileTypes))
            _townTilemap.SetTile(tile.BuildingAreaTilePositions, *address);
    }
}

void BuildingAreaTilemapView::HighlightCursorTile(const platform::Vector3Int& position, bool withoutClear,
                                                  BuildingAreaTilemapType) {
    if (!withoutClear) _townTilemap.ClearAllTiles();
    // Dereferenced without a check, which relies on this constant lying within 1..15.
    _townTilemap.SetTile(position, *GetBuildingAreaTileType(BuildingAreaTileType::TL_BL_TR_BR));
}

}  // namespace game
