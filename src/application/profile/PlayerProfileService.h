#pragma once

#include "application/leakanalysis/LeakCatalogService.h"
#include "application/leakanalysis/PlayerProfileMaintaining.h"
#include "application/profile/LeakPrioritizer.h"
#include "application/profile/PlayerProfileContextBuilder.h"
#include "application/profile/PlayerProfileFeedbackRecording.h"
#include "application/profile/PlayerProfileInput.h"
#include "application/repositories/HandRepository.h"
#include "application/repositories/LeakRepository.h"
#include "application/repositories/PlayerProfileSnapshotRepository.h"
#include "application/statistics/StatsService.h"
#include "domain/grading/GradingPolicy.h"
#include "domain/hand/ParsedHand.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/profile/PlayerProfileReport.h"
#include "domain/profile/PlayerProfileSnapshot.h"
#include "support/Date.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Turns a scope's stored hands into a graded player profile, stores every rebuilt profile that
// changed as a new snapshot row and reports the current snapshot against the one before it.
// Synchronous; it keeps no state between calls, so one value serves every caller and thread.
// Errors of the repositories propagate, except where an operation says otherwise.
class PlayerProfileService final : public PlayerProfileMaintaining, public PlayerProfileFeedbackRecording {
public:
    using Clock = std::function<Date()>; // must be safe to call from any thread

    PlayerProfileService(std::shared_ptr<HandRepository> handRepository,
                         std::shared_ptr<LeakRepository> leakRepository,
                         std::shared_ptr<PlayerProfileSnapshotRepository> snapshotRepository,
                         StatsService statsCalculator, LeakCatalogService leakCatalog, LeakPrioritizer leakPrioritizer,
                         PlayerProfileContextBuilder contextBuilder, Clock now,
                         std::shared_ptr<HandFactsSource> handFacts = {});

    // Held for the services that condense profiles; none of the operations below use it.
    const PlayerProfileContextBuilder& contextBuilder() const { return contextBuilder_; }

    // Brings the scope's stored profile up to date: rebuilds unless the latest stored snapshot
    // still matches the scope's hand count, newest hand and schema version. A scope without
    // hands is left alone.
    void loadProfileReport(const AnalysisScope& scope) override;
    // Builds and reports a snapshot of these hands, stored as a new row only when it differs
    // from the latest stored one; an unchanged profile is reported from that row. Throws
    // noHands for an empty list.
    PlayerProfileReport rebuildProfileSnapshot(const AnalysisScope& scope,
                                               const std::vector<ParsedHand>& hands) override;
    PlayerProfileReport rebuildProfileSnapshot(const AnalysisScope& scope, const ScopeHandFacts& facts) override;
    PlayerProfileReport rebuildProfileSnapshotKnowingEvidence(const AnalysisScope& scope, const ScopeHandFacts& facts,
                                                              const StoredEvidence& evidence) override;
    std::optional<ProfileHandSummary> summedFacts(const AnalysisScope& scope, const ScopeHandFacts& facts) const override;
    PlayerProfileReport rebuildProfileSnapshotFromSums(const AnalysisScope& scope, const ProfileHandSummary& sums,
                                                       const StoredEvidence& evidence) override;
    // The same from a summary of a non-empty hand list; the active leaks are read with the
    // evidence `known` names in place of their rows' (see the repository's
    // fetchActiveLeaksKnowingEvidence).
    PlayerProfileReport rebuildProfileSnapshot(const AnalysisScope& scope, const ProfileHandSummary& hands,
                                               const StoredEvidence* known = nullptr);
    // Rebuilds from the scope's hands when it has any; the report is dropped.
    void recordProfileUpdate(const AnalysisScope& scope) override;
    // Rebuilds from the scope's hands; throws noHands when it has none.
    PlayerProfileReport rebuildProfileReport(const AnalysisScope& scope);
    // The latest stored snapshot with today's statistics; an outdated one is rebuilt. Throws
    // unavailable when nothing is stored.
    PlayerProfileReport storedProfileReport(const AnalysisScope& scope);
    // The latest stored snapshot without statistics; never rebuilds. Throws unavailable when
    // nothing current is stored.
    PlayerProfileReport latestProfileReport(const AnalysisScope& scope);
    // A current snapshot against the second-newest stored one, without statistics.
    PlayerProfileReport storedSnapshotReport(const AnalysisScope& scope, const PlayerProfileSnapshot& snapshot);

private:
    // What a rebuild reads of the scope's hands: from their derived facts when the service has
    // them, else from the hands read now. Count and newest date alone for the reuse test.
    ProfileHandSummary handSummary(const AnalysisScope& scope) const;
    PlayerProfileInput makeInput(const AnalysisScope& scope, const ProfileHandSummary& hands,
                                 const StoredEvidence* known) const;
    // The scope's latest stored snapshot as the previous one of a rebuild; a row that cannot be
    // decoded is logged and counts as none, so it cannot block every later rebuild.
    std::optional<PlayerProfileSnapshot> previousSnapshot(const AnalysisScope& scope) const;
    // The revision summary, the change lines and the recent movements of a report.
    PlayerProfileReport report(const AnalysisScope& scope, PlayerProfileSnapshot current,
                               std::optional<PlayerProfileSnapshot> previous) const;

