#pragma once

#include "domain/hand/ActionType.h"
#include "support/Json.h"

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// The one stable identifier of a poker decision the player or the coach can choose: the answer
// of a drill question, an action in practice play, a legal action in the coach's facts.
enum class PokerChoiceID { fold, check, call, bet, raise, allIn };

inline constexpr std::array<PokerChoiceID, 6> allPokerChoiceIDs{PokerChoiceID::fold, PokerChoiceID::check,
                                                                PokerChoiceID::call, PokerChoiceID::bet,
                                                                PokerChoiceID::raise, PokerChoiceID::allIn};

// "fold", "check", "call", "bet", "raise", "all_in" (the hand model writes "allIn"; a choice
// never does).
std::string_view rawValue(PokerChoiceID choice);
// Exactly one of the six raw values; "allIn" or "Fold" give none.
std::optional<PokerChoiceID> pokerChoiceIDFromRaw(std::string_view raw);

// The choice an action stands for; forced bets and unknown actions are never a choice.
std::optional<PokerChoiceID> pokerChoiceIDFromActionType(ActionType type);

void to_json(Json& json, const PokerChoiceID& choice);
void from_json(const Json& json, PokerChoiceID& choice);

} // namespace oxa
