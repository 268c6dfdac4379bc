#pragma once

#include "application/spot/SpotContext.h"
#include "domain/hand/ActionType.h"
#include "domain/hand/ParsedHand.h"
#include "domain/hand/Position.h"
#include "domain/leak/DecisionOpportunity.h"
#include "domain/leak/LeakEvidenceSpot.h"
#include "domain/stats/PlayerStats.h"
#include "support/Uuid.h"

#include <cstddef>
#include <cstdint>
#include <memory>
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

// The opportunities of one hand list, analysed once and kept hand by hand, so that the
// snapshots of that list and of any selection of its hands can share them.
struct LeakHandListAnalysis {
    const std::vector<ParsedHand>* hands = nullptr; // not owned: outlives every snapshot over it
    std::vector<LeakOpportunity> opportunities;     // every hand's, in hand order, then analyzer order
    std::vector<size_t> firstOpportunity;           // per hand where its run starts, then the total
    std::vector<size_t> handOfOpportunity;          // per opportunity, the index of its hand
};

// What every leak metric evaluation of one run reads: the statistics of a hand list, its
// hands by id and all their opportunities in hand order, then analyzer order.
//
// A snapshot either holds copies (`handsByID`, `opportunities`) or, built by the leak measurer
// over an analysed list whose hand ids are distinct, names its hands in `sharedHands` (indices
// into `sharedAnalysis`, in list order) and leaves both copies empty. Only evaluators that read
// it through forEachOpportunityOfCategory and handOf are handed the second kind.
struct LeakAnalysisSnapshot {
    PlayerStats stats;
    std::unordered_map<Uuid, ParsedHand> handsByID;
    std::vector<LeakOpportunity> opportunities;
    std::shared_ptr<const LeakHandListAnalysis> sharedAnalysis;
    std::vector<size_t> sharedHands;

    // The opportunities of one category, in snapshot order.
    std::vector<LeakOpportunity> opportunitiesOfCategory(LeakOpportunityCategory category) const;
};

} // namespace oxa
