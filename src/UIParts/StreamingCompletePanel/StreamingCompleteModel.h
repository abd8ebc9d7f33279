#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Repository/MasterData/StreamingResultCommentConfigData.h"
#include "UIParts/StreamingCompletePanel/StreamingResultData.h"

namespace game::platform {
class Random;
}

namespace game {

struct StreamingFinalResult;

// Turns a stream's final result into its result record. While the record is built it unlocks at
// most one category and stores the archive entry; the rewards are written only by ApplyResult,
// once the player has closed the result panel.
class StreamingCompleteModel {
public:
    static constexpr std::string_view CommentTable = "StringStreamingResultCommentTable";
    static constexpr std::string_view DefaultTitle = "配信";

    explicit StreamingCompleteModel(platform::Random* random = nullptr);
    ~StreamingCompleteModel() { Dispose(); }
    StreamingCompleteModel(const StreamingCompleteModel&) = delete;
    StreamingCompleteModel& operator=(const StreamingCompleteModel&) = delete;

    platform::ReadOnlyReactiveProperty<std::shared_ptr<const StreamingResultData>> Result() const { return _result; }
    platform::Observable<std::shared_ptr<const StreamingResultData>> OnResultApplied() const {
        return _onResultApplied.AsObservable();
    }

    void SetCommentConfig(std::optional<std::vector<StreamingResultCommentConfigData>> rows) {
        _commentConfig = std::move(rows);
    }
    // Needs the rank reward row attached to the result; without it nothing is stored.
    void SetResultFromStreaming(const StreamingFinalResult* result);

    std::string GetRankComment(StreamingRank rank);
    // Empty when no status stands out.
    std::string GetScoreComment(const StreamingScoreData* score);
    std::string GetResultComment(StreamingRank rank, const StreamingScoreData* score);
    std::string GetRandomCommentFromConfig(const StreamingResultCommentConfigData& row);
    // Unlocks at most one category that streams unlock, preferring the stream's style; its notice.
    std::optional<std::string> CheckUnlockedContent(const StreamingFinalResult& result);
    void SaveToArchive(const StreamingFinalResult& result, const StreamingResultData& record);
    // Fans, the ranking's fan count, money, status points, the stream count, the policy used and
    // the trend flags, in that order.
    void ApplyResult();
    void Dispose();

private:
    static std::string CommentText(int number);
    const StreamingResultCommentConfigData* FirstRow(StreamingResultCommentType type) const;
    const StreamingResultCommentConfigData* FirstRow(StreamingResultCommentType type,
                                                     StreamingScoreCategory category) const;
    std::string NewStreamingId();

    platform::Random& _random;
    platform::ReactiveProperty<std::shared_ptr<const StreamingResultData>> _result;
    platform::Subject<std::shared_ptr<const StreamingResultData>> _onResultApplied;
    platform::CompositeDisposable _disposables;
    std::optional<std::vector<StreamingResultCommentConfigData>> _commentConfig;
    bool _disposed = false;
};

}  // namespace game
