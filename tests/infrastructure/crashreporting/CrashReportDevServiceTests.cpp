// The crash-reporting client's own uploads, against the local service.

#include "application/errorreporting/CrashReportingAppHangTracking.h"
#include "application/errorreporting/CrashReportingErrorReporter.h"
#include "application/leakanalysis/TaskRunner.h"
#include "application/privacy/PrivacyPreferencesStore.h"
#include "infrastructure/crashreporting/CrashReportClient.h"
#include "infrastructure/service/DevServiceProcess.h"
#include "support/Files.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace oxa {
namespace {

namespace fs = std::filesystem;
using testing::DevServiceProcess;

// connectionString() spells out the same path. If the two came apart, the tests that expect no
// requests would pass without checking anything.
const QString reportsPath = QStringLiteral("/v1/crash-reports");

// Lets the main thread's queued work run for a while.
void letCrashEventsRun(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The service records a request's body as a string inside its own JSON, so the report has to be
// parsed separately.
Json reportOf(const QJsonValue& request) {
    return json::parse(request.toObject().value("body").toString().toStdString());
}

// Creates its clients without an upload function, so reports take the client's own way over HTTP
// to a service process started for the test. Counts of received requests therefore begin at zero.
class CrashReportDevServiceTest : public ::testing::Test {
protected:
    void SetUp() override { service = std::make_unique<DevServiceProcess>(); }
    void TearDown() override {
        // Runs for every test, whether or not it installed a client, so none is left behind for
        // the next one.
        CrashReportingClient::install(nullptr);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::string connectionString() const {
        const QUrl root = service->baseURL();
        // The part before the "@" is the key the service should later see in a request header.
        return "http://project-key@127.0.0.1:" + std::to_string(root.port()) + "/v1/crash-reports";
    }

    CrashReportingOptions options(std::chrono::milliseconds hangTimeout = std::chrono::seconds(5),
                                  bool watchHangs = false) const {
        CrashReportingOptions options;
        options.connectionString = connectionString();
        options.environment = "test";
        options.releaseName = "com.oxapoker.app@1.4.2+318";
        options.enableAppHangTracking = watchHangs;
        options.appHangTimeout = hangTimeout;
        return options;
    }

    // The reports the service has received, once `count` are there (or after five seconds).
    QJsonArray reports(int count) const {
        QElapsedTimer clock;
        clock.start();
        QJsonArray received = service->requestsTo(reportsPath);
        // The event loop has to turn between the queries, or the client's upload could not proceed
        // on this thread. After the time limit the result may hold fewer than count reports, so
        // callers check its size.
        while (received.size() < count && clock.elapsed() < 5000) {
            letCrashEventsRun(50);
            received = service->requestsTo(reportsPath);
        }
        return received;
    }

    std::unique_ptr<DevServiceProcess> service;
    fs::path folder = fs::temp_directory_path() / ("oxa-crash-service-" + Uuid::random().string());
};

// The statement runs in a child process that dies of the signal, as a real crash would.
TEST_F(CrashReportDevServiceTest, ACrashLeavesAReportThatTheNextStartUploads) {
    // Forking without a rerun lets the child keep this folder and the port of the service already
    // running. A rerun would go through SetUp again and get another service and folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            auto crashing = CrashReportClient::create(folder);
            crashing->start(options());
            crashing->setUser("user-1");
            volatile uintptr_t address = 0;
            *reinterpret_cast<volatile int*>(address) = 1;
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    EXPECT_TRUE(service->requestsTo(reportsPath).isEmpty()) << "nothing is sent while crashing";

    // No user is set on this client, so the user-1 in the report must have come from the file the
    // child left.
    auto next = CrashReportClient::create(folder);
    next->start(options());
    const QJsonArray received = reports(1);
    ASSERT_EQ(received.size(), 1);
    // The key travels in a header of its own, apart from the report's body.
    EXPECT_EQ(testing::recordedHeader(received[0].toObject(), "X-Crash-Report-Key"), "project-key");
    const Json report = reportOf(received[0]);
    EXPECT_EQ(report["kind"], "crash");
    EXPECT_EQ(report["exception"]["type"], "SIGSEGV");
    EXPECT_EQ(report["user_id"], "user-1");
    EXPECT_EQ(report["release"], "com.oxapoker.app@1.4.2+318");
}

TEST_F(CrashReportDevServiceTest, AMainThreadBlockedPastTheThresholdIsReportedOnceButNotInsideAPause) {
    auto client = CrashReportClient::create(folder);
    CrashReportingClient::install(client);
    client->start(options(std::chrono::milliseconds(500), true));
    letCrashEventsRun(100);

    // At 1200 ms the block is more than twice the 500 ms limit, so only the pause keeps it from
    // being reported.
    CrashReportingAppHangTracking::withTrackingPaused([] { std::this_thread::sleep_for(std::chrono::milliseconds(1200)); });
    letCrashEventsRun(700);
    EXPECT_TRUE(service->requestsTo(reportsPath).isEmpty());

    // The same client now blocks outside a pause, which shows that tracking resumes once the pause
    // is over.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(reports(1).size(), 1);
    // Runs the loop for longer than one more hang limit, so a second report of the same block
    // would have arrived before the count.
    letCrashEventsRun(700);
    const QJsonArray received = service->requestsTo(reportsPath);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(reportOf(received[0])["exception"]["type"], "AppHang");
}

TEST_F(CrashReportDevServiceTest, WithTheSwitchOffTheServiceReceivesNothing) {
    const fs::path observability = folder / "Observability";
    fs::create_directories(observability);
    // Written before the store is created, so that the store finds both switches off.
    writeFileAtomically(observability / "privacy-preferences.json",
                        R"({"crashReportingEnabled":false,"usageAnalyticsEnabled":false})");
    PrivacyPreferencesStore privacy(observability / "privacy-preferences.json");

    // An earlier crash left a report; this launch has the switch off.
    fs::create_directories(folder / "reports");
    // A complete report with an empty scope, ready to be sent by the next start that is allowed
    // to.
    writeFileAtomically(folder / "reports" / "fatal-report", "signal 11 1700000000\n{}");
    auto client = CrashReportClient::create(folder / "reports");
    CrashReportingClient::install(client);
    // Has to come before start: starting sends reports left by earlier runs, so the old crash
    // could go out before the switch was applied.
    client->setReportsAllowed(privacy.crashReportingEnabled());
    client->start(options(std::chrono::milliseconds(300), true));
    CrashReportingSetup setup;
    setup.connectionString = connectionString();
    CrashReportingErrorReporter reporter(privacy, client, setup);

    reporter.capture(std::runtime_error("boom"), {"import.single_file", std::nullopt, {}, {}});
    client->captureFailedRequest(service->baseURL().resolved(QUrl("v1/feedback")).toString().toStdString(), 503);
    // Outlasts the 300 ms hang limit, so a hang is there to report as well. The loop then runs for
    // another 800 ms, giving anything queued the chance to reach the service before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    letCrashEventsRun(800);
    EXPECT_TRUE(service->requestsTo(reportsPath).isEmpty());
}

} // namespace
} // namespace oxa
