#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// What started an import scan: the player's folder scan, one chosen file, the scan at
// account start, or a scan after the watched folder changed.
enum class ImportTelemetrySource { directory, singleFile, autoLaunch, autoWatch };

inline constexpr std::array<ImportTelemetrySource, 4> allImportTelemetrySources{
    ImportTelemetrySource::directory, ImportTelemetrySource::singleFile, ImportTelemetrySource::autoLaunch,
    ImportTelemetrySource::autoWatch};

// "directory", "single_file", "auto_launch", "auto_watch"; matched exactly.
std::string_view rawValue(ImportTelemetrySource value);
std::optional<ImportTelemetrySource> importTelemetrySourceFromRaw(std::string_view raw);

} // namespace oxa
