#pragma once

#include "application/errorreporting/ErrorReporting.h"
#include "application/importsetup/ImportSetupReporting.h"
#include "application/telemetry/TelemetryReporting.h"
#include "support/UserFacingError.h"

#include <memory>

namespace oxa {

// The failure of a single-file import that ended without an exception: the summary's first
// error, captured so that the error reporter sees it.
class SingleFileImportError final : public UserFacingError {
public:
    static constexpr const char* domain = "OXAPoker.Import";
    static constexpr int code = 1;

    using UserFacingError::UserFacingError;
};

// How an import setup reports: usage events on the account's telemetry reporter and failures
// on the error reporter. Every host of an import setup builds one from its two reporters and
// hands it to the workflow's environment. Keeps no state; main thread.
class ImportSetupTelemetry final : public ImportSetupReporting {
public:
    ImportSetupTelemetry(std::shared_ptr<TelemetryReporting> telemetry, std::shared_ptr<ErrorReporting> errors);

    void scanStarted(ImportOperation operation) override;
    void scanCompleted(const DirectoryScanSummary& summary, ImportOperation operation) override;
    // Captured as "import.scan_directory" whatever the source, with the site as a tag.
    void scanFailed(std::exception_ptr error, ImportOperation operation, PokerSiteID site) override;
    // Only the four reasons the telemetry catalogue knows are tracked.
    void preflightBlocked(ImportOperation operation, const std::string& reason) override;
    // Captured as "import.single_file"; no usage event.
    void singleFileImportFailed(const DirectoryScanSummary& summary, PokerSiteID site) override;

private:
    std::shared_ptr<TelemetryReporting> telemetry_;
    std::shared_ptr<ErrorReporting> errors_;
};

} // namespace oxa
