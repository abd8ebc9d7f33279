#pragma once

#include <cstdint>
#include <string>

#include "Repository/Storage/SaveJson.h"

namespace game {

// One row of a saved ranking list.
class StreamerRankingEntry {
public:
    std::string StreamerId;
    std::string Name;
    std::string Description;
    std::string ThumbnailKey;
    std::int32_t FanCount = 0;
    std::int32_t FixedRank = 0;
    std::int32_t CurrentRank = 0;

    void WriteJson(SaveJsonValue& out) const;
    void ReadJson(const SaveJsonValue& in);
};

}  // namespace game
