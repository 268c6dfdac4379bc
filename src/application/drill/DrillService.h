#pragma once

#include "application/analysis/ScopeHandFacts.h"
#include "application/drill/DrillActionOptions.h"
#include "application/drill/DrillAvailability.h"
#include "application/drill/DrillExplanationProviding.h"
#include "application/drill/DrillScenarioSelector.h"
#include "application/drill/DrillServiceError.h"
#include "application/drill/DrillableSpotCounter.h"
#include "application/drill/DrillSession.h"
#include "application/drill/PostDrillObservationSource.h"
#include "application/leakanalysis/AnalysisScopeLocks.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/leakanalysis/LeakEvidenceService.h"
#include "application/profile/PlayerFocusPlanContextBuilder.h"
#include "application/profile/PlayerFocusPlanService.h"
#include "application/profile/PlayerProfileFeedbackRecording.h"
#include "application/repositories/DrillRepository.h"
#include "application/repositories/LeakRepository.h"
#include "application/spot/LeakDecisionSpot.h"
#include "application/strategy/StrategyPolicyRecommending.h"
#include "application/strategy/StrategySpotBuilding.h"

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The use case behind every drill of a leak: whether it can be drilled now, a drill of its
// evidence decisions the strategy grades as mistakes, the verdict on one answer, and the
// stored completion that moves a normal drill's leak to awaiting its retest. Holds its
// collaborators and no state; const calls may run on any thread.
class DrillService final : public DrillAvailabilityProviding {
public:
    // Puts the evidence spots in the order a drill asks them; uniform over the system's random
    // source unless a test gives its own.
    using SpotShuffle = std::function<void(std::vector<LeakEvidenceSpot>&)>;

    struct Collaborators {
        std::shared_ptr<LeakRepository> leakRepository;
        LeakCatalogService leakCatalog;
        LeakEvidenceService leakEvidenceService;
        std::shared_ptr<DrillRepository> drillRepository;
        std::shared_ptr<PostDrillObservationSource> postDrillObservationSource;
        std::shared_ptr<const StrategySpotBuilding> strategySpotBuilder;
        std::shared_ptr<const StrategyPolicyRecommending> strategyPolicyEngine;
        std::shared_ptr<const DrillExplanationProviding> drillExplanationProvider;
        PlayerFocusPlanService focusPlanService;
        PlayerFocusPlanContextBuilder focusPlanContextBuilder;
        std::shared_ptr<PlayerProfileFeedbackRecording> profileFeedbackRecorder; // may be null
        // Gets the failures of the post-drill observations and profile feedback; any thread.
        std::function<void(std::exception_ptr)> reportDerivedContextFailure;
        // The clock: a session's start and its completion.
        std::function<Date()> now;
        SpotShuffle shuffle; // empty: the system random source
        // Keeps the drillable counts with the scope's derived facts, so that a new process finds
        // them; null: a count lasts as long as the service.
        std::shared_ptr<HandFactsSource> handFacts;
        // Holds the leak's scope against its analyses while a completed drill updates the leak:
        // an analysis writes back the leak rows it read before it, so a drill stored in between
        // would be lost. Empty: nothing is held.
        std::function<AnalysisScopeLocks::Lock(const AnalysisScope&)> lockScope;
    };

    explicit DrillService(Collaborators collaborators);

    const std::shared_ptr<LeakRepository>& leakRepository() const { return c_.leakRepository; }
    void setProfileFeedbackRecorder(std::shared_ptr<PlayerProfileFeedbackRecording> recorder) {
        c_.profileFeedbackRecorder = std::move(recorder);
    }

    // A new session of at most `limit` (at least 1) questions; stores nothing. Throws
    // DrillServiceError or a collaborator's error.
    DrillSession generateDrillSession(const std::string& leakId, const AnalysisScope& scope, int limit,
                                      bool isPractice) const;

