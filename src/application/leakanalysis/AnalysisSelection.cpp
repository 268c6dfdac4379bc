/*
 * Works out the selection to keep when an identity is removed, an old selection is migrated, a
 * refresh ends or the player commits to a scope; each function returns a new value and leaves its
 * arguments alone.
 */
#include "application/leakanalysis/AnalysisSelection.h"

#include "domain/identity/HeroNames.h"

namespace oxa {

// The identity can fall back to the current one, but the format cannot: current.gameFormat is
// dropped whatever the scope holds.
AnalysisSelection::AnalysisSelection(const AnalysisScope& scope, const AnalysisSelection& current)
    : pokerIdentityID(scope.pokerIdentityID ? scope.pokerIdentityID : current.pokerIdentityID),
      gameFormat(scope.gameFormat) {}

namespace AnalysisSelectionPolicy {

AnalysisSelection selectionAfterRemovingIdentity(const AnalysisSelection& current, const PokerIdentityID& removed,
                                                 const std::vector<PokerIdentity>& remaining) {
    // An absent identity differs from every id, so a legacy selection also returns here unchanged.
    if (current.pokerIdentityID != removed) return current;
    std::optional<PokerIdentityID> next;
    // The front is taken without comparing it to `removed`, so the list must already lack that
    // identity; its order decides the successor.
    if (!remaining.empty()) next = remaining.front().id;
    return AnalysisSelection(next, current.gameFormat);
}

std::optional<AnalysisSelection> migratedSelection(const AnalysisSelection& current,
                                                   const std::optional<std::string>& legacyHeroUsername,
                                                   const std::vector<PokerIdentity>& identities) {
    if (current.pokerIdentityID) return std::nullopt;
    if (nonEmptyTrimmed(legacyHeroUsername)) return std::nullopt;
    if (identities.empty()) return std::nullopt;
    return AnalysisSelection(identities.front().id, current.gameFormat);
}

AnalysisSelection selectionAfterRefresh(const AnalysisScope& scope, int totalHands, const AnalysisSelection& current) {
    if (totalHands < 1) return current;
    // If identity A's refresh ends after the player switched to B, B keeps its own format.
    if (scope.pokerIdentityID != current.pokerIdentityID) return current;
    return AnalysisSelection(current.pokerIdentityID, scope.gameFormat);
}

} // namespace AnalysisSelectionPolicy
} // namespace oxa
