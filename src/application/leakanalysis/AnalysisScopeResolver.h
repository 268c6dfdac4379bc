#pragma once

#include "application/repositories/HandRepository.h"
#include "domain/hand/GameFormat.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/identity/PokerIdentity.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oxa {

// Decides which scope an analysis runs for when the caller knows only a hero name, an identity
// or an earlier choice, and which scopes and formats hold stored hands. Whether a scope holds
// hands is always decided by counting (every session source), never by loading hands. Formats
// are taken in the order cash, tournament. Repository errors reach the caller unchanged.
struct AnalysisScopeResolver {
    std::shared_ptr<HandRepository> handRepository;

    // Trimmed of white space and line breaks; absent when absent or blank.
    static std::optional<std::string> normalizedHeroUsername(const std::optional<std::string>& heroUsername);
    // The scope rebuilt from its own parts: an identity scope gets the trimmed name ("Hero" when
    // blank); a legacy scope with a blank name becomes absent.
    static std::optional<AnalysisScope> normalizedScope(const std::optional<AnalysisScope>& scope);

    // An empty format set stands for every format.
    std::vector<AnalysisScope> candidateScopes(const std::optional<std::string>& heroUsername,
                                               const std::set<GameFormat>& gameFormats) const;
    std::vector<AnalysisScope> identityCandidateScopes(const PokerIdentity& identity,
                                                       const std::set<GameFormat>& gameFormats) const;
    // The first legacy scope with hands, else the legacy cash scope of the trimmed name.
    std::optional<AnalysisScope> resolveScope(const std::optional<std::string>& heroUsername) const;
    // The scope an account opens with.
    std::optional<AnalysisScope> defaultScope(const std::optional<PokerIdentity>& identity, bool requiresIdentity,
                                              const std::optional<std::string>& heroUsername) const;
    std::optional<AnalysisScope> resolveIdentityScope(const std::optional<PokerIdentity>& identity,
                                                      const std::optional<std::string>& heroUsername,
                                                      std::optional<GameFormat> preferredGameFormat) const;
    std::vector<GameFormat> availableGameFormats(const std::optional<AnalysisScope>& scope) const;
    std::vector<GameFormat> heroGameFormats(const std::optional<std::string>& heroUsername) const;

private:
    bool holdsHands(const AnalysisScope& scope) const;
    bool heroHoldsHands(const std::string& heroUsername, GameFormat gameFormat) const;
};

} // namespace oxa
