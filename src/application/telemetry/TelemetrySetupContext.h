#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// Where a setup step (hero name, folder or file picker) happened.
enum class TelemetrySetupContext { onboarding, settings };

inline constexpr std::array<TelemetrySetupContext, 2> allTelemetrySetupContexts{
    TelemetrySetupContext::onboarding, TelemetrySetupContext::settings};

// "onboarding", "settings"; matched exactly.
std::string_view rawValue(TelemetrySetupContext value);
std::optional<TelemetrySetupContext> telemetrySetupContextFromRaw(std::string_view raw);

} // namespace oxa
