#pragma once

#include "domain/hand/ActionType.h"
#include "domain/hand/Card.h"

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

} // namespace DrillActionOptions

} // namespace oxa
