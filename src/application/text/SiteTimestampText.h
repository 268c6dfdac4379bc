#pragma once

#include "domain/hand/ParsedHand.h"

#include <memory>
#include <string>
#include <unicode/timezone.h>

namespace oxa {

// The clock a site writes its hand histories in: its zone and label, or its bare wall clock.
using SiteClock = ParsedHand::SourceTimeReference;

// When a hand was played, in the time zone of the site that wrote its history: medium date and
// short time in the user's locale ("Jan 23, 2023, 5:20 AM CET"), followed by a blank and the site's zone label. A hand
// without both an offset and a non-empty label shows its time in UTC with no label.
std::string siteTimestampText(const ParsedHand& hand);
// Another moment in the same form and clock: a session's start beside its hands.
std::string siteTimestampText(Date when, const ParsedHand& zoneOf);
std::string siteTimestampText(Date when, const SiteClock& clock);

// The zone a formatter takes to write a moment in the site's clock: a fixed offset, or UTC for a
// bare wall clock. None for an offset no zone has, which stays on the system zone.
std::unique_ptr<icu::TimeZone> siteClockZone(const SiteClock& clock);

} // namespace oxa
