/*
 * Maps the sites to their stored values and display names, and back. Stored values come from one
 * table that also drives the JSON coders, display names come from a switch, and parse accepts
 * either form by trying each site in allPokerSites. A new site therefore needs an entry in the
 * table, the switch and that array, and the fixed sizes of 3 must grow with it.
 */
#include "domain/identity/PokerSiteID.h"

#include "support/RawValues.h"

#include <fmt/format.h>

namespace oxa {

namespace {
constexpr raw::Table<PokerSiteID, 3> pokerSiteTable{{
    {PokerSiteID::pokerStars, "pokerstars"},
    {PokerSiteID::ggPoker, "ggpoker"},
    {PokerSiteID::coinPoker, "coinpoker"},
}};
} // namespace

std::string_view rawValue(PokerSiteID site) { return raw::valueOf(pokerSiteTable, site); }

std::optional<PokerSiteID> pokerSiteFromRaw(std::string_view raw) { return raw::caseOf(pokerSiteTable, raw); }

std::string_view displayName(PokerSiteID site) {
    switch (site) {
    case PokerSiteID::pokerStars: return "PokerStars";
    case PokerSiteID::ggPoker: return "GGPoker";
    case PokerSiteID::coinPoker: return "CoinPoker";
    }
    return "PokerStars";
}

PokerSiteHeroIdentification heroIdentification(PokerSiteID site) {
    // Any site other than PokerStars counts as anonymous, so a new site does too until this line
    // names it.
    return site == PokerSiteID::pokerStars ? PokerSiteHeroIdentification::exportedNickname
                                           : PokerSiteHeroIdentification::anonymousToken;
}

bool exportsHeroNickname(PokerSiteID site) {
    return heroIdentification(site) == PokerSiteHeroIdentification::exportedNickname;
}

namespace pokerSite {

std::optional<PokerSiteID> parse(std::string_view text) {
    for (PokerSiteID site : allPokerSites)
        if (text == displayName(site) || text == rawValue(site)) return site;
    return std::nullopt;
}

std::string joinedDisplayNames(std::string_view conjunction) {
    const auto& sites = supportedSites();
    std::string out;
    if (sites.size() < 3) {
        for (size_t i = 0; i < sites.size(); ++i) {
            if (i > 0) out += fmt::format(" {} ", conjunction);
            out += displayName(sites[i]);
        }
        return out;
    }
    // For the three sites and "or", the loop writes "PokerStars, GGPoker" and stops before the
    // last site; the line after it adds ", or CoinPoker".
    for (size_t i = 0; i + 1 < sites.size(); ++i) {
        if (i > 0) out += ", ";
        out += displayName(sites[i]);
    }
    out += fmt::format(", {} {}", conjunction, displayName(sites.back()));
    return out;
}

std::string supportedSiteNames() {
    return joinedDisplayNames("or");
}

const std::array<PokerSiteID, 3>& supportedSites() {
    return allPokerSites;
}

} // namespace pokerSite

OXA_RAW_VALUE_CODERS(PokerSiteID, pokerSiteTable, "PokerSiteID")

} // namespace oxa
