/*
 * Filters log lines by a process-wide minimum level, then hands what passes to the installed sink
 * or, while there is none, to stderr. A capture object swaps its own sink in and puts the former
 * sink and level back when destroyed, so nested captures have to end in the reverse order of their
 * start.
 */
#include "Platform/Log.h"

#include <cstdio>

namespace game::platform {
namespace {

LogLevel g_minimum = LogLevel::Info;
Log::Sink g_sink;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (level < g_minimum) return;
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    // A string_view need not end in a null character, so the precision argument bounds what is
    // printed.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetMinimumLevel(LogLevel level) { g_minimum = level; }
LogLevel Log::MinimumLevel() { return g_minimum; }

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

// The level drops to Debug so that lines under the former minimum are captured as well.
ScopedLogCapture::ScopedLogCapture() : _previousLevel(Log::MinimumLevel()) {
    Log::SetMinimumLevel(LogLevel::Debug);
    _previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::SetSink(std::move(_previous));
    Log::SetMinimumLevel(_previousLevel);
}

bool ScopedLogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : _lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool ScopedLogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& line : _lines)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

// An exception_ptr can't be inspected directly; throwing it again lets the catch clauses sort it
// by type.
std::string DescribeError(std::exception_ptr error) {
    if (!error) return "no error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace game::platform
