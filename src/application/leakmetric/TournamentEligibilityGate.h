#pragma once

#include "application/analysis/LeakOpportunity.h"
#include "application/leakmetric/DecodedStackPositionBucket.h"
#include "application/leakmetric/TournamentDiagnosticReason.h"
#include "domain/hand/ActionType.h"
#include "domain/hand/ParsedHand.h"
#include "domain/hand/Position.h"

#include <functional>
#include <optional>
#include <vector>

namespace oxa {

// One eligibility test of a tournament metric and the reason it reports when it fails. The
// metrics chain gates into ordered lists; the first failing gate names the exclusion.
//
// Stack windows are half open: a minimum is inclusive, a maximum exclusive. A stack that
// cannot be computed passes every bound gate, since the `heroStack` and `effectiveStack` gates
// report the missing value themselves.
struct TournamentEligibilityGate {
    using Test = std::function<bool(const LeakOpportunity&, const ParsedHand&)>;

    TournamentDiagnosticReason reason = TournamentDiagnosticReason::missingPreflopContext;
    Test passes;

    static TournamentEligibilityGate preflopContext();
    static TournamentEligibilityGate heroDecision();
    static TournamentEligibilityGate heroStack();
    static TournamentEligibilityGate heroStackAtLeast(double minimumBB);
    static TournamentEligibilityGate heroStackBelow(double maximumBB);
    static TournamentEligibilityGate stackPositionBuckets(std::vector<DecodedStackPositionBucket> buckets);
    // Without a list every position passes.
    static TournamentEligibilityGate heroPositions(std::optional<std::vector<Position>> positions);
    static TournamentEligibilityGate heroPosition(Position position);
    // Without a list every opener passes; a missing opener counts as `unknown`.
    static TournamentEligibilityGate openerPositions(std::optional<std::vector<Position>> positions);
    static TournamentEligibilityGate unopenedPot();
    static TournamentEligibilityGate facingOpen();
    static TournamentEligibilityGate facingNonAllInOpen();
    static TournamentEligibilityGate openWasFirstIn();
    static TournamentEligibilityGate noInterveningAction();
    static TournamentEligibilityGate facingAllIn();
    // The recorded action type, never reinterpreted through the all-in flag.
    static TournamentEligibilityGate heroActions(std::vector<ActionType> actions);
    static TournamentEligibilityGate effectiveStack();
    static TournamentEligibilityGate effectiveStackAtLeast(double minimumBB);
    static TournamentEligibilityGate effectiveStackBelow(double maximumBB);
    static TournamentEligibilityGate notHeadsUp();

    // The hero's starting stack in big blinds; nullopt without a positive big blind or when
    // the hero is not seated.
    static std::optional<double> heroStackInBigBlinds(const ParsedHand& hand);
    // The effective stack against the player who put the hero under pressure (the deepest
    // other stack when nobody is named or the named player is not seated); nullopt without a
    // decision, a positive big blind or a seated hero.
    static std::optional<double> effectiveStackInBigBlinds(const LeakOpportunity& opportunity, const ParsedHand& hand);
};

} // namespace oxa
