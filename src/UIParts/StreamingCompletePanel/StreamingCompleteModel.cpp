/*
 * Turns the outcome of a finished stream into a result record and later pays it out.
 * SetResultFromStreaming picks the comments, copies the figures, unlocks a new category if one is
 * left, publishes the record in _result and archives it. ApplyResult reads that record back and
 * adds fans, money and status to the player's storages, so it does nothing until a result is set.
 * Call it once per result, because each call adds the gains again.
 */
#include "UIParts/StreamingCompletePanel/StreamingCompleteModel.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "Localization/LocalizationHelper.h"
#include "Platform/Random.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/StreamerRankingStorage.h"
#include "Repository/Storage/StreamingArchiveStorageData.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "UIParts/StreamingPanel/StreamingFinalResult.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"

namespace game {

namespace {

// Shifts the time since the epoch by the local offset, so that the value reads as local wall-clock
// time: 12:00 UTC with an offset of 32400 seconds becomes 21:00. The localtime_r call serves only
// to get that offset, which includes daylight saving.
StreamingArchiveStorageData::LocalDateTime LocalNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = std::chrono::duration_cast<StreamingArchiveStorageData::Ticks>(now.time_since_epoch()) +
                            std::chrono::seconds(local.tm_gmtoff);
    return StreamingArchiveStorageData::LocalDateTime(sinceEpoch);
}

// Null when no game is current. The pointer owns nothing, so use it at once and do not store it.
SystemStorage* CurrentSystemStorage() {
    GameStorage* game = StoreAccess::CurrentGameStorage();
    return game ? game->GetSystemStorage().get() : nullptr;
}

}  // namespace

StreamingCompleteModel::StreamingCompleteModel(platform::Random* random)
    : _random(random ? *random : platform::Random::Instance()) {}

// Pads the number to two digits to match the table's keys: 1 gives StreamingResultComment01 and 12
// gives StreamingResultComment12.
std::string StreamingCompleteModel::CommentText(int number) {
    return LocalizationHelper::GetString(CommentTable, fmt::format("StreamingResultComment{:02}", number));
}

// The order of the config decides, since the first match wins. The pointer leads into the config
// and is valid only as long as that is; null means no config or no match.
const StreamingResultCommentConfigData* StreamingCompleteModel::FirstRow(StreamingResultCommentType type) const {
    if (!_commentConfig) return nullptr;
    for (const auto& row : *_commentConfig)
        if (row.Type == type) return &row;
    return nullptr;
}

const StreamingResultCommentConfigData* StreamingCompleteModel::FirstRow(StreamingResultCommentType type,
                                                                         StreamingScoreCategory category) const {
    if (!_commentConfig) return nullptr;
    for (const auto& row : *_commentConfig)
        if (row.Type == type && row.ScoreCategory == category) return &row;
    return nullptr;
}

// The upper bound of Range is excluded, so a start of 11 with 3 variations gives 11, 12 or 13. A
// count of zero or less skips the draw and uses the start index itself.
std::string StreamingCompleteModel::GetRandomCommentFromConfig(const StreamingResultCommentConfigData& row) {
    const int variation = row.VariationCount > 0 ? _random.Range(0, row.VariationCount) : 0;
    return CommentText(row.StartIndex + variation);
}

std::string StreamingCompleteModel::GetRankComment(StreamingRank rank) {
    if (_commentConfig)
        for (const auto& row : *_commentConfig)
            if (row.Type == StreamingResultCommentType::RankComment && row.Rank == rank)
                return GetRandomCommentFromConfig(row);
    // Without a config or a row for the rank, comment 1 stands in, so the rank part always has a
    // key to look up.
    return CommentText(1);
}

