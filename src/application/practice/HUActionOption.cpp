/*
 * Turns practice amounts, action options and recorded actions into display text and ids; a
 * recorded action's text reuses the option's title.
 */
#include "application/practice/HUActionOption.h"

#include "domain/money/PokerAmountFormatter.h"

#include <cctype>
#include <fmt/format.h>

namespace oxa {

std::string practiceMoney(double amount) {
    return PokerAmountFormatter{"en_US_POSIX"}.format(amount, GameFormat::cash, std::string("USD"));
}

// The amount is rounded to two decimals, so amounts that differ by less than a cent can share an
// id.
std::string HUActionOption::id() const {
    return std::string(rawValue(action)) + ":" + (amount ? fmt::format("{:.2f}", *amount) : std::string("none"));
}

std::string capitalisedActionLabel(ActionType type) { return capitalisedWords(displayLabel(type)); }

std::string capitalisedWords(std::string_view words) {
    std::string text(words);
    bool wordStart = true;
    for (char& character : text) {
        // std::toupper and std::tolower are undefined for negative values, which a plain char can
        // hold.
        const auto byte = static_cast<unsigned char>(character);
        character = static_cast<char>(wordStart ? std::toupper(byte) : std::tolower(byte));
        // Only a space starts a new word, so "all-in" becomes "All-in" and not "All-In".
        wordStart = character == ' ';
    }
    return text;
}

std::string HUActionOption::title() const {
    switch (action) {
    case ActionType::raise: return amount ? "Raise to " + practiceMoney(*amount) : "Raise";
    case ActionType::bet: return amount ? "Bet " + practiceMoney(*amount) : "Bet";
    case ActionType::call: return amount ? "Call " + practiceMoney(*amount) : "Call";
    // Other actions ignore the amount.
    default: return capitalisedActionLabel(action);
    }
}

std::string HURecordedAction::text() const {
    // Seat 1 is "You"; any other number reads as the opponent.
    return std::string(seat == 1 ? "You" : "Opponent") + ": " + HUActionOption{action, amount}.title();
}

} // namespace oxa
