#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace Kestro {

// "Now" as the game reads it: whole seconds since 1970-01-01 00:00:00 UTC, from the system clock
// unless a test has set its own source.
class UtcClock {
public:
    using Source = std::function<std::int64_t()>;

    static std::uint32_t Now();
    static void SetSource(Source source);
    static void ResetSource();

    // Seconds since the epoch squeezed into a time stamp: before 1970 reads 0, beyond 2106 the last second.
    static std::uint32_t ToTimeStamp(std::int64_t secondsSinceEpoch);
    static std::chrono::sys_seconds ToDateTime(std::uint32_t timeStamp);
    // 1 to 366 within the stamp's own year.
    static int DayOfYear(std::uint32_t timeStamp);
    // The calendar day of the stamp counted from 1970-01-01, so days of different years compare.
    static std::int64_t DayNumber(std::uint32_t timeStamp);
};

} // namespace Kestro
