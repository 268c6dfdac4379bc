#pragma once

#include "support/Date.h"

#include <string>

namespace oxa {

// The shared wording of dates and relative times, in the user's current locale, calendar and
// time zone.
namespace PresentationDateFormatting {

// "just now" when the two dates lie less than 60 seconds apart in either direction;
// otherwise the locale's relative text in its abbreviated units style, in the largest unit
// that fits ("5 min. ago", "in 2 hr.", "3 days ago").
std::string compactRelative(Date date, Date reference);

// The locale's relative text with unit names spelled out ("5 minutes ago", "in 2 hours"),
// with no "just now" threshold.
std::string relative(Date date, Date reference);

// The date in the locale's short date style and the time in its short time style.
std::string shortDateTime(Date date);

// The date in the locale's medium date style and the time in its short time style.
std::string mediumDateTime(Date date);

} // namespace PresentationDateFormatting

} // namespace oxa
