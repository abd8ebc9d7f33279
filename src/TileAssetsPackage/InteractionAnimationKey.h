/*
 * Holds animation keys as compile-time text, each value spelled like its constant. An
 * InteractionPoint carries its key as a plain string that TileSetSO reads without checking it
 * against these constants, so a value changed here no longer equals the same key in the tile-set
 * JSON.
 */
#pragma once

#include <string_view>

namespace game {

// Animations a character may play at an interaction point.
struct InteractionAnimationKey {
    static constexpr std::string_view Idle = "Idle";
    static constexpr std::string_view Walk = "Walk";
    static constexpr std::string_view Fall = "Fall";
    static constexpr std::string_view Building_WheatField = "Building_WheatField";
    static constexpr std::string_view Building_Smith = "Building_Smith";
    static constexpr std::string_view Sleep = "Sleep";
    static constexpr std::string_view Reading = "Reading";
    static constexpr std::string_view Working = "Working";
    static constexpr std::string_view Watching01 = "Watching01";
    static constexpr std::string_view Watching02 = "Watching02";
    static constexpr std::string_view PlayingThePiano = "PlayingThePiano";
    static constexpr std::string_view Gaming01 = "Gaming01";
    static constexpr std::string_view Gaming02 = "Gaming02";
    static constexpr std::string_view VTuberStyleDesk = "VTuberStyleDesk";
};

}  // namespace game
