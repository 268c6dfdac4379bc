#pragma once

#include "domain/identity/PokerSiteID.h"

#include <optional>
#include <string>
#include <string_view>

namespace oxa::ImportOwnershipPolicy {

// Whether a parsed hand may be filed under a poker account. Throws
// HandHistoryImportValidationError (unknown site, other site) or PokerIdentityScopeError
// (a PokerStars hand whose hero is not exactly the account's known nickname).
void validateOwnership(std::string_view handSite, std::string_view handHeroUsername, PokerSiteID accountSite,
                       const std::optional<std::string>& knownExportedNickname);

// The site of hands that arrive without a chosen account and are to be attributed by the
// hero's exported nickname. Throws HandHistoryImportValidationError for an unknown site and
// PokerIdentityScopeError (destinationRequired) for sites whose exports do not name the hero.
PokerSiteID siteForNicknameOwnership(std::string_view handSite);

} // namespace oxa::ImportOwnershipPolicy
