#pragma once

#include <string>
#include <string_view>

#include "Platform/Render/IRenderer.h"

namespace game::platform {

// How a missing image looks: a box in a colour of its own (the same name always gets the same
// colour, neighbours rarely share one) with the image's name written on it.
// How a missing world tile is drawn: the kind of shape and its base colour.
enum class WorldTileKind { Ground, Water, Road, WallLeft, WallRight, Block, Cursor, Outline };

struct WorldTileStyle {
    WorldTileKind kind = WorldTileKind::Block;
    Color color;
    // Outline edges: 1 top-left, 2 bottom-left, 4 top-right, 8 bottom-right.
    unsigned edges = 0;
    bool window = false;
    // Blocks: how far the top stands above the ground, in diamond heights, and whether the sides
    // carry windows (houses and shops do; furniture and crates do not).
    float rise = 1.0f;
    bool windows = true;
    bool crate = false;
};

class PlaceholderArt {
public:
    // Read from the tile's address: ground, water and road tiles by the terrain words in their
    // names, office walls by their side, cursor and outline tiles by their folder; anything else
    // is a building block whose colour is shared by every tile of the same building.
    static WorldTileStyle WorldTileStyleFor(std::string_view address);
    // A mid-dark, saturated colour on which white text stays readable.
    static Color ColorFor(std::string_view address);
    // The part of the address worth reading: the file name without folders or extension.
    static std::string LabelFor(std::string_view address);
};

}  // namespace game::platform
