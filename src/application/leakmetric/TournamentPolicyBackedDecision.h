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

// One pass of a policy-backed tournament metric: the candidates, their classification, the
// policy-backed decisions of the eligible ones (counted in `decisions`) and the supported ones
// among them (counted in `supported`), each of which `count` adds to the metric's own counts.
struct TournamentPolicyBackedPass {
    using DecisionMaker = std::function<std::optional<PolicyBackedDecisionOpportunity>(const TournamentCandidate&)>;
    using Count = std::function<void(const SupportedPolicyBackedDecisionOpportunity&, LeakMetricTally&)>;

    static LeakMetricTally tally(const LeakAnalysisSnapshot& snapshot,
                                 const std::vector<TournamentEligibilityGate>& gates,
                                 const DecisionMaker& makeDecision, const Count& count);

    // The result over the tally's denominator and its event and non-event spots: rate, the
    // evidence side chosen by the target, de-duplicated, the coverage of all decisions and the
    // funnel. The open-or-fold metrics also report the supported decisions they left out.
    static LeakMetricResult result(const LeakSpec& spec, LeakMetricTally tally, bool reportsTargetsOutsideMetric);
};

// What the policy-backed tournament evaluators share: the resolver they reach the strategy
// policy through, given when the standard table builds them.
class TournamentPolicyBackedEvaluator : public LeakMetricTallyingEvaluator {
public:
    explicit TournamentPolicyBackedEvaluator(PolicyBackedTargetActionResolver targetActionResolver)
        : targetActionResolver_(std::move(targetActionResolver)) {}

    const PolicyBackedTargetActionResolver& targetActionResolver() const { return targetActionResolver_; }

protected:
    PolicyBackedTargetActionResolver targetActionResolver_;
};

} // namespace oxa
