/*
 * Pairs a payload message with the full description handed to UserFacingError. Kinds with no
 * detail to carry leave the payload empty, so two errors of such a kind compare equal.
 */
#include "infrastructure/handhistory/ParseError.h"

namespace oxa {

ParseError ParseError::invalidFormat(std::string message) {
    // Must be built before message is moved into the constructor below, or the description could
    // lose the detail.
    std::string description = "This hand history couldn't be parsed. " + message;
    return ParseError(Kind::invalidFormat, std::move(message), std::move(description));
}

ParseError ParseError::missingHeroInfo() {
    return ParseError(Kind::missingHeroInfo, {},
                      "Couldn't identify the hero in this hand. Make sure the file includes a 'Dealt to ...' line.");
}

ParseError ParseError::missingHoleCards() {
    return ParseError(Kind::missingHoleCards, {},
                      "These hand histories are missing your hole cards. OXAPoker needs your personal hand "
                      "histories to analyze your play. These files can't be imported.");
}

ParseError ParseError::noHandsFound() {
    return ParseError(Kind::noHandsFound, {}, "No supported hands were found in this file.");
}

ParseError ParseError::unsupportedGame() {
    std::string sentence = "Only No Limit Hold'em is supported";
    return ParseError(Kind::unsupportedGame, sentence, sentence);
}

} // namespace oxa
