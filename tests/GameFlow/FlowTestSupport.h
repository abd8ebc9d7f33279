/*
 * Gives tests of the game flow a fixture with canvases, common panels and silent audio, and a
 * state handler that records what the flow does to it. Handlers made through the fixture register
 * themselves and write to one shared log, so a test can check the order of enters, exits and
 * disposals across states.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameFlow/GameFlowManager.h"
#include "GameFlow/IStateHandler.h"
#include "Platform/App/AssetFileResolver.h"
#include "Platform/Async/Async.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UIParts/Common/CommonPanelTemplates.h"
#include "support/Game/GameTestFixture.h"
#include "support/Game/PanelTestSupport.h"

namespace game::testing {

// A state handler that writes what happens to it into a shared log and runs what the test
// gives it on entry and exit.
class RecordingHandler : public IStateHandler {
public:
    using Step = std::function<platform::Task<>(GameStateContextPtr, platform::CancellationToken)>;

    // The log is shared, not copied, so entries of several handlers interleave in the order they
    // happen.
    RecordingHandler(GameState state, std::shared_ptr<std::vector<std::string>> log) : _state(state), _log(std::move(log)) {}

    GameState State() const override { return _state; }
    // The log entry, the context and the next state are recorded before the test's own step is
    // awaited, so they can be checked even while that step is suspended or after it has thrown.
    platform::Task<> EnterAsync(GameStateContextPtr context, platform::CancellationToken ct) override {
        _log->push_back(std::string("enter ") + ToString(_state));
        entered = context;
        nextStateOnEnter = GameFlowManager::Instance().NextState();
        if (onEnter) co_await onEnter(context, ct);
    }
    platform::Task<> ExitAsync(platform::CancellationToken ct) override {
        _log->push_back(std::string("exit ") + ToString(_state));
        nextStateOnExit = GameFlowManager::Instance().NextState();
        // An exit receives no context, so the shared step type is given null here. A step used for
        // exits must not rely on it.
        if (onExit) co_await onExit(nullptr, ct);
    }
    void Dispose() override { _log->push_back(std::string("dispose ") + ToString(_state)); }

    Step onEnter;
    Step onExit;
    GameStateContextPtr entered;
    GameState nextStateOnEnter = GameState::None;
    GameState nextStateOnExit = GameState::None;

private:
    GameState _state;
    std::shared_ptr<std::vector<std::string>> _log;
};

// The game fixture with the five layers and the common panels, and music that "exists" for every
// path but one, played through the silent backend.
class FlowFixture : public GameTestFixture {
protected:
    static constexpr const char* MissingTrack = "Audio/BGM/BGM_NotShipped";

    void SetUp() override {
        GameTestFixture::SetUp();
        // Clears tasks an earlier test may have left behind, before they can resume among the new
        // objects.
        platform::DestroyDetachedTasks();
        CommonPanelTemplates::RegisterAll();
        // The index is the layer's number, and the canvases are handed over below in that same
        // order.
        for (int i = 0; i < CanvasTypeCount; ++i) {
            auto* object = platform::GameObject::Create("Canvas" + std::to_string(i));
            canvases[i] = object->AddComponent<platform::Canvas>();
        }
        PanelManager::Instance()->SetupCanvases(canvases[0], canvases[1], canvases[2], canvases[3], canvases[4]);
        // Nothing is read from disk: a path such as "Audio/BGM/X" simply resolves to
        // "/sounds/Audio/BGM/X.ogg". Only MissingTrack has no file.
        platform::AssetFileResolver::Set([](const std::string& path) -> std::optional<std::string> {
            if (path == MissingTrack) return std::nullopt;
            return "/sounds/" + path + ".ogg";
        });
        auto backend = std::make_unique<platform::NullAudioBackend>();
        // Taken before the move, as the audio manager owns the backend from then on. The pointer
        // is valid only until TearDown replaces the backend.
        silent = backend.get();
        platform::AudioManager::Instance().SetBackend(std::move(backend));
    }
    void TearDown() override {
        // Tasks go first, so none can still be using the audio or the panels while these are taken
        // away.
        platform::DestroyDetachedTasks();
        platform::AudioManager::Instance().SetBackend(nullptr);
        platform::AssetFileResolver::Set(nullptr);
        GameTestFixture::TearDown();
    }

    std::shared_ptr<RecordingHandler> Handler(GameState state) {
        auto handler = std::make_shared<RecordingHandler>(state, log);
        GameFlowManager::Instance().RegisterHandler(handler);
        return handler;
    }
    GameFlowManager& Flow() { return GameFlowManager::Instance(); }
    // Empty when nothing plays, even if the manager still holds the path of an earlier track.
    std::string MusicPlaying() const {
        auto& audio = platform::AudioManager::Instance();
        return audio.IsBgmPlaying() ? audio.CurrentBgmPath() : std::string();
    }

    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    platform::Canvas* canvases[CanvasTypeCount]{};
    platform::NullAudioBackend* silent = nullptr;
};

}  // namespace game::testing
