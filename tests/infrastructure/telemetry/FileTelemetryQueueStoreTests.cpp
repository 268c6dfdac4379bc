/*
 * Tests the telemetry queue file on a real disk: what a save writes, what a load accepts, and how
 * the file is emptied when usage analytics is off. Each test gets a fresh folder that does not
 * exist until something is saved. To check loading, a test saves a valid queue, alters the JSON
 * text and loads it again, so only the altered part can cause the outcome. The last test puts the
 * store under the real pipeline and reporter, with a fake transport and scheduler.
 */
#include "application/privacy/PrivacyPreferencesStore.h"
#include "application/telemetry/DefaultTelemetryReporter.h"
#include "application/telemetry/TelemetryTestSupport.h"
#include "infrastructure/telemetry/FileTelemetryQueueStore.h"
#include "support/Files.h"
#include "support/Uuid.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace oxa {
namespace {

namespace fs = std::filesystem;

QueuedTelemetryEvent queuedEvent(TelemetryEventName name, std::optional<std::string> accountID,
                                 std::optional<std::string> requestID) {
    // Braced initializers run left to right, so the scope is chosen from accountID before that
    // string is moved out. Swapping the two would break this.
    return {Uuid::random(),
            2,
            accountID ? TelemetryEventScope::authenticated : TelemetryEventScope::publicScope,
            std::move(accountID),
            name,
            Date{86400.25},
            testing::sampleMetadata(),
            std::move(requestID),
            {{"source", TelemetryScalar::string("directory")}, {"hands", TelemetryScalar::integer(12)}}};
}

class FileTelemetryQueueStoreTest : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload doesn't throw, so cleanup also works for a test that never
        // created the folder.
        fs::remove_all(root, ignored);
    }
    // The random part keeps tests running in parallel apart. folder and file are built from the
    // members above them, so the declaration order matters.
    fs::path root = fs::temp_directory_path() / ("oxa-telemetry-queue-" + Uuid::random().string());
    fs::path folder = root / "OXAPoker" / "Observability";
    fs::path file = folder / "telemetry-queue.json";
};

TEST_F(FileTelemetryQueueStoreTest, AMissingFileIsAnEmptyQueueAndTheFirstSaveCreatesTheFolders) {
    FileTelemetryQueueStore store(file);
    EXPECT_TRUE(testing::runTask(store.load()).empty());
    // Loading must not create anything; the folders appear with the first save.
    EXPECT_FALSE(fs::exists(root));

    const std::vector<QueuedTelemetryEvent> queue{
        queuedEvent(TelemetryEventName::importScanStarted, "account-1", "REQ-1"),
        queuedEvent(TelemetryEventName::appOpened, std::nullopt, std::nullopt)};
    testing::run(store.save(queue));
    EXPECT_EQ(testing::runTask(store.load()), queue);

    // One array, oldest first, service dates, absent identifiers left out.
    const Json written = json::parse(readWholeFile(file));
    ASSERT_TRUE(written.is_array());
    ASSERT_EQ(written.size(), 2u);
    // The event's date is 86400.25 seconds after 2001-01-01: one full day plus a quarter second,
    // written as .250.
    EXPECT_EQ(written[0]["occurredAt"], "2001-01-02T00:00:00.250Z");
    EXPECT_EQ(written[0]["accountID"], "account-1");
    EXPECT_FALSE(written[1].contains("accountID"));
    EXPECT_FALSE(written[1].contains("requestID"));
}

TEST_F(FileTelemetryQueueStoreTest, OneUnreadableElementMakesTheWholeFileUnreadable) {
    FileTelemetryQueueStore store(file);
    testing::run(store.save({queuedEvent(TelemetryEventName::appOpened, std::nullopt, std::nullopt),
                             queuedEvent(TelemetryEventName::tabOpened, "account-1", std::nullopt)}));
    Json written = json::parse(readWholeFile(file));
    // Only the second element is damaged. The load must throw instead of returning the intact
    // first one, so a partly readable queue is never mistaken for a complete one.
    written[1]["eventName"] = "app_exploded";
    writeFileAtomically(file, json::dump(written));
    EXPECT_THROW(testing::runTask(store.load()), JsonDecodingError);

    writeFileAtomically(file, "[{\"id\":");
    EXPECT_ANY_THROW(testing::runTask(store.load()));
}

// The file's dates follow the service's rule: with or without fraction, a plain day, or a
// date-time without zone read as UTC; a number is no date there.
TEST_F(FileTelemetryQueueStoreTest, DatesAreReadByTheServiceRule) {
    FileTelemetryQueueStore store(file);
    testing::run(store.save({queuedEvent(TelemetryEventName::appOpened, std::nullopt, std::nullopt)}));
    const Json written = json::parse(readWholeFile(file));
    struct Case {
        // Held as Json and not as a string because one case is a number: 86401.0 must be refused,
        // though it equals the seconds expected from the first case.
        Json occurredAt;
        std::optional<double> seconds; // since 2001-01-01; none: the file is unreadable
    };
    for (const Case& c : std::vector<Case>{{"2001-01-02T00:00:01Z", 86401.0},
                                           {"2001-01-02", 86400.0},
                                           {"2001-01-02T00:00:01.5", 86401.5},
                                           {86401.0, std::nullopt},
                                           {"yesterday", std::nullopt}}) {
        // Starts from the untouched document for each case, so no change carries over to the next.
        Json changed = written;
        changed[0]["occurredAt"] = c.occurredAt;
        writeFileAtomically(file, json::dump(changed));
        if (!c.seconds) {
            EXPECT_THROW(testing::runTask(store.load()), JsonDecodingError) << c.occurredAt;
            continue;
        }
        const auto loaded = testing::runTask(store.load());
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_EQ(loaded[0].occurredAt, Date{*c.seconds}) << c.occurredAt;
    }
}

TEST_F(FileTelemetryQueueStoreTest, ALaunchWithUsageAnalyticsOffEmptiesTheQueueFileAtOnce) {
    // An earlier launch left an event behind.
    FileTelemetryQueueStore earlier(file);
    testing::run(earlier.save({queuedEvent(TelemetryEventName::appOpened, std::nullopt, std::nullopt)}));

    PrivacyPreferencesStore privacy(folder / "privacy-preferences.json");
    // No preferences file has been written at this path, so this confirms that analytics is off by
    // default, which the rest of the test depends on.
    ASSERT_FALSE(privacy.usageAnalyticsEnabled());
    auto transport = std::make_shared<testing::FakeTransport>();
    testing::FakeScheduler scheduler;
    auto pipeline = TelemetryPipeline::create(
        std::make_shared<FileTelemetryQueueStore>(file), transport,
        []() -> QCoro::Task<TelemetryAppMetadata> { co_return testing::sampleMetadata(); },
        [] { return std::optional<std::string>(); }, [](const std::string&) { return std::optional<std::string>(); },
        scheduler.schedule(), [] { return Date{0}; }, [](const std::string&) {});
    AppEventLog log;
    DefaultTelemetryReporter reporter(pipeline, privacy, log);
    reporter.track(TelemetryEventDescriptor::publicEvent(TelemetryEventName::appOpened, std::nullopt, {}));
    // The queue work runs asynchronously; reading the file before the pipeline is idle could still
    // find the old event.
    testing::run(pipeline->waitUntilIdle());

    // The file stays in place with an empty array. Both the event left from before and the one
    // just tracked are gone, and neither was sent.
    EXPECT_EQ(readWholeFile(file), "[]");
    EXPECT_TRUE(transport->calls.empty());
}

} // namespace
} // namespace oxa
