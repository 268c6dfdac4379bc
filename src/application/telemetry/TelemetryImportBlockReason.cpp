#include "application/telemetry/TelemetryImportBlockReason.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<TelemetryImportBlockReason, 4> table{{
    {TelemetryImportBlockReason::directoryRequired, "directory_required"},
    {TelemetryImportBlockReason::missingHeroConfiguration, "missing_hero_configuration"},
    {TelemetryImportBlockReason::detectedDifferentHero, "detected_different_hero"},
    {TelemetryImportBlockReason::noMatchingHero, "no_matching_hero"},
}};
} // namespace

std::string_view rawValue(TelemetryImportBlockReason value) { return raw::valueOf(table, value); }
std::optional<TelemetryImportBlockReason> telemetryImportBlockReasonFromRaw(std::string_view raw) {
    return raw::caseOf(table, raw);
}

} // namespace oxa
