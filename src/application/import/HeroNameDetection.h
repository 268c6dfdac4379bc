#pragma once

#include "application/import/CanonicalHandBundle.h"
#include "application/import/ImportPreflightStatus.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The screen names (hero names) that hand histories carry, and what they mean for an import
// configured with a given screen name.

// The distinct hero names of the bundle's hands, exactly as written, in ascending order.
std::vector<std::string> heroNamesInBundle(const CanonicalHandBundle& bundle);

// Adds the names to a list kept distinct and in ascending order.
void mergeHeroNames(std::vector<std::string>& names, const std::vector<std::string>& more);

// True when one of the names is the hero name, ignoring letter case and diacritics.
bool heroNamesInclude(const std::vector<std::string>& names, std::string_view heroName);

// The found name to offer when none is the hero name: the only one that begins with the hero
// name, else the only one closest to it within an edit distance of 2 (counted in
// user-perceived characters, ignoring case and diacritics); absent on a tie or when none is
// close.
std::optional<std::string> suggestedHeroName(const std::vector<std::string>& names, std::string_view heroName);

// The names a preflight reports and its verdict.
struct HeroNameVerdict {
    std::vector<std::string> detectedHeroes;
    ImportPreflightStatus status;

    friend bool operator==(const HeroNameVerdict&, const HeroNameVerdict&) = default;
};

// The verdict from all names found. `heroName` is the trimmed name in effect (absent when
// none); `heroSite` is false for accounts whose exports do not name the player, where names
// decide nothing. Without `includeAllDetectedHeroes`, names found beside the hero name are
// not reported.
HeroNameVerdict heroNameVerdict(const std::vector<std::string>& names, const std::optional<std::string>& heroName,
                                bool heroSite, bool includeAllDetectedHeroes);

} // namespace oxa
