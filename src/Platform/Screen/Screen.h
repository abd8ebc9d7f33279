#pragma once

#include <functional>
#include <memory>

namespace game::platform {

enum class FullScreenMode { Windowed, Borderless, ExclusiveFullScreen };

struct ScreenState {
    FullScreenMode mode = FullScreenMode::Windowed;
    int width = 1600;   // the window's size (full-screen modes cover the display)
    int height = 900;
    int targetFrameRate = 60;  // 0 or less: as fast as the display presents
    friend bool operator==(const ScreenState&, const ScreenState&) = default;
};

// What the window does with a requested state; the application installs one, headless runs
// keep none and only remember the request.
class IScreenBackend {
public:
    virtual ~IScreenBackend() = default;
    virtual void Apply(const ScreenState& requested) = 0;
};

// The game's handle on the window: its mode, size and frame-rate cap.
class Screen {
public:
    static Screen& Instance();

    const ScreenState& State() const { return _state; }
    bool IsFullScreen() const { return _state.mode != FullScreenMode::Windowed; }
    FullScreenMode Mode() const { return _state.mode; }
    int Width() const { return _state.width; }
    int Height() const { return _state.height; }
    int TargetFrameRate() const { return _state.targetFrameRate; }

    // Full screen on uses the chosen full-screen mode (borderless unless set otherwise).
    void SetFullScreen(bool fullScreen);
    void SetFullScreenMode(FullScreenMode mode);
    // Keeps the current full-screen flag; sizes below 320x180 or above 16384 are brought into range.
    void SetResolution(int width, int height);
    void SetResolution(int width, int height, FullScreenMode mode);
    void SetTargetFrameRate(int framesPerSecond);

    void SetBackend(std::shared_ptr<IScreenBackend> backend);
    // The window changed by itself (the player resized it): record it without applying it back.
    void NotifyWindowSize(int width, int height);
    void Reset();

private:
    void Request(ScreenState state);

    ScreenState _state;
    FullScreenMode _fullScreenMode = FullScreenMode::Borderless;
    std::shared_ptr<IScreenBackend> _backend;
};

}  // namespace game::platform
