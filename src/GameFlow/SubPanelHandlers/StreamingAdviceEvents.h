#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/AdviceEventData.h"

namespace game::platform {
class Random;
}

namespace game {

class ItemStorage;
class StreamingFanComments;
class StreamingModel;
struct StreamingSettingData;

// The manager's advice in a stream, offered once at 10 s and once at 20 s of stream time when the
// player has unlocked it: a choice paid for and rolled, its outcome shown, then its effect (score
// of the stream's style or a fan multiplier) and a short buff. The stream stands still meanwhile.
class StreamingAdviceEvents {
public:
    static constexpr const char* AdvicePanelName = "AdviceChoicePanel";
    static constexpr float AdviceRollSeconds = 4.0f;
    static constexpr float AdviceResultSeconds = 2.0f;
    static constexpr const char* ColorLabel = "#90C8E8";
    static constexpr const char* ColorCost = "#FFB060";
    static constexpr const char* ColorCostNone = "#80E8A0";
    static constexpr const char* ColorSuccessRate = "#FFE070";
    static constexpr const char* ColorFailureRate = "#A0B8D0";

    // What the advice asks of the stage: her animations, and whether the stream still runs.
    struct Stage {
        std::function<void(const std::string&)> PlayAnimation;
        std::function<std::string()> StyleAnimation;
        std::function<bool()> IsRunning;
    };

    StreamingAdviceEvents(platform::Random& random, StreamingFanComments& comments);
    ~StreamingAdviceEvents();
    StreamingAdviceEvents(const StreamingAdviceEvents&) = delete;
    StreamingAdviceEvents& operator=(const StreamingAdviceEvents&) = delete;

    void Begin(std::shared_ptr<StreamingModel> model, std::shared_ptr<StreamingSettingData> settings,
               platform::CancellationToken token, Stage stage);
    void End();

    // Whether an offer is due now; asked every frame, so without starting a task.
    bool IsAdviceEventDue() const;
    // Returns at once unless an offer is due; otherwise when its event is over.
    platform::Task<> ProcessAdviceEventAsync(platform::CancellationToken ct);
    platform::Task<> ShowAdviceEventAsync(AdviceEventData event, platform::CancellationToken ct);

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

    void ApplyAdviceEffect(const AdviceEventData& event, bool isSuccess, float effectValue, int styleBonus);
    void ApplyFanMultiplier(float effectValue);
    static platform::Task<> SpreadBonusPopupsAsync(std::shared_ptr<StreamingModel> model, StreamStatus status,
                                                   int totalBonus, platform::CancellationToken ct);
    static platform::Task<> ClearAdviceBuffAfterDelayAsync(std::shared_ptr<StreamingModel> model, float duration,
                                                           platform::CancellationToken ct);

private:
    platform::Task<> RunAdviceEventAsync(const AdviceEventData& event, platform::CancellationToken ct);
    void ConsumeAdviceChoiceCost(const AdviceChoiceData& choice, ItemStorage* storage);
    void PlayAnimation(const std::string& trigger) const;

    platform::Random& _random;
    StreamingFanComments& _comments;
    std::shared_ptr<StreamingModel> _model;
    std::shared_ptr<StreamingSettingData> _settings;
    platform::CancellationToken _token;
    std::function<void(const std::string&)> _playAnimation;
    std::function<std::string()> _styleAnimation;
    std::function<bool()> _isRunning;
    bool _hasTriggeredEarlyAdvice = false;
    bool _hasTriggeredLateAdvice = false;
    bool _isProcessingAdviceEvent = false;
    platform::Liveness _liveness;
};

}  // namespace game
