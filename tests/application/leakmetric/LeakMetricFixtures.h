/*
 * Builds the specs, decisions, opportunities, snapshots and policy answers that the metric tests
 * feed to evaluators, and picks kinds or actions out of the evidence that comes back. A test
 * usually makes a decision, wraps it in an opportunity, gathers opportunities into a snapshot and
 * evaluates it against a spec. The ids tie these together: a decision and its evidence spot share
 * hand and action ids, and the scripted policy answers by hand id.
 */
#pragma once

// Small authored definitions, decisions and opportunities for the metric tests. Each
// decision gets fresh hand and action ids unless the test passes its own.

#include "application/analysis/LeakOpportunity.h"
#include "application/strategy/StrategyPolicyRecommending.h"
#include "domain/leak/LeakSpec.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// The tests write configurations with designated initializers: every field they leave out is
// meant to stay absent.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace oxa::testing {

// A stack-and-position bucket of a metric's config: stacks from `min` (none: from nothing) below
// `max` big blinds, for the given positions (none: every seat).
inline LeakStackPositionBucket stackPositionBucket(std::optional<double> min, double max,
                                                   std::optional<std::vector<std::string>> positions = std::nullopt) {
    return LeakStackPositionBucket{min, max, std::move(positions)};
}

// The default target of 0 to 30 has no floor, so evidence comes from the events; withFloorTarget
// switches a spec to the other side.
inline LeakSpec metricSpec(std::string metricId, std::optional<LeakMetricConfig> config = std::nullopt,
                           double minExpected = 0, double maxExpected = 30) {
    LeakSpec spec;
    // Reads metricId before it is moved from below; the two lines cannot be swapped. The metric
    // "m" gets the leak id "test.m".
    spec.id = "test." + metricId;
    spec.displayName = "Test leak";
    spec.category = "test";
    spec.metricId = std::move(metricId);
    spec.threshold = LeakThreshold{minExpected, maxExpected, 10};
    spec.metricConfig = std::move(config);
    return spec;
}

// Takes the spec by value, so the caller's own keeps its target and a test can evaluate both.
inline LeakSpec withFloorTarget(LeakSpec spec) {
    spec.threshold = LeakThreshold{50, 100, 10};
    return spec;
}

// Default arguments are evaluated at each call, so two calls without a hand id give two different
// hands. Hand, action id, street and type are written to both the action and its evidence spot and
// must stay in step.
inline DecisionOpportunity decision(ActionType type, Street street = Street::preflop,
                                    DecisionOpportunityKind kind = DecisionOpportunityKind::facingAggression,
                                    Uuid handId = Uuid::random(), int64_t index = 0) {
    DecisionOpportunity opportunity;
    opportunity.handId = handId;
    opportunity.decisionPointIndex = index;
    opportunity.heroAction.id = Uuid::random();
    opportunity.heroAction.street = street;
    opportunity.heroAction.playerName = "Hero";
    opportunity.heroAction.type = type;
    opportunity.heroAction.isHero = true;
    opportunity.evidenceSpot.handId = handId;
    opportunity.evidenceSpot.heroActionId = opportunity.heroAction.id;
    opportunity.evidenceSpot.street = street;
    opportunity.evidenceSpot.kind = kind;
    opportunity.evidenceSpot.heroActionType = type;
    return opportunity;
}

inline LeakOpportunity opportunity(LeakOpportunityCategory category, LeakOpportunityPayload payload,
                                   std::optional<DecisionOpportunity> decision,
                                   Position heroPosition = Position::unknown, std::optional<Uuid> handId = std::nullopt) {
    LeakOpportunity made;
    // An explicit hand id wins, then the decision's, then a random one. This has to run before the
    // decision is moved into the result.
    made.handId = handId ? *handId : decision ? decision->handId : Uuid::random();
    made.category = category;
    made.heroPosition = heroPosition;
    made.decision = std::move(decision);
    made.payload = std::move(payload);
    return made;
}

// Hands are optional: the tests that need no hand lookup pass opportunities alone.
inline LeakAnalysisSnapshot snapshotOf(std::vector<LeakOpportunity> opportunities,
                                       std::vector<ParsedHand> hands = {}) {
    LeakAnalysisSnapshot snapshot;
    snapshot.opportunities = std::move(opportunities);
    for (auto& hand : hands) snapshot.handsByID.emplace(hand.id, std::move(hand));
    return snapshot;
}

// Keeps order and repeats, so one comparison checks which spots were reported and in what order.
// The same goes for actionsOf.
inline std::vector<DecisionOpportunityKind> kindsOf(const std::vector<LeakEvidenceSpot>& spots) {
    std::vector<DecisionOpportunityKind> kinds;
    for (const auto& spot : spots) kinds.push_back(spot.kind);
    return kinds;
}

inline std::vector<ActionType> actionsOf(const std::vector<LeakEvidenceSpot>& spots) {
    std::vector<ActionType> types;
    for (const auto& spot : spots) types.push_back(spot.heroActionType);
    return types;
}

inline StrategyPolicyResult recommending(ActionType action, std::vector<ActionType> acceptable = {}) {
    StrategyPolicyResult result;
    result.recommendedAction = action;
    result.acceptableActions = std::move(acceptable);
    return result;
}

// Answers by hand id and remembers every question, so a test sees whether the policy was asked.
class ScriptedStrategyPolicy final : public StrategyPolicyRecommending {
public:
    // Filled by the test before it evaluates. A hand without an entry stands for a policy that has
    // no recommendation.
    std::map<Uuid, StrategyPolicyResult> answers;
    // The two logs are mutable because recommend is const; they grow together, one entry per
    // question.
    mutable std::vector<Uuid> askedHands;
    mutable std::vector<std::string> askedLeakIds;

    std::optional<StrategyPolicyResult> recommend(std::string_view leakId, const StrategySpot& spot,
                                                  const LeakSpec*) const override {
        // Recorded before the lookup, so a question that finds no answer is still logged.
        askedHands.push_back(spot.handId());
        // Copies the viewed characters into a string of its own, so the log does not depend on the
        // caller's text staying alive.
        askedLeakIds.emplace_back(leakId);
        const auto found = answers.find(spot.handId());
        if (found == answers.end()) return std::nullopt;
        return found->second;
    }
};

} // namespace oxa::testing
