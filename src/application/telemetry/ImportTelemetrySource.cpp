/*
 * One table maps each import source to its raw text and back. A new source needs a row and a
 * larger size here, plus an entry in the header's list, from which the catalogue's accepted
 * choices are built.
 */
#include "application/telemetry/ImportTelemetrySource.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<ImportTelemetrySource, 4> importTelemetrySourceTable{{
    {ImportTelemetrySource::directory, "directory"},
    {ImportTelemetrySource::singleFile, "single_file"},
    {ImportTelemetrySource::autoLaunch, "auto_launch"},
    {ImportTelemetrySource::autoWatch, "auto_watch"},
}};
} // namespace

std::string_view rawValue(ImportTelemetrySource value) { return raw::valueOf(importTelemetrySourceTable, value); }
std::optional<ImportTelemetrySource> importTelemetrySourceFromRaw(std::string_view raw) {
    return raw::caseOf(importTelemetrySourceTable, raw);
}

} // namespace oxa
