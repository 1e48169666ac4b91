/*
 * Collects timings of a windowed run and paces its frames. BeginFrame sets the start that both
 * EndMainThreadWork and FrameShown measure from, so it has to come first. The three belong once in
 * a frame, because the average divides the summed work by the frames shown. Durations use the
 * steady clock; only the times since launch use the system clock, to match the launcher's stamp.
 */
#include "platform/app/WindowFrameTimer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

namespace Engine {

namespace {
// A launcher may stamp the wall-clock nanoseconds at which it started us, to time the start-up.
std::optional<std::int64_t> LaunchStamp(const std::string& variable) {
    const char* text = variable.empty() ? nullptr : std::getenv(variable.c_str());
    if (!text) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text, text + std::strlen(text), value);
    // The end check refuses trailing text such as "123abc"; zero and negative stamps count as
    // none.
    if (error != std::errc() || *end != '\0' || value <= 0) return std::nullopt;
    return value;
}

double Seconds(WindowFrameTimer::Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

std::optional<double> SecondsSinceStamp(std::optional<std::int64_t> stamp) {
    if (!stamp) return std::nullopt;
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    return static_cast<double>(now - *stamp) / 1e9;
}
} // namespace

WindowFrameTimer::WindowFrameTimer(const std::string& launchStampVariable)
    : m_created(Clock::now()), m_launchStamp(LaunchStamp(launchStampVariable)), m_frameStart(m_created),
      m_deadline(m_created) {}

void WindowFrameTimer::BeginFrame() {
    m_frameStart = Clock::now();
}

void WindowFrameTimer::EndMainThreadWork() {
    const double work = Seconds(Clock::now() - m_frameStart);
    m_mainThreadSeconds += work;
    m_worstMainThreadSeconds = std::max(m_worstMainThreadSeconds, work);
}

void WindowFrameTimer::FrameShown() {
    constexpr double kLongFrameSeconds = 0.05; // three frames at 60 a second
    const Clock::time_point now = Clock::now();
    m_lastFrameSeconds = Seconds(now - m_frameStart);
    // The first frame has no predecessor, so its own cost stands in.
    m_lastIntervalSeconds = m_frames > 0 ? Seconds(now - m_lastShown) : m_lastFrameSeconds;
    // Reads m_lastShown before it moves on below. With the first frame at 0, frames at 0.98 and
    // 1.04 s give 0.06 s, which counts as long although it began within the first second.
    if (m_frames > 0 && Seconds(now - m_firstShown) > 1) {
        const double sincePrevious = Seconds(now - m_lastShown);
        m_worstFrameAfterFirstSecond = std::max(m_worstFrameAfterFirstSecond, sincePrevious);
        if (sincePrevious > kLongFrameSeconds) ++m_longFramesAfterFirstSecond;
    }
    m_lastShown = now;
    if (m_frames++ == 0) {
        m_firstShown = m_lastShown;
        // A platform that reported its opening earlier keeps that time.
        if (!m_openingShown) OpeningShown();
    }
}

void WindowFrameTimer::OpeningShown() {
    m_openingShown = true;
    m_toFirstFrame = Seconds(Clock::now() - m_created);
    m_launchToFirstFrame = SecondsSinceStamp(m_launchStamp);
}

void WindowFrameTimer::ContentShown() {
    if (std::exchange(m_contentShown, true)) return;
    m_launchToFirstContent = SecondsSinceStamp(m_launchStamp);
}

void WindowFrameTimer::WaitForFrameRate(int framesPerSecond) {
    if (framesPerSecond <= 0) return;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    const Clock::time_point now = Clock::now();
    // Stepping from the old deadline, not from now, keeps late wake-ups from adding up. With a
    // 16.7 ms period and a deadline moved to 116.7, arriving at 110 sleeps 6.7; at 130 there is no
    // sleep and the schedule stands; at 140 it restarts from 140.
    m_deadline += period;
    // Fell behind by more than a frame: start the schedule again rather than rush to catch up.
    if (m_deadline < now - period) m_deadline = now;
    if (m_deadline > now) std::this_thread::sleep_until(m_deadline);
}

void WindowFrameTimer::Report(const std::string& more) const {
    const double span = m_frames > 1 ? Seconds(m_lastShown - m_firstShown) : 0;
    // The frames span one interval fewer than their number: 61 frames over one second are 60 fps.
    const double fps = span > 0 ? (m_frames - 1) / span : 0;
    // A launch time that was not measured prints as -1, to tell it from a real 0.
    std::fprintf(stderr,
                 "frame-stats: frames=%lld fps=%.1f main_thread_ms_avg=%.3f main_thread_ms_max=%.3f "
                 "worst_frame_ms_after_1s=%.1f frames_over_50ms_after_1s=%lld first_frame_ms=%.1f "
                 "launch_to_first_frame_ms=%.1f first_content_frame_ms=%.1f%s%s\n",
                 static_cast<long long>(m_frames), fps, averageMainThreadMs(),
                 m_worstMainThreadSeconds * 1000, m_worstFrameAfterFirstSecond * 1000,
                 static_cast<long long>(m_longFramesAfterFirstSecond), m_toFirstFrame * 1000,
                 m_launchToFirstFrame ? *m_launchToFirstFrame * 1000 : -1.0,
                 m_launchToFirstContent ? *m_launchToFirstContent * 1000 : -1.0, more.empty() ? "" : " ",
                 more.c_str());
}

} // namespace Engine
