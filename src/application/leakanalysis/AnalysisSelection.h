#pragma once

#include "domain/hand/GameFormat.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/identity/PokerIdentity.h"

#include <optional>
#include <vector>

namespace oxa {

// The player's per-account choice of poker identity and game format. No identity means the
// legacy hero-name analysis; no format means the player never chose one.
struct AnalysisSelection {
    std::optional<PokerIdentityID> pokerIdentityID;
    std::optional<GameFormat> gameFormat;

    AnalysisSelection() = default;
    AnalysisSelection(std::optional<PokerIdentityID> pokerIdentityID, std::optional<GameFormat> gameFormat)
        : pokerIdentityID(pokerIdentityID), gameFormat(gameFormat) {}
    // A scope the player committed to: its identity (else the current one) and its format.
    AnalysisSelection(const AnalysisScope& scope, const AnalysisSelection& current);

    friend bool operator==(const AnalysisSelection&, const AnalysisSelection&) = default;
};

// The rules by which the stored selection follows account changes. Pure functions.
namespace AnalysisSelectionPolicy {

// Removing the selected identity moves the selection to the first remaining one (or none),
// keeping the format; any other removal leaves it as it is.
AnalysisSelection selectionAfterRemovingIdentity(const AnalysisSelection& current, const PokerIdentityID& removed,
                                                 const std::vector<PokerIdentity>& remaining);
// Moves an old selection without identity onto the first identity; absent when there is
// nothing to change (an identity is chosen, a legacy hero name is still in use, or there is
// no identity).
std::optional<AnalysisSelection> migratedSelection(const AnalysisSelection& current,
                                                   const std::optional<std::string>& legacyHeroUsername,
                                                   const std::vector<PokerIdentity>& identities);
// After a refresh with hands, the refreshed scope's format is adopted when the scope belongs
// to the selected identity (or both have none).
AnalysisSelection selectionAfterRefresh(const AnalysisScope& scope, int totalHands, const AnalysisSelection& current);

} // namespace AnalysisSelectionPolicy
} // namespace oxa
