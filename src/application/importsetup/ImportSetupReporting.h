#pragma once

#include "application/import/ImportFeedback.h"
#include "application/import/ImportModel.h"
#include "domain/identity/PokerSiteID.h"

#include <exception>
#include <string>

namespace oxa {

// Where the import setup reports what its imports did: telemetry of started, completed,
// failed and blocked imports, and errors for the error reporter. Nothing here returns
// anything or fails.
class ImportSetupReporting {
public:
    virtual ~ImportSetupReporting() = default;

    virtual void scanStarted(ImportOperation operation) = 0;
    virtual void scanCompleted(const DirectoryScanSummary& summary, ImportOperation operation) = 0;
    virtual void scanFailed(std::exception_ptr error, ImportOperation operation, PokerSiteID site) = 0;
    // `reason` is one of "directory_required", "missing_hero_configuration",
    // "no_matching_hero", "detected_different_hero"; other words are ignored.
    virtual void preflightBlocked(ImportOperation operation, const std::string& reason) = 0;
    virtual void singleFileImportFailed(const DirectoryScanSummary& summary, PokerSiteID site) = 0;
};

} // namespace oxa
