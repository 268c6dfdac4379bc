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
struct SessionEvidenceEntry {
    LeakEvidenceSpot spot;
    HandWithSession hand;
    LeakDecisionSpot decision;
};

// The session an entry is filed under: its hand's session; without one, the UUID its hand
// number spells when it spells one; otherwise the hand's own id.
Uuid sessionKey(const HandWithSession& hand);

// The entries under their session keys, each list in input order. Never fails.
std::map<Uuid, std::vector<SessionEvidenceEntry>>
groupEvidenceEntriesBySession(const std::vector<SessionEvidenceEntry>& entries);

} // namespace oxa
