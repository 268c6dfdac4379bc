#include "application/telemetry/AuthTelemetryMode.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<AuthTelemetryMode, 1> table{{
    {AuthTelemetryMode::signIn, "sign_in"},
}};
} // namespace

std::string_view rawValue(AuthTelemetryMode value) { return raw::valueOf(table, value); }
std::optional<AuthTelemetryMode> authTelemetryModeFromRaw(std::string_view raw) {
    return raw::caseOf(table, raw);
}

} // namespace oxa
