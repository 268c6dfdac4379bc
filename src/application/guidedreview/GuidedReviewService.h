#pragma once

#include "application/guidedreview/GuidedReviewSession.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The open guided reviews of an account, at most one per leak. Lives with the open activities
// on the main thread; nothing is persisted. Every result is a copy: a stored review changes
// only through these operations.
class GuidedReviewService {
public:
    // Starts a review at the first hand, paused before the decision, replacing any open review
    // of the same leak. With no evidence it starts nothing and returns none.
    std::optional<GuidedReviewSession> start(const std::string& leakID, std::vector<GuidedReviewEvidence> evidence);

    std::optional<GuidedReviewSession> sessionForLeakID(const std::string& leakID) const;
    std::optional<GuidedReviewSession> session(const Uuid& id) const;
    std::optional<GuidedReviewSession> sessionShowingHandID(const Uuid& handID) const;

    // Moves to the next hand, paused again; none (and nothing changed) at the last hand or for
    // an unknown review.
    std::optional<GuidedReviewSession> nextEvidence(const Uuid& sessionID);
    // Switches to explaining the decision, whatever the phase was; none for an unknown review.
    std::optional<GuidedReviewSession> explain(const Uuid& sessionID);
    void end(const Uuid& sessionID);
    void reset();

    const std::map<std::string, GuidedReviewSession>& sessionsByLeakID() const { return sessionsByLeakID_; }

private:
    GuidedReviewSession* find(const Uuid& id);

    std::map<std::string, GuidedReviewSession> sessionsByLeakID_;
};

} // namespace oxa
