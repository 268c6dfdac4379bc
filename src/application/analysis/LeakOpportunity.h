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
#include <functional>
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

    friend bool operator==(const PreflopOpportunityContext&, const PreflopOpportunityContext&) = default;
};

struct CBetOpportunityContext {
    int playersSeeingFlop = 0;

    // Three players are already multiway.
    bool isMultiway() const { return playersSeeingFlop >= 3; }

    friend bool operator==(const CBetOpportunityContext&, const CBetOpportunityContext&) = default;
};

struct AggressionOpportunityContext {
    LeakVillainPressure villainPressure;
    std::optional<DecisionOpportunity> heroResponse;

    friend bool operator==(const AggressionOpportunityContext&, const AggressionOpportunityContext&) = default;
};

// The category's own facts; the alternative always matches the opportunity's category.
struct PassiveInPositionPayload {
    bool stayedPassive = false;
    friend bool operator==(const PassiveInPositionPayload&, const PassiveInPositionPayload&) = default;
};
struct TurnBarrelPayload {
    bool flopCBetWasCalled = false;
    friend bool operator==(const TurnBarrelPayload&, const TurnBarrelPayload&) = default;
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

    friend bool operator==(const LeakOpportunity&, const LeakOpportunity&) = default;
};

// The opportunities of one hand list, analysed once and kept hand by hand, so that the
// snapshots of that list and of any selection of its hands can share them.
//
// Runs of consecutive hands are analysed side by side; each run's opportunities stay in the
// list they were built in (joining them would copy every opportunity once more, on one thread).
struct LeakHandListAnalysis {
    struct Run {
        std::vector<LeakOpportunity> opportunities; // the run's hands', in hand order, then analyzer order
        std::vector<size_t> handOfOpportunity;      // per opportunity, the index of its hand in the list
    };

    const std::vector<ParsedHand>* hands = nullptr; // not owned: outlives every snapshot over it
    std::vector<Run> runs;                          // in hand order
    std::vector<const LeakOpportunity*> firstOpportunity; // per hand where its opportunities start
    std::vector<const LeakOpportunity*> endOpportunity;   // per hand where they end

    // Calls `visit` on each opportunity of the hand at `hand`, in analyzer order.
    template <typename Visit>
    void forEachOpportunityOfHand(size_t hand, Visit&& visit) const {
        for (const LeakOpportunity* at = firstOpportunity[hand]; at != endOpportunity[hand]; ++at) visit(*at);
    }
    // The index of the hand an opportunity of this analysis belongs to; nullopt for any other.
    std::optional<size_t> handIndexOf(const LeakOpportunity& opportunity) const {
        // std::less: a total order even over pointers into other lists.
        const std::less<const LeakOpportunity*> before;
        for (const Run& run : runs) {
            const LeakOpportunity* first = run.opportunities.data();
            if (!before(&opportunity, first) && before(&opportunity, first + run.opportunities.size()))
                return run.handOfOpportunity[static_cast<size_t>(&opportunity - first)];
        }
        return std::nullopt;
    }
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
