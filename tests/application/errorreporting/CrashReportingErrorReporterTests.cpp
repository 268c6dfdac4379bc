/*
 * Runs the error reporter against a fake client that records the calls it gets, and compares what
 * reaches that client with what reaches the app log. The fixture gives each test its own
 * preferences store, client and log, and makeReporter joins them. Captured errors are logged in
 * all the cases tested, while the client receives them only if it has started, reports are allowed
 * and the reportability rule accepts the error. A preference that should hold from the start must
 * be set before makeReporter, since building the reporter may already start the client. The last
 * two tests leave the reporter out and work through the installed client.
 */
#include "application/errorreporting/CrashReportingAppHangTracking.h"
#include "application/errorreporting/CrashReportingErrorReporter.h"
#include "domain/account/ServiceErrorMonitoring.h"
#include "application/errorreporting/DiagnosticBreadcrumbs.h"
#include "application/service/APIClientError.h"
#include "application/telemetry/TelemetryTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace oxa {
namespace {

// A client that keeps what it is told.
class RecordingClient final : public CrashReportingClient {
public:
    // The arguments of one capture call, kept by value so that a test can read them after the
    // reporter has returned.
    struct Capture {
        std::string type;
        std::string message;
        std::map<std::string, std::string> tags;
        std::map<std::string, std::map<std::string, std::string>> contexts;
    };

    // Marks the client as running, as a started client would be. The counter lets a test tell one
    // start from none or from several.
    void start(CrashReportingOptions given) override {
        ++starts;
        options = std::move(given);
        running = true;
    }
    bool isRunning() const override { return running; }
    // Only the last value of a key is kept, unlike the users below, where the whole history stays
    // readable.
    void setTag(std::string key, std::string value) override { tags[key] = value; }
    void setUser(std::optional<std::string> userID) override { users.push_back(std::move(userID)); }
    void capture(std::string errorType, std::string message, std::map<std::string, std::string> captureTags,
                 std::map<std::string, std::map<std::string, std::string>> contexts) override {
        captures.push_back({std::move(errorType), std::move(message), std::move(captureTags), std::move(contexts)});
    }
    void addBreadcrumb(CrashReportBreadcrumb breadcrumb) override { breadcrumbs.push_back(std::move(breadcrumb)); }
    // Pause and resume write to one shared list, so a test can check their order as well as their
    // number.
    void pauseAppHangTracking() override { calls.push_back("pause"); }
    void resumeAppHangTracking() override { calls.push_back("resume"); }
    void setReportsAllowed(bool allowed) override { reportsAllowed.push_back(allowed); }
    // Not recorded, because no test here reads failed requests.
    void captureFailedRequest(const std::string&, int) override {}

