#pragma once

#include "domain/identity/PokerIdentity.h"
#include "domain/identity/PokerSiteID.h"

#include <filesystem>
#include <optional>
#include <string>

namespace oxa {

// What an import-setup step is committed to: the player's screen name on the site, the
// hand-history folder (none for a single file), the poker account (none until chosen or
// prepared) and the site.
struct ImportSetupContext {
    std::optional<std::string> heroUsername;
    std::optional<std::filesystem::path> handHistoryDirectory;
    std::optional<PokerIdentity> pokerIdentity;
    PokerSiteID site = PokerSiteID::pokerStars;

    std::optional<PokerIdentityID> pokerIdentityID() const;
    ImportSetupContext withHeroUsername(std::optional<std::string> name) const;
    // The same screen name and account with another folder; the site follows the account,
    // PokerStars without one.
    ImportSetupContext withDirectory(std::optional<std::filesystem::path> directory) const;

    friend bool operator==(const ImportSetupContext&, const ImportSetupContext&) = default;
};

} // namespace oxa
