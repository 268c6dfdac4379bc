#pragma once

#include "domain/hand/ParsedHand.h"

#include <string>

namespace oxa {

// When a hand was played, in the time zone of the site that wrote its history: short date and
// short time in the user's locale, followed by a blank and the site's zone label. A hand
// without both an offset and a non-empty label shows its time in UTC with no label.
std::string siteTimestampText(const ParsedHand& hand);
// Another moment in the same hand's zone and form: a session's start beside its hands.
std::string siteTimestampText(Date when, const ParsedHand& zoneOf);

} // namespace oxa
