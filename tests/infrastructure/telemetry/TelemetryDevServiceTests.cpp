// The telemetry pipeline over the real transport and queue file, against the local service.
// The clock and the scheduler are the test's: a retry is seen as the delay it asks for and run
// by hand, never waited out.

#include "application/telemetry/TelemetryTestSupport.h"
#include "infrastructure/service/DevServiceProcess.h"
#include "infrastructure/telemetry/FileTelemetryQueueStore.h"
#include "infrastructure/telemetry/URLSessionTelemetryTransport.h"
#include "support/Files.h"

#include <QSet>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace oxa {
namespace {

namespace fs = std::filesystem;
using testing::DevServiceProcess;

// Requests are looked up by their full path, while the rules given to `script` name the same path
// without the leading "/v1/".
const QString publicPath = QStringLiteral("/v1/telemetry/events/public");
const QString authenticatedPath = QStringLiteral("/v1/telemetry/events");

// The service records a body as text inside the request object, so it is parsed here before its
// fields can be compared.
Json bodyOf(const QJsonValue& request) {
    return json::parse(request.toObject().value("body").toString().toStdString());
}

// The lines of one of the service's record files, each a JSON object.
std::vector<Json> recordedLines(const QString& stateFolder, const char* file) {
    std::vector<Json> lines;
    std::istringstream text(readWholeFile(fs::path(stateFolder.toStdString()) / file));
    // Blank lines are skipped, so a newline at the end of the file does not reach the parser as an
    // empty record.
    for (std::string line; std::getline(text, line);)
        if (!line.empty()) lines.push_back(json::parse(line));
    return lines;
}

// Each test has its own service process, queue file and scheduler. The pipeline's callbacks read
// the fixture's members when called, so a test can sign the player out or change the token after
// `makePipeline` without building the pipeline again.
class TelemetryDevServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        service = std::make_unique<DevServiceProcess>();
        account = service->openSession("player@oxapoker.test");
        // This is the copy the pipeline offers. Tests may spoil it and later restore it from
        // `account`, which keeps the token the service issued.
        accessToken = account.accessToken;
    }
    void TearDown() override {
        // The pipeline is let go before its folder is removed, since its store writes there. The
        // error code overload keeps a failed removal from throwing out of the teardown.
        pipeline.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // The slash at the end matters: without it, resolving a relative path against this URL would
    // replace "v1" instead of going below it.
    QUrl apiRoot() const { return service->baseURL().resolved(QUrl("v1/")); }

    // Replies that need scripting are scripted before this call. The fixed clock value 10.25 is
    // what later appears as 2001-01-01T00:00:10.250Z, and enabling comes before the first `record`
    // because a pipeline that is switched off refuses events.
    void makePipeline(TelemetryTransportTimeouts timeouts = {}) {
        transport = std::make_shared<URLSessionTelemetryTransport>(apiRoot(), timeouts);
        pipeline = TelemetryPipeline::create(
            std::make_shared<FileTelemetryQueueStore>(queueFile), transport,
            []() -> QCoro::Task<TelemetryAppMetadata> { co_return testing::sampleMetadata(); },
            [this] { return signedIn ? std::optional(account.userID) : std::nullopt; },
            [this](const std::string&) { return std::optional(accessToken); }, scheduler.schedule(),
            [] { return Date{10.25}; }, [this](const std::string& line) { logged.push_back(line); });
        pipeline->setEnabled(true);
        testing::run(pipeline->waitUntilIdle());
    }

    // Waiting for idle lets the event's follow-up work settle before the test looks at the
    // scheduler or flushes. A failed assertion here leaves only this helper; the calling test goes
    // on.
    void record(const TelemetryEventDescriptor& descriptor) {
        ASSERT_TRUE(pipeline->record(descriptor));
        testing::run(pipeline->waitUntilIdle());
    }
    static TelemetryEventDescriptor appOpened() {
        return TelemetryEventDescriptor::publicEvent(TelemetryEventName::appOpened, std::nullopt, {});
    }
    static TelemetryEventDescriptor tabOpened(std::string tab) {
        return TelemetryEventDescriptor::authenticatedEvent(TelemetryEventName::tabOpened, std::nullopt,
                                                            {{"tab", TelemetryScalar::string(std::move(tab))}});
    }

    // Runs the flush that waits, as its timer would, and lets the delivery run end: with a new
    // retry waiting, or with nothing left to send.
    void fireScheduledFlush() {
        ASSERT_TRUE(scheduler.fire());
        // The wait relies on a fired delay no longer being pending: after a failure the list holds
        // the new retry, after a success the file is empty. Either one ends it.
        ASSERT_TRUE(testing::runUntil([this] { return !scheduler.pendingDelays().empty() || queuedInFile() == 0; }));
        testing::run(pipeline->waitUntilIdle());
    }

    // Events waiting in the queue file.
    std::size_t queuedInFile() const { return json::parse(readWholeFile(queueFile)).size(); }
    // The queue file is written on the store's own thread after the pipeline changes, so a
    // check waits for the write instead of reading the file the moment a flush returns.
    bool queueFileHolds(std::size_t count) const {
        // The result is false when the count is not reached before `runUntil` gives up, so callers
        // print the actual count beside the failure.
        return testing::runUntil([&] { return queuedInFile() == count; });
    }

    // Members are destroyed in reverse order, so the service declared first is still there while
    // the transport and the pipeline go.
    std::unique_ptr<DevServiceProcess> service;
    DevServiceProcess::Session account;
    std::string accessToken;
    // While false, the account callback gives the pipeline no user.
    bool signedIn = true;
    // The random part keeps runs at the same time out of each other's files. `queueFile` is built
    // from this member and so has to be declared after it.
    fs::path folder = fs::temp_directory_path() / ("oxa-telemetry-service-" + Uuid::random().string());
    fs::path queueFile = folder / "OXAPoker" / "Observability" / "telemetry-queue.json";
    testing::FakeScheduler scheduler;
    std::shared_ptr<URLSessionTelemetryTransport> transport;
    std::shared_ptr<TelemetryPipeline> pipeline;
    std::vector<std::string> logged;
};

