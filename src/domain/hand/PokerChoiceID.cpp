/*
 * Translates choices to and from text, and actions into choices. The text functions and the JSON
 * coders share one table, so their spellings cannot drift apart; the action mapping is a separate
 * switch.
 */
#include "domain/hand/PokerChoiceID.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<PokerChoiceID, 6> choiceTable{{
    {PokerChoiceID::fold, "fold"},
    {PokerChoiceID::check, "check"},
    {PokerChoiceID::call, "call"},
    {PokerChoiceID::bet, "bet"},
    {PokerChoiceID::raise, "raise"},
    {PokerChoiceID::allIn, "all_in"},
}};
} // namespace

std::string_view rawValue(PokerChoiceID choice) { return raw::valueOf(choiceTable, choice); }
std::optional<PokerChoiceID> pokerChoiceIDFromRaw(std::string_view raw) { return raw::caseOf(choiceTable, raw); }

// The switch has no default label, which lets a compiler warn when a new action type lacks a case.
std::optional<PokerChoiceID> pokerChoiceIDFromActionType(ActionType type) {
    switch (type) {
    case ActionType::fold: return PokerChoiceID::fold;
    case ActionType::check: return PokerChoiceID::check;
    case ActionType::call: return PokerChoiceID::call;
    case ActionType::bet: return PokerChoiceID::bet;
    case ActionType::raise: return PokerChoiceID::raise;
    case ActionType::allIn: return PokerChoiceID::allIn;
    case ActionType::postSmallBlind:
    case ActionType::postBigBlind:
    case ActionType::postAnte:
    case ActionType::unknown: return std::nullopt;
    }
    // Reached only by a value that matches none of the cases above.
    return std::nullopt;
}

OXA_RAW_VALUE_CODERS(PokerChoiceID, choiceTable, "PokerChoiceID")

} // namespace oxa
