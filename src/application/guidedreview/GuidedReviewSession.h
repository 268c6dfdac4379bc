#pragma once

#include "application/sessionreview/LeakSessionOccurrence.h"
#include "support/Uuid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// Where a guided review stands on its current hand: paused before the player's decision, or
// explaining the decision the player made.
enum class GuidedReviewPhase { pauseAtDecision, explainActualDecision };

// "pause_at_decision", "explain_actual_decision".
std::string_view rawValue(GuidedReviewPhase phase);
std::optional<GuidedReviewPhase> guidedReviewPhaseFromRaw(std::string_view raw);

// One evidence hand of a review: the stored hand, the hero decision to pause before (none
// when unknown) and its label ("Latest spot" or the title of the session it comes from).
struct GuidedReviewEvidence {
    Uuid handID;
    std::optional<int64_t> decisionPointIndex;
    std::string label;

    // The hands a leak's review walks through, from the deep dive's latest review hand and its
    // session occurrences: the latest spot first, then each session's featured hand in session
    // order, no hand twice. May be empty.
    static std::vector<GuidedReviewEvidence> evidence(std::optional<Uuid> latestReviewHandId,
                                                      std::optional<int64_t> latestReviewDecisionPointIndex,
                                                      const std::vector<LeakSessionOccurrence>& sessions);

    friend bool operator==(const GuidedReviewEvidence&, const GuidedReviewEvidence&) = default;
};

// One open review of one leak's evidence hands. Its id, leak and evidence are fixed when it
// starts; only the index and the phase move.
struct GuidedReviewSession {
    Uuid id;
    std::string leakID;
    std::vector<GuidedReviewEvidence> evidence; // never empty in a stored session
    int64_t evidenceIndex = 0;
    GuidedReviewPhase phase = GuidedReviewPhase::pauseAtDecision;

    // The evidence at the index; none when the index is outside the list.
    std::optional<GuidedReviewEvidence> currentEvidence() const;
    bool hasNextEvidence() const;
    bool isShowing(const Uuid& handID) const;

    friend bool operator==(const GuidedReviewSession&, const GuidedReviewSession&) = default;
};

} // namespace oxa
