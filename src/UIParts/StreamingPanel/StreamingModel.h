#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Math/Vector3.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Render/IRenderer.h"
#include "Repository/MasterData/FanCommentConfigData.h"
#include "Repository/MasterData/FanCommentData.h"
#include "Repository/MasterData/HyperChatProbabilityData.h"
#include "Repository/MasterData/HyperChatRewardData.h"
#include "Repository/MasterData/StreamingRankCommentRatioData.h"
#include "Repository/MasterData/StreamingRankRewardConfigData.h"
#include "UIParts/StreamingPanel/FanCommentEvent.h"
#include "UIParts/StreamingPanel/StreamingFinalResult.h"
#include "UIParts/StreamingPanel/StreamingScoreData.h"

namespace game::platform {
class Random;
}

namespace game {

struct StreamingSettingData;

// The state and rules of one live stream: stream time and phases, live viewers and the rank they
// reach, the landed score per status, the stream's own mental, the bonus tables skills and advice
// fill, fan comments and hyper chats. Score events only raise popups; points count when a popup lands.
class StreamingModel {
public:
    static constexpr float TotalStreamingDuration = 30.0f;
    static constexpr float EarlyPhaseEndTime = 10.0f;
    static constexpr float MiddlePhaseEndTime = 20.0f;
    static constexpr float LatePhaseEndTime = 30.0f;
    static constexpr std::int32_t MaxScoreValue = 99999;
    static constexpr std::int32_t MaxMentalValue = 100;
    static constexpr float FanEffectInterval = 10.0f;
    static constexpr float FanEffectProbability = 0.5f;

    // Draws from the given random, or the game's shared one.
    explicit StreamingModel(platform::Random* random = nullptr);
    ~StreamingModel() { Dispose(); }
    StreamingModel(const StreamingModel&) = delete;
    StreamingModel& operator=(const StreamingModel&) = delete;

    // The planned score: each status drawn once, in the order Planning, Talk, Voice, Game.
    static StreamingScoreData CalculateStreamingScore(const StreamingSettingData& settings,
                                                      platform::Random* random = nullptr);
    static std::int32_t CalculateViewerCount(const StreamingScoreData& score);

    std::shared_ptr<StreamingSettingData> Settings;
    std::int32_t MaxViewerCount = 0;

    platform::ReadOnlyReactiveProperty<bool> IsStreaming() const { return _isStreaming; }
    platform::ReadOnlyReactiveProperty<StreamingPhase> CurrentPhase() const { return _currentPhase; }
    platform::ReadOnlyReactiveProperty<std::int32_t> ViewerCount() const { return _viewerCount; }
    platform::ReadOnlyReactiveProperty<float> StreamingTime() const { return _streamingTime; }
    platform::ReadOnlyReactiveProperty<std::int32_t> Mental() const { return _mental; }
    platform::ReadOnlyReactiveProperty<std::shared_ptr<const StreamingScoreData>> Score() const { return _score; }
    platform::ReadOnlyReactiveProperty<std::int32_t> ViewersToNextRank() const { return _viewersToNextRank; }
    platform::ReadOnlyReactiveProperty<StreamingRank> CurrentRank() const { return _currentRank; }
    const std::vector<BuildingName>& SelectedEquipments() const { return _selectedEquipments; }

    platform::Observable<StreamingPhase> OnPhaseChanged() const { return _onPhaseChanged.AsObservable(); }
    platform::Observable<ScorePopupData> OnScorePopup() const { return _onScorePopup.AsObservable(); }
    platform::Observable<std::int32_t> OnMentalDamage() const { return _onMentalDamage.AsObservable(); }
    platform::Observable<BuildingName> OnEquipmentSkillActivated() const {
        return _onEquipmentSkillActivated.AsObservable();
    }
    platform::Observable<StreamingRank> OnRankUp() const { return _onRankUp.AsObservable(); }
    platform::Observable<FanCommentEvent> OnFanComment() const { return _onFanComment.AsObservable(); }
    platform::Observable<FanCommentEvent> OnHyperChat() const { return _onHyperChat.AsObservable(); }
    platform::Observable<std::string> OnRuviComment() const { return _onRuviComment.AsObservable(); }

