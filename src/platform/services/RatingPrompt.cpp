/*
 * Decides when the player may be asked for a rating and stores the outcome. Initialize loads the
 * stored decisions, TryShow passes this prompt to the alert once every condition in ShouldShow
 * holds, and HandleAnswer either ends the asking or moves the earliest next time. The launch delay
 * runs on the world's clock, while the cool-down uses wall-clock seconds because it must outlast
 * the run.
 */
#include "platform/services/RatingPrompt.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/Preferences.h"

#include <charconv>
#include <chrono>
#include <cmath>

namespace Engine {

namespace {
constexpr double kSecondsPerHour = 3600.0;

// Time stamps are kept as text: an int key would end in 2038.
std::int64_t ReadTimeStamp(const char* key) {
    const std::string text = Preferences::GetString(key, "0");
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text that does not start with a number, or overflows 64 bits, counts as 0, which means no
    // postponement.
    return result.ec == std::errc() ? value : 0;
}
} // namespace

void RatingPrompt::Initialize() {
    m_initialized = true;
    // Calling Initialize again restarts the launch delay from this moment.
    m_initializedAt = world().clock().realtimeSinceStartup();
    m_done = Preferences::GetInt(kDoneKey, 0) != 0;
    m_postponedUntil = ReadTimeStamp(kPostponedUntilKey);
    Log::Debug("rating prompt: initialised (events ", settings.minimumCustomEvents, ", delay ",
               settings.delayAfterLaunchHours, " h, cool-down ", settings.postponeCooldownHours, " h)");
}

std::int64_t RatingPrompt::Now() const {
    if (m_wallClock) return m_wallClock();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

double RatingPrompt::SecondsSinceInitialize() const {
    return world().clock().realtimeSinceStartup() - m_initializedAt;
}

bool RatingPrompt::ShouldShow() const {
    if (!m_initialized || m_done || !m_alert) return false;
    if (m_customEvents < settings.minimumCustomEvents) return false;
    // The setting is in hours and the clock in seconds: 0.5 h holds the prompt back for 1800 s.
    if (SecondsSinceInitialize() < settings.delayAfterLaunchHours * kSecondsPerHour) return false;
    return Now() >= m_postponedUntil;
}

bool RatingPrompt::TryShow() {
    if (!ShouldShow()) return false;
    m_alert->ShowFor(*this);
    return true;
}

void RatingPrompt::HandleAnswer(RatingAnswer answer) {
    switch (answer) {
    case RatingAnswer::Positive:
        Log::Info("rating prompt: the player agreed to rate the game (no store page to open here)");
        m_done = true;
        Preferences::SetInt(kDoneKey, 1);
        break;
    case RatingAnswer::Negative:
        Log::Debug("rating prompt: refused; not asking again");
        m_done = true;
        Preferences::SetInt(kDoneKey, 1);
        break;
    case RatingAnswer::Neutral:
        // Rounded up to whole seconds, so a tiny cool-down still counts: 0.0001 h is 0.36 s and
        // becomes 1 s.
        m_postponedUntil =
            Now() + static_cast<std::int64_t>(std::ceil(settings.postponeCooldownHours * kSecondsPerHour));
        Log::Debug("rating prompt: postponed for ", settings.postponeCooldownHours, " h");
        Preferences::SetString(kPostponedUntilKey, std::to_string(m_postponedUntil));
        break;
    }
}

} // namespace Engine
