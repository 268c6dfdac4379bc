#pragma once

#include "application/spot/LeakDecisionSpot.h"
#include "application/strategy/StrategyPolicyResult.h"
#include "domain/hand/ActionType.h"
#include "domain/hand/Card.h"
#include "domain/hand/HandAction.h"
#include "domain/hand/ParsedHand.h"
#include "domain/leak/LeakDrillConfig.h"

#include <array>
#include <vector>

namespace oxa {

// How the good answers of a drill question are framed.
enum class DrillAnswerMode { recommendedResponse, acceptableResponses };

std::string_view rawValue(DrillAnswerMode mode);
std::optional<DrillAnswerMode> drillAnswerModeFromRaw(std::string_view raw);
void to_json(Json& json, const DrillAnswerMode& mode);
void from_json(const Json& json, DrillAnswerMode& mode);

// A bet-size choice of a drill question.
enum class DrillSizingOption { quarterPot, halfPot, pot, allIn };

inline constexpr std::array<DrillSizingOption, 4> allDrillSizingOptions{
    DrillSizingOption::quarterPot, DrillSizingOption::halfPot, DrillSizingOption::pot, DrillSizingOption::allIn};

std::string_view rawValue(DrillSizingOption option);
std::optional<DrillSizingOption> drillSizingOptionFromRaw(std::string_view raw);
// "1/4 Pot", "1/2 Pot", "Pot", "All-in".
std::string_view displayLabel(DrillSizingOption option);
void to_json(Json& json, const DrillSizingOption& option);
void from_json(const Json& json, DrillSizingOption& option);

namespace DrillActionOptions {

// Every action list a drill offers comes out in this order, each action once; posts and
// `unknown` are never offered.
inline constexpr std::array<ActionType, 6> displayOrder{ActionType::fold, ActionType::check, ActionType::call,
                                                        ActionType::bet,  ActionType::raise, ActionType::allIn};

// The answer choices of a question stored without any: a base set by street and hero
// action, plus the hero action and the correct actions, in display order.
std::vector<ActionType> fallbackActions(ActionType heroAction, const std::vector<ActionType>& correctActions,
                                        Street street);

// What a drill treats a hand action as: a call stays a call even all in; otherwise an all-in
// flag or type counts as allIn.
ActionType effectiveAction(const HandAction& action);

// Whether the hero faces a bet at the decision: recorded villain pressure, or a bet, raise or
// all-in of another player earlier on the decision's street.
bool facesAggression(const ParsedHand& hand, const LeakDecisionSpot& decision);

// The answer choices of a decision: fold, call, raise preflop or when facing a bet, else
// check, bet; plus allIn when the hero went all in or a candidate is allIn. Display order.
std::vector<ActionType> availableActions(const ParsedHand& hand, const LeakDecisionSpot& decision,
                                         const std::vector<ActionType>& candidates);

// The candidates that are offered, in display order, each once.
std::vector<ActionType> correctActions(const std::vector<ActionType>& candidates,
                                       const std::vector<ActionType>& available);

// What a question of a graded decision offers: its choices, its good answers and the hero's
// action as a drill reads it.
struct QuestionAnswers {
    std::vector<ActionType> available;
    std::vector<ActionType> correct;
    ActionType heroAction = ActionType::unknown;
};

// The answers of a question of the decision that `answer` grades; none when the hero's action is
// not offered, no good answer is, the leak's fixed answers do not suit the hand
// (StaticDrillAnswers) or the hero played it right. Fixed answers that suit the hand are written
// back into `answer`, so that its note names them.
std::optional<QuestionAnswers> questionAnswers(const ParsedHand& hand, const LeakDecisionSpot& decision,
                                               StrategyPolicyResult& answer);

} // namespace DrillActionOptions

namespace DrillHintResolver {

// The first hint rule that fits the decision's recorded pressure and the good answers, else
// the configuration's own hint; none without a configuration.
std::optional<std::string> hint(const std::optional<LeakDrillConfig>& config, const LeakDecisionSpot& decision,
                                const std::vector<ActionType>& correctActions);

} // namespace DrillHintResolver

} // namespace oxa
