#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3Int.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/FanCommentIntervalData.h"
#include "Streaming/StreamingEquipmentSlot.h"
#include "UIParts/StreamingPanel/StreamingFinalResult.h"

namespace game::platform {
class Random;
}

namespace game {

class FloatingScoreManager;
class IStreamingAudience;
class ItemStorage;
class StreamingModel;
class StreamingPanelView;
class StreamingScoreRelease;
struct AdviceChoiceData;
struct AdviceEventData;
struct SkillConditionData;
struct StreamingSettingData;

// Runs one live stream from its settings to its final result: takes its costs once the panel is
// up, shows the panel, plays the stream's 30 s of stream time with its phases, skills, comments
// and mental, and ends it cleanly whatever happens.
class StreamingPanelHandler {
public:
    static constexpr const char* PanelName = "StreamingPanel";
    static constexpr float ReactionAnimationDuration = 2.5f;
    static constexpr float ReactionAnimationDurationShort = 0.8f;
    static constexpr float SkillSettleSeconds = 0.3f;
    static constexpr float SkillShowSeconds = 2.3f;
    static constexpr const char* AnimTrigger_KeyboardPlanning = "sitting_Keyboard_planning";
    static constexpr const char* AnimTrigger_KeyboardGaming = "sitting_keyboard_gaming";
    static constexpr const char* AnimTrigger_Talk = "sitting_talk";
    static constexpr const char* AnimTrigger_Singing = "sitting_singing";
    static constexpr const char* AnimTrigger_SittingIdol = "sitting_idol";
    static constexpr const char* AnimTrigger_Wavehand = "sitting_wavehand";
    static constexpr const char* AnimTrigger_Jump = "sitting_jump";
    static constexpr const char* AnimTrigger_WinkStart = "sitting_wink_start";
    static constexpr const char* AnimTrigger_Kiran = "sitting_kiran";
    static constexpr const char* AnimTrigger_NyanHeart = "sitting_nyan_heart_anim";
    static constexpr const char* StreamStartSound = "Audio/SE/SE_Common_StreamStart2";
    static constexpr const char* SkillSound = "Audio/SE/SE_Common_SkillActivate";
    static constexpr const char* EndJingle = "Audio/SE/SE_Common_StreamEndJingle";
    static constexpr const char* EndJingleHighRank = "Audio/SE/SE_Common_StreamEndJingleA";

    // Draws from the given random, or the game's shared one.
    explicit StreamingPanelHandler(platform::Random* random = nullptr);
    ~StreamingPanelHandler();
    StreamingPanelHandler(const StreamingPanelHandler&) = delete;
    StreamingPanelHandler& operator=(const StreamingPanelHandler&) = delete;

    // None when the stream panel could not be loaded. Writes the player's statuses and the trend
    // into the settings.
    platform::Task<std::optional<StreamingFinalResult>> RunStreamingAsync(std::shared_ptr<StreamingSettingData> settings,
                                                                          platform::CancellationToken ct);
    void Dispose();

    // The music a style streams to.
    static std::string StreamingBGMPath(StreamingStyle style);
    static std::string StyleAnimTrigger(StreamingStyle style);
    static std::optional<StreamingPhase> MapTimingToPhase(SkillActivationTiming timing);

    // What the running stream holds, for its tests.
    StreamingModel* Model() const { return _model.get(); }
    int TargetMentalConsumption() const { return _targetMentalConsumption; }
    int LastConsumedMental() const { return _lastConsumedMentalInt; }
    const std::vector<StreamingEquipmentSlot>& SelectedEquipments() const { return _selectedEquipments; }
    std::vector<int> GetSkillIndicesForPhase(StreamingPhase phase) const;
    bool IsRunning() const { return _isRunning; }

    // Advice events.
    static constexpr const char* AdvicePanelName = "AdviceChoicePanel";
    static constexpr float AdviceRollSeconds = 4.0f;
    static constexpr float AdviceResultSeconds = 2.0f;
    static const AdviceEventData* FindAdviceEvent(const std::vector<AdviceEventData>& list, AdviceEventTiming timing,
                                                  AdviceEventConditionType condition, StreamingStyle style);
    static const AdviceEventData* FindEarlyToMiddleAdviceEvent(const std::vector<AdviceEventData>& list,
                                                               StreamingStyle style, bool isScriptPolicy);
    static const AdviceEventData* FindMiddleToLateAdviceEvent(const std::vector<AdviceEventData>& list,
                                                              StoryEpisodeKey latestEpisode);
    static StoryEpisodeKey GetLatestUnlockedEpisode();
    static std::string GetSuccessTextKey(const AdviceEventData& event, StoryEpisodeKey latestEpisode);
    // The mental cost is checked on the stream's own mental, the value it is paid from.
    static bool CheckChoiceCost(const AdviceChoiceData& choice, const ItemStorage* storage, int streamMental);
    static std::optional<std::string> FormatChoiceCost(const AdviceChoiceData& choice);
    static std::string FormatChoiceDescription(const AdviceChoiceData& choice, const AdviceEventData& event,
                                               bool isFanEvent, bool canAfford);
    static std::string GetStyleDisplayName(StreamingStyle style);
    static StreamStatus ConvertStyleToStreamStatus(StreamingStyle style);
    std::string CalcDisplayValue(const AdviceEventData& event, float effectValue) const;
    int CalcStyleScoreBonus(float effectValue) const;

private:
    void PopulatePlayerStatus(StreamingSettingData& settings);
    void ConsumeStreamingCost(const StreamingSettingData& settings);
    void LoadRankRewardConfig();
    void LoadFanCommentData();
    std::vector<StreamingEquipmentSlot> GetEquipmentDataList(const std::vector<BuildingName>& names) const;
    void SetupView();
    void BindEvents();

