/*
 * Serves the system clock until SetFixed stores a time, which both readers then use until
 * ClearFixed.
 */
#include "engine/platform/Clock.h"

#include <optional>

namespace eng::Clock {
namespace {
std::optional<std::tm>& Fixed() {
    static std::optional<std::tm> fixed;
    return fixed;
}
} // namespace

std::tm LocalNow() {
    if (Fixed()) return *Fixed();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::int64_t UnixNow() {
    if (!Fixed()) return std::int64_t(std::time(nullptr));
    // mktime writes to its argument, so it gets a copy of the frozen time.
    std::tm copy = *Fixed();
    copy.tm_isdst = -1;
    return std::int64_t(std::mktime(&copy));
}

void SetFixed(const std::tm& local) {
    std::tm t = local;
    t.tm_isdst = -1; // let the zone decide whether summer time applies
    // Called for its side effect: it normalises the fields in place.
    std::mktime(&t);
    Fixed() = t;
}

void ClearFixed() { Fixed().reset(); }

} // namespace eng::Clock
