/*
 * Collects the screen names found in parsed hands and judges them against the configured one.
 * Names are gathered into a sorted list without duplicates, first per bundle and then merged
 * across lists. The verdict then compares that list with the configured name and, when several
 * names remain, asks for a suggestion. Comparisons with the configured name ignore case and
 * diacritics, while the list itself keeps differently cased spellings apart.
 */
#include "application/import/HeroNameDetection.h"

#include "support/Text.h"

#include <algorithm>
#include <utility>

namespace oxa {

namespace {

// Case and diacritics folded, then trimmed and lower-cased: the form in which names are
// compared for a suggestion.
std::string normalizedForSuggestion(std::string_view name) {
    return text::lowercased(text::trimWhitespaceNewlines(text::foldedCaseDiacritics(name)));
}

// The list must already be in unicodeLess order, since the binary search depends on it; inserting
// at the found position keeps it so.
void insertSorted(std::vector<std::string>& names, const std::string& name) {
    const auto position = std::lower_bound(names.begin(), names.end(), name,
                                           [](const std::string& a, const std::string& b) { return text::unicodeLess(a, b); });
    // Names that are the same text after normalisation count once, as a set of strings would.
    if (position != names.end() && !text::unicodeLess(name, *position)) return;
    names.insert(position, name);
}

} // namespace

std::vector<std::string> heroNamesInBundle(const CanonicalHandBundle& bundle) {
    std::vector<std::string> names;
    for (const ParsedHand& hand : bundle.hands) insertSorted(names, hand.heroUsername);
    return names;
}

// Only `names` has to be sorted beforehand; `more` may come in any order because each name is
// placed separately.
void mergeHeroNames(std::vector<std::string>& names, const std::vector<std::string>& more) {
    for (const std::string& name : more) insertSorted(names, name);
}

bool heroNamesInclude(const std::vector<std::string>& names, std::string_view heroName) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return text::equalsIgnoringCaseDiacritics(name, heroName); });
}

std::optional<std::string> suggestedHeroName(const std::vector<std::string>& names, std::string_view heroName) {
    const std::string hero = normalizedForSuggestion(heroName);

    std::optional<std::string> prefixed;
    int prefixedCount = 0;
    for (const std::string& name : names) {
        // A configured name cut short is the likeliest slip, so a prefix match is tried before
        // edit distance: "anna" finds "Anna_K".
        if (normalizedForSuggestion(name).starts_with(hero)) {
            ++prefixedCount;
            prefixed = name;
        }
    }
    // Several prefixed names settle nothing here and go on to the distance check. With "ann"
    // against "ann1" and "ann22" the distances are 1 and 2, so "ann1" is offered.
    if (prefixedCount == 1) return prefixed;

    std::vector<std::pair<size_t, std::string>> close;
    for (const std::string& name : names) {
        const size_t distance = text::levenshteinGraphemes(hero, normalizedForSuggestion(name));
        if (distance <= 2) close.emplace_back(distance, name);
    }
    if (close.empty()) return std::nullopt;
    std::sort(close.begin(), close.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return text::unicodeLess(a.second, b.second);
    });
    // After sorting, a tie for the smallest distance shows in the first two entries; offering
    // either would be a guess.
    if (close.size() > 1 && close[1].first == close[0].first) return std::nullopt;
    return close.front().second;
}

HeroNameVerdict heroNameVerdict(const std::vector<std::string>& names, const std::optional<std::string>& heroName,
                                bool heroSite, bool includeAllDetectedHeroes) {
    if (!heroSite) return {{}, ImportPreflightStatus::ready()};
    if (!heroName) return {names, ImportPreflightStatus::missingHeroConfiguration()};

    std::vector<std::string> found = names;
    // The list shrinks to the configured spelling, not the one in the files, so the single-name
    // branch below reports ready.
    if (!includeAllDetectedHeroes && heroNamesInclude(found, *heroName)) found = {*heroName};

    // No names found is no evidence of a mismatch, so the import is not held up.
    if (found.empty()) return {{}, ImportPreflightStatus::ready()};
    if (found.size() == 1) {
        if (text::equalsIgnoringCaseDiacritics(found.front(), *heroName))
            return {found, ImportPreflightStatus::ready()};
        return {found, ImportPreflightStatus::detectedDifferentHero(found.front(), *heroName)};
    }
    std::optional<std::string> suggestion = suggestedHeroName(found, *heroName);
    return {found, ImportPreflightStatus::noMatchingHero(found, *heroName, std::move(suggestion))};
}

} // namespace oxa
