/*
 * Changes the background music smoothly and remembers which track was asked for last. State
 * changes and direct requests meet in ChangeBGMWithFadeAsync, which, like StopBGMAsync, passes one
 * gate, takes an operation number, fades the old track out and then checks that its number is
 * still current. The immediate stop and the path reset skip the gate and raise the number, which
 * voids whatever is waiting on a fade.
 */
#include "GameFlow/GameBGMManager.h"

#include <functional>
#include <memory>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Audio/AudioManager.h"

namespace game {

namespace {

std::unique_ptr<GameBGMManager>& InstanceSlot() {
    static std::unique_ptr<GameBGMManager> instance;
    return instance;
}

platform::AudioManager& Audio() { return platform::AudioManager::Instance(); }

}  // namespace

GameBGMManager& GameBGMManager::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) slot = std::make_unique<GameBGMManager>();
    return *slot;
}

GameBGMManager* GameBGMManager::ExistingInstance() { return InstanceSlot().get(); }

void GameBGMManager::ResetInstance() { InstanceSlot().reset(); }

// A state mapped to an empty optional stops the music, while a state missing from the map leaves
// it as it is.
GameBGMManager::GameBGMManager() {
    // Main and building mode share their music, so moving between them never restarts it.
    _stateBGMMap[GameState::Main] = PathOf("BGM_Main");
    _stateBGMMap[GameState::Building] = PathOf("BGM_Main");
}

platform::Task<> GameBGMManager::UpdateBGMForStateAsync(GameState state, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    auto it = _stateBGMMap.find(state);
    if (it == _stateBGMMap.end()) co_return;
    if (!it->second) {
        co_await StopBGMAsync(ct);
    } else if (it->second != _currentBGMPath) {
        co_await ChangeBGMWithFadeAsync(*it->second, ct);
    }
}

platform::Task<> GameBGMManager::PlayBGMAsync(std::string bgmPath, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    if (bgmPath.empty() || bgmPath == _currentBGMPath) co_return;
    co_await ChangeBGMWithFadeAsync(std::move(bgmPath), ct);
}

platform::Task<> GameBGMManager::FadeOutAndWaitAsync(int version) {
    // Shared with the callback, which may run after this coroutine has stopped waiting and its
    // frame is gone.
    auto done = std::make_shared<bool>(false);
    Audio().FadeOutBgm(k_FadeDuration, [counter = std::weak_ptr<int>(_operationVersion), version, done] {
        auto current = counter.lock();
        if (current && *current == version && Audio().HasMusicPlayer()) Audio().StopBgm();
        *done = true;
    });
    // The callback may already have run inside FadeOutBgm.
    if (*done) co_return;
    // The end of a fade is a report from the player; it is not waited for past a bound.
    const double deadline = platform::FrameLoop::Instance().UnscaledTime() + k_FadeDuration + k_FadeWaitMargin;
    // Named first: a capturing lambda made inside the awaited expression is not destroyed safely.
    std::function<bool()> finished = [done, deadline] {
        // Unscaled time keeps the bound at 0.5 + 1.0 = 1.5 seconds even when game time is slowed
        // or stopped.
        return *done || platform::FrameLoop::Instance().UnscaledTime() >= deadline;
    };
    co_await platform::WaitUntil(std::move(finished));
}

platform::Task<> GameBGMManager::ChangeBGMWithFadeAsync(std::string newBgmPath, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // Held until the new track's start has been awaited, so the next change or stop cannot
    // interleave with this one.
    auto lease = co_await _bgmGate.WaitAsync(ct);
    // Taken after the gate, so a request still queued does not void the one running.
    const int version = ++*_operationVersion;
    if (!Audio().HasMusicPlayer()) co_return;
    if (_currentBGMPath && !_currentBGMPath->empty()) {
        if (Audio().IsBgmPlaying()) {
            co_await FadeOutAndWaitAsync(version);
            ct.ThrowIfCancellationRequested();
        } else {
            Audio().StopBgm();
        }
    }
    // If this change took number 3 and StopBGMImmediate made it 4 during the fade, the new track
    // is not started.
    if (*_operationVersion == version && Audio().HasMusicPlayer()) {
        // Set before the player is awaited, so a repeated request for the same track during its
        // start returns early.
        _currentBGMPath = newBgmPath;
        co_await Audio().PlayBgmAsync(newBgmPath, platform::AudioPlayOptions::Looping());
    }
}

platform::Task<> GameBGMManager::StopBGMAsync(platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    auto lease = co_await _bgmGate.WaitAsync(ct);
    const int version = ++*_operationVersion;
    if (!_currentBGMPath || _currentBGMPath->empty()) co_return;
    // Without a player there is nothing to fade; forgetting the path lets the same track be
    // requested again later.
    if (!Audio().HasMusicPlayer()) {
        _currentBGMPath.reset();
        co_return;
    }
    if (Audio().IsBgmPlaying()) {
        co_await FadeOutAndWaitAsync(version);
        ct.ThrowIfCancellationRequested();
    } else {
        Audio().StopBgm();
    }
    // A newer operation owns the path by now if the number has moved on.
    if (*_operationVersion == version) _currentBGMPath.reset();
}

// Does not wait for the gate: a change in mid-fade finds its number outdated and gives up.
void GameBGMManager::StopBGMImmediate() {
    ++*_operationVersion;
    if (Audio().HasMusicPlayer()) Audio().StopBgm();
    _currentBGMPath.reset();
}

void GameBGMManager::ResetCurrentBGMPath() {
    ++*_operationVersion;
    _currentBGMPath.reset();
}

}  // namespace game
