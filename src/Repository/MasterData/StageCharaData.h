/*
 * Describes how one character appears in a story line; StageScriptData holds three of these, for
 * left, centre and right.
 */
#pragma once

#include <cstdint>

#include "Repository/Enums/GameEnums.h"

namespace game {

// One character slot of a story line.
struct StageCharaData {
    StoryCharaKey CharaName = StoryCharaKey::Chara_None;
    game::Direction Direction = game::Direction::Left;
    game::Face Face = game::Face::Normal;
    CharacterAnimation Animation = CharacterAnimation::None;
    std::int32_t AnimationCount = 0;
    game::AnimationSpeed AnimationSpeed = game::AnimationSpeed::Normal;
    CharacterZoom Zoom = CharacterZoom::None;
    game::EmoteIcon EmoteIcon = game::EmoteIcon::None;

    StageCharaData Clone() const { return *this; }
    // Compares member by member, so a change in a single field makes two slots unequal.
    friend bool operator==(const StageCharaData&, const StageCharaData&) = default;
};

}  // namespace game
