#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game::platform {

// What the player (or a script) asked for on the command line.
struct CommandLine {
    bool headless = false;
    int frames = 0;          // 0: run until the game quits (a headless run then runs one frame)
    std::string screenshot;  // PNG written from the last frame; empty: none
    std::string dataDirectory;
    std::string assetDirectory;  // a folder laid out as assets/ to read the game's assets from; empty: the built one
    bool help = false;
    bool residentAnimationTest = false;  // opens the residents' animation viewer instead of the game

    struct ParseResult;
    static ParseResult Parse(const std::vector<std::string>& arguments);
    static ParseResult Parse(int argc, char** argv);
    static std::string Usage(const std::string& program);
};

struct CommandLine::ParseResult {
    std::optional<CommandLine> options;
    std::string error;  // set when options is empty
};

}  // namespace game::platform
