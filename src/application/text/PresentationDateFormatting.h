#pragma once

#include "support/Date.h"

#include <string>

namespace oxa {

// The shared wording of relative times, in the user's current locale.
namespace PresentationDateFormatting {

// "just now" when the two dates lie less than 60 seconds apart in either direction;
// otherwise the locale's relative text in its abbreviated units style, in the largest unit
// that fits ("5 min. ago", "in 2 hr.", "3 days ago").
std::string compactRelative(Date date, Date reference);

} // namespace PresentationDateFormatting

} // namespace oxa
