/*
 * Filters log lines by level and sends each one that passes to a single destination: the capture
 * if one is running, else the sink, else standard error. The destination is chosen and written
 * under g_writing, so lines from several threads do not mix.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>
#include <optional>

namespace Engine {

namespace {
LogLevel g_level = LogLevel::Info;
// Being engaged is what turns capturing on; an empty string still captures.
std::optional<std::string> g_capture;
Log::Sink g_sink;
std::mutex g_writing; // a device opening beside the frames may log while the game does

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::None:
        break;
    }
    return "";
}
} // namespace

void Log::SetLevel(LogLevel level) {
    g_level = level;
}
LogLevel Log::level() {
    return g_level;
}

void Log::Write(LogLevel level, std::string_view message) {
    if (level < g_level) return;
    const std::lock_guard lock(g_writing);
    if (g_capture) {
        g_capture->append(LevelName(level)).append(": ").append(message).append("\n");
        return;
    }
    if (g_sink) {
        // Called with g_writing held, and that mutex is not recursive, so a sink must not log or
        // change the sink itself.
        g_sink(level, message);
        return;
    }
    std::fprintf(stderr, "%s\n", Format(level, message).c_str());
}

void Log::SetSink(Sink sink) {
    const std::lock_guard lock(g_writing);
    g_sink = std::move(sink);
}

std::string Log::Format(LogLevel level, std::string_view message) {
    return std::string("[").append(LevelName(level)).append("] ").append(message);
}

void Log::StartCapture() {
    const std::lock_guard lock(g_writing);
    // Starting again during a capture discards the text gathered so far.
    g_capture.emplace();
}

std::string Log::StopCapture() {
    const std::lock_guard lock(g_writing);
    std::string text = g_capture.value_or("");
    g_capture.reset();
    return text;
}

} // namespace Engine
