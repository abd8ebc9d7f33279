#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"
#include "Streaming/StreamingEquipmentSlot.h"
#include "UIParts/Common/BasePanelView.h"
#include "UIParts/StreamingPanel/StreamingScoreData.h"

namespace game::platform {
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace game::platform

namespace game {

class FanCommentItemView;
class RuviCommentItemView;
class SkillItemView;

// The screen of a live stream: time, viewers, the next rank, the fan gain, the player's mental,
// the four scores, the rank, the chat column, the protagonist's line and the skill cards. It only
// shows what the stream handler hands it.
class StreamingPanelView : public BasePanelView {
public:
    static constexpr int DefaultMaxVisibleComments = 5;
    static constexpr float SkillCardSlideSeconds = 0.35f;
    static constexpr float SkillCardDisplaySeconds = 2.3f;
    static constexpr float RankUpEffectSeconds = 3.0f;
    // Mental colours: at least 70 high, at least 30 medium, else low.
    static constexpr platform::Color MentalHighColor{0.30f, 0.85f, 0.55f, 1.0f};
    static constexpr platform::Color MentalMediumColor{0.98f, 0.78f, 0.25f, 1.0f};
    static constexpr platform::Color MentalLowColor{0.95f, 0.32f, 0.35f, 1.0f};
    static constexpr platform::Color AdviceSuccessColor{0.45f, 0.92f, 0.55f, 1.0f};
    static constexpr platform::Color AdviceFailureColor{1.0f, 0.55f, 0.45f, 1.0f};

    using CommentFactory = std::function<FanCommentItemView*(platform::GameObject& container)>;
    using SkillCardFactory = std::function<SkillItemView*(platform::GameObject& parent, const StreamingEquipmentSlot& slot)>;

    // ---- template set-up ----
    struct Parts {
        // Where the score popups fly: under the HUD's cards, so their figures stay readable.
        platform::GameObject* scorePopupParent = nullptr;
        platform::Text* timerText = nullptr;
        platform::Slider* timerProgressBar = nullptr;
        platform::Text* viewerCountText = nullptr;
        platform::Text* viewersToNextRankText = nullptr;
        platform::Text* estimatedFanGainText = nullptr;
        platform::Image* mentalGaugeFill = nullptr;
        platform::Text* mentalGaugeText = nullptr;
        std::array<platform::Text*, 4> scoreTexts{};         // Planning, Talk, Voice, Gameplay
        std::array<platform::RectTransform*, 4> scoreTargets{};
        std::array<std::string, 4> statusSprites;
        platform::Image* rankImage = nullptr;
        platform::Text* rankText = nullptr;
        platform::GameObject* rankUpEffect = nullptr;
        platform::GameObject* fanCommentContainer = nullptr;
        CommentFactory fanCommentTemplate;
        RuviCommentItemView* ruviCommentView = nullptr;
        platform::GameObject* skillSpawnParent = nullptr;
        SkillCardFactory skillItemTemplate;
        int maxVisibleComments = DefaultMaxVisibleComments;
        // The advice's effect while it lasts.
        platform::GameObject* adviceBuffBar = nullptr;
        platform::Text* adviceBuffText = nullptr;
        // One line per equipment a skill broke in this stream.
        platform::GameObject* brokenEquipmentList = nullptr;
    };
    void SetParts(Parts parts);

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    void Dispose() override;

