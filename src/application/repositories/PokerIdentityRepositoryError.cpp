/*
 * Turns a duplicate nickname into a user-facing error.
 */
#include "application/repositories/PokerIdentityRepositoryError.h"

namespace oxa {

// The message must read value before the move empties it; bases initialise first.
PokerIdentityRepositoryError::PokerIdentityRepositoryError(DuplicateNickname value)
    : UserFacingError("A " + std::string(displayName(value.site)) + " account for '" + value.nickname +
                      "' already exists."),
      value_(std::move(value)) {}

} // namespace oxa
