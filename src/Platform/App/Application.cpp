/*
 * Runs the game from start to exit code: Run prepares the data folder and the screen, opens an SDL
 * window or falls back to a null renderer, then repeats events, tick, draw and pacing until
 * something asks to stop. DrawFrame serves both the loop and the screenshot, which draws once more
 * into a software renderer. Quit requests, the failure code and the event hooks are shared through
 * the single Application instance. Shutdown order matters: scene, pending writes, input, detached
 * tasks and backends go before the local Window closes SDL.
 */
#include "Platform/App/Application.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/SaveFileService.h"
#include "Platform/App/TitleCard.h"
#include "Platform/Async/Forget.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/SdlInputBackend.h"
#include "Platform/UI/UIRenderer.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Audio/SdlMixerAudioBackend.h"
#include "Platform/Log.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Screen/Screen.h"

namespace game::platform {

namespace {

// Applies the game's screen requests to the SDL window.
class SdlWindowScreen final : public IScreenBackend {
public:
    explicit SdlWindowScreen(SDL_Window* window) : _window(window) {}

    // Width and height count in windowed and exclusive mode; borderless takes the desktop's size
    // and ignores them.
    void Apply(const ScreenState& state) override {
        switch (state.mode) {
            case FullScreenMode::Windowed: {
                // Full screen is left first, so the size read next is that of the plain window.
                SDL_SetWindowFullscreen(_window, 0);
                int w = 0, h = 0;
                SDL_GetWindowSize(_window, &w, &h);
                // Moving and resizing happen just on a real change, so applying the same size
                // again does not pull a window the player has moved back to the centre.
                if (w != state.width || h != state.height) {
                    SDL_SetWindowSize(_window, state.width, state.height);
                    SDL_SetWindowPosition(_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
                }
                break;
            }
            case FullScreenMode::Borderless:
                SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
                break;
            case FullScreenMode::ExclusiveFullScreen: {
                // The refresh rate of 0 leaves that choice to SDL, which looks for the nearest
                // mode the display offers.
                SDL_DisplayMode wanted{SDL_PIXELFORMAT_UNKNOWN, state.width, state.height, 0, nullptr};
                SDL_DisplayMode closest;
                // SDL answers a negative index on failure; the first display is used then.
                int display = std::max(0, SDL_GetWindowDisplayIndex(_window));
                if (SDL_GetClosestDisplayMode(display, &wanted, &closest)) SDL_SetWindowDisplayMode(_window, &closest);
                if (SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN) != 0) {
                    Log::Warning("Full screen refused ({}); using a borderless window", SDL_GetError());
                    SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
                }
                break;
            }
        }
    }

private:
    SDL_Window* _window;
};

// Owns the SDL side of a windowed run. Each flag or pointer records a step that succeeded, so the
// destructor undoes exactly those, even after Open stopped halfway.
struct Window {
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    bool videoStarted = false;
    bool controllersStarted = false;

