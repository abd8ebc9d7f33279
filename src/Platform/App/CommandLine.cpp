/*
 * Turns the program's arguments into a CommandLine, or into an error message at the first one it
 * cannot accept. Both Parse forms end in the vector one, which splits "--name=value", matches the
 * name and fetches a value from the same argument or the next. Nothing is printed or applied here;
 * the caller acts on the result.
 */
#include "Platform/App/CommandLine.h"

#include <charconv>

#include <fmt/format.h>

namespace game::platform {

// Starts at 1, as argv[0] is the program's name.
CommandLine::ParseResult CommandLine::Parse(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return Parse(arguments);
}

// An option given twice keeps its last value, and on failure the options read so far are
// discarded.
CommandLine::ParseResult CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine options;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        std::string value;
        bool inlineValue = false;
        // Splits at the first equals sign, so "--data-dir=a=b" gives the folder "a=b".
        if (auto eq = argument.find('='); argument.starts_with("--") && eq != std::string::npos) {
            value = argument.substr(eq + 1);
            argument = argument.substr(0, eq);
            inlineValue = true;
        }
        // Moves the loop's index past a value it takes from the next argument, so that value is
        // not read as an option. An inline value counts even when empty; the file and folder
        // options refuse that themselves.
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= arguments.size()) return false;
            value = arguments[++i];
            return true;
        };
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--resident-animation-test") {
            options.residentAnimationTest = true;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--frames") {
            if (!takeValue()) return fail("--frames needs a number of frames");
            int frames = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), frames);
            // The end check refuses trailing text: "12x" parses as 12 but stops before the "x". A
            // number too large for an int comes back as an error code.
            if (ec != std::errc() || end != value.data() + value.size() || frames <= 0)
                return fail(fmt::format("--frames needs a positive whole number, not \"{}\"", value));
            options.frames = frames;
        } else if (argument == "--screenshot") {
            if (!takeValue() || value.empty()) return fail("--screenshot needs a file name (FILE.png)");
            options.screenshot = value;
        } else if (argument == "--data-dir") {
            if (!takeValue() || value.empty()) return fail("--data-dir needs a folder");
            options.dataDirectory = value;
        } else if (argument == "--assets") {
            if (!takeValue() || value.empty()) return fail("--assets needs a folder");
            options.assetDirectory = value;
        } else {
            // Quotes the argument as typed, including any "=value" part that was cut from the
            // local copy.
            return fail(fmt::format("unknown option \"{}\"", arguments[i]));
        }
    }
    return ParseResult{options, {}};
}

std::string CommandLine::Usage(const std::string& program) {
    return fmt::format(
        "Usage: {} [options]\n"
        "  --headless          run without a window or sound\n"
        "  --frames N          stop after N frames\n"
        "  --screenshot FILE   write the last frame to FILE as PNG (works without a display)\n"
        "  --data-dir DIR      keep settings and saves in DIR\n"
        "                      (default $XDG_DATA_HOME/ruvi or ~/.local/share/ruvi)\n"
        "  --assets DIR        read the game's assets from DIR, laid out as assets/\n"
        "  --resident-animation-test\n"
        "                      open the residents' animation viewer instead of the game\n"
        "  --help              show this text\n",
        program);
}

}  // namespace game::platform
