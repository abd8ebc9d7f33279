#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace game {

// A floor tile that repeats a 2 x 2 pattern of sprites over the grid.
class Floor2x2Tile {
public:
    // What the tile map paints on one cell: white, identity transform (locked), no collider.
    struct TileData {
        std::optional<std::string> Sprite;
        bool TransformLocked = true;
        bool HasCollider = false;
    };

    Floor2x2Tile() = default;
    explicit Floor2x2Tile(std::array<std::string, 4> sprites) : sprites(std::move(sprites)) {}

    // 0 for even x and even y, 1 odd x, 2 odd y, 3 both odd; negative cells continue the pattern.
    static int GetSpriteIndex(std::int32_t x, std::int32_t y) { return (x & 1) + 2 * (y & 1); }

    TileData GetTileData(std::int32_t x, std::int32_t y) const;

    // Image addresses; an empty entry paints nothing.
    std::array<std::string, 4> sprites;
};

}  // namespace game