    // The renderer belongs to the window and the window to the video subsystem, so they are
    // released in that order.
    ~Window() {
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        if (controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // Answers false when the display, the window or the renderer fails; a failure of the
    // controllers is logged and does not stop it.
    bool Open(const ApplicationConfig& config) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error("No display: {}", SDL_GetError());
            return false;
        }
        videoStarted = true;
        // Pads are optional: the game plays with keyboard and mouse when they cannot be opened.
        controllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!controllersStarted) Log::Warning("Game controllers are unavailable: {}", SDL_GetError());
        window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  config.windowWidth, config.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
        if (!window) {
            Log::Error("The window could not be opened: {}", SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(window, 640, 360);
        renderer = SdlRenderer::CreateForWindow(window, true);
        return renderer != nullptr;
    }
};

}  // namespace

Application& Application::Instance() {
    static Application application;
    return application;
}

// Has an effect only during Run, which sets the code back to 0 as it begins.
void Application::EndWithFailure(int exitCode) {
    _failureExitCode = exitCode;
    if (_headless) RequestQuit();
}

// Ids start at 1 and rise, so the map calls hooks in the order they were added.
int Application::AddEventHook(EventHook hook) {
    int id = _nextHookId++;
    _eventHooks.emplace(id, std::move(hook));
    return id;
}

void Application::RemoveEventHook(int id) { _eventHooks.erase(id); }

// EndFrame is reached even when the callback throws a standard exception, so BeginFrame is still
// paired and the loop goes on to the next frame.
void Application::DrawFrame(IRenderer& renderer) {
    renderer.BeginFrame(ClearColor);
    if (_render) {
        try {
            _render(renderer);
        } catch (const std::exception& e) {
            Log::Error("Drawing the frame failed: {}", e.what());
        }
    } else {
        TitleCard::Draw(renderer, _title);
        UIRenderer::Draw(renderer);
    }
    renderer.EndFrame();
}

// Draws the current state afresh without ticking, so the picture matches the last frame and needs
// no window.
bool Application::WriteScreenshot(const std::string& path, SizeI size) {
    auto renderer = SdlRenderer::CreateSoftware(size.width, size.height);
    if (!renderer) return false;
    DrawFrame(*renderer);
    if (!renderer->SaveScreenshot(path)) return false;
    Log::Info("Screenshot written to {}", path);
    return true;
}

int Application::Run(const ApplicationConfig& config, const CommandLine& options) {
    _title = config.title;
    _quitRequested = false;
    _failureExitCode = 0;

    if (!options.dataDirectory.empty()) DataFolder::SetRoot(options.dataDirectory);
    // With the error code, a folder that cannot be created gives a warning instead of an
    // exception, and the run continues.
    std::error_code ec;
    std::filesystem::create_directories(DataFolder::Root(), ec);
    if (ec) Log::Warning("The data folder {} could not be created: {}", DataFolder::Root().string(), ec.message());

    Screen& screen = Screen::Instance();
    screen.SetResolution(config.windowWidth, config.windowHeight);
    screen.SetTargetFrameRate(config.frameRate);

    // Declared before the input and the null renderer, so it is destroyed after them.
    Window window;
    bool headless = options.headless;
    if (!headless && !window.Open(config)) {
        if (options.screenshot.empty()) return 1;
        Log::Warning("Continuing without a window to write the screenshot");
        headless = true;
    }
    _headless = headless;
    std::unique_ptr<NullRenderer> nullRenderer;
    std::unique_ptr<SdlInputBackend> input;
    int inputHook = 0;
    IRenderer* renderer = nullptr;
    if (headless) {
        nullRenderer = std::make_unique<NullRenderer>(SizeI{config.windowWidth, config.windowHeight});
        renderer = nullRenderer.get();
    } else {
        renderer = window.renderer.get();
        screen.SetBackend(std::make_shared<SdlWindowScreen>(window.window));
        if (auto audio = SdlMixerAudioBackend::Open()) AudioManager::Instance().SetBackend(std::move(audio));
        input = std::make_unique<SdlInputBackend>(InputSystem::Instance());
        input->Initialize();
        // The hook holds a reference to the local pointer, so it must be removed before input is
        // reset, as the shutdown below does.
        inputHook = AddEventHook([&input](const SDL_Event& event) { input->FeedSdlEvent(event); });
    }

    // A headless run without a frame count draws one frame: there is nobody to close it.
    const int frameLimit = options.frames > 0 ? options.frames : (headless ? 1 : 0);
    FrameLoop& loop = FrameLoop::Instance();
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 previous = SDL_GetPerformanceCounter();
    int frames = 0;

    while (!_quitRequested && SceneManager::Instance().IsPlaying()) {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        float delta;
        if (headless) {
            // Headless time is a fixed step, not the clock: at 60 frames a second, 120 frames are
            // 2 seconds of game time however fast they run.
            int rate = screen.TargetFrameRate() > 0 ? screen.TargetFrameRate() : 60;
            delta = 1.0f / static_cast<float>(rate);
        } else {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) RequestQuit();
                if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    screen.NotifyWindowSize(event.window.data1, event.window.data2);
                // Walks a copy of the map, so a hook may add or remove hooks while it runs; the
                // change takes effect from the next event.
                for (auto& [id, hook] : std::map(_eventHooks)) hook(event);
            }
            delta = static_cast<float>(static_cast<double>(frameStart - previous) / static_cast<double>(frequency));
            // A stall of 350 ms reaches the game as 0.1 s.
            delta = std::clamp(delta, 0.0f, MaxDeltaTime);
        }
        previous = frameStart;
        // A quit that arrives with the events skips this frame; one asked for during the tick
        // still lets the frame be drawn.
        if (_quitRequested) break;

        loop.Tick(delta);
        if (input) input->ApplyCursorVisibility();
        if (input) input->ApplyTextInput();
        DrawFrame(*renderer);
        ++frames;
        if (frameLimit > 0 && frames >= frameLimit) break;

        if (!headless && screen.TargetFrameRate() > 0) {
            // Vsync paces most displays; the cap holds the rate on faster ones.
            double target = 1.0 / screen.TargetFrameRate();
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(frequency);
            // At a target of 60 a frame has 16.67 ms; with 10 ms spent, 6.67 is left and the cast
            // makes it a delay of 6 ms.
            if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
        }
    }

    // Read before the shutdown, so a failure reported while quitting no longer changes the answer.
    int exitCode = _failureExitCode;
    _headless = false;
    // Taken before the scene quits, while there is still something to draw. A screenshot that
    // fails replaces any earlier exit code with 1.
    if (!options.screenshot.empty()) {
        SizeI size = renderer->OutputSize();
        if (size.width <= 0 || size.height <= 0) size = {config.windowWidth, config.windowHeight};
        if (!WriteScreenshot(options.screenshot, size)) exitCode = 1;
    }

    // The loop may have ended by a quit request or the frame limit with the scene still playing;
    // its quit must come before the writes are finished, so that saves it asks for are included.
    if (SceneManager::Instance().IsPlaying()) SceneManager::Instance().Quit();
    // The saves asked for so far (the settings written on quit among them) reach the disk.
    SaveFileService::FinishInstanceWrites();
    if (input) {
        RemoveEventHook(inputHook);
        input->Shutdown();
        input.reset();
    }
    // Tasks still waiting (a load the last frame did not see finish) end with the process.
    DestroyDetachedTasks();
    AudioManager::Instance().SetBackend(nullptr);
    // The screen backend keeps a bare pointer to the SDL window, so it is dropped before Window is
    // destroyed on return.
    screen.SetBackend(nullptr);
    return exitCode;
}

}  // namespace game::platform
