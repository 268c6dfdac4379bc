#pragma once

#include "application/leakmetric/LeakMetricEvaluating.h"
#include "application/leakmetric/TournamentDiagnosticReason.h"

#include <optional>
#include <string>
#include <unordered_set>

namespace oxa {

// "tournament_deep_stack_limp_rate": first-in calls (limps) from outside the blinds when the
// hero holds 25 to 100 big blinds (both ends included) and every opponent still in the hand
// at least 25, at a table of three or more, in tournaments without bounties. Runs its own
// tests in a fixed order and reports every rejected candidate under one reason; the evidence
// is always the limps, whatever the target.
class TournamentDeepStackLimpRateEvaluator final : public LeakMetricTallyingEvaluator {
public:
    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;

    // Why the candidate does not count; nullopt when it is eligible.
    static std::optional<TournamentDiagnosticReason> exclusionReason(const ParsedHand& hand,
                                                                     const LeakOpportunity& opportunity);
    // A player other than the deciding hero who had not folded before the decision; players
    // yet to act, the blinds among them, remain.
    static bool isRemainingOpponent(const HandPlayer& player, const DecisionOpportunity& decision,
                                    const std::unordered_set<std::string>& foldedNames);
};

} // namespace oxa
