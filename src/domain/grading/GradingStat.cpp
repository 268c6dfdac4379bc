/*
 * Holds the stored name of each grading statistic and the rules that depend on the statistic
 * alone: how its value is measured and whether its bands need a seat. One table drives the name
 * lookups, the JSON coders and the list of all cases, so a new statistic has to be added there and
 * the size 18 raised with it.
 */
#include "domain/grading/GradingStat.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<GradingStat, 18> statTable{{
    {GradingStat::vpip, "vpip"},
    {GradingStat::pfr, "pfr"},
    {GradingStat::vpipPfrGap, "vpip_pfr_gap"},
    {GradingStat::threeBet, "three_bet"},
    {GradingStat::foldToThreeBet, "fold_to_three_bet"},
    {GradingStat::aggressionFactor, "aggression_factor"},
    {GradingStat::flopCBet, "flop_cbet"},
    {GradingStat::flopCBetInPosition, "flop_cbet_in_position"},
    {GradingStat::flopCBetOutOfPosition, "flop_cbet_out_of_position"},
    {GradingStat::foldToFlopCBet, "fold_to_flop_cbet"},
    {GradingStat::wentToShowdown, "went_to_showdown"},
    {GradingStat::wonAtShowdown, "won_at_showdown"},
    {GradingStat::firstInRaise, "first_in_raise"},
    {GradingStat::firstInEntry, "first_in_entry"},
    {GradingStat::firstInLimp, "first_in_limp"},
    {GradingStat::stealAttempt, "steal_attempt"},
    {GradingStat::bigBlindFoldToSteal, "big_blind_fold_to_steal"},
    {GradingStat::smallBlindFoldToSteal, "small_blind_fold_to_steal"},
}};

// Copies the enum half of each table row, so the list follows the table's order.
constexpr std::array<GradingStat, 18> allStats() {
    std::array<GradingStat, 18> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = statTable[i].first;
    return out;
}
} // namespace

// The initialiser is a constant expression, so the list is ready before any dynamic initialisation
// in other source files runs.
const std::array<GradingStat, 18> gradingStatAllCases = allStats();

std::string_view rawValue(GradingStat stat) { return raw::valueOf(statTable, stat); }
std::optional<GradingStat> gradingStatFromRaw(std::string_view text) { return raw::caseOf(statTable, text); }
OXA_RAW_VALUE_CODERS(GradingStat, statTable, "GradingStat")

GradingMeasure measure(GradingStat stat) {
    switch (stat) {
    case GradingStat::aggressionFactor: return GradingMeasure::ratio();
    // The order matters, as the second is subtracted: VPIP 24 and PFR 18 give 6.
    case GradingStat::vpipPfrGap: return GradingMeasure::difference(GradingStat::vpip, GradingStat::pfr);
    // A new statistic counts as a rate unless it gets its own case above.
    default: return GradingMeasure::rate();
    }
}

bool requiresSeat(GradingStat stat) { return stat == GradingStat::firstInRaise || stat == GradingStat::firstInEntry; }

} // namespace oxa
