#pragma once

#include "application/leakmetric/LeakMetricEvaluating.h"
#include "application/leakmetric/LeakMetricResult.h"
#include "application/leakmetric/PolicyBackedTargetActionResolver.h"
#include "application/leakmetric/TournamentCandidate.h"
#include "application/leakmetric/TournamentEligibilityClassification.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace oxa {

// The candidate's own decision with the policy's answer for it, asked with the decision
// relabelled `kind`; nullopt when the candidate has no decision. A decision whose spot cannot
// be built gets no answer and the policy is not asked.
std::optional<PolicyBackedDecisionOpportunity> tournamentDecision(const PolicyBackedTargetActionResolver& resolver,
                                                                  const TournamentCandidate& candidate,
                                                                  const LeakSpec& spec, DecisionOpportunityKind kind);

// As `tournamentDecision` facing an open, keeping the answer only when it recommends folding
// or going all in; any other answer leaves the decision unsupported.
std::optional<PolicyBackedDecisionOpportunity>
tournamentShoveFoldDecision(const PolicyBackedTargetActionResolver& resolver, const TournamentCandidate& candidate,
                            const LeakSpec& spec);

// One pass of a policy-backed tournament metric up to its own counting: the candidates, their
// classification, the policy-backed decisions of the eligible ones and the supported subset,
// all in candidate order.
struct TournamentPolicyBackedPass {
    using DecisionMaker = std::function<std::optional<PolicyBackedDecisionOpportunity>(const TournamentCandidate&)>;

    std::vector<TournamentCandidate> candidates;
    TournamentEligibilityClassification classification;
    std::vector<PolicyBackedDecisionOpportunity> decisions;
    std::vector<SupportedPolicyBackedDecisionOpportunity> supported;

    static TournamentPolicyBackedPass run(const LeakAnalysisSnapshot& snapshot,
                                          const std::vector<TournamentEligibilityGate>& gates,
                                          const DecisionMaker& makeDecision);

    // The result over the metric's denominator and its event and non-event spots: rate, the
    // evidence side chosen by the target, de-duplicated, the coverage of all decisions and the
    // funnel. The open-or-fold metrics also report the supported decisions they left out.
    LeakMetricResult result(const LeakSpec& spec, int64_t denominator, const std::vector<LeakEvidenceSpot>& eventSpots,
                            const std::vector<LeakEvidenceSpot>& nonEventSpots, bool reportsTargetsOutsideMetric) const;
};

// What the policy-backed tournament evaluators share: the resolver they reach the strategy
// policy through, given when the standard table builds them.
class TournamentPolicyBackedEvaluator : public LeakMetricEvaluating {
public:
    explicit TournamentPolicyBackedEvaluator(PolicyBackedTargetActionResolver targetActionResolver)
        : targetActionResolver_(std::move(targetActionResolver)) {}

    const PolicyBackedTargetActionResolver& targetActionResolver() const { return targetActionResolver_; }

protected:
    PolicyBackedTargetActionResolver targetActionResolver_;
};

} // namespace oxa
