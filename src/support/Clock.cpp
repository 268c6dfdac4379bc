/*
 * Reads the system's wall clock in whole microseconds and hands it on as Unix seconds.
 */
#include "support/Clock.h"

#include <chrono>

namespace oxa {

Date SystemClock::now() const {
    using namespace std::chrono;
    const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return Date::fromUnixSeconds(static_cast<double>(since) / 1e6);
}

} // namespace oxa
