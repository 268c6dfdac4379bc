/*
 * Runs the reporter against a real pipeline with a fake store, transport and scheduler, and
 * follows the two ways a tracked event takes. One copy goes into the app log whatever the
 * analytics switch says; the other reaches the queue when analytics is on and the catalogue
 * accepts the event. The privacy preferences drive that switch, both when a reporter is built and
 * when they change later. Work is posted to the event loop, so tests call settlePostedEvents
 * before they read the log, the store or the transport.
 */
#include "application/telemetry/DefaultTelemetryReporter.h"
#include "application/telemetry/TelemetryTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace oxa {
namespace {

using testing::settlePostedEvents;
using N = TelemetryEventName;

// Google Test builds a new fixture for each test, so queue, log and preferences start fresh. A
// reporter made in a test body is destroyed before TearDown and before the members it was built
// from.
class DefaultTelemetryReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ensureCoreApplication();
        // The random part of the name keeps tests that run at the same time from sharing one
        // preferences file.
        folder = std::filesystem::temp_directory_path() / ("oxa-reporter-" + Uuid::random().string());
        privacy = std::make_unique<PrivacyPreferencesStore>(folder / "privacy-preferences.json");
        // Account, token and clock are fixed. This clock reads 10 while the one given to the
        // reporter reads 5, so the date of a log entry shows which of them stamped it.
        pipeline = TelemetryPipeline::create(
            store, transport, []() -> QCoro::Task<TelemetryAppMetadata> { co_return testing::sampleMetadata(); },
            [] { return std::optional<std::string>("alice"); },
            [](const std::string&) { return std::optional<std::string>("token"); }, scheduler.schedule(),
            [] { return Date{10}; }, [](const std::string&) {});
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that was never created, or
        // cannot be removed, does not fail the test.
        std::filesystem::remove_all(folder, ignored);
    }

    // Building the reporter already applies the current preference to the pipeline: with analytics
    // off it causes one save of an empty queue. A test that wants events queued therefore turns
    // analytics on first.
    DefaultTelemetryReporter makeReporter() { return DefaultTelemetryReporter(pipeline, *privacy, log, [] { return Date{5}; }); }

    std::filesystem::path folder;
    std::unique_ptr<PrivacyPreferencesStore> privacy;
    std::shared_ptr<testing::FakeQueueStore> store = std::make_shared<testing::FakeQueueStore>();
    std::shared_ptr<testing::FakeTransport> transport = std::make_shared<testing::FakeTransport>();
    testing::FakeScheduler scheduler;
    std::shared_ptr<TelemetryPipeline> pipeline;
    AppEventLog log;
};

TEST_F(DefaultTelemetryReporterTest, MirrorsEveryEventIntoTheLogEvenWithAnalyticsOff) {
    auto reporter = makeReporter();
    reporter.trackTabOpened(AppTab::academy);
    settlePostedEvents();
    ASSERT_EQ(log.entries().size(), 1u);
    const auto& entry = log.entries().front();
    EXPECT_EQ(entry.category, "telemetry");
    EXPECT_EQ(entry.message, "tab_opened");
    EXPECT_EQ(entry.level, AppLogLevel::info);
    EXPECT_EQ(entry.source, AppLogSource::diagnostics);
    EXPECT_EQ(entry.date, Date{5});
    // Payload properties are mirrored under a "payload." prefix beside the scope. An event without
    // a request id gets no such key, which the equality on the whole map also proves.
    EXPECT_EQ(entry.metadata, (std::map<std::string, std::string>{{"scope", "authenticated"}, {"payload.tab", "academy"}}));
    // Analytics is off by default: the switch-off wrote an empty queue and nothing else happens.
    ASSERT_EQ(store->saves.size(), 1u);
    EXPECT_TRUE(store->stored.empty());
    EXPECT_EQ(store->loads, 0);
}

