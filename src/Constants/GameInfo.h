#pragma once

namespace game {

struct GameInfo {
    static constexpr const char* Title = "Ruvi's Stream Days";
    // The application version stamped into the settings file.
    static constexpr const char* Version = "1.0.0";
    static constexpr int DefaultWindowWidth = 1600;
    static constexpr int DefaultWindowHeight = 900;
    static constexpr int DefaultFrameRate = 60;
};

}  // namespace game
