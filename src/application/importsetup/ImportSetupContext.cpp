/*
 * Derives values from a context and leaves the original unchanged.
 */
#include "application/importsetup/ImportSetupContext.h"

namespace oxa {

std::optional<PokerIdentityID> ImportSetupContext::pokerIdentityID() const {
    if (!pokerIdentity) return std::nullopt;
    return pokerIdentity->id;
}

ImportSetupContext ImportSetupContext::withHeroUsername(std::optional<std::string> name) const {
    // Copying the whole context keeps its site as it is, unlike withDirectory.
    ImportSetupContext copy = *this;
    copy.heroUsername = std::move(name);
    return copy;
}

ImportSetupContext ImportSetupContext::withDirectory(std::optional<std::filesystem::path> directory) const {
    // Filled by position, so the values must follow the struct's field order.
    return {heroUsername, std::move(directory), pokerIdentity,
            pokerIdentity ? pokerIdentity->site : PokerSiteID::pokerStars};
}

} // namespace oxa
