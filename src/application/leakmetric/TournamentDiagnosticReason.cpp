/*
 * Translates between the reasons a tournament metric can give for not counting a candidate and the
 * text codes that appear in its diagnostics. One table serves both directions, so a code that is
 * written out reads back as the same reason. The codes also decide the order of exclusions in a
 * finished result, which is sorted by this text and not by enumerator.
 */
#include "application/leakmetric/TournamentDiagnosticReason.h"

#include "support/RawValues.h"

namespace oxa {
namespace {

using R = TournamentDiagnosticReason;

// One row per enumerator, in the order of the enum, each reason and each text appearing once.
// Adding a reason takes a new row and a higher row count. The text can't be derived from the
// enumerator: `openNotFirstIn` is written `open_not_first_voluntary_action`, and
// `heroStackOutsideDeepRange` carries its bounds as `hero_stack_outside_25_100_bb`. Rewording a
// text changes the reported code and may move it in sorted output.
constexpr raw::Table<R, 42> reasonTable{{
    {R::missingPreflopContext, "missing_preflop_context"},
    {R::noHeroDecision, "no_hero_decision"},
    {R::missingHeroStack, "missing_hero_stack"},
    {R::heroStackBelowMin, "hero_stack_below_min_bb"},
    {R::heroStackAboveMax, "hero_stack_above_max_bb"},
    {R::outsideStackPositionBucket, "outside_stack_position_bucket"},
    {R::positionOutOfScope, "position_out_of_scope"},
    {R::heroPositionOutOfScope, "hero_position_out_of_scope"},
    {R::openerPositionOutOfScope, "opener_position_out_of_scope"},
    {R::potAlreadyOpened, "pot_already_opened"},
    {R::notFacingOpen, "not_facing_open"},
    {R::facingAllInOpen, "facing_all_in_open"},
    {R::openNotFirstIn, "open_not_first_voluntary_action"},
    {R::interveningActionAfterOpen, "intervening_action_after_open"},
    {R::notFacingAllIn, "not_facing_all_in"},
    {R::heroActionOutsideScope, "hero_action_outside_scope"},
    {R::missingEffectiveStack, "missing_effective_stack"},
    {R::effectiveStackBelowMin, "effective_stack_below_min_bb"},
    {R::effectiveStackAboveMax, "effective_stack_above_max_bb"},
    {R::unsupportedPolicyTarget, "unsupported_policy_target"},
    {R::targetActionOutsideMetric, "target_action_outside_metric"},
    {R::bountyFormat, "bounty_format"},
    {R::noEligibleHeroDecision, "no_eligible_hero_decision"},
    {R::heroStackOutsideDeepRange, "hero_stack_outside_25_100_bb"},
    {R::noRemainingOpponent, "no_remaining_opponent"},
    {R::shortOrMissingOpponentStack, "short_or_missing_opponent_stack"},
    {R::unsupportedBountyFormat, "unsupported_bounty_format"},
    {R::missingBlinds, "missing_blinds"},
    {R::notFirstInSingleRaisedPot, "not_first_in_single_raised_pot"},
    {R::unsupportedOpenSize, "unsupported_open_size"},
    {R::notHeadsUpFlop, "not_heads_up_flop"},
    {R::missingPosition, "missing_position"},
    {R::effectiveStackOutsidePostflopRange, "effective_stack_outside_20_100_bb"},
    {R::priorAllIn, "prior_all_in"},
    {R::missingActionAmountOrKind, "missing_action_amount_or_kind"},
    {R::unavailableBettingOrPot, "unavailable_betting_or_pot"},
    {R::decisionSPROutsideRange, "decision_spr_outside_2_12"},
    {R::unsupportedHandOrBoard, "unsupported_hand_or_board"},
    {R::notSmallNonAllInFlopCBet, "not_small_nonallin_flop_cbet"},
    {R::notCheckedToInPosition, "not_checked_to_in_position"},
    {R::headsUpTable, "heads_up_table"},
    {R::notSupportedFlopBetCall, "not_supported_flop_bet_call"},
}};

} // namespace

std::string_view rawValue(TournamentDiagnosticReason reason) { return raw::valueOf(reasonTable, reason); }

// Reads the same table backwards, so `heads_up_table` gives `headsUpTable`, while the enumerator's
// own spelling gives nothing.
std::optional<TournamentDiagnosticReason> tournamentDiagnosticReasonFromRaw(std::string_view raw) {
    return raw::caseOf(reasonTable, raw);
}

} // namespace oxa
