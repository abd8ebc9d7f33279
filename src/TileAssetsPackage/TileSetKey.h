/*
 * Holds tile-set keys as compile-time text, each value spelled like its constant. TileSetSO finds
 * a set by comparing the whole key with exact letter case, so a value here must equal the "Key"
 * field in the JSON, or the lookup gives null and the helpers return empty lists.
 */
#pragma once

#include <string_view>

namespace game {

// Tile-set keys the code names itself; records name the rest ("Building_" / "Equipment_" + name).
struct TileSetKey {
    // TileSetSO::Find has no special case for this text: it is looked up like other keys, while
    // the empty key is refused at once.
    static constexpr std::string_view None = "None";
    static constexpr std::string_view Building_LiveVenue_Active = "Building_LiveVenue_Active";
    static constexpr std::string_view Building_LiveVenue_Disabled = "Building_LiveVenue_Disabled";
    static constexpr std::string_view Terrain_Grass = "Terrain_Grass";
    static constexpr std::string_view Terrain_Sand = "Terrain_Sand";
    static constexpr std::string_view Terrain_River = "Terrain_River";
    static constexpr std::string_view Terrain_DeepBlue = "Terrain_DeepBlue";
    static constexpr std::string_view Terrain_LightBlue = "Terrain_LightBlue";
    static constexpr std::string_view Terrain_SimpleBlue = "Terrain_SimpleBlue";
    static constexpr std::string_view Terrain_SimpleGray = "Terrain_SimpleGray";
    static constexpr std::string_view Terrain_SimpleWhite = "Terrain_SimpleWhite";
    static constexpr std::string_view Office_Floor = "Office_Floor";
    // The L and R walls have the same four variants, one plain and three with windows, and their
    // keys differ only in that letter.
    static constexpr std::string_view Office_Wall_L = "Office_Wall_L";
    static constexpr std::string_view Office_Wall_L_Window01 = "Office_Wall_L_Window01";
    static constexpr std::string_view Office_Wall_L_Window02 = "Office_Wall_L_Window02";
    static constexpr std::string_view Office_Wall_L_Window03 = "Office_Wall_L_Window03";
    static constexpr std::string_view Office_Wall_R = "Office_Wall_R";
    static constexpr std::string_view Office_Wall_R_Window01 = "Office_Wall_R_Window01";
    static constexpr std::string_view Office_Wall_R_Window02 = "Office_Wall_R_Window02";
    static constexpr std::string_view Office_Wall_R_Window03 = "Office_Wall_R_Window03";
    static constexpr std::string_view Office_Entrance = "Office_Entrance";
};

}  // namespace game