TEST_F(DefaultTelemetryReporterTest, MirrorTextsAreCutAndRequestIDsKeptWhole) {
    privacy->setUsageAnalyticsEnabled(true);
    auto reporter = makeReporter();
    settlePostedEvents();
    const std::string reason(300, 'r');
    reporter.trackSessionRefreshFailed(reason, "REQ-" + std::string(200, '9'));
    reporter.trackDrillCompleted("leak-1", 75);
    reporter.track(TelemetryEventDescriptor::publicEvent(N::appStartupTimed, std::nullopt,
                                                         {{"app_ready_ms", TelemetryScalar::number(2.0)}}));
    settlePostedEvents();
    ASSERT_EQ(log.entries().size(), 3u);
    const auto& refresh = log.entries()[0].metadata;
    // The log cuts the 300-character reason to 160, while the request id of 204 characters stays
    // whole.
    EXPECT_EQ(refresh.at("payload.error_code"), std::string(160, 'r'));
    EXPECT_EQ(refresh.at("request_id"), "REQ-" + std::string(200, '9')) << "the request id is never cut";
    EXPECT_EQ(log.entries()[1].metadata.at("payload.accuracy_pct"), "75");
    EXPECT_FALSE(log.entries()[1].metadata.count("request_id"));
    EXPECT_EQ(log.entries()[2].metadata.at("payload.app_ready_ms"), "2.0");
    // No catalogue rule takes a text of 300 characters (identifiers stop at 100, labels at 64):
    // the refresh failure is only in the log; the other two are queued as they were given.
    ASSERT_EQ(store->stored.size(), 2u);
    EXPECT_EQ(store->stored[0].payload.at("leak_id"), TelemetryScalar::string("leak-1"));
    EXPECT_EQ(store->stored[1].payload.at("app_ready_ms"), TelemetryScalar::number(2.0));
}

TEST_F(DefaultTelemetryReporterTest, ARefusedDescriptorIsMirroredButNeverRecorded) {
    privacy->setUsageAnalyticsEnabled(true);
    auto reporter = makeReporter();
    settlePostedEvents();
    // The tab_opened event belongs to the authenticated scope and is sent here as a public one, so
    // the catalogue refuses it. The log still gets its entry, but nothing is queued and no
    // delivery is scheduled.
    reporter.track(TelemetryEventDescriptor::publicEvent(N::tabOpened, std::nullopt, {}));
    settlePostedEvents();
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(store->stored.empty());
    EXPECT_TRUE(scheduler.pendingDelays().empty());
}

TEST_F(DefaultTelemetryReporterTest, FollowsTheSwitchOnlyWhenItChanges) {
    auto reporter = makeReporter();
    settlePostedEvents();
    ASSERT_EQ(store->saves.size(), 1u);
    // Analytics is already off, so this call changes nothing and must not cause a second save.
    privacy->setUsageAnalyticsEnabled(false);
    settlePostedEvents();
    EXPECT_EQ(store->saves.size(), 1u) << "the same value does not reach the pipeline again";
    privacy->setUsageAnalyticsEnabled(true);
    EXPECT_TRUE(pipeline->isEnabled());
    // Switching on and off again adds one save in total, which brings the count from 1 to 2.
    privacy->setUsageAnalyticsEnabled(false);
    settlePostedEvents();
    EXPECT_FALSE(pipeline->isEnabled());
    EXPECT_EQ(store->saves.size(), 2u);
}

TEST_F(DefaultTelemetryReporterTest, FlushReturnsAtOnceAndDeliveryFollows) {
    privacy->setUsageAnalyticsEnabled(true);
    auto reporter = makeReporter();
    settlePostedEvents();
    reporter.trackAppBecameActive();
    reporter.flush();
    // Delivery happens while posted work is being run; one event and one flush lead to a single
    // transport call.
    settlePostedEvents();
    EXPECT_EQ(transport->calls.size(), 1u);
}

} // namespace
} // namespace oxa
