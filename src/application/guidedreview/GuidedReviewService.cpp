/*
 * Holds open reviews in a map keyed by leak and steps each through its evidence. Callers start a
 * review, keep its id, and use that id to advance, explain or end it. Lookups by id or by hand
 * scan the whole map, because only the leak is a key.
 */
#include "application/guidedreview/GuidedReviewService.h"

namespace oxa {

std::optional<GuidedReviewSession> GuidedReviewService::start(const std::string& leakID,
                                                              std::vector<GuidedReviewEvidence> evidence) {
    // Returning here leaves an open review of the same leak in place.
    if (evidence.empty()) return std::nullopt;
    GuidedReviewSession session{Uuid::random(), leakID, std::move(evidence), 0, GuidedReviewPhase::pauseAtDecision};
    // The replaced review's id is lost with it, so later calls with that id find nothing.
    sessionsByLeakID_.insert_or_assign(leakID, session);
    return session;
}

std::optional<GuidedReviewSession> GuidedReviewService::sessionForLeakID(const std::string& leakID) const {
    const auto found = sessionsByLeakID_.find(leakID);
    if (found == sessionsByLeakID_.end()) return std::nullopt;
    return found->second;
}

std::optional<GuidedReviewSession> GuidedReviewService::session(const Uuid& id) const {
    for (const auto& [leakID, session] : sessionsByLeakID_)
        if (session.id == id) return session;
    return std::nullopt;
}

// If several reviews show the same hand, the one whose leak id sorts first is returned.
std::optional<GuidedReviewSession> GuidedReviewService::sessionShowingHandID(const Uuid& handID) const {
    for (const auto& [leakID, session] : sessionsByLeakID_)
        if (session.isShowing(handID)) return session;
    return std::nullopt;
}

std::optional<GuidedReviewSession> GuidedReviewService::nextEvidence(const Uuid& sessionID) {
    GuidedReviewSession* session = find(sessionID);
    // With three hands the index goes 0, 1, 2, and the next call returns none with the phase
    // untouched.
    if (!session || !session->hasNextEvidence()) return std::nullopt;
    session->evidenceIndex += 1;
    session->phase = GuidedReviewPhase::pauseAtDecision;
    return *session;
}

std::optional<GuidedReviewSession> GuidedReviewService::explain(const Uuid& sessionID) {
    GuidedReviewSession* session = find(sessionID);
    if (!session) return std::nullopt;
    session->phase = GuidedReviewPhase::explainActualDecision;
    return *session;
}

void GuidedReviewService::end(const Uuid& sessionID) {
    for (auto it = sessionsByLeakID_.begin(); it != sessionsByLeakID_.end(); ++it) {
        if (it->second.id == sessionID) {
            // Erasing invalidates the iterator, so the loop must stop here. An unknown id changes
            // nothing.
            sessionsByLeakID_.erase(it);
            return;
        }
    }
}

void GuidedReviewService::reset() { sessionsByLeakID_.clear(); }

// The pointer refers to the stored review, so writes through it persist. It stays valid until that
// review is erased.
GuidedReviewSession* GuidedReviewService::find(const Uuid& id) {
    for (auto& [leakID, session] : sessionsByLeakID_)
        if (session.id == id) return &session;
    return nullptr;
}

} // namespace oxa
