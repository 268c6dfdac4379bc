/*
 * Decides whether a parsed hand may go to an account, reporting each refusal as an exception. Both
 * entry points first turn the site text into a known site, then act on whether that site's exports
 * carry the hero's nickname.
 */
#include "domain/identity/ImportOwnershipPolicy.h"

#include "domain/identity/HandHistoryImportValidationError.h"
#include "domain/identity/PokerIdentityScopeError.h"

namespace oxa::ImportOwnershipPolicy {

namespace {

PokerSiteID knownSite(std::string_view handSite) {
    auto site = pokerSite::parse(handSite);
    if (!site) throw HandHistoryImportValidationError::unsupportedSite(std::string(handSite));
    return *site;
}

} // namespace

void validateOwnership(std::string_view handSite, std::string_view handHeroUsername, PokerSiteID accountSite,
                       const std::optional<std::string>& knownExportedNickname) {
    const PokerSiteID site = knownSite(handSite);
    // The site is checked before the nickname, so a hand from another site reports the mismatch
    // and not an ownership conflict.
    if (site != accountSite)
        throw HandHistoryImportValidationError::siteMismatch(std::string(displayName(accountSite)),
                                                             std::string(displayName(site)));
    // Only exports that name the hero by screen name can prove who played the hand.
    if (exportsHeroNickname(site) && (!knownExportedNickname || *knownExportedNickname != handHeroUsername))
        throw PokerIdentityScopeError(PokerIdentityScopeError::Kind::ownershipConflict);
}

// "PokerStars" and "pokerstars" both return pokerStars, while "CoinPoker" is a known site but
// still throws.
PokerSiteID siteForNicknameOwnership(std::string_view handSite) {
    const PokerSiteID site = knownSite(handSite);
    if (!exportsHeroNickname(site))
        throw PokerIdentityScopeError(PokerIdentityScopeError::Kind::destinationRequired);
    return site;
}

} // namespace oxa::ImportOwnershipPolicy