    std::shared_ptr<HandRepository> handRepository_;
    std::shared_ptr<LeakRepository> leakRepository_;
    std::shared_ptr<PlayerProfileSnapshotRepository> snapshotRepository_;
    StatsService statsCalculator_;
    LeakCatalogService leakCatalog_;
    LeakPrioritizer leakPrioritizer_;
    PlayerProfileContextBuilder contextBuilder_;
    Clock now_;
    std::shared_ptr<HandFactsSource> handFacts_;
};

// The greatest timestamp of the hands; none for no hands.
std::optional<Date> latestHandDate(const std::vector<ParsedHand>& hands);

// Whether a stored row may stand for a scope of that many hands whose newest hand is
// `latestHandAt`: same hand count, same newest date (exactly; both absent is equal) and the
// current schema version.
bool storedSnapshotIsCurrent(const StoredPlayerProfileSnapshot& stored, int64_t handCount,
                             const std::optional<Date>& latestHandAt);

// A hand count equal to a threshold already reaches the next level.
PlayerProfileMaturity profileMaturity(int64_t handsAnalyzed, const GradingPolicy::Maturity& policy);
// The share of `fullProgressHands` reached, from 0 to 1.
double profileMaturityProgress(int64_t handsAnalyzed, const GradingPolicy::Maturity& policy);
PlayerProfileReadConfidence profileReadConfidence(int64_t handsAnalyzed, const GradingPolicy::ReadConfidence& policy);
// "Calibrating", "No Clear Priority", "Stable", "Evolving" or "Needs Structure".
std::string profileStatusText(const std::vector<PlayerProfileDimension>& dimensions, bool hasPrioritizedLeaks,
                              const GradingPolicy& policy);

// A new snapshot of the rebuild's input and dimensions, generated at `generatedAt`.
PlayerProfileSnapshot assembleProfileSnapshot(const PlayerProfileInput& input,
                                              std::vector<PlayerProfileDimension> dimensions,
                                              const GradingRulebook& rulebook, Date generatedAt);
// Whether a rebuilt snapshot says what the stored one says: every field but the identifier and
// the time it was generated.
bool sameProfile(PlayerProfileSnapshot stored, const PlayerProfileSnapshot& rebuilt);
// The row a rebuild stores: the scope's owner and format with the snapshot's own columns.
StoredPlayerProfileSnapshot storedProfileSnapshot(const AnalysisScope& scope, const PlayerProfileSnapshot& snapshot);

// The headline and detail of the newest of `revisionCount` stored snapshots.
PlayerProfileRevisionSummary describeProfileRevision(const PlayerProfileSnapshot& current,
                                                     const std::optional<PlayerProfileSnapshot>& previous,
                                                     int64_t revisionCount);

// The wall-clock time kept to the millisecond, the precision of the database's date columns,
// so that a stored snapshot's columns and its document hold the same dates.
Date profileGenerationTime();

} // namespace oxa
