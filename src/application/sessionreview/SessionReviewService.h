#pragma once

#include "application/analysis/SessionTotals.h"
#include "application/repositories/HandRepository.h"
#include "application/repositories/SessionRepository.h"
#include "application/replay/ReplayTimeline.h"
#include "application/sessionreview/LeakSessionOccurrence.h"
#include "application/sessionreview/SessionEvidenceEntry.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/leak/Leak.h"
#include "support/UserFacingError.h"

#include <memory>
#include <vector>

namespace oxa {

// One occurrence of a leak with the hands of its session, newest first.
struct SessionReviewSnapshot {
    LeakSessionOccurrence occurrence;
    std::vector<ParsedHand> hands;
};

// A hand of a reviewed session cut into replay steps, with the marked decision to show.
struct SessionReviewReplay {
    ReplayTimeline timeline;
    // Position of the marked hero decision in the hand's actions; none for an unmarked hand
    // opened without a decision.
    std::optional<int64_t> decisionPointIndex;

    // The step that shows the table as the player faced the marked decision; 0 without one.
    int64_t initialStepIndex() const;
};

// A leak's evidence, session by session. Keeps nothing between calls: every call reads the
// evidence hands, the sessions and each session's hands afresh.
struct SessionReviewService {
    std::shared_ptr<HandRepository> handRepository;
    std::shared_ptr<SessionRepository> sessionRepository;

    class Failure final : public UserFacingError {
    public:
        enum class Kind { scopeMismatch, sessionUnavailable, handUnavailable, decisionUnavailable };
        explicit Failure(Kind kind);
        Kind kind() const { return kind_; }

    private:
        Kind kind_;
    };

    // The leak's occurrences in the scope, the latest session first. Throws scopeMismatch
    // before any read when the leak was analysed in another scope; repository errors reach the
    // caller unchanged and no partial list comes back.
    std::vector<LeakSessionOccurrence> occurrences(const Leak& leak, const AnalysisScope& scope) const;

    // The occurrence's hands inside the scope, newest first (equal times by id text): every hand
    // of its session, or its evidence hands without a session. Throws scopeMismatch when the
    // occurrence's game format is not the scope's.
    std::vector<ParsedHand> loadHands(const LeakSessionOccurrence& occurrence, const AnalysisScope& scope) const;
    // The leak's occurrence whose id or session id is `sessionID`, with its hands. Throws
    // scopeMismatch or sessionUnavailable.
    SessionReviewSnapshot loadSnapshot(const Leak& leak, const Uuid& sessionID, const AnalysisScope& scope) const;
    // A hand of that occurrence, positioned at the marked decision the hero action names (the
    // hand's first marker when none is named). The checks run in the order scope, session,
    // hand, decision; the decision's position is found again in the hand as stored now.
    SessionReviewReplay replay(const Leak& leak, const Uuid& sessionID, const Uuid& handID,
                               const std::optional<Uuid>& heroActionID, const AnalysisScope& scope) const;

    // The occurrence loadSnapshot finds, read from the evidence of that session alone (and of
    // the hands stored without a session, whose key their own hand decides) rather than of every
    // session. Throws scopeMismatch or sessionUnavailable.
    LeakSessionOccurrence occurrence(const Leak& leak, const Uuid& sessionID, const AnalysisScope& scope) const;

    // The occurrences of evidence entries already read and resolved in the scope, in the
    // leak's stored spot order (the caller has checked the scope).
    std::vector<LeakSessionOccurrence> occurrencesOfEntries(const std::vector<SessionEvidenceEntry>& entries,
                                                            const AnalysisScope& scope) const;

    // An evidence decision read from its hand's header and the place of its decision there (the
    // hero action the spot names, as resolving it found). Both point into what the caller holds.
    struct HeaderEvidenceEntry {
        const LeakEvidenceSpot* spot = nullptr;
        const HandHeader* hand = nullptr;
        int64_t decisionPointIndex = 0;
    };
    // What occurrencesOfEntries gives for the same decisions, read from their hands' headers;
    // a session among `totals` (the scope's, kept for its hands as they are now) is counted from
    // them instead of a read of its hands.
    std::vector<LeakSessionOccurrence> occurrencesOfHeaderEntries(const std::vector<HeaderEvidenceEntry>& entries,
                                                                  const AnalysisScope& scope,
                                                                  const SessionTotals* totals = nullptr) const;

    // The leak's evidence spots found again in their hands, in stored order; spots whose hand
    // lies outside the scope or whose decision is not in the hand are left out. The entries
    // point into `hands`, which must outlive them.
    static std::vector<SessionEvidenceEntry> evidenceEntries(const std::vector<LeakEvidenceSpot>& spots,
                                                             const std::map<Uuid, HandWithSession>& hands);
    static std::vector<SessionEvidenceEntry> evidenceEntries(const std::vector<LeakEvidenceSpot>&,
                                                             std::map<Uuid, HandWithSession>&&) = delete;

    // The session index: sessions of the scope's format and, for an identity scope, of that
    // identity only.
    static bool sessionInScope(const Session& session, const AnalysisScope& scope);
    // The hands of a session inside the scope.
    static HandFilter sessionHandFilter(const Uuid& sessionId, const AnalysisScope& scope);
};

} // namespace oxa
