/*
 * One table pairs the sign-in mode with its raw text and serves both directions, so writing and
 * exact-match parsing of the telemetry value cannot drift apart.
 */
#include "application/telemetry/AuthTelemetryMode.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<AuthTelemetryMode, 1> authTelemetryModeTable{{
    {AuthTelemetryMode::signIn, "sign_in"},
}};
} // namespace

std::string_view rawValue(AuthTelemetryMode value) { return raw::valueOf(authTelemetryModeTable, value); }
std::optional<AuthTelemetryMode> authTelemetryModeFromRaw(std::string_view raw) {
    return raw::caseOf(authTelemetryModeTable, raw);
}

} // namespace oxa
