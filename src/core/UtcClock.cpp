/*
 * Reads the time from a replaceable source or the system clock, squeezes it into an unsigned
 * 32-bit stamp, and derives dates and day counts from such stamps.
 */
#include "core/UtcClock.h"

#include <limits>

namespace Kestro {

namespace {
UtcClock::Source& CurrentSource() {
    // Built on first use, so a call during static initialization finds it constructed; it starts
    // empty.
    static UtcClock::Source source;
    return source;
}
} // namespace

std::uint32_t UtcClock::Now() {
    if (const Source& source = CurrentSource()) return ToTimeStamp(source());
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return ToTimeStamp(now.time_since_epoch().count());
}

void UtcClock::SetSource(Source source) {
    CurrentSource() = std::move(source);
}
void UtcClock::ResetSource() {
    // An empty function tests false in Now, which then reads the system clock.
    CurrentSource() = nullptr;
}

std::uint32_t UtcClock::ToTimeStamp(std::int64_t secondsSinceEpoch) {
    if (secondsSinceEpoch <= 0) return 0;
    constexpr std::int64_t last = std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(secondsSinceEpoch > last ? last : secondsSinceEpoch);
}

std::chrono::sys_seconds UtcClock::ToDateTime(std::uint32_t timeStamp) {
    return std::chrono::sys_seconds(std::chrono::seconds(timeStamp));
}

int UtcClock::DayOfYear(std::uint32_t timeStamp) {
    using namespace std::chrono;
    const sys_days day = floor<days>(ToDateTime(timeStamp));
    const year_month_day date(day);
    const sys_days newYear = sys_days(date.year() / January / 1);
    // Stamp 86400 is 2 January 1970: one day after new year, plus 1, gives 2.
    return static_cast<int>((day - newYear).count()) + 1;
}

std::int64_t UtcClock::DayNumber(std::uint32_t timeStamp) {
    // Whole division: 86399 gives day 0, 86400 gives day 1.
    return static_cast<std::int64_t>(timeStamp) / (24 * 60 * 60);
}

} // namespace Kestro
