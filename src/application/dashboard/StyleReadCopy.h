#pragma once

#include "domain/profile/PlayerProfileSnapshot.h"

#include <optional>
#include <string>

namespace oxa {

// The texts of a style read that is still forming: what the player should play more of
// before the read can form or finish. Shared by the dashboard's style card and the profile
// screens.
namespace PlayerProfileStyleReadCopy {

// "Play about 50 more hands to unlock your style read." while a hand countdown runs; else the
// kind of hands the read still needs.
std::string formingBody(const PlayerProfileSnapshot& snapshot);

// The pending dimension closest to its minimum sample (progress kept within 0.15 and 1; the
// first of equals); none when no dimension among the candidates is pending. Preflop areas are
// left out while a preflop area is still pending.
std::optional<PlayerProfileDimension> closestPendingDimension(const PlayerProfileSnapshot& snapshot,
                                                              bool excludingPreflop);

} // namespace PlayerProfileStyleReadCopy

} // namespace oxa