    // Limit 10; the first refuses a leak awaiting its retest, the second allows it. Throw the
    // evidence loading error.
    DrillAvailability availability(const Leak& leak) override;
    DrillAvailability practiceAvailability(const Leak& leak) override;
    DrillAvailability availabilityForLeakID(const std::string& leakId, const AnalysisScope& scope, int limit) const;
    DrillAvailability practiceAvailabilityForLeakID(const std::string& leakId, const AnalysisScope& scope,
                                                    int limit) const;
    DrillAvailability availability(const Leak& leak, int limit, bool allowsAwaitingRetest) const;
    // Limit 10. The leaks' evidence hands are read once for all of them; when that fails, each
    // leak is counted on its own, and one whose count fails again has no entry (logged).
    std::map<std::string, DrillAvailability> availabilities(const std::vector<Leak>& leaks, bool practice) override;
    // Every drillable leak is judged (review-only ones are not); one whose spots cannot be read
    // has no entry (logged).
    std::map<std::string, std::optional<LeakEvidenceSpot>> exampleSpots(const std::vector<Leak>& leaks) override;

    // Never fails.
    DrillResult evaluateAnswer(const DrillScenario& scenario, ActionType action) const;

    // Stores the finished session (and, for a normal drill, the leak's training fields and
    // retest baseline in the same transaction). True when this call applied the completion.
    // Repository errors are thrown; the observations' and profile feedback's are reported.
    bool completeDrill(const DrillSession& session, bool isPractice) const;

    // One evidence decision as a question; none when it cannot be graded, the hero's action is
    // not offered, no good answer is offered or the hero played it right.
    std::optional<DrillScenario> makeScenario(const ParsedHand& hand, const LeakEvidenceSpot& spot,
                                              const std::string& leakId) const;

    // Whether the decision shows the leak: its answer calls the hero's play a mistake there, as a
    // question of it would (what a page holds up as the leak's example). `spec` is the catalogue's.
    bool showsTheLeak(const ParsedHand& hand, const LeakEvidenceSpot& spot, const std::string& leakId,
                      const std::optional<LeakSpec>& spec) const {
        return gradedDecision(hand, spot, leakId, spec).has_value();
    }

    // What the leak's page reads of each of its evidence decisions, as the last count over every
    // spot kept it (sorted by DrillVerdictCache::decisionKey); none when nothing is kept.
    std::optional<std::vector<EvidenceDecisionFact>> keptDecisionFacts(const Leak& leak) const {
        if (!c_.handFacts) return std::nullopt;
        return DrillVerdictCache(c_.handFacts).keptDecisionFacts(analysisScope(leak), leak.leakId);
    }

    // The leak update of a normal completion, as the repository applies it to the stored leak.
    static void updateLeakForCompletedDrill(Leak& leak, double accuracy, int64_t retestTarget, Date now);

private:
    // A decision the strategy grades as a mistake, with the answers a question of it offers.
    struct GradedDecision {
        LeakDecisionSpot decision;
        StrategySpot strategySpot;
        StrategyPolicyResult answer;
        DrillActionOptions::QuestionAnswers answers;
    };

    std::optional<GradedDecision> gradedDecision(const ParsedHand& hand, const LeakEvidenceSpot& spot,
                                                 const std::string& leakId, const std::optional<LeakSpec>& spec) const;
    std::optional<DrillScenario> makeScenario(const ParsedHand& hand, const LeakEvidenceSpot& spot,
                                              const std::string& leakId, const std::optional<LeakSpec>& spec) const;
    // A spot's verdict as the counts take it: showsTheLeak.
    DrillableSpotCounter::Grade grade() const;
    std::vector<DrillCandidate> preferUndrilledCandidates(std::vector<DrillCandidate> candidates,
                                                          const std::string& leakId, const AnalysisScope& scope,
                                                          int limit) const;
    DrillSelectionContext makeSelectionContext(const Leak& leak, const AnalysisScope& scope,
                                               const std::optional<SpotContextSummary>& spotSummary) const;
    void shuffleSpots(std::vector<LeakEvidenceSpot>& spots) const;

    Collaborators c_;
    DrillableSpotCounter counter_;
};

} // namespace oxa
