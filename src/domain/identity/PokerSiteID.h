#pragma once

#include "support/Json.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The supported poker sites, in the order every list of sites follows.
enum class PokerSiteID { pokerStars, ggPoker, coinPoker };

// How a site's exports name the player.
enum class PokerSiteHeroIdentification {
    exportedNickname, // the player's own screen name, readable from the hand histories
    anonymousToken,   // the fixed token "Hero"; the screen name cannot be read
};

inline constexpr std::array<PokerSiteID, 3> allPokerSites{PokerSiteID::pokerStars, PokerSiteID::ggPoker,
                                                          PokerSiteID::coinPoker};

// The stored value ("pokerstars", "ggpoker", "coinpoker").
std::string_view rawValue(PokerSiteID site);
// Exact stored values only.
std::optional<PokerSiteID> pokerSiteFromRaw(std::string_view raw);
// "PokerStars", "GGPoker", "CoinPoker": shown to the user and carried as the site text of
// hands and sessions.
std::string_view displayName(PokerSiteID site);

PokerSiteHeroIdentification heroIdentification(PokerSiteID site);
// True only for sites whose exports carry the player's own screen name.
bool exportsHeroNickname(PokerSiteID site);

namespace pokerSite {

// Accepts exactly a display name or a stored value ("PokerStars" or "pokerstars", ...):
// case-sensitive, nothing trimmed, so site columns and hand site texts both read.
std::optional<PokerSiteID> parse(std::string_view text);

// The display names of all sites as an English list with a serial comma:
// "PokerStars, GGPoker, or CoinPoker" for "or".
std::string joinedDisplayNames(std::string_view conjunction);

// "PokerStars, GGPoker, or CoinPoker".
std::string supportedSiteNames();

// All sites in case order.
const std::array<PokerSiteID, 3>& supportedSites();

} // namespace pokerSite

// A bare string of the stored value.
void to_json(Json& json, const PokerSiteID& site);
void from_json(const Json& json, PokerSiteID& site);

} // namespace oxa
