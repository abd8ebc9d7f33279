#pragma once

#include <cstdint>
#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// The fixed part of one rank of the streamer ranking (1 is the top).
struct StreamerRankingStaticData {
    std::int32_t Rank = 0;
    std::int32_t FanThreshold = 0;
    std::string FixedStreamerId{};

    StreamerRankingStaticData Clone() const { return *this; }
    friend bool operator==(const StreamerRankingStaticData&, const StreamerRankingStaticData&) = default;
};

}  // namespace game
