/*
 * Pairs each event scope with its text in one table. The conversion to text, the lookup back and
 * the JSON coders read that same table, so they cannot disagree.
 */
#include "application/telemetry/TelemetryEventScope.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<TelemetryEventScope, 2> telemetryEventScopeTable{{
    {TelemetryEventScope::publicScope, "public"},
    {TelemetryEventScope::authenticated, "authenticated"},
}};
} // namespace

std::string_view rawValue(TelemetryEventScope scope) { return raw::valueOf(telemetryEventScopeTable, scope); }
std::optional<TelemetryEventScope> telemetryEventScopeFromRaw(std::string_view raw) {
    return raw::caseOf(telemetryEventScopeTable, raw);
}

OXA_RAW_VALUE_CODERS(TelemetryEventScope, telemetryEventScopeTable, "TelemetryEventScope")

} // namespace oxa
