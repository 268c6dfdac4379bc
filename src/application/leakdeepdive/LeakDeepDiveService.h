#pragma once

#include "application/analysis/ScopeHandFacts.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/leakanalysis/LeakEvidenceService.h"
#include "application/leakanalysis/LeakTrendService.h"
#include "application/leakdeepdive/LeakDeepDiveSnapshot.h"
#include "application/profile/FailureModeContext.h"
#include "application/profile/PlayerFocusItem.h"
#include "application/profile/PlayerFocusPlanContextBuilder.h"
#include "application/profile/PlayerFocusPlanService.h"
#include "application/repositories/HandRepository.h"
#include "application/repositories/LeakRepository.h"
#include "application/repositories/SessionRepository.h"
#include "application/sessionreview/SessionEvidenceEntry.h"
#include "application/spot/EvidenceDecisionFacts.h"
#include "application/spot/PreflopDecisionContext.h"
#include "application/spot/SpotContext.h"
#include "support/Clock.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Turns one stored leak into its deep-dive snapshot: its evidence hands and sessions, pattern
// chips, bullets, personal framing, fix stage, money outcome, latest decision and trend. Built
// once by the composition root; stores nothing, changes nothing, safe on any thread.
struct LeakDeepDiveService {
    std::shared_ptr<HandRepository> handRepository;
    std::shared_ptr<SessionRepository> sessionRepository;
    std::shared_ptr<LeakRepository> leakRepository;
    LeakCatalogService leakCatalog;
    LeakEvidenceService leakEvidenceService;
    PlayerFocusPlanService focusPlanService;
    PlayerFocusPlanContextBuilder focusPlanContextBuilder;
    // Without one the snapshot has no trend.
    std::shared_ptr<const LeakTrendService> trendService;
    // Whether the player completed the Academy lesson mapped to a leak id; without it, or when
    // it fails, no lesson counts as completed.
    std::function<bool(const std::string& leakId)> lessonCompleted;
    // Whether an evidence decision shows the leak (its answer calls the hero's play a mistake
    // there); the page's examples, patterns and sessions of a leak with drills hold only those.
    // Without it every resolved decision counts. Called on the threads that read the hands.
    std::function<bool(const ParsedHand& hand, const LeakEvidenceSpot& spot, const std::string& leakId,
                       const std::optional<LeakSpec>& spec)>
        showsTheLeak;
    // The time a snapshot is built at; without one the system's.
    std::shared_ptr<const Clock> clock{};
    // What the analysis kept of each of the leak's evidence decisions when it counted their
    // drills (sorted by DrillVerdictCache::decisionKey); none when nothing is kept. With them the
    // build reads only its evidence hands' headers, and works out from their hands only the
    // spots they do not answer for (a later import's); without them, or for a leak whose
    // decisions are not judged, it reads every evidence hand (readEvidence).
    std::function<std::optional<std::vector<EvidenceDecisionFact>>(const Leak& leak)> keptDecisionFacts{};
    // Where the analysis keeps each session's totals with the scope's facts; with them the
    // sessions of a build from kept facts are counted without a read of their hands.
    std::shared_ptr<HandFactsSource> handFacts{};

    // The evidence read (step 2), the session grouping (step 4) and the trend (step 12) pass
    // their first error to the caller unchanged and no snapshot comes back; the personalization
    // frame swallows its own errors.
    LeakDeepDiveSnapshot buildSnapshot(const Leak& leak) const;

    // The leak's own scope: its resolved scope, else one without identity holding the stored
    // hero name and the leak's format.
    static AnalysisScope scope(const Leak& leak);

    // One resolved decision's situations as the pattern counts them, worked out from its whole
    // hand: the spot's context and, for a preflop call, the preflop context's bucket.
    struct DecisionSituations {
        std::optional<SpotContext> spot;
        std::optional<PreflopDecisionContextBucket> preflop;
    };

    // What the build keeps of the leak's evidence hands, which it reads a few hundred at a time
    // and drops once each is worked out, so that a leak's tens of thousands of hands are never
    // held whole at once.
    struct EvidenceRead {
        // Each hand read in the scope with its session, without its seats, actions and cards:
        // what the sessions, the outcome and the review order read of it.
        std::map<Uuid, HandWithSession> hands;
        // The resolved decisions in stored spot order, pointing into `hands`.
        std::vector<SessionEvidenceEntry> decisions;
        // One for each decision.
        std::vector<DecisionSituations> situations;
        // One for each stored spot: its context, none when its hand was not read.
        std::vector<std::optional<SpotContext>> spotContexts;