    platform::Task<> RunStreamingLoopAsync(platform::CancellationToken ct);
    platform::Task<> ProcessPhaseChangeAsync(platform::CancellationToken ct);
    platform::Task<> ProcessEarlyPhaseAsync(platform::CancellationToken ct);
    platform::Task<> ProcessReactionPhaseAsync(StreamingPhase phase, platform::CancellationToken ct);
    platform::Task<> HandleMentalBreakAsync(platform::CancellationToken ct);
    platform::Task<> EndStreamAsync(ItemStorage* storage, bool completed);
    void UpdateMentalConsumption(ItemStorage* storage);
    void FinalizeRemainingMentalConsumption(ItemStorage* storage);
    void PlayAnimation(const std::string& trigger) const;
    bool HasCharacter() const;

    // Equipment skills and action rewards.
    void ApplyEquipmentActionRewards();
    platform::Task<> ActivatePhaseSkillsAsync(StreamingPhase phase, platform::CancellationToken ct);
    platform::Task<> ActivateEndTimingSkillsAsync(platform::CancellationToken ct);
    platform::Task<> RunSkillsAsync(std::vector<int> indices, platform::CancellationToken ct);
    platform::Task<> ActivateSingleSkillAsync(int index, platform::CancellationToken ct);
    bool CheckSkillCondition(const SkillConditionData& condition) const;
    // Uses one skill charge of the slot's placed equipment; a charge that breaks it is noted.
    void ConsumeEquipmentSkillUsage(int index);
    void ApplySkillEffect(const EquipmentSkillData& skill, platform::RectTransform* card);

    // Advice events.
    platform::Task<> ProcessAdviceEventAsync(platform::CancellationToken ct);
    platform::Task<> ShowAdviceEventAsync(AdviceEventData event, platform::CancellationToken ct);
    platform::Task<> RunAdviceEventAsync(const AdviceEventData& event, platform::CancellationToken ct);
    void ConsumeAdviceChoiceCost(const AdviceChoiceData& choice, ItemStorage* storage);
    void ApplyAdviceEffect(const AdviceEventData& event, bool isSuccess, float effectValue, int styleBonus);
    static platform::Task<> SpreadBonusPopupsAsync(std::shared_ptr<StreamingModel> model, StreamStatus status,
                                                   int totalBonus, platform::CancellationToken ct);
    static platform::Task<> ClearAdviceBuffAfterDelayAsync(std::shared_ptr<StreamingModel> model, float duration,
                                                           platform::CancellationToken ct);

    // Fan comments and the protagonist's lines.
    void StartFanCommentLoop();
    void StopFanCommentLoop();
    void StartRuviCommentLoop();
    platform::Task<> FanCommentLoopAsync(platform::CancellationToken ct);
    float GetFanCommentInterval();

    platform::Random& _random;
    std::shared_ptr<StreamingModel> _model;
    platform::WeakRef<StreamingPanelView> _view;
    // Never empty: a disposed group stays until the next showing replaces it, so a subscription
    // added late (after a close or a Dispose) is released at once instead of added to nothing.
    std::unique_ptr<platform::CompositeDisposable> _disposables = std::make_unique<platform::CompositeDisposable>();
    platform::CancellationToken _token;
    std::shared_ptr<StreamingSettingData> _settings;
    std::vector<StreamingEquipmentSlot> _selectedEquipments;
    bool _isRunning = false;
    std::optional<StreamingFinalResult> _result;
    int _targetMentalConsumption = 0;
    float _consumedMentalFloat = 0.0f;
    int _lastConsumedMentalInt = 0;
    StreamingPhase _lastProcessedPhase = StreamingPhase::None;
    std::optional<std::string> _styleAnimTrigger;
    std::vector<std::pair<BuildingName, platform::Vector3Int>> _brokenEquipmentsAfterStreaming;
    std::unique_ptr<StreamingScoreRelease> _scoreRelease;
    bool _isProcessingPhaseSkill = false;
    std::unique_ptr<platform::CancellationTokenSource> _fanCommentCts;
    std::optional<std::vector<FanCommentIntervalData>> _fanCommentIntervalDataList;
    bool _hasTriggeredEarlyAdvice = false;
    bool _hasTriggeredLateAdvice = false;
    bool _isProcessingAdviceEvent = false;
    std::unique_ptr<FloatingScoreManager> _floatingScoreManager;
    std::shared_ptr<IStreamingAudience> _audience;
    bool _worldExtrasHidden = false;
    bool _stageTouched = false;
    bool _hasEnded = false;
    // Cleared on destruction, so detached work of a dropped handler stops touching it.
    platform::Liveness _liveness;
};

}  // namespace game
