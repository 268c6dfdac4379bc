#pragma once

#include "application/repositories/HandRepositoryRecords.h"
#include "application/spot/LeakDecisionSpot.h"
#include "domain/leak/LeakEvidenceSpot.h"
#include "support/Uuid.h"

#include <map>
#include <vector>

namespace oxa {

// One evidence decision of a leak found again in its stored hand: the spot, the hand with the
// session it was imported in, and the hero's decision there.
//
// `hand` points into the hands the entry was resolved from, which outlive it: a leak's thousands
// of decisions share their hands instead of each holding a copy.
struct SessionEvidenceEntry {
    LeakEvidenceSpot spot;
    const HandWithSession* hand = nullptr;
    LeakDecisionSpot decision;
};

// The session an entry is filed under: its hand's session; without one, the UUID its hand
// number spells when it spells one; otherwise the hand's own id.
Uuid sessionKey(const HandWithSession& hand);

} // namespace oxa
