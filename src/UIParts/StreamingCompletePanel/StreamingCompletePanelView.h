#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/UI/Tween.h"
#include "UIParts/Common/BasePanelView.h"
#include "UIParts/StreamingCompletePanel/StreamingResultData.h"

namespace game::platform {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace game::platform

namespace game {

class CommentItemView;

enum class ScoreEmphasisLevel { None = 0, Medium = 1, High = 2 };

// The result panel after a stream: peak viewers, the four scores, fans, money, status gains, the
// rank with its bonus, two comments and the notice of a new category. It reveals them as a timed
// sequence on real frame time, or sets them all at once (what a skip does).
class StreamingCompletePanelView : public BasePanelView {
public:
    static constexpr float ViewerCountDuration = 1.2f;
    static constexpr float CountDuration = 0.8f;
    static constexpr float SectionPause = 0.3f;
    static constexpr float ItemPause = 0.08f;
    static constexpr int MediumThreshold = 300;
    static constexpr int HighThreshold = 600;
    static constexpr platform::Color MediumColor{1.0f, 0.7f, 0.0f, 1.0f};
    static constexpr platform::Color HighColor{1.0f, 0.2f, 0.2f, 1.0f};
    static constexpr const char* CountSound = "Audio/SE/SE_Stream_ResultCount";

    struct Parts {
        platform::Text* viewerCount = nullptr;
        platform::Text* fanGain = nullptr;
        platform::Text* moneyGain = nullptr;
        platform::Text* scorePlanning = nullptr;
        platform::Text* scoreVoice = nullptr;
        platform::Text* scoreGame = nullptr;
        platform::Text* scoreTalk = nullptr;
        CommentItemView* rankComment = nullptr;
        CommentItemView* scoreComment = nullptr;
        platform::CanvasGroup* rankCommentGroup = nullptr;
        platform::CanvasGroup* scoreCommentGroup = nullptr;
        platform::Image* rankImage = nullptr;
        platform::Text* rankBonus = nullptr;
        platform::GameObject* rankRevealEffect = nullptr;
        platform::Text* notice = nullptr;
        platform::CanvasGroup* noticeGroup = nullptr;
        platform::Text* statusGainPlanning = nullptr;
        platform::Text* statusGainTalk = nullptr;
        platform::Text* statusGainVoice = nullptr;
        platform::Text* statusGainGame = nullptr;
    };

    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return _parts; }

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    void Dispose() override;

    void SetResultDataInitial(const StreamingResultData* record);
    // Ends with a cancellation once `ct` is cancelled: at once during a pause, after a running
    // count-up or pop otherwise.
    platform::Task<> PlayResultAnimationAsync(std::shared_ptr<const StreamingResultData> record,
                                              platform::CancellationToken ct, std::optional<std::string> noticeText);
    void SetResultData(const StreamingResultData* record);
    void SetNoticeText(const std::string& text);
    void SetCommentIcons(const std::string& rankIcon, const std::string& scoreIcon);
    void SetCloseButtonText(const std::string& text);
    void SelectInitial();

    void SetViewerCount(std::int64_t n);
    void SetFanGain(std::int64_t n);
    void SetMoneyGain(std::int64_t gain, std::int64_t hyperChatAmount);
    void SetScore(const StreamingScoreData* score);
    void SetRank(StreamingRank rank, float multiplier);
    void SetComments(const std::string& rankComment, const std::string& scoreComment);
    void SetStatusGain(const StreamingResultData& record);

    static std::string RankIconAddress(StreamingRank rank);
    static std::string FanGainText(std::int64_t n);
    static std::string MoneyGainText(std::int64_t gain, std::int64_t hyperChatAmount);
    static std::string RankBonusText(float multiplier);
    static ScoreEmphasisLevel EmphasisFor(std::int64_t score);

protected:
    bool UseFadeAnimation() const override { return true; }

private:
    template <typename T>
    using WRef = platform::WeakRef<T>;

    void KillAllTweens();
    void ResetScoreLooks();
    void ApplyFinalEmphasis(platform::Text* text, std::int64_t score);
    platform::Task<> ScoreCountUpAsync(WRef<platform::Text> text, std::int64_t target);
    platform::Task<> RewardCountUpAsync(WRef<platform::Text> text, std::int64_t target, bool fans);
    platform::Task<> StatusGainsAsync(const StreamingResultData& record);
    platform::Task<> RankRevealAsync(StreamingRank rank, float multiplier, platform::CancellationToken ct);
    platform::Task<> CommentRevealAsync(WRef<CommentItemView> item, WRef<platform::CanvasGroup> group, std::string comment);
    platform::Task<> NoticeRevealAsync(std::string text);
    platform::Tween Punch(platform::GameObject& object, float strength, int vibrato);
    platform::Tween Track(platform::Tween tween);

    Parts _parts;
    WRef<platform::Text> _viewerCount, _fanGain, _moneyGain, _notice, _rankBonus;
    WRef<platform::Text> _scores[4];       // Planning, Voice, Game, Talk
    WRef<platform::Text> _statusGains[4];  // Planning, Talk, Voice, Game
    WRef<CommentItemView> _rankComment, _scoreComment;
    WRef<platform::CanvasGroup> _rankCommentGroup, _scoreCommentGroup, _noticeGroup;
    WRef<platform::Image> _rankImage;
    WRef<platform::GameObject> _rankRevealEffect;
    platform::Color _scoreDefaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Tween _animationSequence;
    // Tweens that act on the panel's parts, killed together by a skip.
    std::vector<platform::Tween> _partTweens;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    bool _disposed = false;
};

}  // namespace game
