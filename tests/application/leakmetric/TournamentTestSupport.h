#pragma once

// Small tournament hands, opportunities and snapshots for the tournament metric tests, and a
// strategy policy whose answers the test sets per hand.

#include "application/analysis/AnalysisHandBuilder.h"
#include "application/analysis/LeakOpportunity.h"
#include "application/leakmetric/LeakMetricEvaluating.h"
#include "application/leakmetric/LeakMetricResult.h"
#include "application/strategy/StrategyPolicyRecommending.h"
#include "domain/leak/LeakSpec.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa::testing {

// A tournament table with the big blind at 100 chips; stacks are given in big blinds.
class TournamentTable {
public:
    TournamentTable() : builder_(100) {}

    TournamentTable& seat(const std::string& name, Position position, double stackBB) {
        builder_.seat(name, position, stackBB * 100);
        return *this;
    }
    TournamentTable& blinds() {
        builder_.blinds();
        return *this;
    }
    // Amounts in big blinds.
    TournamentTable& pre(const std::string& name, ActionType type, std::optional<double> amountBB = std::nullopt,
                         bool allIn = false) {
        return act(Street::preflop, name, type, amountBB, allIn);
    }
    TournamentTable& flop(const std::string& name, ActionType type, std::optional<double> amountBB = std::nullopt,
                          bool allIn = false) {
        return act(Street::flop, name, type, amountBB, allIn);
    }
    TournamentTable& turn(const std::string& name, ActionType type, std::optional<double> amountBB = std::nullopt,
                          bool allIn = false) {
        return act(Street::turn, name, type, amountBB, allIn);
    }
    TournamentTable& act(Street street, const std::string& name, ActionType type, std::optional<double> amountBB,
                         bool allIn = false) {
        builder_.act(street, name, type, amountBB ? std::optional<double>(*amountBB * 100) : std::nullopt, allIn);
        return *this;
    }
    // Cards as "Ah", "Td", ...
    TournamentTable& heroCards(const std::vector<std::string>& texts) {
        heroCards_ = cards(texts);
        return *this;
    }
    TournamentTable& board(const std::vector<std::string>& texts) {
        board_ = cards(texts);
        return *this;
    }
    static std::vector<Card> cards(const std::vector<std::string>& texts) {
        std::vector<Card> out;
        for (const std::string& text : texts) {
            Card card;
            card.rank = rankFromRaw(text.substr(0, 1)).value_or(Rank::unknown);
            card.suit = suitFromRaw(text.substr(1, 1)).value_or(Suit::unknown);
            out.push_back(card);
        }
        return out;
    }
    int64_t last() const { return builder_.last(); }

    ParsedHand build(std::optional<double> bounty = std::nullopt) const {
        ParsedHand hand = builder_.build();
        hand.gameFormat = GameFormat::tournament;
        if (heroCards_) hand.heroHoleCards = heroCards_;
        hand.board = board_;
        TournamentContext context;
        context.tournamentId = "T1";
        context.bounty = bounty;
        hand.tournamentContext = context;
        return hand;
    }

private:
    AnalysisHandBuilder builder_;
    std::optional<std::vector<Card>> heroCards_;
    std::vector<Card> board_;
};

// The hero decision at `index`: its evidence spot shows the hero's cards and the board as it
// stood on the action's street.
inline DecisionOpportunity decisionAt(const ParsedHand& hand, int64_t index,
                                      DecisionOpportunityKind kind = DecisionOpportunityKind::passivePreflopEntry) {
    const HandAction& action = hand.actions.at(static_cast<size_t>(index));
    DecisionOpportunity decision;
    decision.handId = hand.id;
    decision.decisionPointIndex = index;
    decision.heroAction = action;
    LeakEvidenceSpot& spot = decision.evidenceSpot;
    spot.handId = hand.id;
    spot.heroActionId = action.id;
    spot.street = action.street;
    spot.kind = kind;
    spot.heroActionType = action.type;
    spot.heroPosition = hand.heroPosition;
    if (hand.heroHoleCards) spot.heroCards = *hand.heroHoleCards;
    const size_t shown = action.street == Street::flop    ? 3
                         : action.street == Street::turn  ? 4
                         : action.street == Street::river ? 5
                                                          : 0;
    spot.boardCards.assign(hand.board.begin(),
                           hand.board.begin() + static_cast<long>(std::min(shown, hand.board.size())));
    return decision;
}

// Preflop contexts as the opportunity analysis states them.
inline PreflopOpportunityContext unopenedPot() { return PreflopOpportunityContext{}; }

