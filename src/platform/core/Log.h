#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error, None };

// The one log of the process: every diagnostic line goes to standard error through here.
class Log {
public:
    static void SetLevel(LogLevel level);
    static LogLevel level();
    static void Write(LogLevel level, std::string_view message);

    template <class... Parts> static void Debug(const Parts&... parts) { Emit(LogLevel::Debug, parts...); }
    template <class... Parts> static void Info(const Parts&... parts) { Emit(LogLevel::Info, parts...); }
    template <class... Parts> static void Warning(const Parts&... parts) {
        Emit(LogLevel::Warning, parts...);
    }
    template <class... Parts> static void Error(const Parts&... parts) { Emit(LogLevel::Error, parts...); }

    // Tests read what was logged instead of the terminal; a capture takes the lines before any sink.
    static void StartCapture();
    static std::string StopCapture();
    // A program that reads the log as it goes (the soak run, the test harness) takes every line
    // instead of the terminal; an empty sink gives the lines back to it.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void SetSink(Sink sink);
    // A line as the terminal shows it: "[level] message".
    static std::string Format(LogLevel level, std::string_view message);

private:
    template <class... Parts> static void Emit(LogLevel lvl, const Parts&... parts) {
        if (lvl < level()) return;
        std::ostringstream out;
        (out << ... << parts);
        Write(lvl, out.str());
    }
};

} // namespace Engine
