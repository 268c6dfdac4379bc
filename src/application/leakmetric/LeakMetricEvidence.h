#pragma once

#include "domain/leak/LeakEvidenceSpot.h"
#include "domain/leak/LeakSpec.h"

#include <cstdint>
#include <vector>

namespace oxa {
namespace LeakMetricEvidence {

// Each decision once: a spot is kept the first time its hand, hero action and kind are seen;
// order is kept, nothing is sorted or cut.
std::vector<LeakEvidenceSpot> unique(const std::vector<LeakEvidenceSpot>& spots);
// The same from spots the caller gives up: the kept ones are moved, not copied (a large
// account's result lists hundreds of thousands of spots).
std::vector<LeakEvidenceSpot> unique(std::vector<LeakEvidenceSpot>&& spots);
// The number of spots `unique` keeps.
int64_t distinctCount(const std::vector<LeakEvidenceSpot>& spots);

// A target with a floor only (minimum above 0, maximum at least 100) means an action done too
// rarely, so the missed actions are its evidence.
bool targetIsFloorOnly(const LeakThreshold& threshold);

} // namespace LeakMetricEvidence
} // namespace oxa