    int starts = 0;
    // Also set directly by the breadcrumb test, which has no reporter to call start.
    bool running = false;
    CrashReportingOptions options;
    std::map<std::string, std::string> tags;
    // An entry without a value means the user was cleared. An empty list means that the client was
    // never told anything about a user, which is a different result.
    std::vector<std::optional<std::string>> users;
    std::vector<Capture> captures;
    std::vector<CrashReportBreadcrumb> breadcrumbs;
    std::vector<std::string> calls;
    std::vector<bool> reportsAllowed;
};

// The type's name is part of what is tested: the log expects error_type to be the bare
// "ImportFailure" without its namespaces, so renaming this class breaks that expectation.
class ImportFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CrashReportingErrorReporterTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ensureCoreApplication(); }
    // The installed client outlives a single test, so it is removed here; otherwise the next test
    // would still reach this one's client. The error_code overload keeps a failed removal of the
    // folder from throwing.
    void TearDown() override {
        CrashReportingClient::install(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The reporter reacts to later changes of the store, so the store must outlive it; the tests
    // keep reporters as locals, which go before the fixture's members. An empty reportability rule
    // selects the reporter's default. The clock is fixed, so log times do not depend on the run.
    CrashReportingErrorReporter makeReporter(std::optional<std::string> connection = "https://key@crash.example.com/ingest",
                                             CrashReportingErrorReporter::Reportability reportable = {}) {
        return CrashReportingErrorReporter(*privacy, client,
                                           {connection, std::nullopt, 0.25, "com.oxapoker.app@1.4.2+318", "api.example.com"},
                                           std::move(reportable), log, [] { return Date{3}; });
    }

    // Must stay declared above privacy, whose initializer uses it: members are initialized in the
    // order of their declaration. The random part keeps test runs at the same time out of each
    // other's folder.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("oxa-errors-" + Uuid::random().string());
    std::unique_ptr<PrivacyPreferencesStore> privacy =
        std::make_unique<PrivacyPreferencesStore>(folder / "privacy-preferences.json");
    // Shared with the reporter and the installed client, so the test can still read the records
    // while they hold it.
    std::shared_ptr<RecordingClient> client = std::make_shared<RecordingClient>();
    AppEventLog log;
};

TEST_F(CrashReportingErrorReporterTest, StartsTheClientWithTheConfiguredOptions) {
    // Crash reporting is on without being set here, and building the reporter is enough to start
    // the client.
    auto reporter = makeReporter();
    ASSERT_EQ(client->starts, 1);
    const auto& options = client->options;
    EXPECT_EQ(options.connectionString, "https://key@crash.example.com/ingest");
    // makeReporter passes no environment, so this is the value used in its absence.
    EXPECT_EQ(options.environment, "production");
    EXPECT_EQ(options.releaseName, "com.oxapoker.app@1.4.2+318");
    EXPECT_FALSE(options.sendDefaultPersonalInformation);
    EXPECT_EQ(options.tracesSampleRate, 0.25);
    EXPECT_TRUE(options.enableAppHangTracking);
    EXPECT_EQ(options.appHangTimeout, std::chrono::seconds(5));
    EXPECT_EQ(options.failedRequestTargets, std::vector<std::string>{"api.example.com"});
    EXPECT_EQ(client->tags.at("app.bundle_location"), "installed");
    // Exactly one call is expected, and it clears the user: a fresh start carries no identity.
    EXPECT_EQ(client->users, std::vector<std::optional<std::string>>{std::nullopt});
}

TEST_F(CrashReportingErrorReporterTest, WithoutAConnectionStringTheClientNeverStarts) {
    // Neither setting a user nor capturing may start the client later on. The capture still leaves
    // its one log entry.
    auto reporter = makeReporter(std::nullopt);
    reporter.setUser("user-1");
    reporter.capture(ImportFailure("disk full"), {"import.single_file", std::nullopt, {}, {}});
    EXPECT_EQ(client->starts, 0);
    EXPECT_TRUE(client->captures.empty());
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(CrashReportingErrorReporterTest, ACaptureWhileOffIsLoggedAndGoesNowhere) {
    // Comes before makeReporter on purpose. The other way round the client would start at
    // construction, and the count of 0 starts would fail.
    privacy->setCrashReportingEnabled(false);
    auto reporter = makeReporter();
    reporter.capture(ImportFailure("disk full"), {"import.single_file", std::nullopt, {{"poker_site", "ggpoker"}}, {}});
    EXPECT_EQ(client->starts, 0);
    EXPECT_TRUE(client->captures.empty());
    ASSERT_EQ(log.entries().size(), 1u);
    const auto& entry = log.entries().front();
    EXPECT_EQ(entry.category, "error");
    EXPECT_EQ(entry.message, "captured_error");
    EXPECT_EQ(entry.level, AppLogLevel::error);
    // Operation, error type and the caller's tags end up in one flat map. There is no request_id
    // key, since the capture has none; the comparison is exact and would show an empty one.
    EXPECT_EQ(entry.metadata, (std::map<std::string, std::string>{
                                  {"operation", "import.single_file"}, {"error_type", "ImportFailure"}, {"poker_site", "ggpoker"}}));
}

TEST_F(CrashReportingErrorReporterTest, ACaptureCarriesTheServiceTagsAndTheDiagnosticsBlock) {
    auto reporter = makeReporter();
    // The caller's own "operation" tag tries to replace the real one and must lose. The extra
    // details travel apart from the tags, under "diagnostics".
    reporter.capture(ImportFailure("disk full"),
                     {"drill_flow.complete_drill", "REQ-7", {{"operation", "overridden"}}, {{"leak", "cash.fold"}}});
    ASSERT_EQ(client->captures.size(), 1u);
    const auto& captured = client->captures.front();
    // An exact comparison, so it also shows that error_type goes to the log but not into the
    // service's tags.
    EXPECT_EQ(captured.tags, (std::map<std::string, std::string>{{"operation", "drill_flow.complete_drill"},
                                                                   {"request_id", "REQ-7"}}));
    EXPECT_EQ(captured.contexts, (std::map<std::string, std::map<std::string, std::string>>{
                                     {"diagnostics", {{"leak", "cash.fold"}}}}));
    EXPECT_EQ(log.entries().front().metadata.at("request_id"), "REQ-7");

    // A missing request ID and empty details leave their keys out altogether, even right after a
    // capture that had both.
    reporter.capture(ImportFailure("again"), {"import.single_file", std::nullopt, {}, {}});
    EXPECT_TRUE(client->captures.back().contexts.empty()) << "no empty diagnostics block";
    EXPECT_FALSE(client->captures.back().tags.count("request_id"));
}

TEST_F(CrashReportingErrorReporterTest, AnErrorTheReportabilityRuleRefusesStaysInTheLog) {
    // Passing a rule replaces the default one. This one refuses whatever it is given, so the
    // client has started and still receives nothing.
    auto reporter = makeReporter("https://key@crash.example.com/ingest", [](const std::exception&) { return false; });
    reporter.capture(ImportFailure("expired"), {"auth.session_refresh", std::nullopt, {}, {}});
    EXPECT_TRUE(client->captures.empty());
    EXPECT_EQ(log.entries().size(), 1u);
}

// A failed call of the service's API client tells its case and its diagnostic: in the log the
// call's own (message and details, cut to 200 characters), to the service the call's kind in
// our words, since the service's text may quote what the player sent; by default the client's
// own rule keeps ordinary authentication failures out of the service.
TEST_F(CrashReportingErrorReporterTest, AnAPIClientErrorCarriesItsKindAndDiagnostic) {
    auto reporter = makeReporter();
    // Long enough to force the cut: "Broken. " takes 8 characters, so 192 of the 300 remain within
    // the limit of 200.
    const std::string detail(300, 'x');
    struct Case {
        APIClientError error;
        const char* kind;
        std::string logged;
        std::string sent;
    };
    for (const Case& c : std::vector<Case>{
             {APIClientError::api(500, "server_error", "Broken.", {detail}, "REQ-9"), "api",
              ("Broken. " + detail).substr(0, 200), "The service refused the request: status 500, error code server_error."},
             {APIClientError::network("Could not reach the OXAPoker service.", std::nullopt), "network",
              "Could not reach the OXAPoker service.", "The request did not reach the service."},
             {APIClientError::invalidResponse("Missing key \"user\".", std::nullopt), "invalid_response",
              "Missing key \"user\".", "The service's answer could not be read."},
         }) {
        reporter.capture(c.error, {"academy.load", std::nullopt, {}, {}});
        // Ends the test if nothing was captured, because back() on an empty vector is undefined.
        ASSERT_FALSE(client->captures.empty());
        // Taken anew in each round: the next capture may move the vector's elements and leave an
        // older reference dangling.
        const auto& sentTags = client->captures.back().tags;
        const auto& loggedTags = log.entries().back().metadata;
        EXPECT_EQ(sentTags.at("api_error_kind"), c.kind);
        EXPECT_EQ(sentTags.at("api_error_diagnostic"), c.sent);
        EXPECT_EQ(client->captures.back().message, c.sent);
        EXPECT_EQ(loggedTags.at("api_error_kind"), c.kind);
        EXPECT_EQ(loggedTags.at("api_error_diagnostic"), c.logged);
    }
    // The two API tags belong to the one error type and must not linger from the captures before.
    reporter.capture(ImportFailure("disk full"), {"import.single_file", std::nullopt, {}, {}});
    EXPECT_FALSE(client->captures.back().tags.count("api_error_kind"));

    // The default rule is at work here: a 401 for an invalid refresh token leaves the number of
    // sent captures unchanged, while the log still gets the entry with its kind.
    const auto sent = client->captures.size();
    reporter.capture(APIClientError::api(401, "invalid_refresh_token", "Sign in again.", {}, "REQ-1"),
                     {"auth.session_refresh", "REQ-1", {}, {}});
    EXPECT_EQ(client->captures.size(), sent);
    EXPECT_EQ(log.entries().back().metadata.at("api_error_kind"), "api");
}

TEST_F(CrashReportingErrorReporterTest, TheUserIsKeptWhileOffAndAppliedOnceTheClientStarts) {
    privacy->setCrashReportingEnabled(false);
    auto reporter = makeReporter();
    // The client is not running, so it must not hear of the user yet; the reporter holds on to the
    // value.
    reporter.setUser("user-1");
    EXPECT_EQ(client->starts, 0);
    EXPECT_TRUE(client->users.empty());

    // Observers hear the switch before the store holds it: the client starts at the next call.
    privacy->setCrashReportingEnabled(true);
    EXPECT_EQ(client->starts, 0);
    // This call finds the store switched on, starts the client and hands over the newest user, so
    // user-2 is the last one recorded.
    reporter.setUser("user-2");
    EXPECT_EQ(client->starts, 1);
    EXPECT_EQ(client->users.back(), "user-2");
    // An empty ID means signed out and reaches the client as no user, not as an empty text.
    reporter.setUser("");
    EXPECT_EQ(client->users.back(), std::nullopt);
}

TEST_F(CrashReportingErrorReporterTest, SwitchingOffClearsTheUserAndWithholdsEveryReport) {
    auto reporter = makeReporter();
    reporter.setUser("user-1");
    // Unlike in the test before, the client is already running, so the switch takes effect at
    // once: the user is cleared and reports are disallowed with no further call to the reporter.
    privacy->setCrashReportingEnabled(false);
    EXPECT_EQ(client->users.back(), std::nullopt);
    EXPECT_EQ(client->reportsAllowed.back(), false);
    reporter.capture(ImportFailure("disk full"), {"import.single_file", std::nullopt, {}, {}});
    EXPECT_TRUE(client->captures.empty());
    privacy->setCrashReportingEnabled(true);
    EXPECT_EQ(client->reportsAllowed.back(), true);
}

TEST_F(CrashReportingErrorReporterTest, FailedSpeechRequestsAreFilteredOut) {
    // Builds the event of a failed request. The defaults describe the kind that can be filtered,
    // so each check below changes one thing.
    const auto failure = [](std::optional<std::string> url, std::string mechanism = "HTTPClientError") {
        CrashReportEvent event;
        event.exception = {"HTTPClientError", "HTTP Client Error with status code: 500", std::move(mechanism)};
        event.requestURL = std::move(url);
        return event;
    };
    // False means the event is dropped. That takes both the speech path and the HTTPClientError
    // mechanism: another path, a missing URL or a different mechanism keeps the event. The
    // "notoxa" address shows that a path segment has to match as a whole.
    EXPECT_FALSE(CrashReportingErrorReporter::filterEvent(failure("https://api.example.com/v1/oxa/speech")));
    EXPECT_TRUE(CrashReportingErrorReporter::filterEvent(failure("https://api.example.com/v1/oxa/turn")));
    EXPECT_TRUE(CrashReportingErrorReporter::filterEvent(failure("https://api.example.com/v1/notoxa/speech")));
    EXPECT_TRUE(CrashReportingErrorReporter::filterEvent(failure(std::nullopt)));
    EXPECT_TRUE(CrashReportingErrorReporter::filterEvent(failure("https://api.example.com/v1/oxa/speech", "captured")));
}

TEST_F(CrashReportingErrorReporterTest, NestedPausesPauseOnceAndResumeOnceAfterTheOuterBody) {
    // withTrackingPaused takes no client and uses the installed one, so without this line nothing
    // would be recorded.
    CrashReportingClient::install(client);
    const int result = CrashReportingAppHangTracking::withTrackingPaused([&] {
        EXPECT_EQ(client->calls, std::vector<std::string>{"pause"});
        // The depth goes from 1 to 2 and back to 1 here, so neither a second pause nor an early
        // resume may be recorded; the resume comes when the outer body brings it to 0.
        CrashReportingAppHangTracking::withTrackingPaused([&] { EXPECT_EQ(client->calls.size(), 1u); });
        EXPECT_EQ(client->calls.size(), 1u);
        // The outer body returns a value and the inner one returns nothing; the wrapper has to
        // handle both and pass the 7 through.
        return 7;
    });
    EXPECT_EQ(result, 7);
    EXPECT_EQ(client->calls, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(CrashReportingAppHangTracking::depth(), 0);
}

TEST_F(CrashReportingErrorReporterTest, ABreadcrumbIsCutInTheLogAndWholeInTheClient) {
    CrashReportingClient::install(client);
    client->running = true;
    const std::string path(300, 'p');
    // The number 3 is given as a number and is expected as the text "3" in the log.
    addDiagnosticBreadcrumb("app.file_picker", "file_picker_opened", {{"path", path}, {"count", 3}}, &log);
    ASSERT_EQ(client->breadcrumbs.size(), 1u);
    EXPECT_EQ(client->breadcrumbs.front().data.at("path"), path);
    EXPECT_EQ(client->breadcrumbs.front().type, "default");
    EXPECT_TRUE(log.entries().empty()) << "the log entry is added after the caller goes on";
    // Lets the posted log entry arrive. Without it the log would still be empty at the next check.
    testing::settlePostedEvents();
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries().front().category, "app.file_picker");
    EXPECT_EQ(log.entries().front().message, "file_picker_opened");
    // Breadcrumb values are cut to 160 characters in the log, a lower limit than the 200 for an
    // error's diagnostic.
    EXPECT_EQ(log.entries().front().metadata.at("path"), std::string(160, 'p'));
    EXPECT_EQ(log.entries().front().metadata.at("count"), "3");
}

} // namespace
} // namespace oxa
