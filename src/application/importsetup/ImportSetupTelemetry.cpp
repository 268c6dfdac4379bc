/*
 * Translates what an import did into calls on two shared reporters: usage events go to telemetry,
 * failures to the error reporter. A failed scan reaches both, a blocked one only telemetry and a
 * failed single file only the error reporter. Both pointers are dereferenced directly, so they
 * must be set.
 */
#include "application/importsetup/ImportSetupTelemetry.h"

#include "application/service/ServiceErrorDetails.h"
#include "application/telemetry/TelemetryImportBlockReason.h"

#include <stdexcept>

namespace oxa {

namespace {

// Whatever is not a single-file import counts as a directory.
ImportTelemetrySource sourceOf(ImportOperation operation) {
    return operation == ImportOperation::singleFileImport ? ImportTelemetrySource::singleFile
                                                          : ImportTelemetrySource::directory;
}

std::map<std::string, std::string> siteTag(PokerSiteID site) { return {{"poker_site", std::string(rawValue(site))}}; }

} // namespace

ImportSetupTelemetry::ImportSetupTelemetry(std::shared_ptr<TelemetryReporting> telemetry,
                                           std::shared_ptr<ErrorReporting> errors)
    : telemetry_(std::move(telemetry)), errors_(std::move(errors)) {}

void ImportSetupTelemetry::scanStarted(ImportOperation operation) {
    telemetry_->trackImportScanStarted(sourceOf(operation));
}

void ImportSetupTelemetry::scanCompleted(const DirectoryScanSummary& summary, ImportOperation operation) {
    telemetry_->trackImportScanCompleted(sourceOf(operation), summary.scannedFiles, summary.importedFiles,
                                         summary.handsImported, summary.duplicatesSkipped, summary.failedFiles,
                                         summary.skippedFiles, summary.unchangedFiles, summary.rejectedHands);
}

void ImportSetupTelemetry::scanFailed(std::exception_ptr error, ImportOperation operation, PokerSiteID site) {
    // The exception is rethrown only to get at its type: a std::exception can yield an error code
    // and a request ID, anything else is reported without them. A null pointer is replaced by a
    // runtime_error and so takes the first handler too.
    try {
        if (error) std::rethrow_exception(error);
        throw std::runtime_error("The import failed.");
    } catch (const std::exception& failure) {
        // Read once, so that the usage event and the captured error carry the same request ID.
        const std::optional<std::string> requestID = apiRequestID(failure);
        telemetry_->trackImportScanFailed(sourceOf(operation), apiErrorCode(failure), requestID);
        errors_->capture(failure, ErrorReportContext{"import.scan_directory", requestID, siteTag(site), {}});
    } catch (...) {
        telemetry_->trackImportScanFailed(sourceOf(operation), std::nullopt, std::nullopt);
        errors_->capture(std::runtime_error("The import failed."),
                         ErrorReportContext{"import.scan_directory", std::nullopt, siteTag(site), {}});
    }
}

void ImportSetupTelemetry::preflightBlocked(ImportOperation operation, const std::string& reason) {
    if (const auto known = telemetryImportBlockReasonFromRaw(reason))
        telemetry_->trackImportScanBlocked(sourceOf(operation), *known);
}

void ImportSetupTelemetry::singleFileImportFailed(const DirectoryScanSummary&, PokerSiteID site) {
    // The summary's texts can quote the file's hands, its name or the player's screen name: the
    // report carries none of them, only that the import of one file failed.
    const SingleFileImportError error("Single-file import failed.");
    errors_->capture(error, ErrorReportContext{"import.single_file", std::nullopt, siteTag(site), {}});
}

} // namespace oxa