TEST_F(TelemetryDevServiceTest, BatchesArriveOnBothPathsWithTheirHeadersAndBody) {
    makePipeline();
    record(appOpened());
    record(tabOpened("play"));
    // The second event joins the flush the first one asked for: two records, one delay of 1.
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<int>{1});
    // The file is read before the flush because the pipeline makes up the event identifiers, and
    // the expected bodies below need them. Index 0 is the public event and index 1 the
    // authenticated one.
    const Json queued = json::parse(readWholeFile(queueFile));
    ASSERT_EQ(queued.size(), 2u);

    fireScheduledFlush();

    const QJsonArray publicRequests = service->requestsTo(publicPath);
    const QJsonArray authenticatedRequests = service->requestsTo(authenticatedPath);
    ASSERT_EQ(publicRequests.size(), 1);
    ASSERT_EQ(authenticatedRequests.size(), 1);
    for (const QJsonValue& request : {publicRequests[0], authenticatedRequests[0]}) {
        EXPECT_EQ(request.toObject().value("method").toString(), "POST");
        EXPECT_EQ(testing::recordedHeader(request.toObject(), "Content-Type"), "application/json");
        const QString requestID = testing::recordedHeader(request.toObject(), "X-Request-ID");
        EXPECT_TRUE(Uuid::parse(requestID.toStdString()));
        // Parsing accepts the identifier as a UUID, and comparing it with its upper-case form pins
        // the letter case too.
        EXPECT_EQ(requestID, requestID.toUpper());
    }
    // A public batch goes out without credentials even though a player is signed in.
    EXPECT_TRUE(testing::recordedHeader(publicRequests[0].toObject(), "Authorization").isEmpty());
    // The service's record holds a fingerprint in place of the token, so the expected header is
    // built from the same fingerprint.
    EXPECT_EQ(testing::recordedHeader(authenticatedRequests[0].toObject(), "Authorization"),
              "Bearer " + testing::tokenFingerprint(accessToken));

    EXPECT_EQ(bodyOf(publicRequests[0]), json::parse(R"({"events": [{
        "client_event_id": ")" + queued[0]["id"].get<std::string>() + R"(", "schema_version": 2,
        "event_name": "app_opened", "occurred_at": "2001-01-01T00:00:10.250Z",
        "installation_id": "7D3F1C2A-0000-4000-8000-000000000001",
        "app_session_id": "7D3F1C2A-0000-4000-8000-000000000002", "app_version": "1.4.2", "app_build": "318",
        "payload": {}}]})"));
    EXPECT_EQ(bodyOf(authenticatedRequests[0]), json::parse(R"({"events": [{
        "client_event_id": ")" + queued[1]["id"].get<std::string>() + R"(", "schema_version": 2,
        "event_name": "tab_opened", "occurred_at": "2001-01-01T00:00:10.250Z",
        "installation_id": "7D3F1C2A-0000-4000-8000-000000000001",
        "app_session_id": "7D3F1C2A-0000-4000-8000-000000000002", "app_version": "1.4.2", "app_build": "318",
        "payload": {"tab": "play"}}]})"));

    // The service took them: each under its scope, the signed-in one as the account's.
    const std::vector<Json> arrived = recordedLines(service->stateFolder(), "telemetry-events.jsonl");
    // The public batch arrives first, so the order of these lines also pins the order of sending.
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[0]["scope"], "public");
    EXPECT_FALSE(arrived[0].contains("user_id"));
    EXPECT_EQ(arrived[1]["scope"], "authenticated");
    EXPECT_EQ(arrived[1]["user_id"], account.userID);

    EXPECT_TRUE(queueFileHolds(0)) << queuedInFile();
    EXPECT_TRUE(scheduler.pendingDelays().empty());
    EXPECT_TRUE(logged.empty());
}

