#pragma once

#include <optional>
#include <string_view>

namespace oxa {

// Why a tournament metric did not count an opportunity it was offered. The raw values are the
// reason codes of the metric diagnostics and are compared exactly.
enum class TournamentDiagnosticReason {
    missingPreflopContext,
    noHeroDecision,
    missingHeroStack,
    heroStackBelowMin,
    heroStackAboveMax,
    outsideStackPositionBucket,
    positionOutOfScope,
    heroPositionOutOfScope,
    openerPositionOutOfScope,
    potAlreadyOpened,
    notFacingOpen,
    facingAllInOpen,
    openNotFirstIn,
    interveningActionAfterOpen,
    notFacingAllIn,
    heroActionOutsideScope,
    missingEffectiveStack,
    effectiveStackBelowMin,
    effectiveStackAboveMax,
    unsupportedPolicyTarget,
    targetActionOutsideMetric,
    bountyFormat,
    noEligibleHeroDecision,
    heroStackOutsideDeepRange,
    noRemainingOpponent,
    shortOrMissingOpponentStack,
    unsupportedBountyFormat,
    missingBlinds,
    notFirstInSingleRaisedPot,
    unsupportedOpenSize,
    notHeadsUpFlop,
    missingPosition,
    effectiveStackOutsidePostflopRange,
    priorAllIn,
    missingActionAmountOrKind,
    unavailableBettingOrPot,
    decisionSPROutsideRange,
    unsupportedHandOrBoard,
    notSmallNonAllInFlopCBet,
    notCheckedToInPosition,
    headsUpTable,
    notSupportedFlopBetCall,
};

std::string_view rawValue(TournamentDiagnosticReason reason);
// Exact match of a raw value; any other text gives no reason.
std::optional<TournamentDiagnosticReason> tournamentDiagnosticReasonFromRaw(std::string_view raw);

} // namespace oxa
