#pragma once

#include "application/repositories/HandRepository.h"
#include "domain/hand/ParsedHand.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/leak/Leak.h"
#include "domain/leak/LeakEvidenceSpot.h"
#include "support/Uuid.h"

#include <map>
#include <memory>
#include <vector>

namespace oxa {

// Loads the hands behind a leak's evidence spots. Spots whose hands are gone or belong to
// another scope simply have no entry; callers skip them. Repository errors reach the caller.
struct LeakEvidenceService {
    std::shared_ptr<HandRepository> handRepository;

    // Only hands of the scope.
    std::map<Uuid, ParsedHand> evidenceHands(const std::vector<LeakEvidenceSpot>& spots,
                                             const AnalysisScope& scope) const;
    // The same hands, for hand ids already gathered once each, handed to `visit` one by one as
    // they are read, in no set order and possibly on several threads at once.
    void visitEvidenceHands(const std::vector<Uuid>& handIds, const AnalysisScope& scope,
                            const HandRepository::HandVisitor& visit) const;
    // The same hands with their sessions, for hand ids already gathered once each, handed to
    // `visit` one by one as they are read (it may take the hand), in no set order and possibly
    // on several threads at once.
    void visitEvidenceHandsWithSessions(const std::vector<Uuid>& handIds, const AnalysisScope& scope,
                                        const HandRepository::HandWithSessionVisitor& visit) const;
    // The scoped hands joined with their sessions; hands without a session row are absent.
    std::map<Uuid, HandWithSession> evidenceHandsWithSessions(const std::vector<LeakEvidenceSpot>& spots,
                                                              const AnalysisScope& scope) const;
    // For legacy data without poker identities only: throws PokerIdentityScopeError
    // (missingIdentity) when any hand found belongs to an identity.
    std::map<Uuid, ParsedHand> unscopedEvidenceHands(const std::vector<LeakEvidenceSpot>& spots) const;

    // Each spot's hand once, in the order of first appearance.
    static std::vector<Uuid> evidenceHandIds(const std::vector<LeakEvidenceSpot>& spots);
};

// The scope a stored leak belongs to; a leak without identity and with a blank hero name keeps
// its name unchanged in a legacy scope.
AnalysisScope analysisScope(const Leak& leak);

} // namespace oxa
