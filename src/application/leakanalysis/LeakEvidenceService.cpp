/*
 * Turns evidence spots into the hands they refer to. The map-returning methods reduce the spots to
 * distinct ids, read those from the repository in one call and move each row into a map keyed by
 * hand id. The visiting methods pass the given ids straight on, so removing duplicates is left to
 * their caller. Every method that reads needs the repository pointer set.
 */
#include "application/leakanalysis/LeakEvidenceService.h"

#include "domain/identity/PokerIdentityScopeError.h"

#include <unordered_set>

namespace oxa {

std::vector<Uuid> LeakEvidenceService::evidenceHandIds(const std::vector<LeakEvidenceSpot>& spots) {
    std::vector<Uuid> ids;
    std::unordered_set<Uuid> seen;
    // The insert succeeds only at an id's first sighting, so spots on hands A, B, A give A, B.
    for (const auto& spot : spots)
        if (seen.insert(spot.handId).second) ids.push_back(spot.handId);
    return ids;
}

std::map<Uuid, ParsedHand> LeakEvidenceService::evidenceHands(const std::vector<LeakEvidenceSpot>& spots,
                                                              const AnalysisScope& scope) const {
    std::map<Uuid, ParsedHand> hands;
    for (auto& hand : handRepository->fetchHandsWithIDs(evidenceHandIds(spots), HandAnalysisQuery{scope})) {
        // Copied before the move, so the key never depends on a hand already moved from.
        const Uuid id = hand.id;
        hands.emplace(id, std::move(hand));
    }
    return hands;
}

void LeakEvidenceService::visitEvidenceHands(const std::vector<Uuid>& handIds, const AnalysisScope& scope,
                                             const HandRepository::HandVisitor& visit) const {
    handRepository->visitHandsWithIDs(handIds, HandAnalysisQuery{scope}, visit);
}

void LeakEvidenceService::visitEvidenceHandsWithSessions(const std::vector<Uuid>& handIds, const AnalysisScope& scope,
                                                         const HandRepository::HandWithSessionVisitor& visit) const {
    handRepository->visitHandsWithSessionsWithIDs(handIds, HandAnalysisQuery{scope}, visit);
}

std::map<Uuid, HandWithSession> LeakEvidenceService::evidenceHandsWithSessions(
    const std::vector<LeakEvidenceSpot>& spots, const AnalysisScope& scope) const {
    // The hands and their sessions in one read; only hands that passed the scope filter come.
    std::map<Uuid, HandWithSession> result;
    for (auto& row : handRepository->fetchHandsWithSessionsWithIDs(evidenceHandIds(spots), HandAnalysisQuery{scope})) {
        const Uuid id = row.hand.id;
        // Should an id come twice, the later row wins here, whereas emplace in the other maps
        // keeps the first.
        result.insert_or_assign(id, std::move(row));
    }
    return result;
}

std::map<Uuid, ParsedHand> LeakEvidenceService::unscopedEvidenceHands(const std::vector<LeakEvidenceSpot>& spots) const {
    auto fetched = handRepository->fetchHandsByIDs(evidenceHandIds(spots));
    std::map<Uuid, ParsedHand> hands;
    for (auto& hand : fetched) {
        // This read carries no scope, so one hand with an identity rejects the whole result rather
        // than being left out.
        if (hand.pokerIdentityID) throw PokerIdentityScopeError(PokerIdentityScopeError::Kind::missingIdentity);
        const Uuid id = hand.id;
        hands.emplace(id, std::move(hand));
    }
    return hands;
}

AnalysisScope analysisScope(const Leak& leak) {
    // When nothing resolves, the fallback scope is built from name and format alone, without the
    // leak's identity.
    if (auto scope = AnalysisScope::resolve(leak.pokerIdentityID, leak.heroUsername, leak.gameFormat)) return *scope;
    return AnalysisScope(leak.heroUsername, leak.gameFormat);
}

} // namespace oxa
