#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Math/Vector3.h"
#include "Platform/Math/Vector3Int.h"
#include "Platform/Render/IRenderer.h"

namespace game::platform {

// Per-cell locks: a locked colour or transform ignores writes until the lock is cleared.
enum class TileFlags : std::uint8_t { None = 0, LockColor = 1, LockTransform = 2 };
constexpr TileFlags operator|(TileFlags a, TileFlags b) {
    return static_cast<TileFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(TileFlags value, TileFlags flag) {
    return (static_cast<std::uint8_t>(value) & static_cast<std::uint8_t>(flag)) != 0;
}

// Translation, rotation (Euler degrees) and scale of one cell's tile. Only a rotation about the
// vertical axis that turns the tile's face away shows on a flat map: it mirrors the tile.
struct TileTransform {
    Vector3 translation;
    Vector3 rotationDegrees;
    Vector3 scale{1.0f, 1.0f, 1.0f};
    bool MirrorsX() const;
    friend bool operator==(const TileTransform&, const TileTransform&) = default;
};

struct TilemapCell {
    std::string tile;  // image address
    Color color = Color::White();
    TileTransform transform;
    TileFlags flags = TileFlags::LockColor;
};

// One isometric layer: at most one tile per cell, with a colour and a transform per cell.
// Cell (x, y) has its bottom corner at world ((x - y) * 0.5, (x + y) * 0.25); the diamond is one
// unit wide and half a unit tall.
class Tilemap {
public:
    static constexpr float CellWidth = 1.0f;
    static constexpr float CellHeight = 0.5f;

    explicit Tilemap(std::string name = {}) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }

    // A new tile starts white, untransformed and colour-locked; an empty address clears the cell.
    void SetTile(const Vector3Int& cell, const std::string& tile);
    // One call for many cells; both lists have the same length (extra entries are ignored).
    void SetTiles(const std::vector<Vector3Int>& cells, const std::vector<std::string>& tiles);
    void ClearTile(const Vector3Int& cell) { _cells.erase(cell); }
    void ClearAllTiles() { _cells.clear(); }

    bool HasTile(const Vector3Int& cell) const { return _cells.contains(cell); }
    // The tile's address, or empty.
    std::string GetTile(const Vector3Int& cell) const;
    const TilemapCell* GetCell(const Vector3Int& cell) const;
    std::size_t TileCount() const { return _cells.size(); }
    const std::unordered_map<Vector3Int, TilemapCell>& Cells() const { return _cells; }

    // Ignored on an empty cell or when the cell's colour (transform) is locked.
    void SetColor(const Vector3Int& cell, Color color);
    void SetTransformMatrix(const Vector3Int& cell, const TileTransform& transform);
    void SetTileFlags(const Vector3Int& cell, TileFlags flags);
    void RemoveTileFlags(const Vector3Int& cell, TileFlags flags);
    Color GetColor(const Vector3Int& cell) const;
    TileTransform GetTransformMatrix(const Vector3Int& cell) const;
    TileFlags GetTileFlags(const Vector3Int& cell) const;

    // The cell's bottom corner.
    static Vector3 CellToWorld(const Vector3Int& cell);
    static Vector3 GetCellCenterWorld(const Vector3Int& cell);
    // The cell whose diamond holds the point (z of the result is 0).
    static Vector3Int WorldToCell(const Vector3& world);

    // Scene-level switches: a layer that is off draws nothing; `renderLayer` (0..31) is tested
    // against a camera's culling mask; layers draw in ascending `sortingOrder`.
    bool active = true;
    int renderLayer = 0;
    int sortingOrder = 0;
    Color color = Color::White();

private:
    std::string _name;
    std::unordered_map<Vector3Int, TilemapCell> _cells;
};

}  // namespace game::platform
