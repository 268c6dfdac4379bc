#include "application/telemetry/OxaTelemetryCommandOrigin.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<OxaTelemetryCommandOrigin, 2> table{{
    {OxaTelemetryCommandOrigin::oxa, "oxa"},
    {OxaTelemetryCommandOrigin::player, "player"},
}};
} // namespace

std::string_view rawValue(OxaTelemetryCommandOrigin value) { return raw::valueOf(table, value); }
std::optional<OxaTelemetryCommandOrigin> oxaTelemetryCommandOriginFromRaw(std::string_view raw) {
    return raw::caseOf(table, raw);
}

} // namespace oxa
