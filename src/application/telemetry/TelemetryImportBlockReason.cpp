/*
 * Maps each block reason to its text through one table that is read in both directions. Unlike the
 * event scope, it gets no JSON coders here.
 */
#include "application/telemetry/TelemetryImportBlockReason.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// The row count is part of the type, so a new reason needs a row and a larger count.
constexpr raw::Table<TelemetryImportBlockReason, 4> telemetryImportBlockReasonTable{{
    {TelemetryImportBlockReason::directoryRequired, "directory_required"},
    {TelemetryImportBlockReason::missingHeroConfiguration, "missing_hero_configuration"},
    {TelemetryImportBlockReason::detectedDifferentHero, "detected_different_hero"},
    {TelemetryImportBlockReason::noMatchingHero, "no_matching_hero"},
}};
} // namespace

std::string_view rawValue(TelemetryImportBlockReason value) { return raw::valueOf(telemetryImportBlockReasonTable, value); }
std::optional<TelemetryImportBlockReason> telemetryImportBlockReasonFromRaw(std::string_view raw) {
    return raw::caseOf(telemetryImportBlockReasonTable, raw);
}

} // namespace oxa
