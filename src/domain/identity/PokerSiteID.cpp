#include "domain/identity/PokerSiteID.h"

#include <fmt/format.h>

namespace oxa {

std::string_view rawValue(PokerSiteID site) {
    switch (site) {
    case PokerSiteID::pokerStars: return "pokerstars";
    case PokerSiteID::ggPoker: return "ggpoker";
    case PokerSiteID::coinPoker: return "coinpoker";
    }
    return "pokerstars";
}

std::optional<PokerSiteID> pokerSiteFromRaw(std::string_view raw) {
    for (PokerSiteID site : allPokerSites)
        if (rawValue(site) == raw) return site;
    return std::nullopt;
}

std::string_view displayName(PokerSiteID site) {
    switch (site) {
    case PokerSiteID::pokerStars: return "PokerStars";
    case PokerSiteID::ggPoker: return "GGPoker";
    case PokerSiteID::coinPoker: return "CoinPoker";
    }
    return "PokerStars";
}

PokerSiteHeroIdentification heroIdentification(PokerSiteID site) {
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

// The enumeration has no raw table, so its coders are written by hand.
void to_json(Json& json, const PokerSiteID& site) {
    json = std::string(rawValue(site));
}

void from_json(const Json& json, PokerSiteID& site) {
    const std::string raw = json::asString(json);
    auto parsed = pokerSiteFromRaw(raw);
    if (!parsed)
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                fmt::format("Cannot initialize PokerSiteID from invalid String value {}", raw));
    site = *parsed;
}

} // namespace oxa
