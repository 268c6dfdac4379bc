/*
 * Drives the reporting object with hand-made scan outcomes and compares what reaches its two
 * outputs, the tracked telemetry events and the captured errors. Both outputs are recording fakes
 * that the tests share with the object under test, so each call can be checked as soon as it
 * returns. Expected events are built by one helper and compared whole, so an extra, missing or
 * renamed payload key fails a test just as a wrong value does.
 */
#include "application/importsetup/ImportSetupTelemetry.h"

#include "application/service/APIClientError.h"

#include "../telemetry/TelemetryTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace oxa {
namespace {

using testing::RecordingTelemetryReporter;
using S = TelemetryScalar;

// Keeps the error's text rather than the exception itself, which arrives as a borrowed reference
// to the base class. The tests can therefore compare messages, not exception types.
struct Capture {
    std::string description;
    ErrorReportContext context;
};

class RecordingErrorReporter final : public ErrorReporting {
public:
    void setUser(std::optional<std::string>) override {}
    void capture(const std::exception& error, const ErrorReportContext& context) override {
        captured.push_back({error.what(), context});
    }
    std::vector<Capture> captured;
};

// Member order matters: members are initialised in declaration order, so the two fakes must exist
// before the reporting object is built from them. A new set per case starts with empty recordings,
// which is what lets the tests index entry 0.
struct Reporters {
    std::shared_ptr<RecordingTelemetryReporter> telemetry = std::make_shared<RecordingTelemetryReporter>();
    std::shared_ptr<RecordingErrorReporter> errors = std::make_shared<RecordingErrorReporter>();
    ImportSetupTelemetry reporting{telemetry, errors};
};

// The request id is a field of the event beside the payload. Where a payload also carries
// request_id, both have to be right for the comparison to hold.
TelemetryEventDescriptor event(TelemetryEventName name, TelemetryPayload payload,
                               std::optional<std::string> requestID = std::nullopt) {
    return TelemetryEventDescriptor::authenticatedEvent(name, std::move(requestID), std::move(payload));
}

// Reasons are matched exactly: a different letter case or one trailing space is enough for nothing
// to be tracked. For accepted reasons the source follows the operation, so directoryScan gives
// "directory" and singleFileImport gives "single_file".
TEST(ImportSetupTelemetry, PreflightBlocksAreTrackedOnlyForTheKnownReasons) {
    struct Case {
        const char* reason;
        ImportOperation operation;
        std::optional<std::string> trackedSource; // none: nothing is tracked
    };
    const Case cases[] = {
        {"missing_hero_configuration", ImportOperation::directoryScan, "directory"},
        {"directory_required", ImportOperation::directoryScan, "directory"},
        {"detected_different_hero", ImportOperation::singleFileImport, "single_file"},
        {"no_matching_hero", ImportOperation::singleFileImport, "single_file"},
        {"", ImportOperation::directoryScan, std::nullopt},
        {"Missing_Hero_Configuration", ImportOperation::directoryScan, std::nullopt},
        {"missing_hero_configuration ", ImportOperation::directoryScan, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Reporters r;
        r.reporting.preflightBlocked(c.operation, c.reason);
        // The early continue keeps the index below from reading an empty vector.
        if (!c.trackedSource) {
            EXPECT_TRUE(r.telemetry->tracked.empty());
            continue;
        }
        ASSERT_EQ(r.telemetry->tracked.size(), 1u);
        EXPECT_EQ(r.telemetry->tracked[0],
                  event(TelemetryEventName::importScanBlocked,
                        {{"source", S::string(*c.trackedSource)}, {"reason", S::string(c.reason)}}));
        // A block is tracked as an event but is not captured as an error.
        EXPECT_TRUE(r.errors->captured.empty());
    }
}

TEST(ImportSetupTelemetry, StartedAndCompletedScansNameTheirSourceAndCounts) {
    // Mostly different counts help show a value sent under the wrong key: 57 hands, 4 duplicates
    // and 3 scanned files cannot stand in for each other.
    DirectoryScanSummary summary;
    summary.scannedFiles = 3;
    summary.importedFiles = 2;
    summary.unchangedFiles = 1;
    summary.skippedFiles = 0;
    summary.failedFiles = 0;
    summary.handsImported = 57;
    summary.duplicatesSkipped = 4;
    summary.rejectedHands = 1;
    summary.missingHoleCardFiles = 9; // never sent

    Reporters r;
    // The start names a single file and the completion a directory, so each event must take its
    // source from its own call and not from the call before it.
    r.reporting.scanStarted(ImportOperation::singleFileImport);
    r.reporting.scanCompleted(summary, ImportOperation::directoryScan);

    ASSERT_EQ(r.telemetry->tracked.size(), 2u);
    EXPECT_EQ(r.telemetry->tracked[0],
              event(TelemetryEventName::importScanStarted, {{"source", S::string("single_file")}}));
    // Counts of zero are still sent, as failed_files and skipped_files show, so an absent key is
    // not how zero is expressed.
    EXPECT_EQ(r.telemetry->tracked[1], event(TelemetryEventName::importScanCompleted,
                                             {{"source", S::string("directory")},
                                              {"scanned_files", S::integer(3)},
                                              {"imported_files", S::integer(2)},
                                              {"hands_imported", S::integer(57)},
                                              {"duplicates_skipped", S::integer(4)},
                                              {"failed_files", S::integer(0)},
                                              {"skipped_files", S::integer(0)},
                                              {"unchanged_files", S::integer(1)},
                                              {"rejected_hands", S::integer(1)}}));
    EXPECT_TRUE(r.errors->captured.empty());
}

// One failure yields two records. The event's source follows the operation, while the captured
// context is "import.scan_directory" in each case, even for the single-file one. The code and
// request id appear just where the error supplies them: none for the runtime_error, both for the
// 422 answer, the id alone for the network failure.
TEST(ImportSetupTelemetry, ScanFailuresAreTrackedAndCapturedAsFolderScans) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        ImportOperation operation;
        PokerSiteID site;
        TelemetryPayload payload;
        std::optional<std::string> requestID;
        std::string description;
    };
    const Case cases[] = {
        {"a local error has neither code nor request id",
         std::make_exception_ptr(std::runtime_error("disk gone")), ImportOperation::directoryScan,
         PokerSiteID::pokerStars, {{"source", S::string("directory")}}, std::nullopt, "disk gone"},
        {"a service answer gives its code and request id",
         std::make_exception_ptr(
             APIClientError::api(422, "bad_upload", "The upload was refused.", {}, std::string("req-7"))),
         ImportOperation::directoryScan, PokerSiteID::ggPoker,
         {{"source", S::string("directory")}, {"error_code", S::string("bad_upload")},
          {"request_id", S::string("req-7")}},
         "req-7", "The upload was refused."},
        {"a network failure has a request id but no code",
         std::make_exception_ptr(APIClientError::network("Could not reach the OXAPoker service.", std::string("req-8"))),
         ImportOperation::singleFileImport, PokerSiteID::coinPoker,
         {{"source", S::string("single_file")}, {"request_id", S::string("req-8")}}, "req-8",
         "Could not reach the OXAPoker service."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reporters r;
        r.reporting.scanFailed(c.error, c.operation, c.site);
        ASSERT_EQ(r.telemetry->tracked.size(), 1u);
        EXPECT_EQ(r.telemetry->tracked[0], event(TelemetryEventName::importScanFailed, c.payload, c.requestID));
        ASSERT_EQ(r.errors->captured.size(), 1u);
        EXPECT_EQ(r.errors->captured[0].description, c.description);
        // The request id goes into the context as its own field, and the site is written as its
        // raw value. The trailing empty braces require the last context field to be empty.
        EXPECT_EQ(r.errors->captured[0].context,
                  (ErrorReportContext{"import.scan_directory", c.requestID,
                                      {{"poker_site", std::string(rawValue(c.site))}}, {}}));
    }
}

// The summary's errors can quote the file (its name, a hand line, the screen name): the capture
// carries a fixed sentence instead.
TEST(ImportSetupTelemetry, ASingleFileFailureIsCapturedWithAFixedSentenceAndNoEvent) {
    struct Case {
        std::vector<std::string> errors;
        std::string description;
    };
    // An empty error list and one quoting a hand line must give the same sentence. If the
    // description were taken from the first error, the second case would fail.
    const Case cases[] = {
        {{}, "Single-file import failed."},
        {{"pat-hands.txt: PokerStars Hand #2287: Hold'em No Limit ($0.01/$0.02) - PatTheShark is not a hand.",
          "second"},
         "Single-file import failed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        Reporters r;
        DirectoryScanSummary summary;
        summary.errors = c.errors;
        r.reporting.singleFileImportFailed(summary, PokerSiteID::ggPoker);
        // This call leaves telemetry untouched, so it adds no event of its own to those sent for
        // the run.
        EXPECT_TRUE(r.telemetry->tracked.empty());
        ASSERT_EQ(r.errors->captured.size(), 1u);
        EXPECT_EQ(r.errors->captured[0].description, c.description);
        EXPECT_EQ(r.errors->captured[0].context,
                  (ErrorReportContext{"import.single_file", std::nullopt, {{"poker_site", "ggpoker"}}, {}}));
    }
}

} // namespace
} // namespace oxa
