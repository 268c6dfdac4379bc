#pragma once

#include "application/repositories/CanonicalImportPersisting.h"
#include "infrastructure/database/DatabasePool.h"

namespace oxa {

// Stores imported hands, their sessions and the players seen in them. It keeps the ownership
// rules of the hand table: a hand number is stored once per site, a stored hand never changes
// owner silently, a session's hands share its identity, site and format, and an identity the
// import creates is removed again in the same transaction when it ends up owning no hand.
class SQLiteCanonicalImportPersistence final : public CanonicalImportPersisting {
public:
    explicit SQLiteCanonicalImportPersistence(DatabaseHandle writer) : writer(std::move(writer)) {}

    DatabaseHandle writer;

    std::vector<ParsedHand> assignHandsToIdentity(std::vector<ParsedHand> hands,
                                                  const std::optional<PokerIdentityID>& identityID,
                                                  const std::optional<PokerIdentity>& identity) override;
    std::unordered_set<CanonicalHandIdentity> storedHandIdentities(const std::vector<ParsedHand>& hands) override;
    CanonicalImportPersistenceResult persistSessionBatches(std::vector<CanonicalSessionBatch> batches,
                                                           const std::optional<PokerIdentity>& identity) override;
    HandReconciliationResult persistHandsInSession(const Session& session, const std::vector<ParsedHand>& hands) override;
};

} // namespace oxa
