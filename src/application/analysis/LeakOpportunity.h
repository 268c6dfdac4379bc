#pragma once

#include "application/spot/SpotContext.h"
#include "domain/hand/ActionType.h"
#include "domain/hand/ParsedHand.h"
#include "domain/hand/Position.h"
#include "domain/leak/DecisionOpportunity.h"
#include "domain/leak/LeakEvidenceSpot.h"
#include "domain/stats/PlayerStats.h"
#include "support/Uuid.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

namespace oxa {

// The kind of situation a leak metric counts; each has exactly one analyzer producing it.
enum class LeakOpportunityCategory { preflop, cbet, facingAggression, passiveInPosition, turnBarrel };

// The eleven facts about the preflop betting around the hero's first preflop decision.
struct PreflopOpportunityContext {
    bool heroEnteredPot = false;
    bool unopenedBeforeHero = true;
    std::optional<Position> openRaiserPosition;
    std::optional<ActionType> openRaiserActionType;
    bool openRaiseWasFirstVoluntaryAction = false;
    bool heroFacingOpen = false;
    bool heroFacingOpenNoAllIn = false;
    bool heroFacingAllIn = false;
    bool hasInterveningVoluntaryActionAfterOpenBeforeHero = false;
    bool heroOpenedPot = false;
    std::optional<DecisionOpportunity> threeBetResponse;
};

struct CBetOpportunityContext {
    int playersSeeingFlop = 0;

    // Three players are already multiway.
    bool isMultiway() const { return playersSeeingFlop >= 3; }
};

struct AggressionOpportunityContext {
    LeakVillainPressure villainPressure;
    std::optional<DecisionOpportunity> heroResponse;
};

// The category's own facts; the alternative always matches the opportunity's category.
struct PassiveInPositionPayload {
    bool stayedPassive = false;
};
struct TurnBarrelPayload {
    bool flopCBetWasCalled = false;
};
using LeakOpportunityPayload = std::variant<PreflopOpportunityContext, CBetOpportunityContext,
                                            AggressionOpportunityContext, PassiveInPositionPayload, TurnBarrelPayload>;

// One hero decision situation of one hand, as the leak metrics count it. Lives only in memory
// for one analysis run.
struct LeakOpportunity {
    Uuid handId;
    LeakOpportunityCategory category = LeakOpportunityCategory::preflop;
    Position heroPosition = Position::unknown;
    std::optional<DecisionOpportunity> decision;
    std::optional<SpotContext> spotContext; // absent whenever decision is
    LeakOpportunityPayload payload;

    // Each gives the payload's value when the payload has that case, else nullopt.
    std::optional<PreflopOpportunityContext> preflopContext() const;
    std::optional<CBetOpportunityContext> cbetContext() const;
    std::optional<AggressionOpportunityContext> aggressionContext() const;
    std::optional<bool> stayedPassive() const;
    std::optional<bool> flopCBetWasCalled() const;
};

// What every leak metric evaluation of one run reads: the statistics of a hand list, its
// hands by id and all their opportunities in hand order, then analyzer order.
struct LeakAnalysisSnapshot {
    PlayerStats stats;
    std::unordered_map<Uuid, ParsedHand> handsByID;
    std::vector<LeakOpportunity> opportunities;

    // The opportunities of one category, in snapshot order.
    std::vector<LeakOpportunity> opportunitiesOfCategory(LeakOpportunityCategory category) const;
};

} // namespace oxa
