#include "Platform/World/WorldRenderer.h"

#include <algorithm>
#include <unordered_map>

#include "Platform/Render/PlaceholderArt.h"
#include "Platform/Scene/GameObject.h"

namespace game::platform {

namespace {

// Culling is done before an image's size is known: no tile art stands taller than this.
constexpr float MaxTileHeight = 4.0f;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// A factor above 1 brightens, with each channel capped at 1; alpha is left alone so shaded faces
// keep the tile's transparency.
Color Shade(Color c, float f) { return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a}; }
// Only the colour channels are blended; the result keeps the alpha of `a`.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// World space, so view.y is the lower edge. Touching edges count as overlapping.
bool Overlaps(const RectF& view, float left, float right, float bottom, float top) {
    return right >= view.x && left <= view.x + view.width && top >= view.y && bottom <= view.y + view.height;
}

// A cell's outline in screen pixels. With y pointing down, Raised subtracts to move up. Points
// lists the corners in order around the outline, as filling a polygon needs.
struct Diamond {
    Vector2 bottom, right, top, left;
    Vector2 Centre() const { return Lerp(bottom, top, 0.5f); }
    Diamond Raised(float px) const {
        return {{bottom.x, bottom.y - px}, {right.x, right.y - px}, {top.x, top.y - px}, {left.x, left.y - px}};
    }
    Diamond Scaled(float s) const {
        Vector2 c = Centre();
        return {Lerp(c, bottom, s), Lerp(c, right, s), Lerp(c, top, s), Lerp(c, left, s)};
    }
    std::vector<Vector2> Points() const { return {bottom, right, top, left}; }
};

// Fills the strip between the edge p-q and the same edge moved towards the centre by the fraction
// `inset`, so the border lies inside the cell and its ends meet the neighbouring strips.
void Edge(IRenderer& renderer, Vector2 p, Vector2 q, Vector2 centre, float inset, Color color) {
    renderer.FillPolygon({p, q, Lerp(q, centre, inset), Lerp(p, centre, inset)}, color);
}

}  // namespace

float WorldRenderer::PlaceholderHeight(const std::string& address) {
    const WorldTileStyle style = PlaceholderArt::WorldTileStyleFor(address);
    switch (style.kind) {
        // In world units, and has to cover what DrawPlaceholderTile draws, since culling relies on
        // it. A block with rise 1 is 0.5 * (1 + 1) = 1 unit tall: the diamond plus its raised
        // sides. A wall reaches 0.5 + 0.75 + 0.06 = 1.31 units, within the 1.5 given here.
        case WorldTileKind::Block: return Tilemap::CellHeight * (1.0f + style.rise);
        case WorldTileKind::WallLeft:
        case WorldTileKind::WallRight: return 1.5f;
        default: return Tilemap::CellHeight;
    }
}

