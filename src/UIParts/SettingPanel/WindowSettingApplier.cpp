/*
 * Pushes the chosen window mode and size to the platform's single screen object, either from
 * values passed in or from settings read through the save repository. No state is kept here, so
 * each call stands alone.
 */
#include "UIParts/SettingPanel/WindowSettingApplier.h"

#include <exception>

#include "Platform/Log.h"
#include "Platform/Screen/Screen.h"
#include "Repository/Save/SaveDataRepository.h"
#include "Repository/Storage/Setting.h"

namespace game {

void WindowSettingApplier::ApplyWindowMode(WindowMode mode) {
    platform::Screen& screen = platform::Screen::Instance();
    // The full-screen flag is raised only after the mode is Borderless and, in the other branch,
    // dropped before the mode becomes Windowed, so these calls never ask for the flag together
    // with Windowed.
    if (mode == WindowMode::Full) {
        screen.SetFullScreenMode(platform::FullScreenMode::Borderless);
        screen.SetFullScreen(true);
    } else {
        screen.SetFullScreen(false);
        screen.SetFullScreenMode(platform::FullScreenMode::Windowed);
    }
}

std::pair<int, int> WindowSettingApplier::PixelsOf(WindowSize size) {
    switch (size) {
        case WindowSize::Size_1366_768: return {1366, 768};
        case WindowSize::Size_1600_900: return {1600, 900};
        case WindowSize::Size_1920_1080: return {1920, 1080};
        // Also catches a number outside the enum, so a usable size always comes back.
        default: return {1280, 720};
    }
}

void WindowSettingApplier::ApplyWindowSize(WindowSize size) {
    const auto [width, height] = PixelsOf(size);
    platform::Screen::Instance().SetResolution(width, height);
}

void WindowSettingApplier::Apply(const Setting& setting) {
    ApplyWindowMode(setting.CurrentWindowMode().Value());
    ApplyWindowSize(setting.CurrentWindowSize().Value());
}

void WindowSettingApplier::ApplySavedSetting() {
    try {
        // The same reader the game store uses later, so a damaged file is dealt with once, alike.
        SaveDataRepository repository(nullptr);
        const std::shared_ptr<Setting> setting = repository.FetchSettingData();
        // A null result leaves the window untouched, without a log entry.
        if (setting) Apply(*setting);
    } catch (const std::exception& error) {
        platform::Log::Warning("#Setting# the saved window settings could not be read: {}", error.what());
    }
}

}  // namespace game
