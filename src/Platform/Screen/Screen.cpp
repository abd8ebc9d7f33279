/*
 * Holds the wanted window state and passes changes to the installed backend, if there is one. The
 * setters alter a copy and hand it to Request, which drops it when nothing differs;
 * NotifyWindowSize and Reset bypass that route and apply nothing. `_fullScreenMode` is kept apart
 * from the state, so the chosen full-screen mode survives a spell in a window.
 */
#include "Platform/Screen/Screen.h"

#include <algorithm>

namespace game::platform {

namespace {
constexpr int MinWidth = 320, MinHeight = 180, MaxSide = 16384;
constexpr int MaxFrameRate = 1000;
}  // namespace

Screen& Screen::Instance() {
    static Screen screen;
    return screen;
}

void Screen::Request(ScreenState state) {
    if (state == _state) return;
    // Stored before Apply, so a size the backend reports back during that call is not overwritten
    // afterwards.
    _state = state;
    if (_backend) _backend->Apply(_state);
}

void Screen::SetFullScreen(bool fullScreen) {
    ScreenState next = _state;
    next.mode = fullScreen ? _fullScreenMode : FullScreenMode::Windowed;
    Request(next);
}

void Screen::SetFullScreenMode(FullScreenMode mode) {
    if (mode != FullScreenMode::Windowed) _fullScreenMode = mode;
    ScreenState next = _state;
    next.mode = mode;
    Request(next);
}

void Screen::SetResolution(int width, int height) { SetResolution(width, height, _state.mode); }

void Screen::SetResolution(int width, int height, FullScreenMode mode) {
    ScreenState next = _state;
    // A request for 100 x 20000 becomes 320 x 16384.
    next.width = std::clamp(width, MinWidth, MaxSide);
    next.height = std::clamp(height, MinHeight, MaxSide);
    next.mode = mode;
    if (mode != FullScreenMode::Windowed) _fullScreenMode = mode;
    Request(next);
}

void Screen::SetTargetFrameRate(int framesPerSecond) {
    ScreenState next = _state;
    // Negative rates become 0, and 5000 becomes 1000.
    next.targetFrameRate = std::min(framesPerSecond <= 0 ? 0 : framesPerSecond, MaxFrameRate);
    Request(next);
}

void Screen::SetBackend(std::shared_ptr<IScreenBackend> backend) {
    _backend = std::move(backend);
    // A new backend gets the current state at once, so requests made before it was installed still
    // take effect.
    if (_backend) _backend->Apply(_state);
}

void Screen::NotifyWindowSize(int width, int height) {
    if (_state.mode != FullScreenMode::Windowed) return;  // a full-screen window covers the display, not the chosen size
    _state.width = width;
    _state.height = height;
}

void Screen::Reset() {
    _state = {};
    _fullScreenMode = FullScreenMode::Borderless;
    _backend.reset();
}

}  // namespace game::platform
