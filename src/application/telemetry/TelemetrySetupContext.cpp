/*
 * Converts setup contexts to raw texts and back from one shared table, so a text written for a
 * context is the same one that reads back as it.
 */
#include "application/telemetry/TelemetrySetupContext.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<TelemetrySetupContext, 2> telemetrySetupContextTable{{
    {TelemetrySetupContext::onboarding, "onboarding"},
    {TelemetrySetupContext::settings, "settings"},
}};
} // namespace

std::string_view rawValue(TelemetrySetupContext value) { return raw::valueOf(telemetrySetupContextTable, value); }
std::optional<TelemetrySetupContext> telemetrySetupContextFromRaw(std::string_view raw) {
    return raw::caseOf(telemetrySetupContextTable, raw);
}

} // namespace oxa
