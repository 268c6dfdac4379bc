/*
 * Gives each kind of account error its fixed user-facing text, passed to the base class while the
 * kind is kept for comparison.
 */
#include "domain/identity/PokerIdentityScopeError.h"

namespace oxa {

namespace {

const char* message(PokerIdentityScopeError::Kind kind) {
    // With no default label, compilers can warn when a new kind lacks a text; the return after the
    // switch covers values outside the enum.
    switch (kind) {
    case PokerIdentityScopeError::Kind::ambiguousLegacyOwner:
        return "Choose a poker account before analyzing these hands.";
    case PokerIdentityScopeError::Kind::missingIdentity: return "The selected poker account is unavailable.";
    case PokerIdentityScopeError::Kind::ownershipConflict:
        return "This hand already belongs to a different poker account.";
    case PokerIdentityScopeError::Kind::destinationRequired:
        return "Choose the poker account these hands belong to before importing them.";
    }
    return "The selected poker account is unavailable.";
}

} // namespace

PokerIdentityScopeError::PokerIdentityScopeError(Kind kind) : UserFacingError(message(kind)), kind_(kind) {}

} // namespace oxa
