#pragma once

#include <functional>
#include <map>
#include <string>

#include "Platform/App/CommandLine.h"
#include "Platform/Render/IRenderer.h"

union SDL_Event;

namespace game::platform {

struct ApplicationConfig {
    std::string title;
    int windowWidth = 1600;
    int windowHeight = 900;
    int frameRate = 60;
};

// The host of the game: the window (or none), the renderer, the sound device, the event pump
// and the frame loop. The game never sees SDL: it draws through the render callback and hears
// input through the input layer, which registers an event hook.
class Application {
public:
    using RenderCallback = std::function<void(IRenderer&)>;
    using EventHook = std::function<void(const SDL_Event&)>;

    static Application& Instance();

    // Draws each frame between BeginFrame and EndFrame; without one the title card shows.
    void SetRenderCallback(RenderCallback callback) { _render = std::move(callback); }
    // Every SDL event, before the frame that follows it; returns an id for RemoveEventHook.
    int AddEventHook(EventHook hook);
    void RemoveEventHook(int id);

    // Ends the loop after the current frame.
    void RequestQuit() { _quitRequested = true; }
    // The game cannot go on (its start failed): the run answers `exitCode`. A run without a window
    // ends after this frame, as nobody reads its screen; a window stays on the failure screen.
    void EndWithFailure(int exitCode);

    // Runs until the game quits or the frame count is reached; answers the exit code.
    int Run(const ApplicationConfig& config, const CommandLine& options);

    // The largest frame time the game is told about: a stall never becomes a giant step.
    static constexpr float MaxDeltaTime = 0.1f;
    static constexpr Color ClearColor{0.055f, 0.047f, 0.106f, 1.0f};

private:
    void DrawFrame(IRenderer& renderer);
    bool WriteScreenshot(const std::string& path, SizeI size);

    RenderCallback _render;
    std::map<int, EventHook> _eventHooks;
    int _nextHookId = 1;
    bool _quitRequested = false;
    bool _headless = false;
    int _failureExitCode = 0;
    std::string _title;
};

}  // namespace game::platform
