#pragma once

#include <cstdint>
#include <optional>

#include "Platform/Reactive/Observable.h"

namespace game {

// What the HUD shows of the player's holdings: money (64 bits), fans and power.
struct BaseStatus {
    platform::Observable<std::int64_t> Money;
    platform::Observable<int> Fans;
    platform::Observable<int> Power;
};

// The four stream powers and their equipment bonuses; a bonus the item storage keeps none of is
// absent.
struct StreamingPower {
    platform::Observable<int> Planning;
    std::optional<platform::Observable<int>> PlanningBonus;
    platform::Observable<int> Talk;
    std::optional<platform::Observable<int>> TalkBonus;
    platform::Observable<int> Gameplay;
    std::optional<platform::Observable<int>> GameplayBonus;
    platform::Observable<int> Voice;
    std::optional<platform::Observable<int>> VoiceBonus;
};

}  // namespace game
