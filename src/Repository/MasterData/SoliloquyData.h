#pragma once

#include <cstdint>
#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// Something a resident says to herself once an episode has been read.
struct SoliloquyData {
    std::string Key{};
    game::ResidentKey ResidentKey = game::ResidentKey::Resident_None;
    StoryEpisodeKey UnlockEpisodeKey = StoryEpisodeKey::Ep01;
    std::int32_t Probability = 0;
    std::string BodyKey{};

    SoliloquyData Clone() const { return *this; }
    friend bool operator==(const SoliloquyData&, const SoliloquyData&) = default;
};

}  // namespace game