    void SetTimer(float currentTime, float totalTime);
    void SetViewerCount(int count);
    static std::string FormatPersonCount(int count);
    // FormatPersonCount, with the language's pattern kept between calls.
    std::string PersonCount(int count);
    void SetViewersToNextRank(int count);
    void SetEstimatedFanGain(int count);
    void SetMentalGaugeImmediate(int current, int max);
    void UpdateMentalGaugeColor(int mentalValue, bool animate);
    void SetScore(const std::shared_ptr<const StreamingScoreData>& score);
    std::map<StreamStatus, platform::RectTransform*> GetScoreTargetRectTransforms() const;
    platform::GameObject* ScorePopupParent() const { return _parts.scorePopupParent; }
    std::map<StreamStatus, std::string> GetCategoryIconDictionary() const;
    void SetRank(StreamingRank rank);
    static std::string RankIconAddress(StreamingRank rank);
    void ShowRankUpEffect();
    void ShowFanComment(const std::string& text, float displayTime, const std::string& icon, int hyperChatType,
                        int hyperChatAmount);
    void ShowRuviComment(const std::string& text);
    void ClearAllComments();
    void SetSkillSlots(std::vector<StreamingEquipmentSlot> slots);
    platform::Task<> PlaySkillActivationAsync(int slotIndex, platform::CancellationToken ct);
    platform::RectTransform* GetLastSkillItemTransform() const;
    // Shows the running advice effect, or hides the bar when none runs; writes only on a change.
    void SetAdviceBuff(bool active, bool success, float scoreMultiplier);
    // The uses a slot's equipment has left, for the cards that follow.
    void SetSkillUsesLeft(int slotIndex, std::optional<int> usesLeft);
    void AddBrokenEquipment(const std::string& equipmentTitleKey);
    // "x1.5": the shortest text that reads back as the same value.
    static std::string FormatMultiplier(float value);

    // What is on screen, for the handler's tests and the screenshots.
    platform::Text* TimerText() const { return _parts.timerText; }
    platform::Slider* TimerProgressBar() const { return _parts.timerProgressBar; }
    platform::Text* ViewerCountText() const { return _parts.viewerCountText; }
    platform::Text* ViewersToNextRankText() const { return _parts.viewersToNextRankText; }
    platform::Text* EstimatedFanGainText() const { return _parts.estimatedFanGainText; }
    platform::Image* MentalGaugeFill() const { return _parts.mentalGaugeFill; }
    platform::Text* ScoreText(StreamStatus status) const;
    platform::Image* RankImage() const { return _parts.rankImage; }
    platform::GameObject* RankUpEffect() const { return _parts.rankUpEffect; }
    std::vector<FanCommentItemView*> ActiveComments() const;
    RuviCommentItemView* RuviComment() const { return _parts.ruviCommentView; }
    std::size_t SkillCardCount() const { return _skillInstances.size(); }
    SkillItemView* LastSkillCard() const;
    platform::GameObject* AdviceBuffBar() const { return _parts.adviceBuffBar; }
    platform::Text* AdviceBuffText() const { return _parts.adviceBuffText; }
    std::vector<platform::Text*> BrokenEquipmentLines() const;
    int TimerWrites() const { return _timerWrites; }
    int ViewerWrites() const { return _viewerWrites; }

protected:
    bool UseFadeAnimation() const override { return false; }
    bool CloseOnCancel() const override { return false; }

private:
    static int SlotOf(StreamStatus status);

    Parts _parts;
    platform::CompositeDisposable _disposables;
    std::vector<platform::WeakRef<SkillItemView>> _skillInstances;
    std::vector<platform::WeakRef<FanCommentItemView>> _activeComments;
    // Lines that faded out, switched off in the column for the next comment: a stream shows hundreds.
    std::vector<platform::WeakRef<FanCommentItemView>> _idleComments;
    std::optional<std::vector<StreamingEquipmentSlot>> _equipmentDataList;
    int _lastTimerMinutes = -1;
    int _lastTimerSeconds = -1;
    std::array<char, 5> _timerChars{'0', '0', ':', '0', '0'};
    int _lastViewerCount = -1;
    // The person-count pattern and the language it was read in.
    std::string _personPattern;
    std::optional<std::string> _personPatternCode;
    int _timerWrites = 0;
    int _viewerWrites = 0;
    // A newer rank-up effect outlives the older one's timer.
    int _rankUpVersion = 0;
    std::optional<std::pair<bool, float>> _shownAdviceBuff;
};

}  // namespace game
