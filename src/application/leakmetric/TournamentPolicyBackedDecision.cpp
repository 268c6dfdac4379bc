/*
 * Joins eligible tournament candidates with the strategy policy's answers and reduces them to
 * counts, then to a reported rate. The counts narrow step by step: candidates pass the gates, the
 * decision maker may or may not find a decision in an eligible one, and decisions with a usable
 * answer reach the metric's own `count` callback. `result` takes what `tally` produced and gets
 * its leftover groups by subtracting one counter from another, so moving an increment here also
 * changes the reported exclusions.
 */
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
    // Only the recommendation is dropped, not the decision: an answer of call still adds one to
    // `decisions` but nothing to `supported`, so it shows up as missing coverage. Returning
    // nullopt would hide it from the coverage.
    if (!recommended || (*recommended != ActionType::fold && *recommended != ActionType::allIn))
        decision->recommendation.reset();
    return decision;
}

LeakMetricTally TournamentPolicyBackedPass::tally(const LeakAnalysisSnapshot& snapshot,
                                                  const std::vector<TournamentEligibilityGate>& gates,
                                                  const DecisionMaker& makeDecision, const Count& count) {
    const auto candidates = TournamentCandidate::candidates(snapshot);
    const auto classification = TournamentEligibilityClassification::classify(candidates, gates);
    LeakMetricTally tally;
    tally.candidates = static_cast<int64_t>(candidates.size());
    tally.eligible = static_cast<int64_t>(classification.eligible.size());
    for (const auto& exclusion : classification.exclusions) tally.exclude(exclusion.reason, exclusion.count);
    for (const TournamentCandidate& candidate : classification.eligible) {
        const auto decision = makeDecision(candidate);
        if (!decision) continue;
        ++tally.decisions;
        for (const auto& supported : supportedOpportunities({*decision})) {
            ++tally.supported;
            // The denominator and the event spots are left to the callback; this loop does not
            // touch them.
            count(supported, tally);
        }
    }
    return tally;
}

LeakMetricResult TournamentPolicyBackedPass::result(const LeakSpec& spec, LeakMetricTally tally,
                                                    bool reportsTargetsOutsideMetric) {
    // Coverage is measured against decisions, the exclusion below against eligible candidates.
    // With 10 eligible, 9 decisions and 6 supported, coverage says 6 and 3 while the exclusion
    // says 4, because it includes the candidate without a decision.
    const LeakMetricPolicyCoverage coverage{tally.supported, tally.decisions - tally.supported,
                                            "no_policy_recommendation"};
    LeakMetricDiagnostics diagnostics;
    diagnostics.candidateOpportunities = tally.candidates;
    diagnostics.eligibleOpportunities = tally.eligible;
    diagnostics.policySupportedOpportunities = tally.supported;
    diagnostics.denominatorOpportunities = tally.denominator;
    diagnostics.eventCount = tally.eventSpotCount();
    diagnostics.exclusions = tally.exclusions;
    if (tally.eligible - tally.supported >= 1)
        diagnostics.exclusions.push_back({std::string(rawValue(TournamentDiagnosticReason::unsupportedPolicyTarget)),
                                          tally.eligible - tally.supported});
    if (reportsTargetsOutsideMetric && tally.supported - tally.denominator > 0)
        diagnostics.exclusions.push_back({std::string(rawValue(TournamentDiagnosticReason::targetActionOutsideMetric)),
                                          tally.supported - tally.denominator});
    // The tally is given away here, so the coverage and the diagnostics have to be filled from it
    // beforehand.
    auto result = std::move(tally).rateResult(spec);
    result.policyCoverage = coverage;
    result.diagnostics = std::move(diagnostics);
    return result;
}

} // namespace oxa
