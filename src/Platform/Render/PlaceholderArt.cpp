/*
 * Works out how missing art looks from its address alone, with no stored state, so the same
 * address gives the same result on every call. ColorFor hashes the text into a colour and LabelFor
 * cuts it down to a file name. WorldTileStyleFor looks for known words in a fixed order where the
 * first match wins, and falls back to a block coloured through ColorFor.
 */
#include "Platform/Render/PlaceholderArt.h"

#include <cmath>
#include <cstdint>

namespace game::platform {

namespace {

// Expects a hue of zero or more. `c` is the spread between the strongest and weakest channel, `x`
// the middle channel, and `m` lifts all three to reach `value`. Hue 120 with saturation and value
// 0.5 gives c = 0.25, x = 0, m = 0.25, so the result is (0.25, 0.5, 0.25).
Color FromHsv(float hue, float saturation, float value) {
    float c = value * saturation;
    float h = std::fmod(hue, 360.0f) / 60.0f;
    float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0: r = c; g = x; break;
        case 1: r = x; g = c; break;
        case 2: g = c; b = x; break;
        case 3: g = x; b = c; break;
        case 4: r = x; b = c; break;
        default: r = c; b = x; break;
    }
    float m = value - c;
    return {r + m, g + m, b + m, 1.0f};
}

}  // namespace

Color PlaceholderArt::ColorFor(std::string_view address) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : address) {
        hash ^= c;
        hash *= 16777619u;
    }
    // The golden-angle step spreads near hashes over the colour wheel.
    float hue = std::fmod(static_cast<float>(hash % 1024u) * 137.508f, 360.0f);
    // Hue, saturation and value draw on separate bits of the hash. Saturation stays within 0.50 to
    // 0.65 and value within 0.48 to 0.59, which keeps the colour mid-dark.
    float saturation = 0.50f + static_cast<float>((hash >> 10) % 16u) / 100.0f;
    float value = 0.48f + static_cast<float>((hash >> 14) % 12u) / 100.0f;
    return FromHsv(hue, saturation, value);
}

std::string PlaceholderArt::LabelFor(std::string_view address) {
    auto slash = address.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? address : address.substr(slash + 1);
    auto dot = name.find_last_of('.');
    // Only the last extension goes: "Tiles/House.01.png" becomes "House.01". A leading dot is
    // kept, so ".png" stays whole.
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    // An address that ends in a slash has no file name, so the whole address serves as the label.
    if (name.empty()) name = address;
    return std::string(name);
}

namespace {

bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// "Building_House_1_0" -> "Building_House": the tiles of one building share a colour.
std::string_view WithoutCellSuffix(std::string_view name) {
    // At most two numeric parts are removed: "House_1_2_3" becomes "House_1", while "Shop_Red" is
    // returned unchanged.
    for (int part = 0; part < 2; ++part) {
        auto underscore = name.find_last_of('_');
        if (underscore == std::string_view::npos || underscore + 1 >= name.size()) return name;
        std::string_view tail = name.substr(underscore + 1);
        if (tail.find_first_not_of("0123456789") != std::string_view::npos) return name;
        name = name.substr(0, underscore);
    }
    return name;
}

}  // namespace

