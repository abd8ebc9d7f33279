#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Repository/Enums/GameEnums.h"

namespace game {

// The set-up of one stream. One object is shared by reference from the set-up through the game flow
// into the stream and its result; the stream writes the player's statuses and the trend into it.
struct StreamingSettingData {
    std::string Title;
    StreamingStyle Style = StreamingStyle::None;
    StreamingCategory Category = StreamingCategory::None;
    StreamingPolicy Policy = StreamingPolicy::Standard;
    std::vector<BuildingName> SelectedEquipments;
    std::int32_t PlayerPlanningStatus = 0;
    std::int32_t PlayerTalkStatus = 0;
    std::int32_t PlayerVoiceStatus = 0;
    std::int32_t PlayerGameStatus = 0;
    StreamingCategory TrendCategory = StreamingCategory::None;

    // A title with something visible in it, a style and a category; every policy is acceptable.
    bool IsValid() const;
    bool IsTrendCategory() const;
    // The trend is another category of the same style.
    bool IsTrendSameGenre() const;

    // By the member's name, never by position: the style list orders Game second, the categories last.
    static StreamingStyle GetStyleFromCategory(StreamingCategory category);

    float GetTrendMultiplier() const;
    float GetPolicyMultiplier() const;
};

// What the set-up page shows the chosen policy will take. Never changed once published.
struct StreamingCost {
    std::int32_t Money = 0;
    std::int32_t Power = 0;
    // The smallest consumption of the policy's mental band.
    std::int32_t Mental = 0;
    // Localised name of that band; empty shows Mental as a number.
    std::string MentalLabel;
};

// One past stream as the archive lists it.
struct StreamingArchiveData {
    std::string Title;
    StreamingStyle Style = StreamingStyle::None;
    StreamingCategory Category = StreamingCategory::None;
    StreamingPolicy Policy = StreamingPolicy::Standard;
    StreamingRank Rank = StreamingRank::E;
    std::int32_t ViewerCount = 0;
    std::int32_t FanCount = 0;
    std::int32_t Money = 0;
    std::int32_t ScorePlanning = 0;
    std::int32_t ScoreVoice = 0;
    std::int32_t ScoreGame = 0;
    std::int32_t ScoreTalk = 0;
    // Local wall-clock time the result was stored, in the archive's tick count.
    std::int64_t StreamedAtTicks = 0;
};

// One row of the streamer ranking.
struct StreamerRankingData {
    std::int32_t Rank = 0;
    std::string Name;
    std::int32_t TotalScore = 0;
    std::int32_t FanCount = 0;
    std::string ThumbnailKey;
    std::string Description;
    bool IsPlayer = false;
};

}  // namespace game