void WorldRenderer::BuildDrawList(const Camera2D& camera, const WorldScene& scene, const ImageSizeLookup& sizes,
                                  std::vector<WorldDrawItem>& out) {
    out.clear();
    const RectF view = camera.VisibleWorldRect();
    const float ppu = camera.PixelsPerUnit();
    // One look-up per distinct image a frame, not per cell.
    std::unordered_map<std::string_view, std::pair<float, bool>> heightByAddress;
    // The keys are views of the tiles' own strings, so `sizes` must not change the maps while the
    // list is built.
    auto heightOf = [&](const std::string& address) -> std::pair<float, bool> {
        auto it = heightByAddress.find(address);
        if (it != heightByAddress.end()) return it->second;
        std::optional<SizeI> size = sizes ? sizes(address) : std::nullopt;
        // Images are drawn one cell wide and keep their proportions: 128x192 pixels give a height
        // of 1.5 units. An unknown size or a zero width falls back to the placeholder's height.
        std::pair<float, bool> value =
            size && size->width > 0 ? std::pair{Tilemap::CellWidth * static_cast<float>(size->height) / static_cast<float>(size->width), true}
                                    : std::pair{PlaceholderHeight(address), false};
        return heightByAddress.emplace(address, value).first->second;
    };
    for (const Tilemap* map : scene.tilemaps) {
        if (!map || !map->active || !camera.SeesLayer(map->renderLayer)) continue;
        for (const auto& [cell, entry] : map->Cells()) {
            const Vector3 corner = Tilemap::CellToWorld(cell);
            // The first test uses the tallest allowed height and spares far cells the look-up; the
            // second, below, uses the real one. Art taller than MaxTileHeight would vanish while
            // its top is still in view, so the constant has to grow with it.
            if (!Overlaps(view, corner.x - 0.5f, corner.x + 0.5f, corner.y, corner.y + MaxTileHeight)) continue;
            const auto [height, hasImage] = heightOf(entry.tile);
            if (!Overlaps(view, corner.x - 0.5f, corner.x + 0.5f, corner.y, corner.y + height)) continue;
            WorldDrawItem item;
            item.image = &entry.tile;
            item.isTile = true;
            item.hasImage = hasImage;
            item.cell = cell;
            item.cellBottom = camera.WorldToScreenPoint(corner);
            item.cellWidth = ppu * Tilemap::CellWidth;
            // The image stands on the cell's bottom corner and grows upwards. With 90 pixels per
            // unit, a corner at (800, 450) and a height of 1, the rectangle starts at (755, 360)
            // and is 90x90.
            item.dest = {item.cellBottom.x - item.cellWidth * 0.5f, item.cellBottom.y - height * ppu, item.cellWidth,
                         height * ppu};
            item.tint = Multiply(entry.color, map->color);
            item.flipX = entry.transform.MirrorsX();
            item.sortingOrder = map->sortingOrder;
            // Depth is the world y of the point the item stands on, not of its centre, so tall and
            // flat images sort by where they touch the ground.
            item.depth = corner.y;
            item.x = corner.x;
            out.push_back(item);
        }
    }
    for (const SpriteRenderer* sprite : scene.sprites) {
        if (!sprite || sprite->sprite.empty() || !sprite->IsActiveAndEnabled() || !camera.SeesLayer(sprite->renderLayer))
            continue;
        const Vector3 pivot = sprite->GetGameObject().WorldPosition();
        const float halfWidth = sprite->size.x * 0.5f;
        if (!Overlaps(view, pivot.x - halfWidth, pivot.x + halfWidth, pivot.y, pivot.y + sprite->size.y)) continue;
        WorldDrawItem item;
        item.image = &sprite->sprite;
        item.hasImage = true;
        const Vector2 foot = camera.WorldToScreenPoint(pivot);
        // The pivot is the bottom centre, so the rectangle extends half the width to either side
        // and the full height upwards.
        item.dest = {foot.x - halfWidth * ppu, foot.y - sprite->size.y * ppu, sprite->size.x * ppu, sprite->size.y * ppu};
        item.tint = sprite->color;
        item.flipX = sprite->flipX;
        item.source = sprite->cell;
        item.sortingOrder = sprite->sortingOrder;
        item.depth = pivot.y;
        item.x = pivot.x;
        out.push_back(item);
    }
    // Within one sortingOrder, a greater y is farther away and is drawn first: depth 0.75 comes
    // before 0.25, which then covers it. Items equal in all three keys have no fixed order,
    // because std::sort is not stable; where it matters, give them different sorting orders.
    std::sort(out.begin(), out.end(), [](const WorldDrawItem& a, const WorldDrawItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.x < b.x;
    });
}

void WorldRenderer::DrawList(IRenderer& renderer, const std::vector<WorldDrawItem>& items) {
    for (const WorldDrawItem& item : items) {
        if (!item.image) continue;
        // Sprites go to DrawImage in either case; only tiles have a placeholder.
        if (item.hasImage || !item.isTile) {
            ImageDrawOptions options;
            options.flipX = item.flipX;
            options.source = item.source;
            renderer.DrawImage(*item.image, item.dest, item.tint, options);
        } else {
            DrawPlaceholderTile(renderer, item);
        }
    }
}

