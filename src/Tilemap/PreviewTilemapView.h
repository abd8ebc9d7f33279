#pragma once

#include <string>

#include "Platform/World/Tilemap.h"
#include "Tilemap/BuildingTilemapView.h"

namespace game {

// One preview layer above the office: tiles drawn at the cursor, never part of the office map.
class PreviewTilemapView {
public:
    explicit PreviewTilemapView(std::string name) : _tilemap(std::move(name)) {}
    platform::Tilemap& Tilemap() { return _tilemap; }
    const platform::Tilemap& Tilemap() const { return _tilemap; }
    // A piece that may stand at the cursor is drawn with a light green cast, one that may not in red.
    static constexpr platform::Color FitsColor{0.75f, 1.0f, 0.75f, 0.9f};
    static constexpr platform::Color BlockedColor{1.0f, 0.2f, 0.2f, 0.9f};

    void DisplayPreviewTile(const platform::Vector3Int& position, bool isTransformMatrix, const std::string& tile,
                            platform::Color tint = platform::Color::White()) {
        _tilemap.SetTile(position, tile);
        _tilemap.SetTransformMatrix(position, BuildingTilemapView::MirrorTransform(isTransformMatrix));
        _tilemap.RemoveTileFlags(position, platform::TileFlags::LockColor);
        _tilemap.SetColor(position, tint);
    }
    void ClearAllTiles() { _tilemap.ClearAllTiles(); }
    void SetActive(bool active) { _tilemap.active = active; }

private:
    platform::Tilemap _tilemap;
};

}  // namespace game
