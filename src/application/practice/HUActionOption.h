#pragma once

#include "domain/hand/ActionType.h"
#include "domain/hand/Card.h"

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// "$" and two decimals: the practice table's money ("$0.50", "$100.00").
std::string practiceMoney(double amount);

// One legal choice of a practice decision. For fold and check there is no amount; for a call
// it is the chips to add; for a bet or raise the street total after the action.
struct HUActionOption {
    ActionType action = ActionType::unknown;
    std::optional<double> amount;

    // "raise:4.00", "check:none".
    std::string id() const;
    // "Raise to $4.00", "Bet $1.50", "Call $0.50", "Fold", "Check".
    std::string title() const;

    friend bool operator==(const HUActionOption&, const HUActionOption&) = default;
};

// Each space-separated word with its first letter upper-case and the rest lower-case.
std::string capitalisedWords(std::string_view text);
// The action type's display label capitalised word by word: "Fold", "All-in".
std::string capitalisedActionLabel(ActionType type);

// One applied voluntary action, with its street and the amount exactly as applied.
struct HURecordedAction {
    int seat = 0;
    Street street = Street::preflop;
    ActionType action = ActionType::unknown;
    std::optional<double> amount;

    // "You: Call $0.50", "Opponent: Raise to $4.00".
    std::string text() const;

    friend bool operator==(const HURecordedAction&, const HURecordedAction&) = default;
};

} // namespace oxa
