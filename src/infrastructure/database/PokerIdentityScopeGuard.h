#pragma once

#include "domain/identity/PokerSiteID.h"

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

class DatabaseConnection;

// Refuses a legacy hero-name scope whenever the stored data cannot tie that name to exactly
// one owner, so an analysis never mixes two players' hands. Holds no state.
namespace PokerIdentityScopeGuard {

// Throws PokerIdentityScopeError (ambiguousLegacyOwner) when the name (or, without a name,
// the database as a whole) has two or more identities or hand owners, or when legacy rows of
// the name were left unassigned by the identity adoption. Database errors propagate. A name
// is present when it has at least one character; it is not trimmed.
void validateLegacyScope(const std::optional<std::string>& heroUsername, DatabaseConnection& connection);

} // namespace PokerIdentityScopeGuard

// True when the name is the placeholder "Hero" that GGPoker and CoinPoker exports write for
// the player (trimmed, any case); PokerStars exports always carry the real screen name.
bool isSitePlaceholderHeroName(std::string_view name, PokerSiteID site);

} // namespace oxa
