/*
 * Exercises the crash report client with an upload function that records instead of sending, so
 * endpoint, key and parsed body can be checked in memory. Errors, failed requests and hangs are
 * triggered in the test process, while a fatal signal is raised in a child process and travels
 * through a file in the fixture's folder to the next client started there. Uploads are awaited by
 * running the event loop. Tests that expect no report, or no second one, keep the loop running for
 * a while before they look.
 */
#include "application/errorreporting/CrashReportingAppHangTracking.h"
#include "application/errorreporting/CrashReportingErrorReporter.h"
#include "application/privacy/PrivacyPreferencesStore.h"
#include "application/service/APIClientError.h"
#include "application/leakanalysis/TaskRunner.h"
#include "application/telemetry/TelemetryTestSupport.h"
#include "infrastructure/crashreporting/CrashReportClient.h"
#include "infrastructure/crashreporting/FatalSignalReport.h"
#include "support/Files.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace oxa {
namespace {

namespace fs = std::filesystem;

using testing::runUntil;

// Runs for the full time, unlike runUntil, which stops once its condition holds. That suits checks
// that something does not happen: a late upload gets its chance to show up.
void letEventsRun(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class CrashReportClientTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ensureCoreApplication(); }
    void TearDown() override {
        // With an error code the removal doesn't throw, so a folder that can't be removed won't
        // fail the test during teardown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // The returned coroutine writes through the fixture pointer, so a client holding it must not
    // upload after the test has ended. It reads answer at the time of the upload, which lets a
    // test choose the outcome before starting the client.
    CrashReportClient::Upload recorder() {
        return [this](CrashReportConnection connection, std::string body) -> QCoro::Task<std::optional<int>> {
            endpoints.push_back(connection.endpoint);
            keys.push_back(connection.key);
            uploads.push_back(json::parse(body));
            co_return answer;
        };
    }

    // Hang watching is off unless asked for, so a slow run can't add a hang report to tests that
    // count uploads.
    CrashReportingOptions options(std::chrono::milliseconds hangTimeout = std::chrono::seconds(5),
                                  bool watchHangs = false) {
        CrashReportingOptions options;
        // Nothing is contacted at this address as long as the client is created with recorder();
        // the string only has to parse.
        options.connectionString = "http://project-key@127.0.0.1:9/v1/crash-reports";
        options.environment = "staging";
        options.releaseName = "com.oxapoker.app@1.4.2+318";
        options.enableAppHangTracking = watchHangs;
        options.appHangTimeout = hangTimeout;
        options.failedRequestTargets = {"api.example.com"};
        return options;
    }

    fs::path folder = fs::temp_directory_path() / ("oxa-crash-" + Uuid::random().string());
    std::vector<std::string> endpoints;
    std::vector<std::string> keys;
    std::vector<Json> uploads;
    // The HTTP status handed back to the client; nullopt stands for an upload that got no answer.
    std::optional<int> answer = 200;
};

TEST(CrashReportConnection, NamesAnAddressAndAKey) {
    const struct {
        const char* text;
        std::optional<std::string> endpoint;
    } cases[] = {
        {"https://abc@crash.example.com/api/7/reports", "https://crash.example.com/api/7/reports"},
        {"http://abc@127.0.0.1:8080/v1/crash-reports", "http://127.0.0.1:8080/v1/crash-reports"},
        {"http://abc@localhost/ingest", "http://localhost/ingest"},
        {"http://abc@crash.example.com/ingest", std::nullopt},
        {"https://crash.example.com/ingest", std::nullopt},
        {"ftp://abc@crash.example.com/ingest", std::nullopt},
        {"not a url", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto connection = CrashReportConnection::parse(c.text);
        // An expected nullopt means the text must be refused, so one comparison covers both
        // outcomes.
        EXPECT_EQ(connection ? std::optional(connection->endpoint) : std::nullopt, c.endpoint) << c.text;
        if (connection) {
            EXPECT_EQ(connection->key, "abc");
        }
    }
}

TEST_F(CrashReportClientTest, ACaptureCarriesScopeUserBreadcrumbsAndItsOwnTags) {
    auto client = CrashReportClient::create(folder, recorder());
    client->start(options());
    ASSERT_TRUE(client->isRunning());
    client->setTag("app.bundle_location", "installed");
    client->setUser("user-1");
    client->addBreadcrumb({Date{1}, "info", "app.lifecycle", "default", "did_become_active", {{"window", 1}}});
    client->capture("ValueError", "disk full", {{"operation", "import.single_file"}}, {{"diagnostics", {{"a", "b"}}}});
    ASSERT_TRUE(runUntil([&] { return uploads.size() == 1; }));
    const Json& report = uploads.front();
    EXPECT_EQ(endpoints.front(), "http://127.0.0.1:9/v1/crash-reports");
    EXPECT_EQ(keys.front(), "project-key");
    EXPECT_EQ(report["kind"], "error");
    EXPECT_EQ(report["release"], "com.oxapoker.app@1.4.2+318");
    EXPECT_EQ(report["environment"], "staging");
    EXPECT_EQ(report["user_id"], "user-1");
    EXPECT_EQ(report["tags"], Json({{"operation", "import.single_file"}})) << "the capture's tags replace the scope's";
    EXPECT_EQ(report["contexts"]["diagnostics"]["a"], "b");
    EXPECT_EQ(report["exception"], Json({{"type", "ValueError"}, {"value", "disk full"}, {"mechanism", "captured"}}));
    ASSERT_EQ(report["breadcrumbs"].size(), 1u);
    EXPECT_EQ(report["breadcrumbs"][0]["message"], "did_become_active");
    // Date counts seconds from the start of 2001 in UTC, so Date{1} is one second past midnight.
    EXPECT_EQ(report["breadcrumbs"][0]["timestamp"], "2001-01-01T00:00:01.000Z");
}

TEST_F(CrashReportClientTest, KeepsTheNewestHundredBreadcrumbs) {
    auto client = CrashReportClient::create(folder, recorder());
    client->start(options());
    // Of the indices 0 to 129 the last hundred remain, 30 to 129. The first breadcrumb left is
    // therefore Date{30}, which prints as 00:00:30.
    for (int index = 0; index < 130; ++index)
        client->addBreadcrumb({Date{static_cast<double>(index)}, "info", "app.startup", "default", "step", {}});
    client->capture("ValueError", "x", {}, {});
    ASSERT_TRUE(runUntil([&] { return uploads.size() == 1; }));
    ASSERT_EQ(uploads.front()["breadcrumbs"].size(), 100u);
    EXPECT_EQ(uploads.front()["breadcrumbs"][0]["timestamp"], "2001-01-01T00:00:30.000Z");
}

TEST_F(CrashReportClientTest, NothingLeavesWhileReportsAreNotAllowed) {
    auto client = CrashReportClient::create(folder, recorder());
    client->start(options());
    // Set after start, so it has to take effect on a client that is already running. The 503 below
    // goes to a listed target and would otherwise be reported.
    client->setReportsAllowed(false);
    client->capture("ValueError", "x", {}, {});
    client->captureFailedRequest("https://api.example.com/v1/feedback", 503);
    letEventsRun(50);
    EXPECT_TRUE(uploads.empty());
}

TEST_F(CrashReportClientTest, FailedRequestsAreReportedForTheTargetsServerErrorsOnly) {
    auto client = CrashReportClient::create(folder, recorder());
    auto given = options();
    given.beforeSend = [](CrashReportEvent event) -> std::optional<CrashReportEvent> {
        // Returning nullopt drops the event. The URL is optional, so it is tested before it is
        // read.
        if (event.requestURL && event.requestURL->ends_with("/oxa/speech")) return std::nullopt;
        return event;
    };
    client->start(given);
    // Each of the first three fails a different condition: beforeSend drops the speech path, 404
    // is not a server error, and cdn.example.org is not a listed target. Only the 502 to
    // api.example.com may be uploaded.
    client->captureFailedRequest("https://api.example.com/v1/oxa/speech", 500);
    client->captureFailedRequest("https://api.example.com/v1/feedback", 404);
    client->captureFailedRequest("https://cdn.example.org/v1/feedback", 502);
    client->captureFailedRequest("https://api.example.com/v1/feedback?code=secret", 502);
    ASSERT_TRUE(runUntil([&] { return uploads.size() == 1; }));
    letEventsRun(30);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads.front()["kind"], "http_failure");
    // The query string is gone, so the code in it never leaves the machine.
    EXPECT_EQ(uploads.front()["request_url"], "https://api.example.com/v1/feedback");
    EXPECT_EQ(uploads.front()["exception"]["mechanism"], "HTTPClientError");
    EXPECT_EQ(uploads.front()["exception"]["value"], "HTTP Client Error with status code: 502");
}

// An error's own text can hold the player's hands, files, home folder, screen name or tokens;
// what the reporter posts names the error by its kind instead, and carries none of them.
TEST_F(CrashReportClientTest, ACapturedErrorPostsNothingOfThePlayer) {
    // Declared inside the test on purpose: the report must show the bare name ImportError, without
    // the enclosing scopes.
    class ImportError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    const std::vector<std::string> secrets = {"PokerStars Hand #2287", "PatTheShark", "/home/pat", "hands-2024.txt",
                                              "eyJhbGciOiJIUzI1NiJ9.secret-token"};
    const struct {
        const char* label;
        std::function<void(ErrorReporting&)> capture;
        std::string type;
        std::string message;
    } cases[] = {
        {"an import error quoting a hand line",
         [](ErrorReporting& r) {
             r.capture(ImportError("hands-2024.txt: PokerStars Hand #2287: Hold'em No Limit ($0.01/$0.02) - "
                                   "PatTheShark: Seat 3 is not a seat"),
                       {"import.single_file", std::nullopt, {{"poker_site", "pokerstars"}}, {}});
         },
         "ImportError", "An error of type ImportError was captured."},
        {"a file error naming a path in the home folder",
         [](ErrorReporting& r) {
             // make_error_code gives the generic category, in which permission_denied has the
             // value 13. The expected message is built from these two, leaving out the path and
             // the text.
             r.capture(std::filesystem::filesystem_error(
                           "cannot remove", "/home/pat/.local/share/OXAPoker/accounts/acct-x/hands-2024.txt",
                           std::make_error_code(std::errc::permission_denied)),
                       {"account.delete_local_data", std::nullopt, {}, {}});
         },
         "filesystem_error", "A system call failed: generic error 13."},
        {"a service failure whose message names the player and carries a token",
         [](ErrorReporting& r) {
             r.capture(APIClientError::api(422, "invalid_display_name",
                                           "PatTheShark eyJhbGciOiJIUzI1NiJ9.secret-token is not allowed", {}, "REQ-1"),
                       {"auth.update_display_name", "REQ-1", {}, {}});
         },
         "APIClientError", "The service refused the request: status 422, error code invalid_display_name."},
    };
    auto client = CrashReportClient::create(folder, recorder());
    // The folder is new and holds no preferences file, so the captures go out under the store's
    // defaults.
    PrivacyPreferencesStore privacy(folder / "privacy-preferences.json");
    CrashReportingErrorReporter reporter(privacy, client,
                                         {"http://project-key@127.0.0.1:9/v1/crash-reports", std::nullopt, 0,
                                          "com.oxapoker.app@1.4.2+318", "api.example.com"},
                                         [](const std::exception&) { return true; });
    for (const auto& c : cases) {
        // All cases share one client and uploads keeps growing, so each case waits for one more
        // than it found: 0 to 1, 1 to 2, 2 to 3.
        const std::size_t before = uploads.size();
        c.capture(reporter);
        ASSERT_TRUE(runUntil([&] { return uploads.size() == before + 1; })) << c.label;
        const Json& report = uploads.back();
        EXPECT_EQ(report["exception"]["type"], c.type) << c.label;
        EXPECT_EQ(report["exception"]["value"], c.message) << c.label;
        // Searches the whole body, so a secret in a tag, context or breadcrumb is found as well as
        // one in the exception.
        const std::string posted = report.dump();
        for (const std::string& secret : secrets) EXPECT_EQ(posted.find(secret), std::string::npos) << c.label << ": " << secret;
    }
}

TEST_F(CrashReportClientTest, AMainThreadBlockedPastTheTimeOutIsReportedOnce) {
    auto client = CrashReportClient::create(folder, recorder());
    client->start(options(std::chrono::milliseconds(500), true));
    letEventsRun(100);
    // Sleeping runs no events, so the main thread is unresponsive for three times the 500 ms
    // limit. That must still give a single report.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(runUntil([&] { return uploads.size() == 1; }));
    letEventsRun(600);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads.front()["kind"], "hang");
    EXPECT_EQ(uploads.front()["exception"]["type"], "AppHang");
    // The text names the configured limit, not the 1500 ms the block really took.
    EXPECT_EQ(uploads.front()["exception"]["value"], "App hanging for at least 500 ms.");
}

