#pragma once

#include <utility>

#include "Repository/Enums/GameEnums.h"

namespace game {

class Setting;

// Turns the window choices of the settings into the platform's window state.
class WindowSettingApplier {
public:
    // Full: a borderless full-screen window; Window: a plain window.
    static void ApplyWindowMode(WindowMode mode);
    // Keeps the current full-screen flag; a value that names no size gives 1280x720.
    static void ApplyWindowSize(WindowSize size);
    static std::pair<int, int> PixelsOf(WindowSize size);
    static void Apply(const Setting& setting);
    // At start-up, before the window opens: the saved mode and size, or the defaults when the
    // settings file is missing or damaged. Never throws; a failure is logged and the window keeps
    // what it has.
    static void ApplySavedSetting();
};

}  // namespace game
