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

    void WriteJson(SaveJsonValue& out) const {
        out["StreamerId"] = StreamerId;
        out["Name"] = Name;
        out["Description"] = Description;
        out["ThumbnailKey"] = ThumbnailKey;
        out["FanCount"] = FanCount;
        out["FixedRank"] = FixedRank;
        out["CurrentRank"] = CurrentRank;
    }
    void ReadJson(const SaveJsonValue& in) {
        SaveJson::ReadField(in, "StreamerId", StreamerId);
        SaveJson::ReadField(in, "Name", Name);
        SaveJson::ReadField(in, "Description", Description);
        SaveJson::ReadField(in, "ThumbnailKey", ThumbnailKey);
        SaveJson::ReadField(in, "FanCount", FanCount);
        SaveJson::ReadField(in, "FixedRank", FixedRank);
        SaveJson::ReadField(in, "CurrentRank", CurrentRank);
    }
};

}  // namespace game
