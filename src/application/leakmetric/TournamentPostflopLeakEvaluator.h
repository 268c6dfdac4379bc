#pragma once

#include "application/leakmetric/LeakMetricEvaluating.h"
#include "application/leakmetric/TournamentDiagnosticReason.h"
#include "domain/hand/Card.h"
#include "domain/hand/HandAction.h"

#include <optional>
#include <vector>

namespace oxa {

// Three tournament metrics about a set (a pocket pair matching one card of an unpaired,
// non-threatening board) in a heads-up, single-raised pot with a stack-to-pot ratio of 2 to
// 12 and effective stacks of 20 to 100 big blinds (both windows closed):
// folding it to a small continuation bet, checking it back on the flop when checked to in
// position, and checking it back on a safe turn after a called flop bet. The evidence is
// always the events, whatever the target.
class TournamentPostflopLeakEvaluator final : public LeakMetricTallyingEvaluator {
public:
    enum class Family { flopStrongHandFold, missedFlopValue, missedTurnValue };

    explicit TournamentPostflopLeakEvaluator(Family family) : family_(family) {}

    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;

    Family family() const { return family_; }

    // Why the decision does not count; nullopt when it is eligible.
    static std::optional<TournamentDiagnosticReason>
    exclusionReason(const ParsedHand& hand, const DecisionOpportunity& decision, Family family);
    // A pocket pair that made a set with 3 or 4 distinct, known cards on an unpaired board
    // without three of a suit and without three ranks inside any five-rank straight window.
    static bool isSetOnSafeBoard(const std::vector<Card>& heroCards, const std::vector<Card>& boardCards);
    // Every chip-moving action carries a finite, positive amount and no action is unknown.
    static bool hasCompleteAmounts(const std::vector<HandAction>& actions);
    // Every action of the run is a hero check (true for an empty run).
    static bool areHeroChecks(const std::vector<HandAction>& actions);

private:
    Family family_;
};

} // namespace oxa
