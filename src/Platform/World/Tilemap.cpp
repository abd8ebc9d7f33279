/*
 * Stores tiles sparsely, by cell, and converts between cells and isometric world positions.
 * SetTile creates or resets an entry; the other setters change only existing entries and the
 * getters return defaults for empty cells, so a tile has to be placed before its colour, transform
 * or flags are set.
 */
#include "Platform/World/Tilemap.h"

#include <cmath>

namespace game::platform {

bool TileTransform::MirrorsX() const {
    const float radians = rotationDegrees.y * 3.14159265358979f / 180.0f;
    // Half a turn about y gives a cosine of -1 and mirrors the tile; together with a scale.x of -1
    // the two cancel out.
    return std::cos(radians) * scale.x < 0.0f;
}

void Tilemap::SetTile(const Vector3Int& cell, const std::string& tile) {
    if (tile.empty()) {
        _cells.erase(cell);
        return;
    }
    TilemapCell& entry = _cells[cell];
    // Replacing a tile must not inherit the old one's colour, transform or flags.
    entry = TilemapCell{};
    entry.tile = tile;
}

void Tilemap::SetTiles(const std::vector<Vector3Int>& cells, const std::vector<std::string>& tiles) {
    const std::size_t count = std::min(cells.size(), tiles.size());
    _cells.reserve(_cells.size() + count);
    for (std::size_t i = 0; i < count; ++i) SetTile(cells[i], tiles[i]);
}

std::string Tilemap::GetTile(const Vector3Int& cell) const {
    const TilemapCell* entry = GetCell(cell);
    return entry ? entry->tile : std::string();
}

const TilemapCell* Tilemap::GetCell(const Vector3Int& cell) const {
    auto it = _cells.find(cell);
    // The pointer survives insertions of other cells, since unordered_map does not move its
    // elements, but not the clearing of this cell.
    return it == _cells.end() ? nullptr : &it->second;
}

void Tilemap::SetColor(const Vector3Int& cell, Color value) {
    auto it = _cells.find(cell);
    // Entries start with LockColor, so a colour write takes effect only after that flag has been
    // removed.
    if (it == _cells.end() || HasFlag(it->second.flags, TileFlags::LockColor)) return;
    it->second.color = value;
}

void Tilemap::SetTransformMatrix(const Vector3Int& cell, const TileTransform& transform) {
    auto it = _cells.find(cell);
    if (it == _cells.end() || HasFlag(it->second.flags, TileFlags::LockTransform)) return;
    it->second.transform = transform;
}

void Tilemap::SetTileFlags(const Vector3Int& cell, TileFlags flags) {
    // Replaces the whole set: passing LockTransform alone also unlocks the colour.
    if (auto it = _cells.find(cell); it != _cells.end()) it->second.flags = flags;
}

void Tilemap::RemoveTileFlags(const Vector3Int& cell, TileFlags flags) {
    if (auto it = _cells.find(cell); it != _cells.end()) {
        it->second.flags = static_cast<TileFlags>(static_cast<std::uint8_t>(it->second.flags) &
                                                  ~static_cast<std::uint8_t>(flags));
    }
}

Color Tilemap::GetColor(const Vector3Int& cell) const {
    const TilemapCell* entry = GetCell(cell);
    return entry ? entry->color : Color::White();
}

TileTransform Tilemap::GetTransformMatrix(const Vector3Int& cell) const {
    const TilemapCell* entry = GetCell(cell);
    return entry ? entry->transform : TileTransform{};
}

TileFlags Tilemap::GetTileFlags(const Vector3Int& cell) const {
    const TilemapCell* entry = GetCell(cell);
    return entry ? entry->flags : TileFlags::None;
}

Vector3 Tilemap::CellToWorld(const Vector3Int& cell) {
    // Cell (2, 1) has its corner at (0.5, 0.75). The cell's z plays no part.
    return {static_cast<float>(cell.x - cell.y) * 0.5f, static_cast<float>(cell.x + cell.y) * 0.25f, 0.0f};
}

Vector3 Tilemap::GetCellCenterWorld(const Vector3Int& cell) {
    Vector3 corner = CellToWorld(cell);
    return {corner.x, corner.y + CellHeight * 0.5f, 0.0f};
}

Vector3Int Tilemap::WorldToCell(const Vector3& world) {
    // Inverse of CellToWorld: u = x + 2y counts cells along x, v = 2y - x along y.
    const double u = static_cast<double>(world.x) + 2.0 * static_cast<double>(world.y);
    const double v = 2.0 * static_cast<double>(world.y) - static_cast<double>(world.x);
    // World (0.5, 0.75) gives u = 2 and v = 1, cell (2, 1) again. Floor is needed for negative
    // cells: the centre of cell (-1, 0) is (-0.5, 0), where u is -0.5, and truncation would give 0
    // instead of -1.
    return {static_cast<std::int32_t>(std::floor(u)), static_cast<std::int32_t>(std::floor(v)), 0};
}

}  // namespace game::platform
