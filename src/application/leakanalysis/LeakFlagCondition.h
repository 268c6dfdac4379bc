#pragma once

#include "domain/leak/LeakSpec.h"

#include <string>

namespace oxa {

// When a leak is flagged, as a phrase that completes "It flags this leak …": against the healthy
// range of the player's tables for a leak that follows a graded range, else against its
// target ("if your rate rises above 32.0%").
std::string flagCondition(const LeakSpec& spec);

} // namespace oxa
