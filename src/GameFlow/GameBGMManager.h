#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "GameFlow/GameState.h"
#include "Platform/Async/AsyncGate.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"

namespace game {

// The music of the game states and every smooth change of music: the old track fades out over
// half a second before the new one starts, one change at a time. Each stop, change and reset
// takes a new operation number, so a fade that ends late never stops music a newer request started.
class GameBGMManager {
public:
    static constexpr float k_FadeDuration = 0.5f;
    // How long past its own length a fade-out is waited for when its end is never reported.
    static constexpr float k_FadeWaitMargin = 1.0f;
    static constexpr const char* BGMPathPrefix = "Audio/BGM/";

    static GameBGMManager& Instance();
    static GameBGMManager* ExistingInstance();
    static void ResetInstance();

    GameBGMManager();

    // "Audio/BGM/" + the track's name.
    static std::string PathOf(const std::string& trackName) { return BGMPathPrefix + trackName; }

    const std::optional<std::string>& CurrentBGMPath() const { return _currentBGMPath; }
    int OperationVersion() const { return *_operationVersion; }

    platform::Task<> UpdateBGMForStateAsync(GameState state, platform::CancellationToken ct = {});
    platform::Task<> PlayBGMAsync(std::string bgmPath, platform::CancellationToken ct = {});
    platform::Task<> StopBGMAsync(platform::CancellationToken ct = {});
    void StopBGMImmediate();
    // Forgets the path and voids pending fades and changes, leaving the player alone.
    void ResetCurrentBGMPath();

private:
    platform::Task<> ChangeBGMWithFadeAsync(std::string newBgmPath, platform::CancellationToken ct);
    // Fades the music out; the player is stopped at the end only while `version` is still current.
    platform::Task<> FadeOutAndWaitAsync(int version);

    std::map<GameState, std::optional<std::string>> _stateBGMMap;
    std::optional<std::string> _currentBGMPath;
    platform::AsyncGate _bgmGate;
    // Shared with the fade callbacks the player may call after this service is gone.
    std::shared_ptr<int> _operationVersion = std::make_shared<int>(0);
};

}  // namespace game
