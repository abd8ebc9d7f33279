#pragma once

#include <array>
#include <memory>
#include <optional>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Repository/Enums/GameEnums.h"

namespace game::platform {
class Random;
}

namespace game {

class StreamingModel;

// Pays a stream's planned score out over its 30 s of stream time in chunks, each raised on the model
// as a score event; the popups add it when they land. Follows stream time, so a frozen stream
// releases at most one more chunk per status.
class StreamingScoreRelease {
public:
    // Slots stand Planning, Talk, Voice, Gameplay; the slot index enters the spacing.
    static constexpr std::array<StreamStatus, 4> StatusOrder{StreamStatus::Status_Planning, StreamStatus::Status_Talk,
                                                             StreamStatus::Status_Voice, StreamStatus::Status_Gameplay};
    static constexpr float TotalDuration = 30.0f;
    static constexpr double TickSeconds = 0.1;

    explicit StreamingScoreRelease(platform::Random* random = nullptr);
    ~StreamingScoreRelease() { StopContinuousScorePopups(); }
    StreamingScoreRelease(const StreamingScoreRelease&) = delete;
    StreamingScoreRelease& operator=(const StreamingScoreRelease&) = delete;

    // Nothing without a planned score.
    void StartContinuousScorePopups(std::shared_ptr<StreamingModel> model);
    // Harmless when nothing runs; what is unreleased by then is lost.
    void StopContinuousScorePopups();
    bool IsRunning() const { return _scorePopupCts != nullptr; }

    // Planned score not yet released, per slot.
    std::array<int, 4> RemainingScore() const;

private:
    struct Slots {
        std::array<int, 4> total{};
        std::array<int, 4> released{};
        std::array<int, 4> remaining{};
        std::array<float, 4> nextPopupTime{};
    };

    static platform::Task<> ContinuousScorePopupLoopAsync(std::shared_ptr<StreamingModel> model,
                                                          std::shared_ptr<Slots> slots, platform::Random* random,
                                                          platform::CancellationToken token);

    platform::Random* _random;
    std::unique_ptr<platform::CancellationTokenSource> _scorePopupCts;
    std::shared_ptr<Slots> _slots;
};

}  // namespace game
