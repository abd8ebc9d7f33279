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
    void DisplayPreviewTile(const platform::Vector3Int& position, bool isTransformMatrix, const std::string& tile) {
        _tilemap.SetTile(position, tile);
        _tilemap.SetTransformMatrix(position, BuildingTilemapView::MirrorTransform(isTransformMatrix));
    }
    void ClearAllTiles() { _tilemap.ClearAllTiles(); }
    void SetActive(bool active) { _tilemap.active = active; }

private:
    platform::Tilemap _tilemap;
};

}  // namespace game
