#pragma once

#include "application/drill/DrillAvailability.h"
#include "application/drill/DrillServiceError.h"
#include "domain/leak/Leak.h"
#include "domain/leak/LeakSpec.h"

#include <optional>

namespace oxa {

// Whether the catalogue lets a leak be drilled: it holds the leak's specification and that is
// not review-only.
bool isDrillable(const std::optional<LeakSpec>& spec);

// Availability asks whether there is evidence before whether the leak awaits its retest;
// generation asks about the retest first.
enum class DrillRetestCheck { afterEvidence, beforeEvidence };

// Why the leak cannot be drilled now: the catalogue's `spec` of it is missing or review-only, it
// has no evidence, or it awaits its retest and that is not allowed. None when it may be drilled.
std::optional<DrillServiceError::Case> drillRefusal(const std::optional<LeakSpec>& spec, const Leak& leak,
                                                    bool allowsAwaitingRetest,
                                                    DrillRetestCheck retestCheck = DrillRetestCheck::afterEvidence);

// A refused drill: both counts 0, the case's sentence as the reason.
DrillAvailability unavailableDrill(DrillServiceError::Case reason);
// A drill of a leak with `count` drillable spots, at most `limit` (at least 1) of them asked.
DrillAvailability drillAvailabilityOfCount(int count, int limit);

} // namespace oxa
