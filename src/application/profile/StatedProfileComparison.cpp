/*
 * Checks whether the weakness a player stated agrees with the leak ranked first in their dashboard
 * snapshot. compare() turns the stated weakness into a fixed list of leak ids, asks the ranking
 * for the primary leak and looks for its id in that list. Found gives a Match, not found a
 * Mismatch, and any absent input gives InsufficientData.
 */
#include "application/profile/StatedProfileComparison.h"

#include "application/leakanalysis/LeakFocusRanking.h"

#include <algorithm>

namespace oxa::StatedProfileComparison {

// Returns references to function statics, so callers may keep them without copying. Ids are
// matched as exact text: one that differs from the catalogue's spelling would silently turn a
// match into a mismatch.
const std::vector<std::string_view>& leakIDs(StatedWeakness weakness) {
    // A leak stands under the street its spots are played on: passivity in position is measured
    // after the flop, so it is a postflop leak whatever its catalogue category says.
    static const std::vector<std::string_view> preflop{
        "preflop.passive_preflop_gap", "preflop.limping_preflop", "preflop.ep_open_too_wide",
        "preflop.btn_open_too_tight", "preflop.bb_defend_vs_btn_overfold", "preflop.call_3bet_too_often",
        "position.too_loose_oop", "position.btn_underexploited", "position.sb_overdefend",
        "mtt.short_stack_open_folding", "mtt.first_in_limping", "mtt.btn_sb_steal_underuse",
        "mtt.three_bet_shove_fold"};
    static const std::vector<std::string_view> postflop{
        "postflop.overfolding_flop", "postflop.overfolding_turn", "postflop.overfolding_river",
        "postflop.overcalling_river", "postflop.overcalling_turn", "postflop.fold_to_aggression_too_much",
        "postflop.fold_to_aggression_too_little", "postflop.one_and_done_barrel", "cbet.cbet_too_often",
        "cbet.cbet_too_rarely", "cbet.multiway_overcbet", "cbet.turn_barrel_underuse", "position.too_passive_ip"};
    // The lists may overlap, since one leak can bear out several answers. Both ids here are also
    // in the postflop list, so either answer matches them.
    static const std::vector<std::string_view> bluffingTooMuch{
        "cbet.cbet_too_often", "cbet.multiway_overcbet"};
    // The two short-stack calling ids at the end are in this list alone; with one of them ranked
    // first, any other measurable answer gives a Mismatch.
    static const std::vector<std::string_view> callingTooWide{
        "preflop.passive_preflop_gap", "preflop.call_3bet_too_often", "postflop.overcalling_river",
        "postflop.overcalling_turn", "postflop.fold_to_aggression_too_little", "position.too_loose_oop",
        "position.sb_overdefend", "mtt.short_stack_flat_calls", "mtt.short_stack_calloff_ranges"};
    static const std::vector<std::string_view> foldingTooMuch{
        "postflop.overfolding_flop", "postflop.overfolding_turn", "postflop.overfolding_river",
        "postflop.fold_to_aggression_too_much", "preflop.btn_open_too_tight", "preflop.bb_defend_vs_btn_overfold",
        "position.too_passive_ip", "mtt.short_stack_open_folding"};
    static const std::vector<std::string_view> none;

    // There is no default case, which lets a compiler warn when a new weakness has no list. The
    // return after the switch covers values outside the enumerators.
    switch (weakness) {
    case StatedWeakness::preflop:
        return preflop;
    case StatedWeakness::postflop:
        return postflop;
    case StatedWeakness::bluffingTooMuch:
        return bluffingTooMuch;
    case StatedWeakness::callingTooWide:
        return callingTooWide;
    case StatedWeakness::foldingTooMuch:
        return foldingTooMuch;
    case StatedWeakness::tilt:
    case StatedWeakness::bankroll:
    case StatedWeakness::unsure:
        return none;
    }
    return none;
}

Result compare(const StatedPlayerProfile& statedProfile, const std::optional<DashboardSnapshot>& snapshot,
               const LeakCatalogService& leakCatalog) {
    if (!statedProfile.selfPerceivedWeakness) return InsufficientData{};
    const StatedWeakness weakness = *statedProfile.selfPerceivedWeakness;
    const auto& matching = leakIDs(weakness);
    // An empty list has to stop here. If it went on, a player who answered tilt would be told of a
    // mismatch with a leak that says nothing about tilt.
    if (matching.empty() || !snapshot) return InsufficientData{};

    // The measured leak is the one the dashboard puts first; a weakly sampled one proves nothing.
    const auto primary = LeakFocusRanking::primaryFocusLeak(
        snapshot->focusPlan.prioritizedLeaks, [&](const std::string& leakId) { return leakCatalog.spec(leakId); });
    if (!primary) return InsufficientData{};

    // Fetched once for both outcomes and moved into whichever result is returned, so it must not
    // be read after either return expression.
    std::string displayName = leakCatalog.displayName(primary->leakId);
    // Only the first-ranked leak is tested. If the player said postflop and cbet.cbet_too_rarely
    // ranks first, this is a Match; had they said calling too wide, it is a Mismatch even if a
    // calling leak ranks second.
    if (std::find(matching.begin(), matching.end(), primary->leakId) != matching.end())
        return Match{primary->leakId, std::move(displayName)};
    return Mismatch{std::string(title(weakness, statedProfile.experienceLevel)), primary->leakId,
                    std::move(displayName)};
}

} // namespace oxa::StatedProfileComparison
