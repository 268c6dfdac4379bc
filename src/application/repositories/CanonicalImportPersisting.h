#pragma once

#include "domain/hand/ParsedHand.h"
#include "domain/identity/PokerIdentity.h"
#include "domain/session/Session.h"
#include "support/Uuid.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace oxa {

// The duplicate key of a hand: a hand number is stored once per site. Compared exactly.
struct CanonicalHandIdentity {
    std::string site;
    std::string handNumber;

    friend bool operator==(const CanonicalHandIdentity&, const CanonicalHandIdentity&) = default;
};

} // namespace oxa

template <>
struct std::hash<oxa::CanonicalHandIdentity> {
    size_t operator()(const oxa::CanonicalHandIdentity& identity) const noexcept {
        const size_t site = std::hash<std::string>{}(identity.site);
        return site ^ (std::hash<std::string>{}(identity.handNumber) + 0x9e3779b97f4a7c15ULL + (site << 6) + (site >> 2));
    }
};

namespace oxa {

// One session of an import with the hands to store under it.
struct CanonicalSessionBatch {
    Session session;
    std::vector<ParsedHand> hands;
};

// What one batch import stored.
struct CanonicalImportPersistenceResult {
    std::vector<ParsedHand> insertedHands;
    std::vector<Uuid> insertedSessionIDs; // sessions that received at least one new hand
};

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
    // hands are filed under the identity of their hero name, created when there is none.
    virtual std::vector<ParsedHand> assignHandsToIdentity(const std::vector<ParsedHand>& hands,
                                                          const std::optional<PokerIdentityID>& identityID,
                                                          const std::optional<PokerIdentity>& identity) = 0;
    // The keys of those hands that are already stored (after checking their owner).
    virtual std::unordered_set<CanonicalHandIdentity> storedHandIdentities(const std::vector<ParsedHand>& hands) = 0;
    // Sessions and new hands in one transaction; an identity that is supplied but not stored
    // is created with the first stored hand and never left behind without one.
    virtual CanonicalImportPersistenceResult persistSessionBatches(const std::vector<CanonicalSessionBatch>& batches,
                                                                   const std::optional<PokerIdentity>& identity) = 0;
    // Writes the session, inserts new hands and re-links stored ones to it.
    virtual HandReconciliationResult persistHandsInSession(const Session& session,
                                                           const std::vector<ParsedHand>& hands) = 0;
};

} // namespace oxa
