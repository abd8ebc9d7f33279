#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Repository/Enums/GameEnums.h"
#include "UIParts/StreamingPanel/StreamingScoreData.h"

namespace game {

// The result record of one stream: what the result panel reveals and what is written after it closes.
struct StreamingResultData {
    std::string StreamingId;
    std::string Title;
    std::chrono::milliseconds Duration{0};
    std::int32_t PeakViewers = 0;
    std::int32_t TotalViewers = 0;
    std::int32_t Likes = 0;
    std::int32_t Comments = 0;
    std::int32_t SuperChats = 0;
    std::int32_t SuperChatAmount = 0;
    std::int32_t HyperChatCount = 0;
    std::int32_t HyperChatTotalAmount = 0;
    std::int32_t BaseEarnings = 0;
    std::int32_t BonusEarnings = 0;
    StreamingRank Rank = StreamingRank::E;
    std::shared_ptr<const StreamingScoreData> Score;
    std::int32_t FinalMental = 0;
    std::int32_t FanGain = 0;
    std::int32_t FanBonusAmount = 0;
    std::int32_t MoneyGain = 0;
    float RewardMultiplier = 0.0f;
    std::int32_t StatusGainPlanning = 0;
    std::int32_t StatusGainTalk = 0;
    std::int32_t StatusGainVoice = 0;
    std::int32_t StatusGainGame = 0;
    std::string ResultComment;
    std::string RankComment;
    // Empty when the score earns no comment; the panel then hides it.
    std::string ScoreComment;
    // The notice of a newly unlocked category, none when nothing was unlocked.
    std::optional<std::string> UnlockedContent;
    StreamingCategory UnlockedCategory = StreamingCategory::None;
    StreamingCategory Category = StreamingCategory::None;
    StreamingPolicy Policy = StreamingPolicy::Standard;

    std::int64_t StatusGainTotal() const {
        return std::int64_t{StatusGainPlanning} + StatusGainTalk + StatusGainVoice + StatusGainGame;
    }
};

}  // namespace game
