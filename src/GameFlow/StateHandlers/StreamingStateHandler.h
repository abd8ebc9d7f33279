#pragma once

#include <memory>

#include "GameFlow/IStateHandler.h"

namespace game {

struct StreamingSettingData;

// Runs a live stream outside the main screen: the stream, its result screen, then back to Main
// under the global fade. Whatever fails on the way, the game comes back to the main screen.
class StreamingStateHandler : public IStateHandler {
public:
    StreamingStateHandler() = default;
    ~StreamingStateHandler() override;

    GameState State() const override { return GameState::Streaming; }
    platform::Task<> EnterAsync(GameStateContextPtr context, platform::CancellationToken ct) override;
    platform::Task<> ExitAsync(platform::CancellationToken ct) override;
    void Dispose() override;

private:
    void Release();

    std::shared_ptr<StreamingSettingData> _streamingSettings;
    std::unique_ptr<platform::CancellationTokenSource> _streamingCts;
};

}  // namespace game
