/*
 * Builds the ordered list of hands for a review and answers which one is showing. The list is put
 * together once from the latest hand and the session occurrences, and the session then addresses
 * it by index.
 */
#include "application/guidedreview/GuidedReviewSession.h"

#include "support/RawValues.h"

#include <set>

namespace oxa {

namespace {
constexpr raw::Table<GuidedReviewPhase, 2> guidedReviewSessionPhaseTable{{
    {GuidedReviewPhase::pauseAtDecision, "pause_at_decision"},
    {GuidedReviewPhase::explainActualDecision, "explain_actual_decision"},
}};
} // namespace

std::string_view rawValue(GuidedReviewPhase phase) { return raw::valueOf(guidedReviewSessionPhaseTable, phase); }
std::optional<GuidedReviewPhase> guidedReviewPhaseFromRaw(std::string_view raw) { return raw::caseOf(guidedReviewSessionPhaseTable, raw); }

std::vector<GuidedReviewEvidence> GuidedReviewEvidence::evidence(std::optional<Uuid> latestReviewHandId,
                                                                 std::optional<int64_t> latestReviewDecisionPointIndex,
                                                                 const std::vector<LeakSessionOccurrence>& sessions) {
    std::vector<GuidedReviewEvidence> evidence;
    std::set<Uuid> taken;
    // The latest hand goes first and is marked as taken, so a session featuring it again cannot
    // add it twice.
    if (latestReviewHandId) {
        evidence.push_back({*latestReviewHandId, latestReviewDecisionPointIndex, "Latest spot"});
        taken.insert(*latestReviewHandId);
    }
    for (const auto& session : sessions) {
        // insert reports false for a hand already present. With latest A and sessions featuring B,
        // A, B, C, the result is A, B, C, and A keeps the title "Latest spot".
        if (!session.featuredHandId || !taken.insert(*session.featuredHandId).second) continue;
        evidence.push_back({*session.featuredHandId, session.featuredDecisionPointIndex, session.title});
    }
    return evidence;
}

std::optional<GuidedReviewEvidence> GuidedReviewSession::currentEvidence() const {
    // The index is signed, so a negative one must be ruled out before the cast to size_t would
    // turn it into a huge position.
    if (evidenceIndex < 0 || evidenceIndex >= static_cast<int64_t>(evidence.size())) return std::nullopt;
    return evidence[static_cast<size_t>(evidenceIndex)];
}

bool GuidedReviewSession::hasNextEvidence() const {
    // At index 1 of 2 hands this tests 2 < 2 and gives false; an empty list also gives false at
    // index 0.
    return evidenceIndex + 1 < static_cast<int64_t>(evidence.size());
}

bool GuidedReviewSession::isShowing(const Uuid& handID) const {
    const auto current = currentEvidence();
    return current && current->handID == handID;
}

} // namespace oxa