    // Set-up, in the order the stream uses it.
    void ApplySettings(std::shared_ptr<StreamingSettingData> settings);
    // Sorted by ascending viewer threshold.
    void SetRankRewardConfigList(std::vector<StreamingRankRewardConfigData> rows);
    void SetTargetValues(StreamingScoreData targetScore, std::int32_t targetViewerCount);
    const std::optional<StreamingScoreData>& GetTargetScore() const { return _targetScore; }

    // The stream's mental starts within 0 and the player's maximum mental, which also caps recoveries.
    void StartStreaming(std::int32_t initialMental, std::int32_t initialViewerCount,
                        std::int32_t maxMental = MaxMentalValue);
    void CompleteIntro();
    // One frame: time (not during the intro), phase, viewers and rank, the shown score, the extra
    // fan comment chance. Nothing once the stream has ended.
    void Update(float deltaTime);
    void UpdateRank();
    StreamingRank GetRankFromViewerCount(std::int32_t viewerCount) const;
    const StreamingRankRewardConfigData& GetRankRewardConfigOrThrow(StreamingRank rank) const;

    void AddScore(StreamStatus statusType, std::int32_t value, std::optional<platform::Vector3> worldPosition = {},
                  bool isAdviceBonus = false);
    void AddScoreFromSkillCard(StreamStatus statusType, std::int32_t value,
                               platform::WeakRef<platform::RectTransform> skillCard);
    // A popup has landed: its points count now.
    void AddPopupScore(std::int32_t value, StreamStatus status);

    void ReduceMental(std::int32_t amount);
    void RecoverMental(std::int32_t amount);
    bool IsMentalBreak() const { return _mental.Value() <= 0; }

    void AddRewardBonus(ItemName item, EffectValueType valueType, float value);
    float GetRewardBonusMultiplier(ItemName item) const;
    float GetRewardBonusAddition(ItemName item) const;
    void AddStatusGainBonus(EffectValueType valueType, float value);
    void ActivateEquipmentSkill(int skillIndex);
    // Publishes the equipment by name: the stream's slots skip equipment without data, so their
    // positions need not match the settings' list.
    void ActivateEquipmentSkill(BuildingName equipment) { _onEquipmentSkillActivated.OnNext(equipment); }
    std::int32_t GetEstimatedFanGain() const;

    // Fan comments, hyper chats and the protagonist's lines.
    void SetFanCommentDataList(std::vector<FanCommentData> comments, std::vector<std::string> fanIcons);
    void SetRankCommentRatioDataList(std::vector<StreamingRankCommentRatioData> rows);
    void SetHyperChatProbabilityDataList(std::vector<HyperChatProbabilityData> rows);
    void SetHyperChatRewardDataList(std::vector<HyperChatRewardData> rows);
    void SetFanCommentConfigDataList(std::vector<FanCommentConfigData> rows);
    void GenerateFanComment();
    void GenerateRuviComment();
    std::int32_t TotalHyperChatCount() const { return _totalHyperChatCount; }
    std::int32_t TotalHyperChatAmount() const { return _totalHyperChatAmount; }
    std::int32_t PhaseCommentCount() const { return _phaseCommentCount; }

    // Advice buff: a short scaling of the audience's popups and, after a success, of the comment pace.
    bool IsAdviceBuffActive() const { return _isAdviceBuffActive; }
    bool IsAdviceBuffSuccess() const { return _isAdviceBuffSuccess; }
    float AdviceBuffScoreMultiplier() const { return _isAdviceBuffActive ? _adviceBuffScoreMultiplier : 1.0f; }
    float AdviceBuffCommentIntervalMultiplier() const {
        return _isAdviceBuffActive && _isAdviceBuffSuccess ? _adviceBuffCommentIntervalMultiplier : 1.0f;
    }
    const std::optional<platform::Color>& AdviceBuffScoreColor() const { return _adviceBuffScoreColor; }
    float AdviceFanMultiplier() const { return _adviceFanMultiplier; }
    bool HasAdviceBonusColorRemaining() const { return _adviceBonusColorRemaining > 0 && _adviceBonusColor; }
    void StartAdviceBuff(bool isSuccess, float scoreMultiplier, std::optional<platform::Color> scoreColor,
                         float commentIntervalMultiplier);
    void ClearAdviceBuff();
    void SetAdviceBonusColor(std::int32_t totalBonus, platform::Color color);
    std::optional<platform::Color> ConsumeAdviceBonusColor(std::int32_t popupScore);
    void SetAdviceFanMultiplier(float value) { _adviceFanMultiplier = value; }
    void SetAdviceBuffScoreColor(std::optional<platform::Color> color) { _adviceBuffScoreColor = color; }

