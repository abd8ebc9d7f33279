#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Render/IRenderer.h"
#include "Platform/World/Camera2D.h"
#include "Platform/World/SpriteRenderer.h"
#include "Platform/World/Tilemap.h"

namespace game::platform {

// One image of a world frame, in screen pixels, in the order it is drawn.
struct WorldDrawItem {
    const std::string* image = nullptr;  // owned by the tile map or sprite; valid for this frame
    RectF dest;
    Color tint;
    bool flipX = false;
    std::optional<RectI> source;  // sprites: the sheet cell
    bool isTile = false;
    bool hasImage = false;
    Vector3Int cell;     // tiles: the cell
    Vector2 cellBottom;  // tiles: screen point of the cell's bottom corner
    float cellWidth = 0.0f;
    int sortingOrder = 0;
    float depth = 0.0f;  // world y of the pivot: the farther back, the earlier drawn
    float x = 0.0f;      // world x of the pivot, for a stable order of equal depths
};

// What a camera may draw: tile-map layers and sprites. Layers draw in ascending sorting order;
// within one order, from the back (high world y) to the front, so tall tiles overlap correctly.
struct WorldScene {
    std::vector<const Tilemap*> tilemaps;
    std::vector<const SpriteRenderer*> sprites;
};

class WorldRenderer {
public:
    using ImageSizeLookup = std::function<std::optional<SizeI>(const std::string&)>;

    // Height in world units of a missing tile's placeholder, by its kind (ground lies flat).
    static float PlaceholderHeight(const std::string& address);

    // Culls to the camera's view and layers and sorts; draws nothing.
    static void BuildDrawList(const Camera2D& camera, const WorldScene& scene, const ImageSizeLookup& sizes,
                              std::vector<WorldDrawItem>& out);
    static void DrawList(IRenderer& renderer, const std::vector<WorldDrawItem>& items);
    // Builds and draws one camera's frame, into its target image when it has one.
    static void Render(IRenderer& renderer, const Camera2D& camera, const WorldScene& scene,
                       std::vector<WorldDrawItem>& scratch);

    // The isometric stand-in for a tile whose art is missing.
    static void DrawPlaceholderTile(IRenderer& renderer, const WorldDrawItem& item);
};

}  // namespace game::platform
