/*
 * Builds the snapshot's description of the player from the screen name, the active poker account
 * and the game format, and gives it its JSON form.
 */
#include "application/coach/contract/OxaSnapshotHero.h"

#include "support/JsonFields.h"
#include "support/Text.h"

namespace oxa {

std::optional<OxaSnapshotHero> OxaSnapshotHero::build(std::string_view heroUsername,
                                                      const std::optional<PokerIdentity>& activeIdentity,
                                                      GameFormat format) {
    auto username = text::trimmedNonEmpty(heroUsername);
    // A blank name yields no hero even when a poker account is active.
    if (!username) return std::nullopt;
    OxaSnapshotHero hero{std::move(username), format, std::nullopt, std::nullopt};
    if (activeIdentity) {
        hero.site = std::string(displayName(activeIdentity->site));
        hero.account = activeIdentity->label;
    }
    return hero;
}

OXA_JSON_CODERS(OxaSnapshotHero, username, format, site, account)

} // namespace oxa
