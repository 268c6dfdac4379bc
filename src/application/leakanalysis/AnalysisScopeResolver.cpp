/*
 * Chooses the scope to analyse for an account or a screen name, and lists the formats in which
 * either holds hands. Each listing walks allGameFormats and asks the repository about one format
 * at a time, so results follow that order and the first entry serves as the default. When no
 * format holds hands, the choice falls back to cash, so a known account or a non-blank name still
 * gets a scope. Nothing is remembered between calls; each one queries the repository afresh.
 */
#include "application/leakanalysis/AnalysisScopeResolver.h"

#include "domain/identity/HeroNames.h"

namespace oxa {
namespace {

// An empty set means no restriction, not "no format"; callers pass {} to consider them all.
bool admits(const std::set<GameFormat>& gameFormats, GameFormat format) {
    return gameFormats.empty() || gameFormats.count(format) > 0;
}

} // namespace

std::optional<std::string> AnalysisScopeResolver::normalizedHeroUsername(
    const std::optional<std::string>& heroUsername) {
    return nonEmptyTrimmed(heroUsername);
}

std::optional<AnalysisScope> AnalysisScopeResolver::normalizedScope(const std::optional<AnalysisScope>& scope) {
    if (!scope) return std::nullopt;
    return AnalysisScope::resolve(scope->pokerIdentityID, scope->heroUsername, scope->gameFormat);
}

bool AnalysisScopeResolver::holdsHands(const AnalysisScope& scope) const {
    return handRepository->holdsHands(HandAnalysisQuery{scope});
}

// Counts by screen name alone, with no account identity involved, unlike holdsHands, which queries
// a full scope.
bool AnalysisScopeResolver::heroHoldsHands(const std::string& heroUsername, GameFormat gameFormat) const {
    return handRepository->countHandsForHero(heroUsername, std::nullopt, gameFormat) > 0;
}

std::vector<AnalysisScope> AnalysisScopeResolver::candidateScopes(const std::optional<std::string>& heroUsername,
                                                                  const std::set<GameFormat>& gameFormats) const {
    std::vector<AnalysisScope> scopes;
    const auto name = normalizedHeroUsername(heroUsername);
    // A blank or absent name yields no scopes and no repository query.
    if (!name) return scopes;
    for (GameFormat format : allGameFormats)
        if (admits(gameFormats, format) && heroHoldsHands(*name, format)) scopes.emplace_back(*name, format);
    return scopes;
}

std::vector<AnalysisScope> AnalysisScopeResolver::identityCandidateScopes(
    const PokerIdentity& identity, const std::set<GameFormat>& gameFormats) const {
    std::vector<AnalysisScope> scopes;
    for (GameFormat format : allGameFormats) {
        // The format filter comes first, so a format that was not asked for costs no query.
        if (!admits(gameFormats, format)) continue;
        AnalysisScope scope = AnalysisScope::forIdentity(identity, format);
        if (holdsHands(scope)) scopes.push_back(std::move(scope));
    }
    return scopes;
}

// A name with hands only in tournaments, say, resolves to that format; one with no hands resolves
// to cash, so a result does not prove that hands exist.
std::optional<AnalysisScope> AnalysisScopeResolver::resolveScope(const std::optional<std::string>& heroUsername) const {
    const auto name = normalizedHeroUsername(heroUsername);
    if (!name) return std::nullopt;
    auto candidates = candidateScopes(name, {});
    if (!candidates.empty()) return candidates.front();
    return AnalysisScope(*name, GameFormat::cash);
}

std::optional<AnalysisScope> AnalysisScopeResolver::defaultScope(const std::optional<PokerIdentity>& identity,
                                                                 bool requiresIdentity,
                                                                 const std::optional<std::string>& heroUsername) const {
    if (identity) {
        auto candidates = identityCandidateScopes(*identity, {});
        if (!candidates.empty()) return candidates.front();
        return AnalysisScope::forIdentity(*identity, GameFormat::cash);
    }
    // Without an account, a caller that requires one gets none, even if the screen name has hands.
    if (requiresIdentity) return std::nullopt;
    return resolveScope(heroUsername);
}

// The preferred format matters only when an identity is given; without one, the screen name's own
// hands decide.
std::optional<AnalysisScope> AnalysisScopeResolver::resolveIdentityScope(
    const std::optional<PokerIdentity>& identity, const std::optional<std::string>& heroUsername,
    std::optional<GameFormat> preferredGameFormat) const {
    if (!identity) return resolveScope(heroUsername);
    GameFormat format = GameFormat::cash;
    if (preferredGameFormat) {
        // Taken without asking the repository, so the resulting scope may hold no hands. Only the
        // branch without a preference looks for a format that has some.
        format = *preferredGameFormat;
    } else {
        auto candidates = identityCandidateScopes(*identity, {});
        if (!candidates.empty()) format = candidates.front().gameFormat;
    }
    return AnalysisScope::forIdentity(*identity, format);
}

std::vector<GameFormat> AnalysisScopeResolver::availableGameFormats(const std::optional<AnalysisScope>& scope) const {
    if (!scope) return {};
    // A scope without an account is matched by screen name. With one, only the format is swapped
    // while the rest of the scope stays, so the answer covers that account alone.
    if (!scope->pokerIdentityID) return heroGameFormats(scope->heroUsername);
    std::vector<GameFormat> formats;
    for (GameFormat format : allGameFormats)
        if (holdsHands(scope->withGameFormat(format))) formats.push_back(format);
    return formats;
}

std::vector<GameFormat> AnalysisScopeResolver::heroGameFormats(const std::optional<std::string>& heroUsername) const {
    std::vector<GameFormat> formats;
    const auto name = normalizedHeroUsername(heroUsername);
    if (!name) return formats;
    for (GameFormat format : allGameFormats)
        if (heroHoldsHands(*name, format)) formats.push_back(format);
    return formats;
}

} // namespace oxa
