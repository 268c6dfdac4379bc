#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace oxa {

// The usage events and diagnostic breadcrumbs the app model sends; named as the telemetry
// reporter names them. Main thread only.
class AppModelTelemetry {
public:
    virtual ~AppModelTelemetry() = default;

    // `source` is "auto_launch" or "auto_watch".
    virtual void trackImportScanStarted(const std::string& source) = 0;
    // `reason`: "detected_different_hero", "no_matching_hero" or "missing_hero_configuration".
    virtual void trackImportScanBlocked(const std::string& source, const std::string& reason) = 0;
    virtual void trackImportScanCompleted(const std::string& source, int64_t scannedFiles, int64_t importedFiles,
                                          int64_t handsImported, int64_t duplicatesSkipped, int64_t failedFiles,
                                          int64_t skippedFiles, int64_t unchangedFiles, int64_t rejectedHands) = 0;
    virtual void trackImportScanFailed(const std::string& source, std::optional<std::string> errorCode,
                                       std::optional<std::string> requestID) = 0;
    // The raw value of the moment's trigger.
    virtual void trackOxaProactiveShown(const std::string& trigger) = 0;
    // One diagnostic breadcrumb (it also reaches the in-app event log).
    virtual void addDiagnosticBreadcrumb(const std::string& category, const std::string& message,
                                         const std::map<std::string, std::string>& data) = 0;
};

} // namespace oxa
