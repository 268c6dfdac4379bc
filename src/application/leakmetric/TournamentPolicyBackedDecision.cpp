#include "application/leakmetric/TournamentPolicyBackedDecision.h"

#include <string>

namespace oxa {

std::optional<PolicyBackedDecisionOpportunity> tournamentDecision(const PolicyBackedTargetActionResolver& resolver,
                                                                  const TournamentCandidate& candidate,
                                                                  const LeakSpec& spec, DecisionOpportunityKind kind) {
    const auto& decision = candidate.opportunity->decision;
    if (!decision) return std::nullopt;
    // The spot carries the metric's kind; the result keeps the decision as recorded.
    auto recommendation = resolver.recommendation(spec, *candidate.hand, decision->withKind(kind));
    return PolicyBackedDecisionOpportunity{*decision, std::move(recommendation)};
}

std::optional<PolicyBackedDecisionOpportunity>
tournamentShoveFoldDecision(const PolicyBackedTargetActionResolver& resolver, const TournamentCandidate& candidate,
                            const LeakSpec& spec) {
    auto decision = tournamentDecision(resolver, candidate, spec, DecisionOpportunityKind::facingOpen);
    if (!decision) return std::nullopt;
    const auto recommended = decision->recommendedAction();
    if (!recommended || (*recommended != ActionType::fold && *recommended != ActionType::allIn))
        decision->recommendation.reset();
    return decision;
}

TournamentPolicyBackedPass TournamentPolicyBackedPass::run(const LeakAnalysisSnapshot& snapshot,
                                                           const std::vector<TournamentEligibilityGate>& gates,
                                                           const DecisionMaker& makeDecision) {
    TournamentPolicyBackedPass pass;
    pass.candidates = TournamentCandidate::candidates(snapshot);
    pass.classification = TournamentEligibilityClassification::classify(pass.candidates, gates);
    for (const TournamentCandidate& candidate : pass.classification.eligible) {
        if (auto decision = makeDecision(candidate)) pass.decisions.push_back(std::move(*decision));
    }
    pass.supported = supportedOpportunities(pass.decisions);
    return pass;
}

LeakMetricResult TournamentPolicyBackedPass::result(const LeakSpec& spec, int64_t denominator,
                                                    const std::vector<LeakEvidenceSpot>& eventSpots,
                                                    const std::vector<LeakEvidenceSpot>& nonEventSpots,
                                                    bool reportsTargetsOutsideMetric) const {
    auto result = LeakMetricResult::rateResult(spec, denominator, eventSpots, nonEventSpots);
    result.policyCoverage = policyCoverage(decisions, "no_policy_recommendation");

    const auto eligibleCount = static_cast<int64_t>(classification.eligible.size());
    const auto supportedCount = static_cast<int64_t>(supported.size());
    LeakMetricDiagnostics diagnostics;
    diagnostics.candidateOpportunities = static_cast<int64_t>(candidates.size());
    diagnostics.eligibleOpportunities = eligibleCount;
    diagnostics.policySupportedOpportunities = supportedCount;
    diagnostics.denominatorOpportunities = denominator;
    diagnostics.eventCount = static_cast<int64_t>(eventSpots.size());
    diagnostics.exclusions = classification.exclusions;
    if (eligibleCount - supportedCount >= 1)
        diagnostics.exclusions.push_back({std::string(rawValue(TournamentDiagnosticReason::unsupportedPolicyTarget)),
                                          eligibleCount - supportedCount});
    if (reportsTargetsOutsideMetric && supportedCount - denominator > 0)
        diagnostics.exclusions.push_back({std::string(rawValue(TournamentDiagnosticReason::targetActionOutsideMetric)),
                                          supportedCount - denominator});
    result.diagnostics = std::move(diagnostics);
    return result;
}

} // namespace oxa
