#pragma once

#include "support/Date.h"

#include <string>

namespace oxa {

// Calendar days in one time zone, for splitting a leak's hands into days. The application
// uses the system's current zone; tests name a fixed one.
class LeakTrendCalendar {
public:
    // The system's current time zone.
    static LeakTrendCalendar current();
    // An IANA zone such as "Europe/Berlin"; an unknown name throws std::invalid_argument.
    explicit LeakTrendCalendar(std::string zoneIdentifier);

    // The first instant of the local day that holds the date (01:00 on a day whose midnight
    // the clocks skip).
    Date startOfDay(Date date) const;
    // The first instant of the local day after the one that starts at `dayStart` (a value of
    // startOfDay): every instant in between has that start, so a run of times in order is split
    // into days with two lookups a day instead of one a time.
    Date startOfNextDay(Date dayStart) const;
    const std::string& zoneIdentifier() const { return zoneIdentifier_; }

private:
    std::string zoneIdentifier_;
};

} // namespace oxa