    // Stops the stream and packs its state; the result screen attaches the rank row.
    StreamingFinalResult EndStreaming();
    void Dispose();

private:
    void ApplyPhaseRule();
    void UpdateViewers();
    void SyncScore();
    void CheckFanEffect();
    void SetPhase(StreamingPhase phase);
    const std::vector<StreamingRankRewardConfigData>& RowsOrThrow() const;

    void GenerateFallbackComment();
    bool TryGenerateHyperChat();
    void GenerateHyperChatComment(HyperChatType type);
    CommentEmotion SelectEmotionByRank();
    void DecrementHyperChatBonus();
    // Picks a comment of the emotion (any when none has it), avoiding the last key while there is a choice.
    const FanCommentData& PickComment(CommentEmotion emotion);
    const FanCommentConfigData* ConfigRow(std::string_view commentType) const;
    std::string RandomFanIcon();
    void PublishComment(FanCommentEvent comment);

    platform::Random& _random;

    platform::ReactiveProperty<bool> _isStreaming{false};
    platform::ReactiveProperty<StreamingPhase> _currentPhase{StreamingPhase::None};
    platform::ReactiveProperty<std::int32_t> _viewerCount{0};
    platform::ReactiveProperty<float> _streamingTime{0.0f};
    platform::ReactiveProperty<std::int32_t> _mental{MaxMentalValue};
    platform::ReactiveProperty<std::shared_ptr<const StreamingScoreData>> _score;
    platform::ReactiveProperty<std::int32_t> _viewersToNextRank{0};
    platform::ReactiveProperty<StreamingRank> _currentRank{StreamingRank::E};
    std::vector<BuildingName> _selectedEquipments;

    std::optional<StreamingScoreData> _targetScore;
    std::int32_t _targetViewerCount = 0;
    StreamingScoreData _bonusScore;
    std::map<ItemName, float> _rewardBonusMultipliers;
    std::map<ItemName, float> _rewardBonusAdditions;
    float _statusGainBonusMultiplier = 0.0f;
    std::int32_t _statusGainBonusAddition = 0;
    std::optional<std::vector<StreamingRankRewardConfigData>> _rankRewardConfigList;
    float _lastFanEffectTime = 0.0f;
    std::int32_t _phaseCommentCount = 0;
    std::int32_t _maxMental = MaxMentalValue;

    std::string _lastFanCommentKey;
    std::vector<FanCommentData> _fanCommentDataList;
    std::vector<std::string> _fanIconSprites;
    std::vector<StreamingRankCommentRatioData> _rankCommentRatioDataList;
    std::optional<std::vector<HyperChatProbabilityData>> _hyperChatProbabilityDataList;
    std::optional<std::vector<HyperChatRewardData>> _hyperChatRewardDataList;
    std::optional<std::vector<FanCommentConfigData>> _fanCommentConfigDataList;
    std::int32_t _hyperChatBonusWeight = 0;
    std::int32_t _hyperChatBonusRemainingComments = 0;
    std::int32_t _totalHyperChatCount = 0;
    std::int32_t _totalHyperChatAmount = 0;

    bool _isAdviceBuffActive = false;
    bool _isAdviceBuffSuccess = false;
    float _adviceBuffScoreMultiplier = 0.0f;
    float _adviceBuffCommentIntervalMultiplier = 0.0f;
    std::optional<platform::Color> _adviceBuffScoreColor;
    float _adviceFanMultiplier = 0.0f;
    std::int32_t _adviceBonusColorRemaining = 0;
    std::optional<platform::Color> _adviceBonusColor;

    platform::Subject<StreamingPhase> _onPhaseChanged;
    platform::Subject<ScorePopupData> _onScorePopup;
    platform::Subject<std::int32_t> _onMentalDamage;
    platform::Subject<BuildingName> _onEquipmentSkillActivated;
    platform::Subject<StreamingRank> _onRankUp;
    platform::Subject<FanCommentEvent> _onFanComment;
    platform::Subject<FanCommentEvent> _onHyperChat;
    platform::Subject<std::string> _onRuviComment;
    platform::CompositeDisposable _disposables;
    bool _disposed = false;
};

}  // namespace game