        EvidenceRead() = default;
        EvidenceRead(EvidenceRead&&) = default;
        EvidenceRead& operator=(EvidenceRead&&) = default;
        EvidenceRead(const EvidenceRead&) = delete; // the decisions point into the hands
        EvidenceRead& operator=(const EvidenceRead&) = delete;
    };
    // Steps 2 and 3 and the situations each decision needs, every hand read once, the decisions
    // that do not show the leak left out; throws the evidence read's errors.
    EvidenceRead readEvidence(const std::vector<LeakEvidenceSpot>& spots, const AnalysisScope& scope,
                              const std::string& leakId) const;

    // What the build takes of the evidence, worked out either way.
    struct EvidenceSummary {
        std::vector<LeakSessionOccurrence> sessions;
        std::vector<LeakPatternDimension> dimensions;
        LeakEvidenceOutcome outcome;
        std::optional<Uuid> latestHandId;
        std::optional<int64_t> latestDecisionPointIndex;
        std::optional<DeepDivePersonalizationFrame> personalizationFrame;
    };
    // From every evidence hand read whole.
    EvidenceSummary summaryOfEvidence(const Leak& leak, const AnalysisScope& scope) const;
    // From the kept facts and the evidence hands' headers, the spots without a fact worked out
    // from their hands; none when the leak's decisions are not judged (a review-only leak, or no
    // judge), whose facts the analysis does not keep. Gives what summaryOfEvidence gives.
    std::optional<EvidenceSummary> summaryOfKeptFacts(const Leak& leak, const AnalysisScope& scope,
                                                      const std::vector<EvidenceDecisionFact>& facts) const;

    // --- the steps, each a function of its own
    // From a decision's whole hand.
    static DecisionSituations situations(const ParsedHand& hand, const LeakEvidenceSpot& spot,
                                         const LeakDecisionSpot& decision);
    // From the situations worked out before, one for each decision; the decisions' hands need
    // only their hero position.
    static std::vector<LeakPatternDimension> patternDimensions(const std::vector<SessionEvidenceEntry>& decisions,
                                                               const std::vector<DecisionSituations>& situations);
    // The same from each decision's hero position and situations.
    static std::vector<LeakPatternDimension> patternDimensions(const std::vector<Position>& heroPositions,
                                                               const std::vector<DecisionSituations>& situations);
    static std::vector<LeakChipStat> rankedChips(const std::vector<std::string>& labels);
    static LeakEvidenceOutcome evidenceOutcome(const std::map<Uuid, HandWithSession>& hands);
    // The resolved decisions, latest first: the later hand, then the larger decision index.
    static std::vector<const SessionEvidenceEntry*> reviewOrder(const std::vector<SessionEvidenceEntry>& decisions);

    LeakHumanContext humanContext(const Leak& leak, const LeakPatternSnapshot& pattern,
                                  const std::vector<LeakSessionOccurrence>& sessions) const;
    // `now` is when it is read: a date of another year carries its year.
    LeakResolutionProgressModel resolutionProgress(const Leak& leak, Date now) const;

    struct FocusContext {
        std::optional<PlayerProfileContext> profileContext;
        std::optional<PlayerFocusItem> focusItem;
    };
    // The whole focus plan of the leak's scope; throws the leak repository's and the plan
    // context builder's errors.
    FocusContext focusContext(const Leak& leak) const;
    // None unless the leak's focus item ties it to an aligned profile failure mode. Never fails.
    std::optional<DeepDivePersonalizationFrame> personalizationFrame(const Leak& leak) const;
    // The same frame without building the whole plan: only the leak's own item is made, its
    // spot summary from the contexts of the evidence spots already worked out, one for each
    // stored spot (used when the stored leak holds the same evidence). Never fails.
    std::optional<DeepDivePersonalizationFrame>
    personalizationFrame(const Leak& leak, const std::vector<std::optional<SpotContext>>& spotContexts) const;
    // The same from the contexts the builder gave alone, in stored spot order.
    std::optional<DeepDivePersonalizationFrame> personalizationFrameOfContexts(const Leak& leak,
                                                                               const std::vector<SpotContext>& contexts) const;
};

namespace DeepDivePersonalizationFrames {

std::optional<DeepDivePersonalizationFrame> make(const std::string& displayName,
                                                 const std::optional<PlayerProfileContext>& profileContext,
                                                 const std::optional<FailureModeContext>& failureModeContext);

} // namespace DeepDivePersonalizationFrames

} // namespace oxa
