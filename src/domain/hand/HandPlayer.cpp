/*
 * Builds a player's identifier from seat and name and defines the player's JSON coders.
 */
#include "domain/hand/HandPlayer.h"

#include "support/JsonFields.h"

#include <fmt/format.h>

namespace oxa {

std::string HandPlayer::id() const { return fmt::format("{}-{}", seat, username); }

OXA_JSON_CODERS(HandPlayer, username, seat, position, startingStack, holeCards, collected)

} // namespace oxa
