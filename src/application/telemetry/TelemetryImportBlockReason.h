/*
 * Names the reasons for a blocked import scan, lists them in declaration order and declares the
 * conversions to and from their text.
 */
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// Why an import scan could not start.
enum class TelemetryImportBlockReason {
    directoryRequired,
    missingHeroConfiguration,
    detectedDifferentHero,
    noMatchingHero
};

// Written out by hand: a reason added to the enum is missing here until the list and its size are
// extended.
inline constexpr std::array<TelemetryImportBlockReason, 4> allTelemetryImportBlockReasons{
    TelemetryImportBlockReason::directoryRequired, TelemetryImportBlockReason::missingHeroConfiguration,
    TelemetryImportBlockReason::detectedDifferentHero, TelemetryImportBlockReason::noMatchingHero};

// "directory_required", "missing_hero_configuration", "detected_different_hero", "no_matching_hero"; matched
// exactly.
std::string_view rawValue(TelemetryImportBlockReason value);
std::optional<TelemetryImportBlockReason> telemetryImportBlockReasonFromRaw(std::string_view raw);

} // namespace oxa
