/*
 * Looks up one fixed sentence per refusal code and passes it to the base error as its text at
 * construction.
 */
#include "application/practice/HUForwardPlayError.h"

#include <string>

namespace oxa {

// The base is built before code_, so the lookup must use the parameter, not the member.
HUForwardPlayError::HUForwardPlayError(Code code) : UserFacingError(std::string(sentence(code))), code_(code) {}

std::string_view HUForwardPlayError::sentence(Code code) {
    switch (code) {
    case Code::handComplete: return "Start the next hand before choosing another action.";
    case Code::notPlayersTurn: return "Wait for the opponent to act.";
    case Code::illegalAction: return "That action is not available in this decision.";
    case Code::invalidDeck: return "The practice deck could not deal a complete hand.";
    case Code::bettingStillOpen: return "Finish the betting on this street before the next card.";
    }
    return {};
}

} // namespace oxa
