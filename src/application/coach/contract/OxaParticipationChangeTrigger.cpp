/*
 * Converts the triggers of a participation change to their texts and back, through one table used
 * in both directions.
 */
#include "application/coach/contract/OxaParticipationChangeTrigger.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// The text is not always the enumerator's name: scopeReset is written "scope_reset". A new trigger
// also belongs in allOxaParticipationChangeTriggers.
constexpr raw::Table<OxaParticipationChangeTrigger, 5> oxaParticipationChangeTriggerTable{{
    {OxaParticipationChangeTrigger::player, "player"},
    {OxaParticipationChangeTrigger::idle, "idle"},
    {OxaParticipationChangeTrigger::budget, "budget"},
    {OxaParticipationChangeTrigger::scopeReset, "scope_reset"},
    {OxaParticipationChangeTrigger::error, "error"},
}};
} // namespace

std::string_view rawValue(OxaParticipationChangeTrigger value) { return raw::valueOf(oxaParticipationChangeTriggerTable, value); }
std::optional<OxaParticipationChangeTrigger> oxaParticipationChangeTriggerFromRaw(std::string_view raw) {
    return raw::caseOf(oxaParticipationChangeTriggerTable, raw);
}

} // namespace oxa
