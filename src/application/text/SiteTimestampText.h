#pragma once

#include "domain/hand/ParsedHand.h"

#include <string>

namespace oxa {

// When a hand was played, in the time zone of the site that wrote its history: short date and
// short time in the user's locale, followed by a blank and the site's zone label. A hand
// without both an offset and a non-empty label shows its time in UTC with no label.
std::string siteTimestampText(const ParsedHand& hand);

} // namespace oxa
