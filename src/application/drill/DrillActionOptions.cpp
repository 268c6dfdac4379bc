#include "application/drill/DrillActionOptions.h"

#include "application/drill/StaticDrillAnswers.h"
#include "application/spot/SpotContextBuilder.h"
#include "support/RawValues.h"

#include <algorithm>
#include <initializer_list>
#include <set>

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

std::optional<QuestionAnswers> questionAnswers(const ParsedHand& hand, const LeakDecisionSpot& decision,
                                               StrategyPolicyResult& answer) {
    const std::vector<ActionType> accepted = answer.correctActions();
    QuestionAnswers answers;
    answers.available = availableActions(hand, decision, accepted);
    answers.heroAction = effectiveAction(decision.heroAction);
    if (!drillOptionsContain(answers.available, answers.heroAction)) return std::nullopt;
    answers.correct = correctActions(accepted, answers.available);
    if (answers.correct.empty()) return std::nullopt;
    // A leak's fixed answers state a tendency: the spot is asked only where they suit the hand,
    // and otherwise stays evidence.
    if (answer.source == StrategyPolicySource::staticSpec) {
        std::optional<std::vector<ActionType>> fitting =
            StaticDrillAnswers::goodAnswers(hand, decision, answers.correct, answers.available);
        if (!fitting) return std::nullopt;
        answers.correct = std::move(*fitting);
        answer.acceptableActions = answers.correct;
    }
    // The hero played it right: nothing to drill.
    if (drillOptionsContain(answers.correct, answers.heroAction)) return std::nullopt;
    return answers;
}

} // namespace DrillActionOptions

namespace DrillHintResolver {

namespace {

// Whether three of the board's ranks lie close together with each ace read as a one, as the
// shared texture's connected boards do with the ace high (within five ranks, or no gap of three):
// the texture reads an ace high only, yet on A-4-5 the ace plays low and a two or a three makes a
// straight.
bool closeInRankWithTheAceLow(const std::vector<Card>& board) {
    if (std::ranges::none_of(board, [](const Card& card) { return card.rank == Rank::ace; })) return false;
    std::set<int> distinct;
    for (const Card& card : board)
        if (card.rank != Rank::unknown) distinct.insert(card.rank == Rank::ace ? 1 : static_cast<int>(card.rank) + 2);
    if (distinct.size() < 3) return false;
    const std::vector<int> values(distinct.begin(), distinct.end());
    const std::vector<int> gaps = SpotContextBuilder::rankGaps(values);
    return values.back() - values.front() < 5 || *std::ranges::max_element(gaps) < 3;
}

// Without three known board cards there is no texture, so no texture's hint applies. The dry
// board's hint says it has no three cards close in rank, so a board whose cards are close with
// the ace low is not dry for it.
bool boardIsOfWetness(const std::vector<Card>& board, std::string_view wetness) {
    const auto texture = SpotContextBuilder::boardTexture(board);
    if (!texture || rawValue(texture->wetness) != wetness) return false;
    return texture->wetness != BoardWetnessTag::dry || !closeInRankWithTheAceLow(board);
}

// Whether the good answers are exactly `plays`, in any order.
bool arePlays(const std::vector<ActionType>& correctActions, const std::vector<ActionType>& plays) {
    if (correctActions.size() != plays.size()) return false;
    return std::ranges::all_of(plays, [&](ActionType play) { return drillOptionsContain(correctActions, play); });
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
            if (rule.plays && !arePlays(correctActions, *rule.plays)) continue;
            return rule.hint;
        }
    return config->hint;
}

} // namespace DrillHintResolver

} // namespace oxa