WorldTileStyle PlaceholderArt::WorldTileStyleFor(std::string_view address) {
    const std::string label = LabelFor(address);
    // This view points into `label`, which therefore has to stay alive for the whole function.
    const std::string_view name = label;
    WorldTileStyle style;
    // Cursor and area tiles are matched against the full address, so a folder name is enough; the
    // later tests see only the label.
    if (Contains(address, "Cursor")) {
        style.kind = WorldTileKind::Cursor;
        style.color = {1.0f, 0.86f, 0.25f, 1.0f};
        return style;
    }
    if (Contains(address, "BuildingArea")) {
        style.kind = WorldTileKind::Outline;
        style.color = {0.30f, 0.95f, 0.85f, 1.0f};
        // The side list is the name's tail: "..._TL_BL_TR_BR".
        auto has = [&](std::string_view side) {
            std::string token = "_" + std::string(side);
            for (auto at = name.find(token); at != std::string_view::npos; at = name.find(token, at + 1)) {
                const std::size_t end = at + token.size();
                // The token must end at an underscore or at the end of the name, so "_TLX" does
                // not count as TL and the search moves on.
                if (end == name.size() || name[end] == '_') return true;
            }
            return false;
        };
        // A name ending in "_TL_BR" gives 1 | 8 = 9.
        style.edges = (has("TL") ? 1u : 0u) | (has("BL") ? 2u : 0u) | (has("TR") ? 4u : 0u) | (has("BR") ? 8u : 0u);
        return style;
    }
    if (Contains(name, "Office_Wall_L") || Contains(name, "Office_Wall_R")) {
        style.kind = Contains(name, "Office_Wall_L") ? WorldTileKind::WallLeft : WorldTileKind::WallRight;
        style.color = {0.86f, 0.80f, 0.70f, 1.0f};
        style.window = Contains(name, "Window");
        return style;
    }
    // Tested before the ground words, so "Grass_Path" becomes a road.
    if (Contains(name, "Path") || Contains(name, "Road")) {
        style.kind = WorldTileKind::Road;
        style.color = {0.47f, 0.47f, 0.50f, 1.0f};
        return style;
    }
    if (Contains(name, "River") || Contains(name, "DeepBlue") || Contains(name, "LightBlue") || Contains(name, "Water")) {
        style.kind = WorldTileKind::Water;
        // The shade words outrank the plain water colour: "River_DeepBlue" is drawn dark.
        style.color = Contains(name, "DeepBlue")    ? Color{0.12f, 0.30f, 0.62f, 1.0f}
                      : Contains(name, "LightBlue") ? Color{0.42f, 0.72f, 0.92f, 1.0f}
                                                    : Color{0.24f, 0.52f, 0.86f, 1.0f};
        return style;
    }
    struct Ground {
        std::string_view word;
        Color color;
    };
    // Searched from the top, so "Terrain_Grass" takes the grass colour; the general "Terrain"
    // comes last.
    static constexpr Ground grounds[] = {
        {"Grass", {0.44f, 0.70f, 0.33f, 1.0f}},       {"Sand", {0.84f, 0.74f, 0.50f, 1.0f}},
        {"Soil", {0.78f, 0.64f, 0.42f, 1.0f}},        {"SimpleBlue", {0.36f, 0.48f, 0.82f, 1.0f}},
        {"SimpleGray", {0.62f, 0.62f, 0.66f, 1.0f}},  {"SimpleWhite", {0.90f, 0.90f, 0.88f, 1.0f}},
        {"Office_Floor", {0.74f, 0.56f, 0.38f, 1.0f}}, {"Office_Entrance", {0.55f, 0.40f, 0.28f, 1.0f}},
        {"Floor", {0.74f, 0.56f, 0.38f, 1.0f}},       {"Terrain", {0.55f, 0.68f, 0.45f, 1.0f}},
    };
    for (const Ground& ground : grounds) {
        if (Contains(name, ground.word)) {
            style.kind = WorldTileKind::Ground;
            style.color = ground.color;
            return style;
        }
    }
    style.kind = WorldTileKind::Block;
    if (Contains(name, "Cardboard")) {
        style.color = {0.76f, 0.58f, 0.36f, 1.0f};
        style.rise = 0.8f;
        style.windows = false;
        style.crate = true;
        return style;
    }
    // Hashing the label without its cell numbers gives all tiles of a building one colour,
    // whatever folder they are in.
    style.color = ColorFor(WithoutCellSuffix(name));
    // Equipment keeps the hashed colour and changes only its height and windows.
    if (Contains(name, "Equipment")) {
        style.rise = 0.45f;
        style.windows = false;
    }
    return style;
}

}  // namespace game::platform
