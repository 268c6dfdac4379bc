#pragma once

#include "application/autoimport/HandHistoryAutoImportConfiguration.h"
#include "application/import/HandHistoryAutoImportNotice.h"
#include "application/import/ImportModel.h"
#include "application/import/ImportPreflightStatus.h"
#include "application/telemetry/ImportTelemetrySource.h"
#include "application/telemetry/TelemetryImportBlockReason.h"

#include <optional>
#include <string>
#include <string_view>

// What an automatic folder scan (at launch or after the folder changed) does with each answer
// it gets: a preflight that blocks it, a failure, a finished import. The scan itself (the
// preflight, the import, whether its work is still current) is the app model's.
namespace oxa::AutoImportScanPolicy {

// The telemetry source and the error report's operation of a scan with this trigger.
ImportTelemetrySource telemetrySource(HandHistoryAutoImportTrigger trigger);
const char* reportOperation(HandHistoryAutoImportTrigger trigger);
// The folder's site as an error report tags it: the account's site id, "unknown" without one.
std::string siteTag(const HandHistoryAutoImportConfiguration& configuration);

// A preflight that stops the scan: the reason reported, and the folder no longer watched, with
// the block's notice.
struct Blocked {
    TelemetryImportBlockReason reason;
    HandHistoryAutoImportScanOutcome outcome;
};
// None when the preflight lets the import run.
std::optional<Blocked> blockedScan(const ImportPreflightStatus& status,
                                   const HandHistoryAutoImportConfiguration& configuration,
                                   HandHistoryAutoImportTrigger trigger);

// A failed scan is never dropped: the folder stops being watched with the failure's notice.
// `errorText` is the error's user-facing sentence.
HandHistoryAutoImportScanOutcome failedScan(std::string_view errorText, HandHistoryAutoImportTrigger trigger);

// A finished import keeps the folder watched. Only the active poker account's folder speaks:
// its notice names the account, and hands it brought in are announced (the import-complete
// moment). Another account's folder imports quietly.
struct Completed {
    HandHistoryAutoImportScanOutcome outcome;
    bool announcesHands = false;
};
Completed completedScan(const DirectoryScanSummary& summary, HandHistoryAutoImportTrigger trigger,
                        const HandHistoryAutoImportConfiguration& configuration,
                        const std::optional<PokerIdentityID>& activePokerIdentityID);

} // namespace oxa::AutoImportScanPolicy