// Looks at the best score first and at the worst only if that gave no comment. The thresholds come
// from the first row of each type, whatever its category, and so hold for all four scores.
std::string StreamingCompleteModel::GetScoreComment(const StreamingScoreData* score) {
    if (!score || !_commentConfig) return {};
    const auto* positiveRow = FirstRow(StreamingResultCommentType::ScorePositive);
    const auto* negativeRow = FirstRow(StreamingResultCommentType::ScoreNegative);
    const int positiveThreshold = positiveRow ? positiveRow->Threshold : 401;
    const int negativeThreshold = negativeRow ? negativeRow->Threshold : 400;
    // The order here settles ties. With Planning 350, Talk 500, Voice 500 and Game 420, the
    // highest is Talk and the lowest is Planning.
    const std::pair<int, StreamingScoreCategory> pairs[] = {{score->Planning, StreamingScoreCategory::Planning},
                                                            {score->Talk, StreamingScoreCategory::Talk},
                                                            {score->Voice, StreamingScoreCategory::Voice},
                                                            {score->Game, StreamingScoreCategory::Game}};
    // max_element and min_element both keep the first of equal values, as the fixed order wants.
    const auto highest = *std::max_element(std::begin(pairs), std::end(pairs),
                                           [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto lowest = *std::min_element(std::begin(pairs), std::end(pairs),
                                          [](const auto& a, const auto& b) { return a.first < b.first; });
    if (highest.first >= positiveThreshold)
        if (const auto* row = FirstRow(StreamingResultCommentType::ScorePositive, highest.second))
            return GetRandomCommentFromConfig(*row);
    // Also reached when the best score passed its threshold but its category has no positive row.
    if (lowest.first <= negativeThreshold)
        if (const auto* row = FirstRow(StreamingResultCommentType::ScoreNegative, lowest.second))
            return GetRandomCommentFromConfig(*row);
    return {};
}

// An empty score comment adds no line break, so the text never ends in a blank line.
std::string StreamingCompleteModel::GetResultComment(StreamingRank rank, const StreamingScoreData* score) {
    std::string rankComment = GetRankComment(rank);
    std::string scoreComment = GetScoreComment(score);
    return scoreComment.empty() ? rankComment : rankComment + "\n" + scoreComment;
}

// Shapes 128 random bits into a version 4 UUID. The first mask puts a 4 at the head of the third
// group, the second sets the top two bits of low to 10, so the fourth group starts with 8, 9, a or
// b.
std::string StreamingCompleteModel::NewStreamingId() {
    const std::uint64_t high = (_random.NextUInt64() & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    const std::uint64_t low = (_random.NextUInt64() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // The zero padding keeps the groups at 8, 4, 4, 4 and 12 digits even when a part is small.
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                       low >> 48, low & 0xFFFFFFFFFFFFull);
}

void StreamingCompleteModel::SetResultFromStreaming(const StreamingFinalResult* result) {
    // Without a result the earlier record stays in place and nothing is archived.
    if (!result) return;
    const StreamingScoreData* score = result->FinalScore.get();
    std::string rankComment = GetRankComment(result->FinalRank);
    std::string scoreComment = GetScoreComment(score);

    auto record = std::make_shared<StreamingResultData>();
    record->StreamingId = NewStreamingId();
    record->Title = result->Settings ? result->Settings->Title : std::string(DefaultTitle);
    // Rounds to the nearest millisecond, where the cast alone would cut off: 12.3456 seconds gives
    // 12346 and not 12345.
    record->Duration = std::chrono::milliseconds(static_cast<std::int64_t>(std::nearbyint(result->TotalTime * 1000.0)));
    record->PeakViewers = result->MaxViewerCount;
    record->TotalViewers = result->FinalViewerCount;
    record->Score = result->FinalScore;
    record->FinalMental = result->FinalMental;
    record->Rank = result->FinalRank;
    record->RewardMultiplier = result->GetRewardMultiplier();
    record->FanGain = result->CalculateFanGain();
    // The bonus is what the full gain has over the base gain: 130 against 100 gives 30.
    record->FanBonusAmount = record->FanGain - result->CalculateBaseFanGain();
    record->MoneyGain = result->CalculateMoneyGain();
    record->RankComment = std::move(rankComment);
    record->ScoreComment = std::move(scoreComment);
    record->ResultComment = GetResultComment(result->FinalRank, score);
    // More than a query: it unlocks the category it names, so it must run just once per result.
    record->UnlockedContent = CheckUnlockedContent(*result);
    record->Category = result->Settings ? result->Settings->Category : StreamingCategory::None;
    record->Policy = result->Settings ? result->Settings->Policy : StreamingPolicy::Standard;
    record->HyperChatCount = result->HyperChatCount;
    record->HyperChatTotalAmount = result->HyperChatTotalAmount;
    // The gains come by position: planning, talk, voice, game.
    const auto gains = result->CalculateStatusGain();
    record->StatusGainPlanning = gains[0];
    record->StatusGainTalk = gains[1];
    record->StatusGainVoice = gains[2];
    record->StatusGainGame = gains[3];
    // The same money under a second name. ApplyResult adds MoneyGain and leaves this field out, so
    // nothing is paid twice.
    record->BaseEarnings = record->MoneyGain;
    record->BonusEarnings = 0;

    // Readers get the record from here on, so every field must be filled before this line.
    _result.SetValue(record);
    SaveToArchive(*result, *record);
}

std::optional<std::string> StreamingCompleteModel::CheckUnlockedContent(const StreamingFinalResult& result) {
    SystemStorage* system = CurrentSystemStorage();
    const StaticDataStore* data = StoreAccess::Static();
    if (!system || !data) return std::nullopt;

    std::vector<const StreamingCategoryData*> candidates;
    // Only categories that open at random after a stream, and are still locked, can be drawn.
    for (const auto& [category, row] : data->StreamingCategoryDataDictionary())
        if (row.UnlockCategory == StreamUnlockCategory::AfterStreamRandom && !system->IsUnlockedStreamingCategory(row))
            candidates.push_back(&row);
    if (candidates.empty()) return std::nullopt;

    const StreamingStyle style = result.Settings ? result.Settings->Style : StreamingStyle::None;
    std::vector<const StreamingCategoryData*> preferred;
    for (const auto* row : candidates)
        if (StreamingSettingData::GetStyleFromCategory(row->Category) == style) preferred.push_back(row);
    // Categories of the stream's own style go first; if none is left, all candidates count. The
    // pool therefore has at least one entry and the draw a valid range.
    const auto& pool = preferred.empty() ? candidates : preferred;
    const StreamingCategoryData& picked = *pool[static_cast<std::size_t>(_random.Range(0, static_cast<int>(pool.size())))];
    // Written to storage right away, without waiting for ApplyResult, so the same category is no
    // longer a candidate next time.
    system->UnlockStreamingCategory(picked.Category);

    const std::string categoryText =
        "<color=#00FFFF>" + LocalizationHelper::GetString("StringStreamingCategoryTable", picked.NameKey) + "</color>";
    const std::string statusText =
        "<color=#00FFFF>" +
        LocalizationHelper::GetString("StringStreamingStatusNameTable", EnumUtility::ToString(picked.Status) + "_name") +
        "</color>";
    // The texts mark their places with "X" and "Y"; the category goes in last, so a letter of its
    // name is never taken for a place.
    return LocalizationHelper::GetString("StringUITable", "Yの新しいカテゴリXが解放されました",
                                         {{"{0}", categoryText}, {"{1}", statusText}, {"Y", statusText}, {"X", categoryText}});
}

void StreamingCompleteModel::SaveToArchive(const StreamingFinalResult& result, const StreamingResultData& record) {
    SystemStorage* system = CurrentSystemStorage();
    if (!system) return;
    const StreamingSettingData* settings = result.Settings.get();
    const StreamingScoreData* score = record.Score.get();
    // The scores go in as planning, voice, game, talk, unlike the order used elsewhere here. They
    // are all plain numbers, so the compiler will not catch a mix-up. Missing settings or scores
    // are stored as defaults.
    system->AddStreamingArchive(StreamingArchiveStorageData(
        record.Title, settings ? settings->Style : StreamingStyle::None,
        settings ? settings->Category : StreamingCategory::None,
        settings ? settings->Policy : StreamingPolicy::Standard, record.Rank, record.PeakViewers, record.FanGain,
        record.MoneyGain, score ? score->Planning : 0, score ? score->Voice : 0, score ? score->Game : 0,
        score ? score->Talk : 0, LocalNow()));
}

void StreamingCompleteModel::ApplyResult() {
    // This copy of the shared pointer keeps the record alive to the end, even if _result gets
    // another value meanwhile.
    std::shared_ptr<const StreamingResultData> record = _result.Value();
    if (!record) return;
    GameStorage* game = StoreAccess::CurrentGameStorage();
    ItemStorage* items = game ? game->GetItemStorage().get() : nullptr;
    // Items can only come from a game, so past this line game is not null and needs no further
    // test.
    if (!items) return;

    items->AddItemCount(ItemName::Item_Fans, record->FanGain);
    // Comes after the fans are added, because the ranking takes the new total and not the gain.
    if (StreamerRankingStorage* ranking = game->GetStreamerRankingStorage().get())
        ranking->UpdatePlayerFanCount(items->GetItemCountRP(ItemName::Item_Fans).Value());
    // Summed in 64 bits and then clamped, so that large amounts cannot wrap into a loss:
    // 2000000000 plus 500000000 is paid as 2147483647.
    const std::int64_t money = std::int64_t{record->MoneyGain} + record->BonusEarnings + record->HyperChatTotalAmount;
    items->AddItemCount(ItemName::Item_Money, static_cast<int>(std::clamp<std::int64_t>(money, INT32_MIN, INT32_MAX)));
    const std::pair<StreamStatus, std::int32_t> gains[] = {{StreamStatus::Status_Planning, record->StatusGainPlanning},
                                                           {StreamStatus::Status_Talk, record->StatusGainTalk},
                                                           {StreamStatus::Status_Voice, record->StatusGainVoice},
                                                           {StreamStatus::Status_Gameplay, record->StatusGainGame}};
    for (auto [status, gain] : gains)
        if (gain >= 1) items->AddRuviStatusCount(status, gain);

    if (SystemStorage* system = game->GetSystemStorage().get()) {
        system->IncrementStreamingCount();
        if (record->Policy != StreamingPolicy::Standard)
            system->AddUsedStreamingPolicy(std::string(EnumUtility::ToIdentifier(record->Policy)));
        const StreamingCategory trend = system->TrendCategoryRP().Value();
        // Without the test for None, a stream with no category would count as a hit whenever no
        // trend is set.
        if (record->Category != StreamingCategory::None && record->Category == trend)
            system->SetStreamedInTrendCategory();
        // Styles are compared more loosely than categories: another category of the trend's style
        // counts too. None is ruled out, or two categories without a style would match.
        const StreamingStyle trendStyle = StreamingSettingData::GetStyleFromCategory(trend);
        if (trend != StreamingCategory::None && trendStyle != StreamingStyle::None &&
            trendStyle == StreamingSettingData::GetStyleFromCategory(record->Category))
            system->SetStreamedWithTrendStyle();
    }
    // Comes last, so that subscribers find the storages already updated. The early returns above
    // send nothing.
    _onResultApplied.OnNext(record);
}

void StreamingCompleteModel::Dispose() {
    // A second call returns here, so the members are disposed only once. The subscriptions go
    // first, before the sources they may listen to.
    if (_disposed) return;
    _disposed = true;
    _disposables.Dispose();
    _result.Dispose();
    _onResultApplied.Dispose();
}

}  // namespace game
