#pragma once

#include "application/import/ImportModel.h"
#include "domain/hand/ParsedHand.h"
#include "domain/identity/PokerIdentity.h"
#include "domain/session/Session.h"
#include "support/Uuid.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace oxa {

// What storing hands under one given session did.
struct HandReconciliationResult {
    std::vector<ParsedHand> insertedHands; // new hands
    std::vector<ParsedHand> touchedHands;  // every hand, new or re-linked, in input order
};

// The import's only way to store hands. Each operation is one read or one write transaction:
// a failing call leaves nothing it wrote behind.
class CanonicalImportPersisting {
public:
    virtual ~CanonicalImportPersisting() = default;

    // The hands stamped with the identity they belong to. Without an identity id, PokerStars
    // hands are filed under the identity of their hero name, created when there is none. The
    // hands are taken, not copied: an import stores hundreds of thousands of them.
    virtual std::vector<ParsedHand> assignHandsToIdentity(std::vector<ParsedHand> hands,
                                                          const std::optional<PokerIdentityID>& identityID,
                                                          const std::optional<PokerIdentity>& identity) = 0;
    // The keys of those hands that are already stored (after checking their owner).
    virtual std::unordered_set<CanonicalHandIdentity> storedHandIdentities(const std::vector<ParsedHand>& hands) = 0;
    // Sessions and new hands in one transaction; an identity that is supplied but not stored
    // is created with the first stored hand and never left behind without one. The new hands
    // are moved from the batches into the result.
    virtual CanonicalImportPersistenceResult persistSessionBatches(std::vector<CanonicalSessionBatch> batches,
                                                                   const std::optional<PokerIdentity>& identity) = 0;
    // Writes the session, inserts new hands and re-links stored ones to it.
    virtual HandReconciliationResult persistHandsInSession(const Session& session,
                                                           const std::vector<ParsedHand>& hands) = 0;
};

} // namespace oxa
