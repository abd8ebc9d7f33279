/*
 * Keeps the facts of one past stream: its title, choices, rank, results and scores, with the time
 * as a tick count. The constructor turns a local date and time into ticks since Epoch and
 * StreamedAt turns them back, so the save handles a plain integer. The accessors only read;
 * ReadJson overwrites the fields of an existing record.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "Repository/Enums/GameEnums.h"
#include "Repository/Storage/SaveJson.h"

namespace game {

// One past stream as the archive keeps it.
class StreamingArchiveStorageData {
public:
    // Ticks of 100 ns since 1 January of year 1, local time.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using LocalDateTime = std::chrono::local_time<Ticks>;

    // A default record holds zero ticks, which StreamedAt gives as midnight on 1 January of year
    // 1.
    StreamingArchiveStorageData() = default;
    // The time is stored as its distance from Epoch: midnight on 2 January of year 1 is one day
    // on, which makes 864000000000 ticks.
    StreamingArchiveStorageData(std::string title, StreamingStyle style, StreamingCategory category,
                                StreamingPolicy policy, StreamingRank rank, std::int32_t viewerCount,
                                std::int32_t fanCount, std::int32_t money, std::int32_t scorePlanning,
                                std::int32_t scoreVoice, std::int32_t scoreGame, std::int32_t scoreTalk,
                                LocalDateTime streamedAt)
        : _title(std::move(title)), _style(style), _category(category), _policy(policy), _rank(rank),
          _viewerCount(viewerCount), _fanCount(fanCount), _money(money), _scorePlanning(scorePlanning),
          _scoreVoice(scoreVoice), _scoreGame(scoreGame), _scoreTalk(scoreTalk),
          _streamedAtTicks((streamedAt - Epoch()).count()) {}

    const std::string& Title() const { return _title; }
    StreamingStyle Style() const { return _style; }
    StreamingCategory Category() const { return _category; }
    StreamingPolicy Policy() const { return _policy; }
    StreamingRank Rank() const { return _rank; }
    std::int32_t ViewerCount() const { return _viewerCount; }
    std::int32_t FanCount() const { return _fanCount; }
    std::int32_t Money() const { return _money; }
    std::int32_t ScorePlanning() const { return _scorePlanning; }
    std::int32_t ScoreVoice() const { return _scoreVoice; }
    std::int32_t ScoreGame() const { return _scoreGame; }
    std::int32_t ScoreTalk() const { return _scoreTalk; }
    std::int64_t StreamedAtTicks() const { return _streamedAtTicks; }
    LocalDateTime StreamedAt() const { return Epoch() + Ticks(_streamedAtTicks); }

    // std::chrono counts local_time from 1 January 1970, so this point lies 719162 days before its
    // zero. Both conversions must use the same point, or a date would not survive the round trip.
    static LocalDateTime Epoch() {
        using namespace std::chrono;
        return LocalDateTime(local_days(year(1) / January / 1).time_since_epoch());
    }

    void WriteJson(SaveJsonValue& out) const;
    void ReadJson(const SaveJsonValue& in);

private:
    std::string _title;
    StreamingStyle _style = StreamingStyle::None;
    StreamingCategory _category = StreamingCategory::None;
    StreamingPolicy _policy = StreamingPolicy::Standard;
    StreamingRank _rank = StreamingRank::E;
    std::int32_t _viewerCount = 0;
    std::int32_t _fanCount = 0;
    std::int32_t _money = 0;
    std::int32_t _scorePlanning = 0;
    std::int32_t _scoreVoice = 0;
    std::int32_t _scoreGame = 0;
    std::int32_t _scoreTalk = 0;
    std::int64_t _streamedAtTicks = 0;
};

}  // namespace game
