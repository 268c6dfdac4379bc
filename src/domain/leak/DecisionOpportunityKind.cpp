/*
 * Ties each decision kind to its stored text through one table, used for both lookups and the JSON
 * coders, so the two directions cannot drift apart.
 */
#include "domain/leak/DecisionOpportunityKind.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// A new kind needs a row here and a larger count. The texts are the stored form: changing one
// means that data written with the old text no longer matches a kind.
constexpr raw::Table<DecisionOpportunityKind, 11> decisionOpportunityKindKindTable{{
    {DecisionOpportunityKind::passivePreflopEntry, "passive_preflop_entry"},
    {DecisionOpportunityKind::cbetOpportunity, "cbet_opportunity"},
    {DecisionOpportunityKind::facingAggression, "facing_aggression"},
    {DecisionOpportunityKind::passiveInPosition, "passive_in_position"},
    {DecisionOpportunityKind::outOfPositionEntry, "out_of_position_entry"},
    {DecisionOpportunityKind::unopenedEntry, "unopened_entry"},
    {DecisionOpportunityKind::facingOpen, "facing_open"},
    {DecisionOpportunityKind::facingAllIn, "facing_all_in"},
    {DecisionOpportunityKind::facingThreeBetAfterOpen, "facing_three_bet_after_open"},
    {DecisionOpportunityKind::positionGap, "position_gap"},
    {DecisionOpportunityKind::turnBarrelContinuation, "turn_barrel_continuation"},
}};
} // namespace

std::string_view rawValue(DecisionOpportunityKind kind) { return raw::valueOf(decisionOpportunityKindKindTable, kind); }
std::optional<DecisionOpportunityKind> decisionOpportunityKindFromRaw(std::string_view text) {
    return raw::caseOf(decisionOpportunityKindKindTable, text);
}
OXA_RAW_VALUE_CODERS(DecisionOpportunityKind, decisionOpportunityKindKindTable, "DecisionOpportunityKind")

} // namespace oxa