TEST_F(TelemetryDevServiceTest, EventsWaitWhileTheServiceIsDownBackOffAndGoOutWhenItIsBack) {
    // Three refusals, after which the path answers as usual, so the fourth attempt gets through.
    service->script({{"path", "telemetry/events/public"}, {"status", 503}, {"times", 3}});
    makePipeline();
    record(appOpened());
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<int>{1});

    // Each failed attempt doubles the wait: the first flush was due after 1, its failure asks for
    // 2, then 4, then 8. The event stays in the file throughout.
    for (const int delay : {2, 4, 8}) {
        fireScheduledFlush();
        EXPECT_EQ(scheduler.pendingDelays(), std::vector<int>{delay});
        EXPECT_TRUE(queueFileHolds(1)) << queuedInFile();
    }
    fireScheduledFlush();
    EXPECT_TRUE(scheduler.pendingDelays().empty());
    EXPECT_TRUE(queueFileHolds(0)) << queuedInFile();

    // The same event each time, each time under a new request identifier.
    const QJsonArray attempts = service->requestsTo(publicPath);
    // Three refused attempts and the accepted one.
    ASSERT_EQ(attempts.size(), 4);
    QSet<QString> requestIDs;
    for (const QJsonValue& attempt : attempts) {
        EXPECT_EQ(bodyOf(attempt)["events"][0]["client_event_id"], bodyOf(attempts[0])["events"][0]["client_event_id"]);
        requestIDs.insert(testing::recordedHeader(attempt.toObject(), "X-Request-ID"));
    }
    // The set drops duplicates, so four entries mean that no identifier was used twice.
    EXPECT_EQ(requestIDs.size(), 4);
}

TEST_F(TelemetryDevServiceTest, SwitchingOffEmptiesTheQueueFileAndSendsNothingMore) {
    service->script({{"path", "telemetry/events/public"}, {"status", 503}});
    makePipeline();
    record(appOpened());
    record(appOpened());
    fireScheduledFlush();
    // A failed batch goes back whole: both events are still queued, under a single retry.
    EXPECT_TRUE(queueFileHolds(2)) << queuedInFile();
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<int>{2});

    pipeline->setEnabled(false);
    testing::run(pipeline->waitUntilIdle());
    // The file is read at once here, without polling: when the pipeline is idle after switching
    // off, the emptied queue must already be on disk.
    EXPECT_EQ(readWholeFile(queueFile), "[]");
    EXPECT_TRUE(scheduler.pendingDelays().empty()) << "the retry is called off";
    EXPECT_FALSE(pipeline->record(appOpened()));
    testing::run(pipeline->flush());
    // The one request is the refused batch from before; neither the late `record` nor the explicit
    // flush added another.
    EXPECT_EQ(service->requestsTo(publicPath).size(), 1);
}

