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
#include "GameFlow/SubPanelHandlers/StreamingSkills.h"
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
class StreamingAdviceEvents;
class StreamingFanComments;
class StreamingScoreRelease;
struct StreamingSettingData;

// Runs one live stream from its settings to its final result: takes its costs once the panel is
// up, shows the panel, plays the stream's 30 s of stream time with its phases, skills, comments
// and mental, and ends it cleanly whatever happens.
class StreamingPanelHandler {
public:
    static constexpr const char* PanelName = "StreamingPanel";
    static constexpr float ReactionAnimationDuration = 2.5f;
    static constexpr float ReactionAnimationDurationShort = 0.8f;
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

    // What the running stream holds, for its tests.
    StreamingModel* Model() const { return _model.get(); }
    int TargetMentalConsumption() const { return _targetMentalConsumption; }
    const std::vector<StreamingEquipmentSlot>& SelectedEquipments() const { return _skills.SelectedEquipments(); }
    std::vector<int> GetSkillIndicesForPhase(StreamingPhase phase) const { return _skills.GetSkillIndicesForPhase(phase); }
    bool IsRunning() const { return _isRunning; }

private:
    void PopulatePlayerStatus(StreamingSettingData& settings);
    void ConsumeStreamingCost(const StreamingSettingData& settings);
    void LoadRankRewardConfig();
    void SetupView();
    void BindEvents();

    platform::Task<> RunStreamingLoopAsync(platform::CancellationToken ct);
    // A phase the loop has not played yet, and no phase skill still running.
    bool IsPhaseChangeDue() const;
    platform::Task<> ProcessPhaseChangeAsync(platform::CancellationToken ct);
    // played is false when the frame went on past Early: its pose is left to the phase it ended in.
    platform::Task<> ProcessEarlyPhaseAsync(platform::CancellationToken ct, bool played = true);
    platform::Task<> ProcessMiddlePhaseAsync(platform::CancellationToken ct);
    platform::Task<> ProcessLatePhaseAsync(platform::CancellationToken ct);
    // Middle and Late: her reaction, then the phase's rewards and skills.
    platform::Task<> ProcessReactionPhaseAsync(StreamingPhase phase, platform::CancellationToken ct);
    platform::Task<> HandleMentalBreakAsync(platform::CancellationToken ct);
    platform::Task<> InitializeFloatingScoreManagerAsync(std::shared_ptr<IStreamingAudience> audience,
                                                         platform::CancellationToken ct);
    // A popup landed: its value counts.
    void OnScorePopupAdded(int score, StreamStatus category);
    platform::Task<> EndStreamAsync(ItemStorage* storage, bool completed);
    void UpdateMentalConsumption(ItemStorage* storage);
    void FinalizeRemainingMentalConsumption(ItemStorage* storage);
    void PlayAnimation(const std::string& trigger) const;
    bool HasCharacter() const;


    platform::Random& _random;
    std::shared_ptr<StreamingModel> _model;
    platform::WeakRef<StreamingPanelView> _view;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    platform::CancellationToken _token;
    std::shared_ptr<StreamingSettingData> _settings;
    bool _isRunning = false;
    std::optional<StreamingFinalResult> _result;
    int _targetMentalConsumption = 0;
    float _consumedMentalFloat = 0.0f;
    int _lastConsumedMentalInt = 0;
    StreamingPhase _lastProcessedPhase = StreamingPhase::None;
    std::optional<std::string> _styleAnimTrigger;
    std::unique_ptr<StreamingScoreRelease> _scoreRelease;
    StreamingSkills _skills;
    std::unique_ptr<StreamingFanComments> _fanComments;
    std::unique_ptr<StreamingAdviceEvents> _advice;
    std::unique_ptr<FloatingScoreManager> _floatingScoreManager;
    std::shared_ptr<IStreamingAudience> _audience;
    bool _worldExtrasHidden = false;
    bool _stageTouched = false;
    bool _hasEnded = false;
    // Cleared on destruction, so detached work of a dropped handler stops touching it.
    platform::Liveness _liveness;
};

}  // namespace game
