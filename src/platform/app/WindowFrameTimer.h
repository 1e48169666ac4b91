#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

// Times a windowed run: the main thread's work per frame (without the wait for the picture to be
// shown), the time from one frame shown to the next (the worst of them once the first second is over,
// when loading is done), the time to the first frame shown, and the wait that holds the frame rate.
class WindowFrameTimer {
public:
    using Clock = std::chrono::steady_clock;

    // A launcher may put the wall-clock nanoseconds at which it started us in `launchStampVariable`.
    explicit WindowFrameTimer(const std::string& launchStampVariable = {});
    // A platform that knows its launch itself (a page: when its loading began) gives the stamp here.
    void SetLaunchStamp(std::int64_t wallClockNanoseconds) { m_launchStamp = wallClockNanoseconds; }
    void BeginFrame();
    void EndMainThreadWork();
    void FrameShown();
    // The window's first picture, shown before the first frame: it ends the time to the first frame.
    void OpeningShown();
    // A frame that drew both the 3D scene and the screens; the first ends the time to the first content.
    void ContentShown();
    // Sleeps until one frame period after the previous frame when the frame came early.
    void WaitForFrameRate(int framesPerSecond);
    // One line on standard error: frames, frames per second, main-thread milliseconds, the worst frame
    // after the first second, the first frame, the first frame with content; `more` is added at its end.
    void Report(const std::string& more = {}) const;
    // From the start of the last frame to its picture being shown: what the frame cost, waits excluded.
    double lastFrameSeconds() const { return m_lastFrameSeconds; }
    // From the frame shown before it to the last one: its cost and any wait for the frame rate.
    double lastIntervalSeconds() const { return m_lastIntervalSeconds; }

    std::int64_t frames() const { return m_frames; }
    double averageMainThreadMs() const { return m_frames ? m_mainThreadSeconds * 1000 / m_frames : 0; }

private:
    Clock::time_point m_created;
    std::optional<std::int64_t> m_launchStamp;
    std::optional<double> m_launchToFirstFrame;   // from the launcher's stamp, when it gave one
    std::optional<double> m_launchToFirstContent; // likewise
    bool m_contentShown = false;
    Clock::time_point m_frameStart;
    Clock::time_point m_firstShown;
    Clock::time_point m_lastShown;
    Clock::time_point m_deadline;
    double m_mainThreadSeconds = 0;
    double m_worstMainThreadSeconds = 0;
    double m_toFirstFrame = 0;
    bool m_openingShown = false;
    double m_lastFrameSeconds = 0;
    double m_lastIntervalSeconds = 0;
    double m_worstFrameAfterFirstSecond = 0; // between two frames shown
    std::int64_t m_longFramesAfterFirstSecond = 0;
    std::int64_t m_frames = 0;
};

} // namespace Engine
