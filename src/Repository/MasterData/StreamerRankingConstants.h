#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The player's own entry in the streamer ranking and the trend factors of the stream set-up.
struct StreamerRankingConstants {
    static constexpr std::int32_t MaxRank = 30;
    static constexpr std::string_view PlayerId = "StreamerRyv";
    static constexpr std::string_view PlayerName = "ルヴィ";
    static constexpr std::string_view PlayerNameKey = "StreamerRyv_name";
    static constexpr std::string_view PlayerDescription = "新人配信者";
    static constexpr std::string_view PlayerDescriptionKey = "StreamerRyv_description";
    static constexpr float TrendMultiplier = 1.2f;
    static constexpr float TrendSameGenreMultiplier = 1.0f;
    static constexpr float TrendDifferentGenreMultiplier = 0.8f;

    // A streamer's thumbnail is keyed by the id itself; no id, no thumbnail.
    static std::string GetThumbnailKey(std::string_view streamerId) { return std::string(streamerId); }
};

}  // namespace game
