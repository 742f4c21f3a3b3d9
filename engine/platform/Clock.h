#pragma once
// The player's calendar: local date and time for things like the daily sign-in.
// Simulation never reads this; it runs on World time.
#include <cstdint>
#include <ctime>

namespace eng::Clock {

// Local calendar time (all fields filled, tm_wday and tm_yday included).
std::tm LocalNow();
// Seconds since 1970-01-01 UTC.
std::int64_t UnixNow();

// Freezes both at this local time (tests). Out-of-range fields are normalised (32 January is 1 February)
// and UnixNow reads it in the current time zone.
void SetFixed(const std::tm& local);
void ClearFixed();

} // namespace eng::Clock