inline PreflopOpportunityContext facingOpen(Position opener, bool allIn = false) {
    PreflopOpportunityContext context;
    context.unopenedBeforeHero = false;
    context.openRaiserPosition = opener;
    context.openRaiserActionType = allIn ? ActionType::allIn : ActionType::raise;
    context.openRaiseWasFirstVoluntaryAction = true;
    context.heroFacingOpen = true;
    context.heroFacingOpenNoAllIn = !allIn;
    context.heroFacingAllIn = allIn;
    return context;
}

// A preflop opportunity of the hand, with the hero decision at `decisionIndex` when given.
inline LeakOpportunity preflopOpportunity(const ParsedHand& hand, std::optional<int64_t> decisionIndex,
                                          PreflopOpportunityContext context = unopenedPot()) {
    LeakOpportunity opportunity;
    opportunity.handId = hand.id;
    opportunity.category = LeakOpportunityCategory::preflop;
    opportunity.heroPosition = hand.heroPosition;
    if (decisionIndex) opportunity.decision = decisionAt(hand, *decisionIndex);
    opportunity.payload = context;
    return opportunity;
}

// The hands and opportunities an evaluator reads, in the order added.
class SnapshotBuilder {
public:
    SnapshotBuilder& hand(const ParsedHand& hand) {
        snapshot_.handsByID.emplace(hand.id, hand);
        return *this;
    }
    SnapshotBuilder& opportunity(LeakOpportunity opportunity) {
        snapshot_.opportunities.push_back(std::move(opportunity));
        return *this;
    }
    // The hand and one preflop opportunity of it.
    SnapshotBuilder& preflop(const ParsedHand& hand, std::optional<int64_t> decisionIndex,
                             PreflopOpportunityContext context = unopenedPot()) {
        this->hand(hand);
        return opportunity(preflopOpportunity(hand, decisionIndex, context));
    }
    const LeakAnalysisSnapshot& build() const { return snapshot_; }

private:
    LeakAnalysisSnapshot snapshot_;
};

// One preflop decision of the hero at a tournament table: who sits where with how many big
// blinds, what the hero did, and the preflop facts its opportunity states. When the context
// has an opener seated at the table, that player opens before the hero.
struct PreflopSpot {
    Position hero = Position::btn;
    double heroStack = 15;
    double othersStack = 40;
    int players = 6;
    ActionType action = ActionType::call;
    bool allInFlag = false;
    PreflopOpportunityContext context = unopenedPot();
    bool withDecision = true;
    std::optional<std::string> pressureFrom; // the player named as the hero's villain

    PreflopSpot& seat(Position position) {
        hero = position;
        return *this;
    }
    PreflopSpot& stack(double stackBB) {
        heroStack = stackBB;
        return *this;
    }
    PreflopSpot& table(int count) {
        players = count;
        return *this;
    }
    PreflopSpot& acting(ActionType type) {
        action = type;
        return *this;
    }
    PreflopSpot& allIn() {
        allInFlag = true;
        return *this;
    }
    PreflopSpot& facing(PreflopOpportunityContext preflop) {
        context = preflop;
        return *this;
    }
    PreflopSpot& undecided() {
        withDecision = false;
        return *this;
    }
    PreflopSpot& pressure(std::string name) {
        pressureFrom = std::move(name);
        return *this;
    }

    ParsedHand hand() const {
        static const std::pair<const char*, Position> seats[] = {{"Bb", Position::bb},   {"Sb", Position::sb},
                                                                 {"Btn", Position::btn}, {"Co", Position::co},
                                                                 {"Hj", Position::hj},   {"Utg", Position::utg}};
        TournamentTable table;
        table.seat("Hero", hero, heroStack);
        int seated = 1;
        for (const auto& [name, position] : seats) {
            if (seated >= players) break;
            if (position == hero) continue;
            table.seat(name, position, othersStack);
            ++seated;
        }
        table.blinds();
        if (context.openRaiserPosition && *context.openRaiserPosition != hero) {
            for (const auto& [name, position] : seats) {
                if (position != *context.openRaiserPosition) continue;
                if (context.heroFacingAllIn) {
                    table.pre(name, ActionType::allIn, othersStack);
                } else {
                    table.pre(name, ActionType::raise, 2.5);
                }
            }
        }
        std::optional<double> amount;
        if (action == ActionType::call) amount = context.heroFacingOpen ? 2.5 : 1;
        if (action == ActionType::raise || action == ActionType::bet) amount = allInFlag ? heroStack : 2.5;
        if (action == ActionType::allIn) amount = heroStack;
        table.pre("Hero", action, amount, allInFlag);
        return table.build();
    }

