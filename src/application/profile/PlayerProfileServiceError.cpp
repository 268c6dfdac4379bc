/*
 * Builds the two profile errors, each pairing a kind and the player's name with a sentence ready
 * to show to the user.
 */
#include "application/profile/PlayerProfileServiceError.h"

namespace oxa {

PlayerProfileServiceError::PlayerProfileServiceError(Kind kind, std::string description, std::string heroUsername)
    : UserFacingError(std::move(description)), kind_(kind), heroUsername_(std::move(heroUsername)) {}

PlayerProfileServiceError PlayerProfileServiceError::noHands(std::string heroUsername) {
    // The text is finished before the name is moved into the error; joined afterwards, it could
    // name nobody.
    std::string text = "No hands are available for " + heroUsername + ".";
    return {Kind::noHands, std::move(text), std::move(heroUsername)};
}

PlayerProfileServiceError PlayerProfileServiceError::unavailable(std::string heroUsername) {
    std::string text = "No player profile is available yet for " + heroUsername + ".";
    return {Kind::unavailable, std::move(text), std::move(heroUsername)};
}

} // namespace oxa
