/*
 * One table converts a command's origin to its raw text and back. These strings are also what the
 * telemetry catalogue accepts as "origin", so changing one changes the recorded event's value.
 */
#include "application/telemetry/OxaTelemetryCommandOrigin.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<OxaTelemetryCommandOrigin, 2> oxaTelemetryCommandOriginTable{{
    {OxaTelemetryCommandOrigin::oxa, "oxa"},
    {OxaTelemetryCommandOrigin::player, "player"},
}};
} // namespace

std::string_view rawValue(OxaTelemetryCommandOrigin value) { return raw::valueOf(oxaTelemetryCommandOriginTable, value); }
std::optional<OxaTelemetryCommandOrigin> oxaTelemetryCommandOriginFromRaw(std::string_view raw) {
    return raw::caseOf(oxaTelemetryCommandOriginTable, raw);
}

} // namespace oxa
