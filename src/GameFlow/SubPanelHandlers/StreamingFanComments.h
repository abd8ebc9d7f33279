#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/FanCommentIntervalData.h"

namespace game::platform {
class Random;
}

namespace game {

class StreamingModel;
class StreamingPanelView;
struct StreamingSettingData;

// The chat of a stream: fan comments at a pace set by the audience, the policy and a successful
// advice, shown in the panel's column; and the protagonist's line of each phase, which stays until
// the next one replaces it.
class StreamingFanComments {
public:
    static constexpr const char* FanCommentTable = "StringStreamingFanCommentTable";
    static constexpr const char* RuviCommentTable = "StringStreamingRuvCommentTable";

    explicit StreamingFanComments(platform::Random& random);
    ~StreamingFanComments();
    StreamingFanComments(const StreamingFanComments&) = delete;
    StreamingFanComments& operator=(const StreamingFanComments&) = delete;

    // Hands the comment tables to the model and keeps the pace table.
    void LoadFanCommentData(StreamingModel& model);
    // The hyper chat odds, amounts and comment pace.
    void LoadHyperChatData(StreamingModel& model);
    void Begin(std::shared_ptr<StreamingModel> model, platform::WeakRef<StreamingPanelView> view,
               std::shared_ptr<StreamingSettingData> settings);
    void End();

    // The first start also shows the model's comments in the column; later starts only resume the pace.
    void StartFanCommentLoop();
    void StopFanCommentLoop();
    // Her line follows each new phase and each rank-up.
    void StartRuviCommentLoop();
    // Her lines run on their subscriptions alone: nothing to stop.
    void StopRuviCommentLoop() {}
    // Her line of a phase a long frame crossed, shown before the line of the phase it ends in.
    void ShowPhaseLine(StreamingPhase phase);

    float GetFanCommentInterval();
    float GetCommentRateMultiplier() const;

private:
    platform::Task<> FanCommentLoopAsync(platform::CancellationToken ct);
    void ShowRuviLine(const std::string& key);

    platform::Random& _random;
    std::shared_ptr<StreamingModel> _model;
    platform::WeakRef<StreamingPanelView> _view;
    std::shared_ptr<StreamingSettingData> _settings;
    std::optional<std::vector<FanCommentIntervalData>> _fanCommentIntervalDataList;
    std::unique_ptr<platform::CancellationTokenSource> _fanCommentCts;
    platform::CompositeDisposable _disposables;
    bool _showsFanComments = false;
    // Invalidated on destruction, so a loop still waiting stops touching it.
    platform::Liveness _liveness;
};

}  // namespace game
