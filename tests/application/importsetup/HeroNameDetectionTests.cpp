/*
 * Covers the path from the player names in a hand-history bundle to a verdict on whether they fit
 * the configured name. heroNamesInBundle collects the names, heroNamesInclude and
 * suggestedHeroName compare them with the wanted one, and heroNameVerdict turns a list of names
 * into the names to show and a preflight status. Each test calls one of these free functions
 * directly, mostly through a local table of labelled cases.
 */
#include "application/import/HeroNameDetection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa {
namespace {

ParsedHand hand(std::string site, std::string number, std::string hero) {
    ParsedHand h;
    h.site = std::move(site);
    h.handNumber = std::move(number);
    h.heroUsername = std::move(hero);
    return h;
}

CanonicalHandBundle bundle(std::string site, std::vector<ParsedHand> hands) {
    CanonicalHandBundle b;
    b.site = std::move(site);
    b.hands = std::move(hands);
    return b;
}

TEST(HeroNameDetection, CollectsEachSitesHeroNamesOnceInAscendingOrder) {
    struct Case {
        const char* label;
        CanonicalHandBundle bundle;
        std::vector<std::string> expected;
    };
    // Only exact repeats collapse, so "Alice" and "alice" both remain. The order is by character
    // code, not alphabetical for a reader: capitals come before small letters, and "Zoe" before
    // "Zoë".
    const std::vector<Case> cases = {
        {"PokerStars names the player in every hand",
         bundle("PokerStars", {hand("PokerStars", "1", "zed"), hand("PokerStars", "2", "Alice"),
                               hand("PokerStars", "3", "zed"), hand("PokerStars", "4", "alice")}),
         {"Alice", "alice", "zed"}},
        {"GGPoker exports call the player Hero",
         bundle("GGPoker", {hand("GGPoker", "RC1", "Hero"), hand("GGPoker", "RC2", "Hero")}), {"Hero"}},
        {"CoinPoker exports call the player Hero",
         bundle("CoinPoker", {hand("CoinPoker", "7", "Hero")}), {"Hero"}},
        {"no hands, no names", bundle("PokerStars", {}), {}},
        {"accented names stay as written", bundle("PokerStars", {hand("PokerStars", "1", "Zoë"), hand("PokerStars", "2", "Zoe")}),
         {"Zoe", "Zoë"}},
    };
    // The label is added to the failure text because all cases share this one line.
    for (const Case& c : cases) EXPECT_EQ(heroNamesInBundle(c.bundle), c.expected) << c.label;
}

TEST(HeroNameDetection, HeroNameMatchIgnoresCaseAndDiacritics) {
    EXPECT_TRUE(heroNamesInclude({"Bob", "ZOË"}, "zoe"));
    EXPECT_TRUE(heroNamesInclude({"Ålice"}, "alice"));
    // Folding does not loosen the match further: the whole name must agree, and a near miss such
    // as "Alicia" is left to suggestedHeroName.
    EXPECT_FALSE(heroNamesInclude({"Alicia"}, "alice"));
    EXPECT_FALSE(heroNamesInclude({}, "alice"));
}

TEST(HeroNameDetection, SuggestsThePrefixMatchElseTheOnlyClosestName) {
    struct Case {
        const char* label;
        std::vector<std::string> names;
        std::string hero;
        std::optional<std::string> expected;
    };
    // A sole prefix match wins at any distance. Otherwise the closest name counts if it is at most
    // 2 edits away and no other is equally close: "alicx" (1) beats "alxcy" (2), while "alicx" and
    // "alicy" tie and give nothing. The flag is two code points but one perceived character, so
    // reaching "xb" takes 2 edits, one replacement and one removal; counted by code points it
    // would take 3 and miss the limit.
    const std::vector<Case> cases = {
        {"one name begins with the hero name, far away", {"Bob", "PlayerOneHundredAndTen"}, "player", "PlayerOneHundredAndTen"},
        {"prefix after folding case and accents", {"Zzz", "ÉLODIE_77"}, "elodie", "ÉLODIE_77"},
        {"two prefixed names fall back to distance, none close", {"alice123456", "alice987654"}, "alice", std::nullopt},
        {"single closest within two edits", {"Bobby", "Alicx", "Carol"}, "alice", "Alicx"},
        {"smaller distance wins", {"alxcy", "alicx"}, "alice", "alicx"},
        {"tie at the smallest distance", {"alicx", "alicy"}, "alice", std::nullopt},
        {"nothing within two edits", {"Bob", "Carol"}, "alice", std::nullopt},
        {"distance counts user-perceived characters", {"ab\U0001F1EB\U0001F1F7", "zzzzzzzz"}, "xb", "ab\U0001F1EB\U0001F1F7"},
        {"exactly two edits is close enough", {"alpha", "abcde"}, "abcxy", "abcde"},
    };
    for (const Case& c : cases) EXPECT_EQ(suggestedHeroName(c.names, c.hero), c.expected) << c.label;
}

TEST(HeroNameDetection, VerdictFromTheNamesFound) {
    using S = ImportPreflightStatus;
    // The two flags sit side by side and are filled by position: first whether the site's names
    // are checked at all, then whether every name is to be listed.
    struct Case {
        const char* label;
        std::vector<std::string> names;
        std::optional<std::string> hero;
        bool heroSite;
        bool includeAll;
        HeroNameVerdict expected;
    };
    // A site that is not checked gives ready with no names, whatever was found, and an empty list
    // is ready too. If the wanted name is among several, the result narrows to the spelling passed
    // in, "alice"; when all names are asked for, the list stays whole and the status suggests the
    // spelling found, "ALICE". A single matching name is ready even with all names asked for.
    const std::vector<Case> cases = {
        {"not a hero site", {"Hero"}, std::nullopt, false, false, {{}, S::ready()}},
        {"not a hero site, even with a name", {"Alice", "Bob"}, "Alice", false, true, {{}, S::ready()}},
        {"no hero name lists everything", {"Alice", "Bob"}, std::nullopt, true, true,
         {{"Alice", "Bob"}, S::missingHeroConfiguration()}},
        {"hero among others narrows to the name as passed", {"ALICE", "Bob", "Carol"}, "alice", true, false,
         {{"alice"}, S::ready()}},
        {"hero among others with every name asked for", {"ALICE", "Bob", "Carol"}, "alice", true, true,
         {{"ALICE", "Bob", "Carol"}, S::noMatchingHero({"ALICE", "Bob", "Carol"}, "alice", "ALICE")}},
        {"no names at all", {}, "alice", true, false, {{}, S::ready()}},
        {"the only name is the hero's", {"Alice"}, "alice", true, true, {{"Alice"}, S::ready()}},
        {"the only name is someone else's", {"Bob"}, "alice", true, false,
         {{"Bob"}, S::detectedDifferentHero("Bob", "alice")}},
        {"several names, none the hero's, one suggested", {"Alicx", "Bob"}, "alice", true, false,
         {{"Alicx", "Bob"}, S::noMatchingHero({"Alicx", "Bob"}, "alice", "Alicx")}},
        {"several names, nothing to suggest", {"Bob", "Carol"}, "alice", true, false,
         {{"Bob", "Carol"}, S::noMatchingHero({"Bob", "Carol"}, "alice", std::nullopt)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(heroNameVerdict(c.names, c.hero, c.heroSite, c.includeAll), c.expected) << c.label;
}

} // namespace
} // namespace oxa