void WorldRenderer::Render(IRenderer& renderer, const Camera2D& camera, const WorldScene& scene,
                           std::vector<WorldDrawItem>& scratch) {
    // `scratch` is cleared and refilled, so a caller that passes the same vector each frame reuses
    // its memory.
    BuildDrawList(camera, scene, [&renderer](const std::string& address) { return renderer.ImageSize(address); },
                  scratch);
    const bool toTarget = camera.targetTexture &&
                          renderer.BeginRenderTarget(camera.targetTexture->address, camera.targetTexture->size);
    DrawList(renderer, scratch);
    // Ends the target only if it was begun, which keeps the two calls paired.
    if (toTarget) renderer.EndRenderTarget();
}

void WorldRenderer::DrawPlaceholderTile(IRenderer& renderer, const WorldDrawItem& item) {
    const WorldTileStyle style = PlaceholderArt::WorldTileStyleFor(*item.image);
    const float w = item.cellWidth;
    const float h = w * 0.5f;
    const Vector2 b = item.cellBottom;
    // The diamond is half as tall as it is wide. For w = 90 and a bottom corner at (800, 450), the
    // right corner is (845, 427.5), the top (800, 405) and the left (755, 427.5).
    const Diamond base{b, {b.x + w * 0.5f, b.y - h * 0.5f}, {b.x, b.y - h}, {b.x - w * 0.5f, b.y - h * 0.5f}};
    const Color color = Multiply(style.color, item.tint);
    // A faint checker keeps a field of one ground readable as cells.
    const bool odd = ((item.cell.x + item.cell.y) & 1) != 0;
    switch (style.kind) {
        case WorldTileKind::Ground: {
            // The darker full diamond shows as a thin rim around the 94% one drawn over it.
            renderer.FillPolygon(base.Points(), Shade(color, 0.86f));
            renderer.FillPolygon(base.Scaled(0.94f).Points(), odd ? Shade(color, 0.95f) : color);
            break;
        }
        case WorldTileKind::Water: {
            renderer.FillPolygon(base.Points(), color);
            const Color foam = Mix(color, Color::White(), 0.45f);
            const Vector2 c = base.Centre();
            // Two short foam strokes, one above and one below the centre. Odd cells shift them
            // right and even cells left, so neighbouring cells do not line up.
            for (float offset : {-0.18f, 0.14f}) {
                const float y = c.y + offset * h;
                const float x = c.x + (odd ? 0.08f : -0.08f) * w;
                renderer.FillPolygon({{x - 0.16f * w, y}, {x + 0.16f * w, y}, {x + 0.12f * w, y + 0.05f * h},
                                      {x - 0.12f * w, y + 0.05f * h}},
                                     foam);
            }
            break;
        }
        case WorldTileKind::Road: {
            renderer.FillPolygon(base.Points(), Shade(color, 0.8f));
            renderer.FillPolygon(base.Scaled(0.9f).Points(), color);
            renderer.FillPolygon(base.Scaled(0.18f).Points(), Mix(color, Color::White(), 0.5f));
            break;
        }
        case WorldTileKind::WallLeft:
        case WorldTileKind::WallRight: {
            // The wall's own cell is floor too, so the room has no gap along its walls.
            renderer.FillPolygon(base.Points(), Shade(color, 0.7f));
            // Three quarters of the cell's width, so 67.5 pixels for a 90 pixel cell.
            const float rise = 1.5f * w * 0.5f;
            // Walls stand on the cell's two upper edges, the far ones, from the top corner to the
            // left or right corner, and so leave the floor in front of them visible.
            const Vector2 far = style.kind == WorldTileKind::WallLeft ? base.left : base.right;
            renderer.FillPolygon({base.top, far, {far.x, far.y - rise}, {base.top.x, base.top.y - rise}},
                                 style.kind == WorldTileKind::WallLeft ? Shade(color, 0.82f) : color);
            // A thin darker cap along the wall's upper edge, 0.06 of the cell's width high.
            renderer.FillPolygon({{base.top.x, base.top.y - rise}, {far.x, far.y - rise}, {far.x, far.y - rise - 0.06f * w},
                                  {base.top.x, base.top.y - rise - 0.06f * w}},
                                 Shade(color, 0.6f));
            if (style.window) {
                // The window spans the middle half of the wall, from 35% to 80% of its height.
                // Taking both ends from the sloping base line makes it follow the wall's slant.
                const Vector2 a = Lerp(base.top, far, 0.25f);
                const Vector2 z = Lerp(base.top, far, 0.75f);
                renderer.FillPolygon({{a.x, a.y - rise * 0.35f}, {z.x, z.y - rise * 0.35f}, {z.x, z.y - rise * 0.8f},
                                      {a.x, a.y - rise * 0.8f}},
                                     Color{0.62f, 0.82f, 0.95f, color.a});
            }
            break;
        }
        case WorldTileKind::Block: {
            // Must match the Block height in PlaceholderHeight, where h corresponds to CellHeight.
            const float rise = h * style.rise;
            const Diamond roof = base.Raised(rise);
            // The outline is symmetric, so mirroring only swaps which side face is the lighter
            // one.
            const bool mirrored = item.flipX;
            const Color leftFace = Shade(color, mirrored ? 0.8f : 0.62f);
            const Color rightFace = Shade(color, mirrored ? 0.62f : 0.8f);
            renderer.FillPolygon({base.left, base.bottom, roof.bottom, roof.left}, leftFace);
            renderer.FillPolygon({base.bottom, base.right, roof.right, roof.bottom}, rightFace);
            renderer.FillPolygon(roof.Points(), Mix(color, Color::White(), 0.22f));
            if (style.crate) {
                // Packing tape across the lid and a seam between the boxes.
                renderer.FillPolygon(roof.Scaled(0.92f).Points(), Mix(color, Color::White(), 0.12f));
                // The band joins the middles of two opposite roof edges, from 42% to 58% along
                // each.
                renderer.FillPolygon({Lerp(roof.left, roof.top, 0.42f), Lerp(roof.left, roof.top, 0.58f),
                                      Lerp(roof.bottom, roof.right, 0.58f), Lerp(roof.bottom, roof.right, 0.42f)},
                                     Shade(color, 1.25f));
                break;
            }
            if (!style.windows) {
                renderer.FillPolygon(roof.Scaled(0.7f).Points(), Shade(color, 0.9f));
                break;
            }
            // Windows on the left face tell a building from a crate at a glance.
            const Color glass{1.0f, 0.92f, 0.62f, color.a};
            for (float t : {0.3f, 0.7f}) {
                // The panes sit 30% and 70% along the left face's lower edge. That edge drops half
                // a pixel for each pixel to the right, and the half * 0.5 offsets below give the
                // panes the same slope.
                const Vector2 low = Lerp(base.left, base.bottom, t);
                const float half = 0.07f * w;
                renderer.FillPolygon({{low.x - half, low.y - rise * 0.45f - half * 0.5f},
                                      {low.x + half, low.y - rise * 0.45f + half * 0.5f},
                                      {low.x + half, low.y - rise * 0.75f + half * 0.5f},
                                      {low.x - half, low.y - rise * 0.75f - half * 0.5f}},
                                     glass);
            }
            break;
        }
        case WorldTileKind::Cursor: {
            // The fill is faint so that the tile beneath stays visible; the four edges are drawn
            // at full strength over it.
            renderer.FillPolygon(base.Points(), color.WithAlpha(0.28f * color.a));
            const Vector2 c = base.Centre();
            Edge(renderer, base.top, base.left, c, 0.16f, color);
            Edge(renderer, base.left, base.bottom, c, 0.16f, color);
            Edge(renderer, base.top, base.right, c, 0.16f, color);
            Edge(renderer, base.right, base.bottom, c, 0.16f, color);
            break;
        }
        case WorldTileKind::Outline: {
            const Vector2 c = base.Centre();
            // Each bit turns on one edge: 1 upper left, 2 lower left, 4 upper right, 8 lower
            // right. A value of 5 draws the two upper edges, and 0 draws nothing, so an area can
            // be outlined without lines between its cells.
            if (style.edges & 1u) Edge(renderer, base.top, base.left, c, 0.12f, color);
            if (style.edges & 2u) Edge(renderer, base.left, base.bottom, c, 0.12f, color);
            if (style.edges & 4u) Edge(renderer, base.top, base.right, c, 0.12f, color);
            if (style.edges & 8u) Edge(renderer, base.right, base.bottom, c, 0.12f, color);
            break;
        }
    }
}

}  // namespace game::platform
