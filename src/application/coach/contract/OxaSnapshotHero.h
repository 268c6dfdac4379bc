#pragma once

#include "domain/hand/GameFormat.h"
#include "domain/identity/PokerIdentity.h"

#include <optional>
#include <string>

namespace oxa {

// Who is playing, as the coach's screen snapshot tells it: the screen name, the game format
// ("cash" or "tournament" on the wire), the site's display name and the poker account's label.
struct OxaSnapshotHero {
    std::optional<std::string> username;
    std::optional<GameFormat> format;
    std::optional<std::string> site;
    std::optional<std::string> account;

    // The name trimmed of white space and line breaks; no hero when nothing is left. Site and
    // account come from the active poker account, when there is one.
    static std::optional<OxaSnapshotHero> build(std::string_view heroUsername,
                                                const std::optional<PokerIdentity>& activeIdentity,
                                                GameFormat format);

    friend bool operator==(const OxaSnapshotHero&, const OxaSnapshotHero&) = default;
};

// Only the fields present; a hero with none is an empty object.
void to_json(Json& json, const OxaSnapshotHero& hero);
void from_json(const Json& json, OxaSnapshotHero& hero);

} // namespace oxa
