/*
 * Converts settings groups to their raw texts and back through one table, so the two directions
 * cannot disagree. A new enumerator needs a row here, a larger table size and an entry in the
 * header's array.
 */
#include "application/telemetry/TelemetrySettingCategory.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<TelemetrySettingCategory, 3> telemetrySettingCategoryTable{{
    {TelemetrySettingCategory::setup, "setup"},
    {TelemetrySettingCategory::privacy, "privacy"},
    {TelemetrySettingCategory::oxa, "oxa"},
}};
} // namespace

std::string_view rawValue(TelemetrySettingCategory value) { return raw::valueOf(telemetrySettingCategoryTable, value); }
std::optional<TelemetrySettingCategory> telemetrySettingCategoryFromRaw(std::string_view raw) {
    return raw::caseOf(telemetrySettingCategoryTable, raw);
}

} // namespace oxa
