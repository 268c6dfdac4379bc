/*
 * Pins down the three supported poker sites: their raw and display names, how the hero is
 * identified, which texts parse, and how the names are joined in English. Two lookups differ in
 * strictness. The raw lookup and the JSON decoder refuse display names, while the parser takes
 * either the raw or the display spelling.
 */
#include "domain/identity/PokerSiteID.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(PokerSiteID, TableOfSites) {
    // One row per site. The loop runs each row through the lookups in both directions, so a new
    // site needs its row here as well as entries in the two tests below.
    const struct {
        PokerSiteID site;
        const char* raw;
        const char* display;
        PokerSiteHeroIdentification identification;
    } cases[] = {
        {PokerSiteID::pokerStars, "pokerstars", "PokerStars", PokerSiteHeroIdentification::exportedNickname},
        {PokerSiteID::ggPoker, "ggpoker", "GGPoker", PokerSiteHeroIdentification::anonymousToken},
        {PokerSiteID::coinPoker, "coinpoker", "CoinPoker", PokerSiteHeroIdentification::anonymousToken},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rawValue(c.site), c.raw);
        EXPECT_EQ(displayName(c.site), c.display);
        EXPECT_EQ(heroIdentification(c.site), c.identification);
        // Only the PokerStars row expects true, which matches its being the one row identified by
        // exported nickname.
        EXPECT_EQ(exportsHeroNickname(c.site), c.site == PokerSiteID::pokerStars);
        EXPECT_EQ(pokerSiteFromRaw(c.raw), c.site);
        EXPECT_EQ(json::encode(c.site), Json(c.raw));
        EXPECT_EQ(json::decode<PokerSiteID>(Json(c.raw)), c.site);
    }
    // A display name is no raw value, although pokerSite::parse accepts this same text.
    EXPECT_EQ(pokerSiteFromRaw("CoinPoker"), std::nullopt);
    EXPECT_THROW(json::decode<PokerSiteID>(Json("PokerStars")), JsonDecodingError);
}

TEST(PokerSiteID, ParseAcceptsExactlySixTexts) {
    // The first six texts are the accepted ones. The others show that case is not folded, spaces
    // are not trimmed or ignored, and mixed spellings such as GGpoker fail.
    const std::pair<const char*, std::optional<PokerSiteID>> cases[] = {
        {"PokerStars", PokerSiteID::pokerStars}, {"pokerstars", PokerSiteID::pokerStars},
        {"GGPoker", PokerSiteID::ggPoker},       {"ggpoker", PokerSiteID::ggPoker},
        {"CoinPoker", PokerSiteID::coinPoker},   {"coinpoker", PokerSiteID::coinPoker},
        {"POKERSTARS", std::nullopt},            {"Pokerstars", std::nullopt},
        {" PokerStars", std::nullopt},           {"Poker Stars", std::nullopt},
        {"", std::nullopt},                      {"GGpoker", std::nullopt},
    };
    for (const auto& [text, site] : cases) EXPECT_EQ(pokerSite::parse(text), site) << text;
}

TEST(PokerSiteID, EnglishListsOfSiteNames) {
    EXPECT_EQ(pokerSite::joinedDisplayNames("and"), "PokerStars, GGPoker, and CoinPoker");
    EXPECT_EQ(pokerSite::supportedSiteNames(), "PokerStars, GGPoker, or CoinPoker");
    const auto& sites = pokerSite::supportedSites();
    // ASSERT rather than EXPECT, because indexing a shorter list would run past its end. The order
    // matches the joined names above.
    ASSERT_EQ(sites.size(), 3u);
    EXPECT_EQ(sites[0], PokerSiteID::pokerStars);
    EXPECT_EQ(sites[1], PokerSiteID::ggPoker);
    EXPECT_EQ(sites[2], PokerSiteID::coinPoker);
}

} // namespace
} // namespace oxa