    LeakOpportunity opportunity(const ParsedHand& hand) const {
        LeakOpportunity opportunity = preflopOpportunity(
            hand, withDecision ? std::optional<int64_t>(static_cast<int64_t>(hand.actions.size()) - 1) : std::nullopt,
            context);
        if (opportunity.decision && pressureFrom) {
            LeakVillainPressure pressure;
            pressure.playerName = *pressureFrom;
            pressure.actionType = ActionType::raise;
            opportunity.decision->evidenceSpot.villainPressure = pressure;
        }
        return opportunity;
    }
};

// What became of a snapshot's single candidate: the reason that excluded it, or whether it
// counted as an event, or that it was left out of the denominator.
inline std::string outcomeOf(const LeakMetricResult& result) {
    if (!result.diagnostics) return "no diagnostics";
    const LeakMetricDiagnostics& diagnostics = *result.diagnostics;
    if (!diagnostics.exclusions.empty()) return diagnostics.exclusions.front().reason;
    if (diagnostics.denominatorOpportunities == 0) return "not counted";
    return diagnostics.eventCount > 0 ? "event" : "non-event";
}

// A definition with the given target and configuration.
inline LeakSpec tournamentSpec(LeakMetricConfig config = {}, double minExpected = 0, double maxExpected = 20) {
    LeakSpec spec;
    spec.id = "tournament.test_leak";
    spec.gameFormat = GameFormat::tournament;
    spec.threshold = LeakThreshold{minExpected, maxExpected, 10};
    spec.metricConfig = config;
    return spec;
}

// Answers per hand as the test sets them, nothing for other hands; remembers every question.
class ScriptedPolicy final : public StrategyPolicyRecommending {
public:
    void answer(const ParsedHand& hand, std::optional<ActionType> recommended,
                std::vector<ActionType> acceptable = {}) {
        StrategyPolicyResult result;
        result.recommendedAction = recommended;
        result.acceptableActions = std::move(acceptable);
        result.policyId = "scripted";
        answers_[hand.id] = result;
    }
    // The answer for every hand without one of its own.
    void answerAll(std::optional<ActionType> recommended, std::vector<ActionType> acceptable = {}) {
        StrategyPolicyResult result;
        result.recommendedAction = recommended;
        result.acceptableActions = std::move(acceptable);
        result.policyId = "scripted";
        fallback_ = result;
    }

    std::optional<StrategyPolicyResult> recommend(std::string_view, const StrategySpot& spot,
                                                  const LeakSpec*) const override {
        asked_.push_back(spot);
        const auto found = answers_.find(spot.handId());
        if (found == answers_.end()) return fallback_;
        return found->second;
    }

    const std::vector<StrategySpot>& asked() const { return asked_; }

private:
    std::map<Uuid, StrategyPolicyResult> answers_;
    std::optional<StrategyPolicyResult> fallback_;
    mutable std::vector<StrategySpot> asked_;
};

// The outcome of one spot measured alone, after `adjust` changed its hand or opportunity.
using SpotAdjustment = std::function<void(ParsedHand&, LeakOpportunity&)>;
inline std::string outcomeOfSpot(const LeakMetricEvaluating& evaluator, const LeakSpec& spec, const PreflopSpot& spot,
                                 const SpotAdjustment& adjust = {}) {
    ParsedHand hand = spot.hand();
    LeakOpportunity opportunity = spot.opportunity(hand);
    if (adjust) adjust(hand, opportunity);
    SnapshotBuilder snapshot;
    snapshot.hand(hand).opportunity(opportunity);
    return outcomeOf(evaluator.evaluate(spec, snapshot.build()));
}

// Common adjustments: an opportunity whose payload is not the preflop one, a hand without a
// big blind.
inline void otherPayload(ParsedHand&, LeakOpportunity& opportunity) { opportunity.payload = CBetOpportunityContext{2}; }
inline void zeroBigBlind(ParsedHand& hand, LeakOpportunity&) { hand.blinds.big = 0; }

inline std::vector<LeakMetricExclusionCount> exclusionsOf(const LeakMetricResult& result) {
    return result.diagnostics ? result.diagnostics->exclusions : std::vector<LeakMetricExclusionCount>{};
}

inline std::vector<Uuid> handsOf(const std::vector<LeakEvidenceSpot>& spots) {
    std::vector<Uuid> ids;
    for (const auto& spot : spots) ids.push_back(spot.handId);
    return ids;
}

} // namespace oxa::testing
