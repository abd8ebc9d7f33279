#pragma once

namespace game {

// What a wandering resident is doing now.
enum class WanderBehavior { Idle = 0, Walk = 1, LookAround = 2, EnterBuilding = 3, Soliloquy = 4 };

// Animator triggers and parameters of the people on the map; residents use Idle, Walk and Direction.
enum class ResidentAnimationToggle {
    Idle = 0,
    Walk = 1,
    Fall = 2,
    Building_WheatField = 3,
    Building_Smith = 4,
    Speed = 5,
    Direction = 6,
    Sleep = 7,
    Reading = 8,
    Working = 9,
    Watching01 = 10,
    Watching02 = 11,
    PlayingThePiano = 12,
    Gaming01 = 13,
    Gaming02 = 14,
    VTuberStyleDesk = 15,
};

const char* ToTriggerName(ResidentAnimationToggle toggle);

}  // namespace game
