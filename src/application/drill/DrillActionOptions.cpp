#include "application/drill/DrillActionOptions.h"

#include "support/RawValues.h"

#include <algorithm>

namespace oxa {

namespace {

constexpr raw::Table<DrillAnswerMode, 2> answerModeTable{{{DrillAnswerMode::recommendedResponse, "recommended_response"},
                                                          {DrillAnswerMode::acceptableResponses, "acceptable_responses"}}};

constexpr raw::Table<DrillSizingOption, 4> sizingTable{{{DrillSizingOption::quarterPot, "quarter_pot"},
                                                        {DrillSizingOption::halfPot, "half_pot"},
                                                        {DrillSizingOption::pot, "pot"},
                                                        {DrillSizingOption::allIn, "all_in"}}};

bool contains(const std::vector<ActionType>& actions, ActionType action) {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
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
    const bool offerable = contains(std::vector<ActionType>(displayOrder.begin(), displayOrder.end()), heroAction);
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

    std::vector<ActionType> ordered;
    for (ActionType action : displayOrder)
        if (contains(base, action)) ordered.push_back(action);
    return ordered;
}

} // namespace DrillActionOptions

} // namespace oxa
