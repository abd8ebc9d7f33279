#pragma once

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game::platform {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The one logging facade. Lines go to stderr; tests may capture them with a sink.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);

    template <typename... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) { Emit(LogLevel::Debug, f, std::forward<Args>(args)...); }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) { Emit(LogLevel::Info, f, std::forward<Args>(args)...); }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) { Emit(LogLevel::Warning, f, std::forward<Args>(args)...); }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) { Emit(LogLevel::Error, f, std::forward<Args>(args)...); }

    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    // Replaces the stderr writer (nullptr restores it). Returns the previous sink.
    static Sink SetSink(Sink sink);

private:
    template <typename... Args>
    static void Emit(LogLevel level, fmt::format_string<Args...> f, Args&&... args) {
        if (level < MinimumLevel()) return;
        Write(level, fmt::format(f, std::forward<Args>(args)...));
    }
};

// Captures log lines for the lifetime of the object (tests).
class ScopedLogCapture {
public:
    struct Line { LogLevel level; std::string text; };
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;

private:
    std::vector<Line> _lines;
    Log::Sink _previous;
    LogLevel _previousLevel;
};

// The message of a caught error, for a log line ("unknown error" for what is not a std::exception).
std::string DescribeError(std::exception_ptr error);

}  // namespace game::platform
