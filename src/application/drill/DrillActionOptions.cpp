#include "application/drill/DrillActionOptions.h"

#include "application/practice/HoldingStrength.h"
#include "application/spot/SpotContextBuilder.h"
#include "support/RawValues.h"

#include <algorithm>
#include <initializer_list>
#include <map>

namespace oxa {

namespace {

constexpr raw::Table<DrillAnswerMode, 2> answerModeTable{{{DrillAnswerMode::recommendedResponse, "recommended_response"},
                                                          {DrillAnswerMode::acceptableResponses, "acceptable_responses"}}};

constexpr raw::Table<DrillSizingOption, 4> sizingTable{{{DrillSizingOption::quarterPot, "quarter_pot"},
                                                        {DrillSizingOption::halfPot, "half_pot"},
                                                        {DrillSizingOption::pot, "pot"},
                                                        {DrillSizingOption::allIn, "all_in"}}};

bool drillOptionsContain(const std::vector<ActionType>& actions, ActionType action) {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// The members of `actions` that drills offer, in display order, each once.
std::vector<ActionType> drillDisplayOrdered(const std::vector<ActionType>& actions) {
    std::vector<ActionType> ordered;
    for (ActionType action : DrillActionOptions::displayOrder)
        if (drillOptionsContain(actions, action)) ordered.push_back(action);
    return ordered;
}

} // namespace

std::string_view rawValue(DrillAnswerMode mode) { return raw::valueOf(answerModeTable, mode); }
std::optional<DrillAnswerMode> drillAnswerModeFromRaw(std::string_view text) {
    return raw::caseOf(answerModeTable, text);
}
OXA_RAW_VALUE_CODERS(DrillAnswerMode, answerModeTable, "DrillAnswerMode")

std::string_view rawValue(DrillSizingOption option) { return raw::valueOf(sizingTable, option); }
std::optional<DrillSizingOption> drillSizingOptionFromRaw(std::string_view text) {
    return raw::caseOf(sizingTable, text);
}
std::string_view displayLabel(DrillSizingOption option) {
    switch (option) {
    case DrillSizingOption::quarterPot: return "1/4 Pot";
    case DrillSizingOption::halfPot: return "1/2 Pot";
    case DrillSizingOption::pot: return "Pot";
    case DrillSizingOption::allIn: return "All-in";
    }
    return {};
}
OXA_RAW_VALUE_CODERS(DrillSizingOption, sizingTable, "DrillSizingOption")

namespace DrillActionOptions {

std::vector<ActionType> fallbackActions(ActionType heroAction, const std::vector<ActionType>& correctActions,
                                        Street street) {
    std::vector<ActionType> base;
    const bool offerable = std::find(displayOrder.begin(), displayOrder.end(), heroAction) != displayOrder.end();
    if (street == Street::preflop) {
        base = {ActionType::fold, ActionType::call, ActionType::raise};
    } else if (!offerable) {
        base.assign(displayOrder.begin(), displayOrder.end());
    } else if (heroAction == ActionType::check || heroAction == ActionType::bet) {
        base = {ActionType::check, ActionType::bet};
    } else {
        base = {ActionType::fold, ActionType::call, ActionType::raise};
    }
    base.push_back(heroAction);
    base.insert(base.end(), correctActions.begin(), correctActions.end());

    return drillDisplayOrdered(base);
}

ActionType effectiveAction(const HandAction& action) { return action.effectiveType(); }

bool facesAggression(const ParsedHand& hand, const LeakDecisionSpot& decision) {
    if (decision.villainPressure) return true;
    const Street street = decision.evidenceSpot.street;
    const auto end = std::min<int64_t>(decision.decisionPointIndex, static_cast<int64_t>(hand.actions.size()));
    for (int64_t index = 0; index < end; ++index) {
        const HandAction& action = hand.actions[static_cast<size_t>(index)];
        if (action.street != street || action.isHero) continue;
        if (action.type == ActionType::bet || action.type == ActionType::raise || action.type == ActionType::allIn)
            return true;
    }
    return false;
}

std::vector<ActionType> availableActions(const ParsedHand& hand, const LeakDecisionSpot& decision,
                                         const std::vector<ActionType>& candidates) {
    std::vector<ActionType> base;
    if (decision.evidenceSpot.street == Street::preflop || facesAggression(hand, decision))
        base = {ActionType::fold, ActionType::call, ActionType::raise};
    else
        base = {ActionType::check, ActionType::bet};
    if (effectiveAction(decision.heroAction) == ActionType::allIn || drillOptionsContain(candidates, ActionType::allIn))
        base.push_back(ActionType::allIn);
    return drillDisplayOrdered(base);
}

std::vector<ActionType> correctActions(const std::vector<ActionType>& candidates,
                                       const std::vector<ActionType>& available) {
    std::vector<ActionType> both;
    for (ActionType action : displayOrder)
        if (drillOptionsContain(candidates, action) && drillOptionsContain(available, action)) both.push_back(action);
    return both;
}

namespace {

// Whether an opponent still in the hand has chips behind before the decision: when every one is
// all in (or folded), nobody is left to raise.
bool anOpponentCanStillAct(const ParsedHand& hand, const LeakDecisionSpot& decision) {
    std::map<std::string, bool> inWithChips; // by player, of those who took part
    const auto end = std::min<int64_t>(decision.decisionPointIndex, static_cast<int64_t>(hand.actions.size()));
    for (int64_t index = 0; index < end; ++index) {
        const HandAction& action = hand.actions[static_cast<size_t>(index)];
        if (action.isHero) continue;
        bool& canAct = inWithChips.try_emplace(action.playerName, true).first->second;
        if (action.type == ActionType::fold || action.isAllInAction()) canAct = false;
    }
    return std::any_of(inWithChips.begin(), inWithChips.end(), [](const auto& player) { return player.second; });
}

} // namespace

bool staticAnswersFitHand(const ParsedHand& hand, const LeakDecisionSpot& decision,
                          const std::vector<ActionType>& correctActions) {
    const auto answers = [&](std::initializer_list<ActionType> actions) {
        return std::any_of(correctActions.begin(), correctActions.end(), [&](ActionType action) {
            return std::find(actions.begin(), actions.end(), action) != actions.end();
        });
    };
    const bool facing = facesAggression(hand, decision);
    const bool putsChipsIn = answers({ActionType::call, ActionType::bet, ActionType::raise, ActionType::allIn});
    if (!facing && putsChipsIn) return true;
    // Against an all-in nobody can raise: an answer of raising alone cannot be played.
    if (facing && putsChipsIn && !answers({ActionType::call}) && !anOpponentCanStillAct(hand, decision)) return false;
    const std::vector<Card>& holeCards = hand.heroHoleCards && !hand.heroHoleCards->empty()
                                             ? *hand.heroHoleCards
                                             : decision.evidenceSpot.heroCards;
    const std::optional<HoldingStrength> strength = HoldingStrength::read(holeCards, decision.evidenceSpot.boardCards);
    if (!strength) return false;
    if (putsChipsIn) return strength->strongMadeHand || strength->goodDraw;
    // A strong made hand calls or bets for value and a good draw has the price to go on or may
    // bet itself: folding or checking is the answer only for what is left. A flop bet is no
    // reason to give up a pair either; from the turn on, weak pairs are let go.
    if (strength->strongMadeHand || strength->goodDraw) return false;
    return !(facing && decision.evidenceSpot.street == Street::flop && strength->madeHand);
}

} // namespace DrillActionOptions

namespace DrillHintResolver {

namespace {

// Without three known board cards there is no texture, so no texture's hint applies.
bool boardIsOfWetness(const std::vector<Card>& board, std::string_view wetness) {
    const auto texture = SpotContextBuilder::boardTexture(board);
    return texture && rawValue(texture->wetness) == wetness;
}

} // namespace

std::optional<std::string> hint(const std::optional<LeakDrillConfig>& config, const LeakDecisionSpot& decision,
                                const std::vector<ActionType>& correctActions) {
    if (!config) return std::nullopt;
    // Only recorded pressure counts here; an earlier bet that makes the choices "facing a
    // bet" does not pick a pressure rule.
    const bool pressure = decision.villainPressure.has_value();
    if (config->hintRules)
        for (const LeakDrillHintRule& rule : *config->hintRules) {
            if (rule.facingPressure && *rule.facingPressure != pressure) continue;
            if (rule.correctAction && !drillOptionsContain(correctActions, *rule.correctAction)) continue;
            if (rule.boardWetness && !boardIsOfWetness(decision.evidenceSpot.boardCards, *rule.boardWetness)) continue;
            return rule.hint;
        }
    return config->hint;
}

} // namespace DrillHintResolver

} // namespace oxa
