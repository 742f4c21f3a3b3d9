/*
 * Fixes the clock at a local calendar time in three time zones and checks that it reads back
 * normalised and as the right Unix time.
 */
#include <time.h>

#include "engine/platform/Clock.h"
#include "tests/engine/platform/PlatformTest.h"

using namespace eng;
using platform_test::ScopedEnv;

namespace {

struct ZoneCase {
    // POSIX zone strings count hours west of UTC, so "CST-8" is eight hours ahead: its noon comes
    // 28800 seconds before UTC's.
    const char* tz;
    std::int64_t unix; // 2024-03-01 12:00:00 local time in that zone
};

class ClockFixed : public testing::TestWithParam<ZoneCase> {
protected:
    ~ClockFixed() override {
        Clock::ClearFixed();
        tzset(); // after ScopedEnv put TZ back
    }
};

INSTANTIATE_TEST_SUITE_P(Zones, ClockFixed,
                         testing::Values(ZoneCase{"UTC0", 1709294400}, ZoneCase{"CST-8", 1709265600},
                                         ZoneCase{"EST5", 1709312400}));

TEST_P(ClockFixed, ReadsAsLocalCalendarTime) {
    ScopedEnv tz("TZ", GetParam().tz);
    tzset();
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 1;
    t.tm_mday = 30; // 30 February of a leap year is 1 March
    t.tm_hour = 12;
    Clock::SetFixed(t);

    std::tm now = Clock::LocalNow();
    EXPECT_EQ(now.tm_year, 2024 - 1900);
    EXPECT_EQ(now.tm_mon, 2);
    EXPECT_EQ(now.tm_mday, 1);
    EXPECT_EQ(now.tm_hour, 12);
    EXPECT_EQ(now.tm_wday, 5); // a Friday
    // Counted from zero: 31 days of January plus 29 of February.
    EXPECT_EQ(now.tm_yday, 60);
    EXPECT_EQ(Clock::UnixNow(), GetParam().unix);
}

} // namespace
