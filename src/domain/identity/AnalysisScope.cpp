/*
 * Builds the scopes that select what an analysis covers, and compares, hashes and encodes them.
 * The factories settle the hero name before calling a constructor, which stores whatever it gets.
 * Equality and the hash at the end must stay in step: both take the game format and the identity,
 * and look at the hero name only when there is no identity.
 */
#include "domain/identity/AnalysisScope.h"

#include "domain/identity/HeroNames.h"
#include "support/JsonFields.h"

namespace oxa {

AnalysisScope::AnalysisScope(PokerIdentityID identity, std::string heroUsername, GameFormat gameFormat)
    : pokerIdentityID(identity), heroUsername(std::move(heroUsername)), gameFormat(gameFormat) {}

AnalysisScope::AnalysisScope(std::string heroUsername, GameFormat gameFormat)
    : heroUsername(std::move(heroUsername)), gameFormat(gameFormat) {}

std::optional<AnalysisScope> AnalysisScope::legacy(const std::optional<std::string>& heroUsername,
                                                   GameFormat gameFormat) {
    auto trimmed = nonEmptyTrimmed(heroUsername);
    if (!trimmed) return std::nullopt;
    return AnalysisScope(std::move(*trimmed), gameFormat);
}

AnalysisScope AnalysisScope::forIdentity(const PokerIdentity& identity, GameFormat gameFormat) {
    return AnalysisScope(identity.id, identity.heroUsername(), gameFormat);
}

std::optional<AnalysisScope> AnalysisScope::resolve(const std::optional<PokerIdentityID>& identity,
                                                    const std::optional<std::string>& heroUsername,
                                                    GameFormat gameFormat) {
    auto trimmed = nonEmptyTrimmed(heroUsername);
    // The identity is tested first, so a scope always results when one is given; a blank name
    // fails only on the legacy path below.
    if (identity)
        return AnalysisScope(*identity, trimmed ? std::move(*trimmed) : std::string(defaultHeroUsername),
                             gameFormat);
    if (trimmed) return AnalysisScope(std::move(*trimmed), gameFormat);
    return std::nullopt;
}

AnalysisScope AnalysisScope::withGameFormat(GameFormat format) const {
    AnalysisScope copy = *this;
    copy.gameFormat = format;
    return copy;
}

bool operator==(const AnalysisScope& a, const AnalysisScope& b) {
    if (a.gameFormat != b.gameFormat) return false;
    if (a.pokerIdentityID != b.pokerIdentityID) return false;
    // The identities are equal here, so testing one side is enough. With the same identity and
    // format, the names "Hero" and "hero1" compare equal; without identities they differ.
    return a.pokerIdentityID || a.heroUsername == b.heroUsername;
}

OXA_JSON_CODERS(AnalysisScope, pokerIdentityID, heroUsername, gameFormat)

} // namespace oxa

size_t std::hash<oxa::AnalysisScope>::operator()(const oxa::AnalysisScope& scope) const noexcept {
    auto combine = [](size_t seed, size_t value) {
        return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
    };
    size_t seed = std::hash<bool>{}(scope.pokerIdentityID.has_value());
    if (scope.pokerIdentityID)
        seed = combine(seed, std::hash<oxa::PokerIdentityID>{}(*scope.pokerIdentityID));
    seed = combine(seed, std::hash<oxa::GameFormat>{}(scope.gameFormat));
    // Equal scopes must hash alike, so the name is mixed in only for legacy scopes. Adding it for
    // identity scopes would give equal keys different hashes.
    if (!scope.pokerIdentityID) seed = combine(seed, std::hash<std::string>{}(scope.heroUsername));
    return seed;
}