TEST_F(CrashReportClientTest, ABlockInsideATrackingPauseIsNotReported) {
    auto client = CrashReportClient::create(folder, recorder());
    // withTrackingPaused is static and takes no client, so it can only reach the one installed
    // here.
    CrashReportingClient::install(client);
    client->start(options(std::chrono::milliseconds(500), true));
    letEventsRun(100);
    // The second sleep comes after the inner pause has ended but while the outer one still holds.
    // Tracking must therefore stay paused until the outermost pause ends, not resume at the first
    // end it meets.
    CrashReportingAppHangTracking::withTrackingPaused([] {
        CrashReportingAppHangTracking::withTrackingPaused(
            [] { std::this_thread::sleep_for(std::chrono::milliseconds(800)); });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    });
    letEventsRun(800);
    // The installed client is shared by the whole process and its recorder points into this
    // fixture, so it has to be taken out before the test ends.
    CrashReportingClient::install(nullptr);
    EXPECT_TRUE(uploads.empty());
}

// The statement runs in a child process that dies of the signal, as a real crash would.
TEST_F(CrashReportClientTest, AFatalSignalLeavesAReportThatTheNextStartSends) {
    // The fast style forks without starting the test again, so the child shares this fixture's
    // random folder name. The threadsafe style would rerun the test in a new process with another
    // folder, and the parent would find no report.
    GTEST_FLAG_SET(death_test_style, "fast");
    // KilledBySignal needs the process to die of the signal itself; an exit with a status code
    // would not match. The volatile address keeps the compiler from working out that the write
    // goes to null and dropping it.
    EXPECT_EXIT(
        {
            auto crashing = CrashReportClient::create(folder, recorder());
            crashing->start(options());
            crashing->setUser("user-1");
            crashing->setTag("app.bundle_location", "installed");
            crashing->addBreadcrumb({Date{2}, "info", "app.startup", "default", "prepare_startup_completed", {}});
            volatile uintptr_t address = 0;
            *reinterpret_cast<volatile int*>(address) = 1;
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    // Whatever the child held in memory is lost to the parent, so this file is all that carries
    // the crash over. Its first line starts with the signal number, and SIGSEGV is 11.
    const auto written = readWholeFile(folder / "fatal-report");
    EXPECT_TRUE(written.starts_with("signal 11 ")) << written;

    // This client is given no user, tag or breadcrumb, so those checked below can only come from
    // the file.
    auto next = CrashReportClient::create(folder, recorder());
    next->start(options());
    ASSERT_TRUE(runUntil([&] { return uploads.size() == 1; }));
    const Json& report = uploads.front();
    EXPECT_EQ(report["kind"], "crash");
    EXPECT_EQ(report["level"], "fatal");
    EXPECT_EQ(report["exception"], Json({{"type", "SIGSEGV"}, {"value", "Segmentation fault"}, {"mechanism", "signal"}}));
    EXPECT_EQ(report["user_id"], "user-1");
    EXPECT_EQ(report["tags"]["app.bundle_location"], "installed");
    ASSERT_EQ(report["breadcrumbs"].size(), 1u);
    EXPECT_EQ(report["breadcrumbs"][0]["message"], "prepare_startup_completed");
    ASSERT_TRUE(runUntil([&] { return FatalSignalReport::pendingReports(folder).empty(); }));
    // file_size throws when the file is missing, so this also shows that the new run has its file
    // in place.
    EXPECT_EQ(fs::file_size(folder / "fatal-report"), 0u) << "this run's file waits empty";
}

TEST_F(CrashReportClientTest, AReportTheServiceCouldNotTakeWaitsForTheNextLaunch) {
    fs::create_directories(folder);
    // A first line with signal 6 and a time in Unix seconds, then scope JSON that breaks off
    // before its closing brace. 1700000000 is the 2023-11-14T22:13:20Z expected below.
    writeFileAtomically(folder / "fatal-report", "signal 6 1700000000\n{\"release\":\"r\"");
    // Must be set before start, which is what sends the waiting report.
    answer = std::nullopt;
    auto client = CrashReportClient::create(folder, recorder());
    client->start(options());
    ASSERT_TRUE(runUntil([&] { return uploads.size() == 1; }));
    EXPECT_EQ(uploads.front()["exception"]["type"], "SIGABRT") << "a cut scope still reports the crash";
    EXPECT_EQ(uploads.front()["timestamp"], "2023-11-14T22:13:20.000Z");
    // Gives the client time to deal with the failed upload, so a report wrongly deleted would be
    // missed by the next check.
    letEventsRun(30);
    EXPECT_EQ(FatalSignalReport::pendingReports(folder).size(), 1u);
}

} // namespace
} // namespace oxa