TEST_F(TelemetryDevServiceTest, ARedirectIsNotFollowedAndTheBatchIsTriedAgain) {
    // A followed 307 would repeat the POST at the new location, so the empty request list for that
    // path shows it was left alone. The redirect counts as a failed attempt, with the usual delay
    // of 2.
    service->script({{"path", "telemetry/events/public"},
                     {"status", 307},
                     {"times", 1},
                     {"headers", QJsonObject{{"Location", "/v1/telemetry/elsewhere"}}}});
    makePipeline();
    record(appOpened());
    fireScheduledFlush();
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<int>{2});
    EXPECT_TRUE(queueFileHolds(1)) << queuedInFile();
    EXPECT_TRUE(service->requestsTo("/v1/telemetry/elsewhere").isEmpty());

    fireScheduledFlush();
    EXPECT_TRUE(queueFileHolds(0)) << queuedInFile();
    EXPECT_EQ(service->requestsTo(publicPath).size(), 2);
}

TEST_F(TelemetryDevServiceTest, AMissingTokenIsRefusedLocallyAndARefusedTokenIsNotOfferedAgain) {
    makePipeline();
    // No token and an empty token are treated alike: the transport itself answers 401, and the
    // service sees no request.
    for (const std::optional<std::string>& token : {std::optional<std::string>(), std::optional<std::string>("")})
        EXPECT_EQ(testing::runTask(transport->send({}, TelemetryEventScope::authenticated, token)),
                  TelemetryHTTPResult::answered(401));
    EXPECT_TRUE(service->requestsTo(authenticatedPath).isEmpty());

    // The service refuses a token it does not know: no retry, and it is not offered again...
    accessToken = "not-a-token";
    record(tabOpened("play"));
    testing::run(pipeline->flush());
    ASSERT_EQ(service->requestsTo(authenticatedPath).size(), 1);
    // Neither the flush that `record` asked for nor a retry is left, since waiting would not make
    // the same token acceptable.
    EXPECT_TRUE(scheduler.pendingDelays().empty());
    // The refused token holds back the account's events alone: the public event still goes out,
    // the authenticated count stays at 1, and the one event left in the file is the tab's.
    record(appOpened());
    testing::run(pipeline->flush());
    EXPECT_EQ(service->requestsTo(publicPath).size(), 1);
    EXPECT_EQ(service->requestsTo(authenticatedPath).size(), 1);
    EXPECT_TRUE(queueFileHolds(1)) << queuedInFile();

    // ...while a new one delivers what waited.
    accessToken = account.accessToken;
    // The changed token is enough to release the event; nothing is enabled or recorded again.
    testing::run(pipeline->flush());
    EXPECT_EQ(service->requestsTo(authenticatedPath).size(), 2);
    EXPECT_TRUE(queueFileHolds(0)) << queuedInFile();
}

TEST_F(TelemetryDevServiceTest, AnAnswerThatComesTooLateCountsAsNoneAndTheBatchWaits) {
    // The answer would be a success, but it comes after 3000 ms while the transport is given 300
    // ms, so the event must be kept and retried after 2.
    service->script({{"path", "telemetry/events/public"}, {"status", 200}, {"times", 1}, {"delay_ms", 3000}});
    makePipeline({std::chrono::milliseconds(300), std::chrono::milliseconds(300)});
    record(appOpened());
    fireScheduledFlush();
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<int>{2});
    EXPECT_TRUE(queueFileHolds(1)) << queuedInFile();
}

TEST_F(TelemetryDevServiceTest, ASignedOutAccountsEventsAreOfferedOnceWithItsToken) {
    makePipeline();
    record(tabOpened("play"));
    record(tabOpened("academy"));
    // From here the account callback gives no user, so the delivery has to work from the
    // identifier and token passed to it.
    signedIn = false;
    testing::run(pipeline->deliverPending(account.userID, account.accessToken));
    const QJsonArray requests = service->requestsTo(authenticatedPath);
    // Both waiting events share one request.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(testing::recordedHeader(requests[0].toObject(), "Authorization"),
              "Bearer " + testing::tokenFingerprint(account.accessToken));
    EXPECT_EQ(bodyOf(requests[0])["events"].size(), 2u);
    EXPECT_TRUE(queueFileHolds(0)) << queuedInFile();
}

} // namespace
} // namespace oxa
