/*
 * Drives a telemetry pipeline through fakes for its queue store, transport and scheduler, and
 * checks what it admits, saves, sends, retries and drops. The fixture holds the account, tokens,
 * clock and failure text that the pipeline's callbacks read when called, so a test changes the
 * surroundings by assigning to a member. An event enters through record, is admitted and saved
 * while settlePostedEvents runs, and leaves when scheduler.fire or flush starts a send. A test
 * therefore has to settle after record before it looks at the store or the scheduler.
 */
#include "application/telemetry/TelemetryTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::FakeQueueStore;
using testing::FakeScheduler;
using testing::FakeTransport;
using testing::settlePostedEvents;
using N = TelemetryEventName;
using Scope = TelemetryEventScope;

TelemetryEventDescriptor opened() { return TelemetryEventDescriptor::publicEvent(N::appOpened, std::nullopt, {}); }
// Authenticated counterpart of opened(): record refuses it while the fixture's account is empty,
// so a test has to set account first.
TelemetryEventDescriptor tab(AppTab tab) {
    return TelemetryEventDescriptor::authenticatedEvent(N::tabOpened, std::nullopt,
                                                        {{"tab", TelemetryScalar::string(std::string(rawValue(tab)))}});
}

// Builds a queue entry directly, bypassing the checks in record, so a test can seed what an
// earlier run left behind, including an authenticated event without an account. The index becomes
// occurredAt in seconds, which is how the tests tell entries apart.
QueuedTelemetryEvent stored(Scope scope, std::optional<std::string> account, int index) {
    return {Uuid::random(), TelemetrySchema::version, scope, std::move(account), N::appBecameActive,
            Date{static_cast<double>(index)}, testing::sampleMetadata(), std::nullopt, {}};
}

class TelemetryPipelineTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ensureCoreApplication(); }

    // The pipeline starts switched off. It receives the store and transport pointers held at this
    // moment, so a test that replaces either one must do so before this call. The callbacks
    // capture the fixture itself and see later changes to its members.
    std::shared_ptr<TelemetryPipeline> makePipeline() {
        return TelemetryPipeline::create(
            store, transport,
            [this]() -> QCoro::Task<TelemetryAppMetadata> {
                // Counted before the throw, so failed reads are included in metadataCalls. The
                // exception is kept in the task and reaches the pipeline when it awaits the
                // result.
                ++metadataCalls;
                if (metadataFailure) throw std::runtime_error(*metadataFailure);
                co_return testing::sampleMetadata();
            },
            [this] { return account; },
            [this](const std::string& id) -> std::optional<std::string> {
                if (const auto token = tokens.find(id); token != tokens.end()) return token->second;
                return std::nullopt;
            },
            scheduler.schedule(), [this] { return now; }, [this](const std::string& line) { logs.push_back(line); });
    }

    // Settling here lets the load triggered by setEnabled finish. Events meant to look like
    // leftovers must be put in the store before this call.
    std::shared_ptr<TelemetryPipeline> enabledPipeline() {
        auto made = makePipeline();
        made->setEnabled(true);
        settlePostedEvents();
        return made;
    }

    // Records events stamped 0, 1, 2, ... seconds and lets them be admitted.
    void recordMany(TelemetryPipeline& into, int count, const TelemetryEventDescriptor& descriptor) {
        // The clock moves between records with no settling in between. The dates 0, 1, 2 and so on
        // come out right because the time is taken by record, not at the later admission.
        // Afterwards now stays at count - 1.
        for (int index = 0; index < count; ++index) {
            now = Date{static_cast<double>(index)};
            // A fatal assertion in a helper returns from the helper alone; the calling test would
            // carry on.
            ASSERT_TRUE(into.record(descriptor));
        }
        settlePostedEvents();
    }

    std::shared_ptr<FakeQueueStore> store = std::make_shared<FakeQueueStore>();
    std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
    // The function returned by schedule() holds a plain pointer to this object, so the scheduler
    // must outlive any use the pipeline makes of it.
    FakeScheduler scheduler;
    std::optional<std::string> account;
    std::map<std::string, std::string> tokens;
    std::vector<std::string> logs;
    Date now{1000};
    std::optional<std::string> metadataFailure;
    int metadataCalls = 0;
};

TEST_F(TelemetryPipelineTest, RecordsNothingWhileOffAndNothingTheCatalogueOrTheSessionRefuses) {
    auto pipeline = makePipeline();
    EXPECT_FALSE(pipeline->record(opened()));
    pipeline->setEnabled(true);
    settlePostedEvents();
    // With account empty there is nobody to attribute the event to. The answer comes straight from
    // record, before any event loop work.
    EXPECT_FALSE(pipeline->record(tab(AppTab::play))) << "authenticated while signed out";
    EXPECT_FALSE(pipeline->record(TelemetryEventDescriptor::publicEvent(N::tabOpened, std::nullopt, {})))
        << "scope other than the catalogue's";
    EXPECT_FALSE(pipeline->record(TelemetryEventDescriptor::publicEvent(
        N::appOpened, std::nullopt, {{"tab", TelemetryScalar::string("play")}})))
        << "undeclared property";
    // Gives a wrongly admitted event the chance to reach the store and scheduler; without this the
    // two checks below would pass even if one had been accepted.
    settlePostedEvents();
    EXPECT_TRUE(store->saves.empty());
    EXPECT_TRUE(scheduler.pendingDelays().empty());
}

TEST_F(TelemetryPipelineTest, AdmissionStampsAccountTimeMetadataAndSchema) {
    auto pipeline = enabledPipeline();
    account = "user-7";
    now = Date{4242.5};
    ASSERT_TRUE(pipeline->record(tab(AppTab::academy)));
    ASSERT_TRUE(pipeline->record(TelemetryEventDescriptor::publicEvent(N::authFailure, "REQ-1", {})));
    settlePostedEvents();
    ASSERT_FALSE(store->saves.empty());
    const auto& queue = store->stored;
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0].accountID, "user-7");
    EXPECT_EQ(queue[0].occurredAt, Date{4242.5});
    EXPECT_EQ(queue[0].metadata, testing::sampleMetadata());
    EXPECT_EQ(queue[0].schemaVersion, 2);
    // A public event carries no account even though user-7 is signed in when it is recorded.
    EXPECT_EQ(queue[1].accountID, std::nullopt);
    EXPECT_EQ(queue[1].requestID, "REQ-1");
    EXPECT_NE(queue[0].id, queue[1].id);
    // Two admitted events share one scheduled send, one second away.
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<int>{1});
}

// Entries 0 to 494 are loaded and 495 to 504 recorded, 505 in all. The limit of 500 pushes out the
// five oldest, leaving 5 to 504.
TEST_F(TelemetryPipelineTest, AdmissionKeepsTheNewest500) {
    for (int index = 0; index < 495; ++index) store->stored.push_back(stored(Scope::publicScope, std::nullopt, index));
    auto pipeline = enabledPipeline();
    for (int index = 495; index < 505; ++index) {
        now = Date{static_cast<double>(index)};
        pipeline->record(opened());
    }
    settlePostedEvents();
    ASSERT_EQ(store->stored.size(), 500u);
    EXPECT_EQ(store->stored.front().occurredAt, Date{5});
    EXPECT_EQ(store->stored.back().occurredAt, Date{504});
}

TEST_F(TelemetryPipelineTest, TheLoadedFileIsSanitizedAndNotSavedBack) {
    for (int index = 0; index < 600; ++index) store->stored.push_back(stored(Scope::publicScope, std::nullopt, index));
    store->stored[599] = stored(Scope::authenticated, std::nullopt, 599);
    auto pipeline = enabledPipeline();
    EXPECT_EQ(store->loads, 1);
    // Cleaning the loaded queue does not cause a write by itself. The cleaned form reaches the
    // file with the save that follows the next admitted event.
    EXPECT_TRUE(store->saves.empty());
    now = Date{700};
    pipeline->record(opened());
    settlePostedEvents();
    ASSERT_EQ(store->stored.size(), 500u);
    // 599 had no account; of the remaining 599 the newest 499 stay beside the new one.
    EXPECT_EQ(store->stored.front().occurredAt, Date{100});
    EXPECT_EQ(store->stored[498].occurredAt, Date{598});
    EXPECT_EQ(store->stored.back().occurredAt, Date{700});
}

// A failed load is not fatal: the pipeline logs the exception's text, goes on with an empty queue
// and accepts events. The next save then overwrites whatever could not be read.
TEST_F(TelemetryPipelineTest, AnUnreadableFileIsLoggedAndReplacedAtTheNextSave) {
    store->loadFailure = "The data couldn’t be read because it isn’t in the correct format.";
    auto pipeline = enabledPipeline();
    EXPECT_EQ(logs, std::vector<std::string>{"Failed to load the telemetry queue: The data couldn’t be read because it "
                                             "isn’t in the correct format."});
    pipeline->record(opened());
    settlePostedEvents();
    EXPECT_EQ(store->stored.size(), 1u);
}

TEST_F(TelemetryPipelineTest, WithoutMetadataTheRecordedEventsAreLostAndAskedForAgainNextTime) {
    metadataFailure = "installation.json is damaged";
    auto pipeline = enabledPipeline();
    // Both events are recorded before the loop runs, and a single log line appears for the two, so
    // they share one failed metadata read.
    pipeline->record(opened());
    pipeline->record(opened());
    settlePostedEvents();
    EXPECT_EQ(logs, std::vector<std::string>{"Failed to read the installation identity: installation.json is damaged"});
    EXPECT_TRUE(store->saves.empty());
    metadataFailure.reset();
    pipeline->record(opened());
    settlePostedEvents();
    // One failed read plus one good one: the failure is not remembered. The store ends with one
    // event, so the two recorded during the failure were not kept for later.
    EXPECT_EQ(metadataCalls, 2);
    EXPECT_EQ(store->stored.size(), 1u);
}

TEST_F(TelemetryPipelineTest, PublicEventsGoInBatchesOf50OldestFirst) {
    auto pipeline = enabledPipeline();
    recordMany(*pipeline, 120, opened());
    // One firing sends the whole queue: 120 events go as 50, 50 and 20. The fake answers 200 when
    // no answer is set, so each batch is removed and the run moves on to the next.
    ASSERT_TRUE(scheduler.fire());
    ASSERT_EQ(transport->calls.size(), 3u);
    EXPECT_EQ(transport->calls[0].events.size(), 50u);
    EXPECT_EQ(transport->calls[1].events.size(), 50u);
    EXPECT_EQ(transport->calls[2].events.size(), 20u);
    EXPECT_EQ(transport->calls[0].events.front().occurredAt, Date{0});
    EXPECT_EQ(transport->calls[2].events.back().occurredAt, Date{119});
    for (const auto& call : transport->calls) {
        EXPECT_EQ(call.scope, Scope::publicScope);
        EXPECT_EQ(call.token, std::nullopt);
    }
    EXPECT_TRUE(store->stored.empty());
    EXPECT_TRUE(scheduler.pendingDelays().empty());
}

TEST_F(TelemetryPipelineTest, PublicBatchesGoFirstAndOnlyTheSignedInAccountsEventsFollow) {
    // Seeded before enabling, this stands for an event left by another account. It must neither be
    // sent with alice's token nor be lost, so it is still stored at the end.
    store->stored = {stored(Scope::authenticated, "someone-else", 0)};
    auto pipeline = enabledPipeline();
    account = "alice";
    tokens["alice"] = "token-a";
    // Recorded before the public event on purpose: the send order checked below then comes from
    // the scope and not from the order of recording.
    pipeline->record(tab(AppTab::play));
    pipeline->record(opened());
    settlePostedEvents();
    ASSERT_TRUE(scheduler.fire());
    ASSERT_EQ(transport->calls.size(), 2u);
    EXPECT_EQ(transport->calls[0].scope, Scope::publicScope);
    EXPECT_EQ(transport->calls[1].scope, Scope::authenticated);
    EXPECT_EQ(transport->calls[1].token, "token-a");
    ASSERT_EQ(transport->calls[1].events.size(), 1u);
    EXPECT_EQ(transport->calls[1].events.front().accountID, "alice");
    ASSERT_EQ(store->stored.size(), 1u);
    EXPECT_EQ(store->stored.front().accountID, "someone-else");
}

TEST_F(TelemetryPipelineTest, FailuresBackOffFromTwoSecondsToAMinute) {
    auto pipeline = enabledPipeline();
    pipeline->record(opened());
    settlePostedEvents();
    std::vector<int> delays;
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Without a queued answer the fake would reply 200 and end the series. Alternating no
        // answer with 503 shows that both kinds of failure feed the same back-off.
        transport->answers.push_back(attempt % 2 ? TelemetryHTTPResult::answered(503) : TelemetryHTTPResult::unanswered());
        ASSERT_TRUE(scheduler.fire());
        // Exactly one action waits after each failure, so retries replace one another instead of
        // piling up.
        ASSERT_EQ(scheduler.pendingDelays().size(), 1u);
        delays.push_back(scheduler.pendingDelays().back());
    }
    // The delay doubles from the first second: 1 becomes 2, then 4, 8, 16 and 32. The next step
    // would be 64 and is capped at 60, where it stays.
    EXPECT_EQ(delays, (std::vector<int>{2, 4, 8, 16, 32, 60, 60, 60}));
    EXPECT_EQ(store->stored.size(), 1u);
}

TEST_F(TelemetryPipelineTest, ARetryAfterADeliveredBatchComesAfterOneSecond) {
    auto pipeline = enabledPipeline();
    recordMany(*pipeline, 60, opened());
    // The first 50 events are delivered and the last 10 get 429. Because the run made progress,
    // the retry comes after 1 second instead of 2, and the 10 events stay queued.
    transport->answers = {TelemetryHTTPResult::answered(200), TelemetryHTTPResult::answered(429)};
    ASSERT_TRUE(scheduler.fire());
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<int>{1});
    EXPECT_EQ(store->stored.size(), 10u);
}

TEST_F(TelemetryPipelineTest, ANewEventBringsAPendingRetryForwardWithoutResettingTheBackOff) {
    auto pipeline = enabledPipeline();
    pipeline->record(opened());
    settlePostedEvents();
    transport->answers = {TelemetryHTTPResult::unanswered(), TelemetryHTTPResult::unanswered(),
                          TelemetryHTTPResult::unanswered()};
    ASSERT_TRUE(scheduler.fire());
    ASSERT_TRUE(scheduler.fire());
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<int>{4});
    pipeline->record(opened());
    settlePostedEvents();
    // The waiting 4 second retry is gone and a 1 second one has taken its place.
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<int>{1});
    ASSERT_TRUE(scheduler.fire());
    // The back-off still stood at 4 when the earlier send failed, so the next delay is 8. Had the
    // new event reset it, this would be 2.
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<int>{8});
}

TEST_F(TelemetryPipelineTest, ARefusedTokenHoldsBackAuthenticatedEventsUntilANewOne) {
    auto pipeline = enabledPipeline();
    account = "alice";
    tokens["alice"] = "old-token";
    pipeline->record(tab(AppTab::profile));
    settlePostedEvents();
    // 401 neither drops the event nor schedules a retry: sending again with the same token would
    // be pointless, so the event waits for the token to change.
    transport->answers = {TelemetryHTTPResult::answered(401)};
    ASSERT_TRUE(scheduler.fire());
    EXPECT_TRUE(scheduler.pendingDelays().empty()) << "no retry after a refusal";

    pipeline->record(opened());
    settlePostedEvents();
    ASSERT_TRUE(scheduler.fire());
    ASSERT_EQ(transport->calls.size(), 2u);
    // This firing sends the public event alone. The authenticated one is skipped because its token
    // is still the refused one.
    EXPECT_EQ(transport->calls[1].scope, Scope::publicScope);

    tokens["alice"] = "new-token";
    testing::run(pipeline->flush());
    ASSERT_EQ(transport->calls.size(), 3u);
    EXPECT_EQ(transport->calls[2].token, "new-token");
    EXPECT_TRUE(store->stored.empty());
}

TEST_F(TelemetryPipelineTest, ARefusedPublicBatchDoesNotForgetTheRefusedToken) {
    auto pipeline = enabledPipeline();
    account = "alice";
    tokens["alice"] = "bad";
    pipeline->record(tab(AppTab::play));
    settlePostedEvents();
    transport->answers = {TelemetryHTTPResult::answered(403)};
    ASSERT_TRUE(scheduler.fire());
    pipeline->record(opened());
    settlePostedEvents();
    // The same status on a public batch, which carries no token. It must not overwrite or clear
    // what is remembered about alice's token "bad".
    transport->answers = {TelemetryHTTPResult::answered(403)};
    ASSERT_TRUE(scheduler.fire());
    ASSERT_EQ(transport->calls.size(), 2u);
    // The public event now gets the default 200, so the run is free to go on to the authenticated
    // events. That there is still no fourth call shows "bad" is remembered.
    testing::run(pipeline->flush());
    // The public event was refused and waits; the authenticated one still waits for a new token.
    ASSERT_EQ(transport->calls.size(), 3u);
    EXPECT_EQ(transport->calls[2].scope, Scope::publicScope);
}

TEST_F(TelemetryPipelineTest, ARejectedBatchIsLoggedAndDroppedAndTheNextOneStillGoes) {
    auto pipeline = enabledPipeline();
    recordMany(*pipeline, 70, opened());
    // 422 applies to the first 50 events, which are dropped without a retry. The remaining 20 get
    // the default 200, so the queue ends empty after two calls.
    transport->answers = {TelemetryHTTPResult::answered(422)};
    ASSERT_TRUE(scheduler.fire());
    EXPECT_EQ(logs, std::vector<std::string>{"Telemetry batch rejected: status(422)"});
    EXPECT_EQ(transport->calls.size(), 2u);
    EXPECT_TRUE(store->stored.empty());
}

TEST_F(TelemetryPipelineTest, FlushWhileOffReturnsAndAFlushDuringARunJoinsIt) {
    auto pipeline = makePipeline();
    testing::run(pipeline->flush());
    EXPECT_EQ(store->loads, 0);

    pipeline->setEnabled(true);
    settlePostedEvents();
    pipeline->record(opened());
    settlePostedEvents();
    // The transport keeps a plain pointer to the gate, so the gate must live as long as a send may
    // wait at it.
    testing::OpenableGate gate;
    transport->gate = &gate;
    bool firstDone = false, secondDone = false;
    // The pipeline and the flag are passed as parameters, not captured. The closure is a temporary
    // that dies at the end of this statement, while the coroutine goes on and would read dangling
    // captures; parameters live in its frame.
    auto first = [](std::shared_ptr<TelemetryPipeline> p, bool& done) -> QCoro::Task<void> {
        co_await p->flush();
        done = true;
    }(pipeline, firstDone);
    settlePostedEvents();
    auto second = [](std::shared_ptr<TelemetryPipeline> p, bool& done) -> QCoro::Task<void> {
        co_await p->flush();
        done = true;
    }(pipeline, secondDone);
    settlePostedEvents();
    EXPECT_FALSE(firstDone);
    EXPECT_FALSE(secondDone);
    // One waiter for two flushes: the second has not started a send of its own but waits for the
    // run already under way.
    EXPECT_EQ(gate.waiting(), 1u);
    gate.open();
    settlePostedEvents();
    EXPECT_TRUE(firstDone);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(transport->calls.size(), 1u);
}

TEST_F(TelemetryPipelineTest, SwitchingOffEmptiesQueueAndFileAndIgnoresTheSendInFlight) {
    auto pipeline = enabledPipeline();
    recordMany(*pipeline, 3, opened());
    testing::OpenableGate gate;
    transport->gate = &gate;
    // A failed answer is needed here. After a success no retry would be due anyway, and the check
    // on the late answer would prove nothing.
    transport->answers = {TelemetryHTTPResult::unanswered()};
    ASSERT_TRUE(scheduler.fire());
    ASSERT_EQ(gate.waiting(), 1u);
    pipeline->setEnabled(false);
    settlePostedEvents();
    EXPECT_TRUE(store->stored.empty());
    EXPECT_TRUE(scheduler.pendingDelays().empty());
    gate.open();
    settlePostedEvents();
    EXPECT_TRUE(store->stored.empty());
    EXPECT_TRUE(scheduler.pendingDelays().empty()) << "the late answer schedules no retry";
    EXPECT_FALSE(pipeline->record(opened()));

    pipeline->setEnabled(true);
    settlePostedEvents();
    EXPECT_TRUE(scheduler.pendingDelays().empty()) << "the old events do not come back";
    // Switching on again does not read the file a second time; the count is still that of the
    // first enabling.
    EXPECT_EQ(store->loads, 1);
}

TEST_F(TelemetryPipelineTest, SwitchingANewPipelineOffWritesAnEmptyFileWithoutReadingIt) {
    store->stored = {stored(Scope::publicScope, std::nullopt, 1)};
    auto pipeline = makePipeline();
    // No load has happened yet, so the pipeline does not know what the file holds. It still writes
    // an empty queue, so events from an earlier run do not outlive the switch being off.
    pipeline->setEnabled(false);
    settlePostedEvents();
    EXPECT_EQ(store->loads, 0);
    ASSERT_EQ(store->saves.size(), 1u);
    EXPECT_TRUE(store->stored.empty());
}

TEST_F(TelemetryPipelineTest, EventsLeftFromAnEarlierRunGoOutASecondAfterTheSwitchIsFoundOn) {
    store->stored = {stored(Scope::publicScope, std::nullopt, 1)};
    auto pipeline = enabledPipeline();
    // No record call is needed: finding events in the loaded file is enough to schedule a send.
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<int>{1});
    ASSERT_TRUE(scheduler.fire());
    EXPECT_EQ(transport->calls.size(), 1u);
    EXPECT_TRUE(store->stored.empty());
}

TEST_F(TelemetryPipelineTest, PendingEventsOfAnEndedSignInAreOfferedOnceInChunksAndRemovedWhateverHappens) {
    const struct {
        const char* why;
        std::deque<TelemetryHTTPResult> answers;
        std::optional<std::string> token;
        bool enabled;
        // Expected batch sizes for alice's 120 events. When the second chunk gets 500, the last 20
        // are not tried, hence {50, 50}; without a usable token, or switched off, nothing is sent.
        std::vector<std::size_t> chunks;
    } cases[] = {
        {"all sent", {}, "token", true, {50, 50, 20}},
        {"second chunk fails", {TelemetryHTTPResult::answered(200), TelemetryHTTPResult::answered(500)}, "token", true, {50, 50}},
        {"no token", {}, std::nullopt, true, {}},
        {"empty token", {}, "", true, {}},
        {"switched off", {}, "token", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The fixture is built once per test, not per case, so each round needs its own store and
        // transport, set before makePipeline hands them over.
        store = std::make_shared<FakeQueueStore>();
        transport = std::make_shared<FakeTransport>();
        for (int index = 0; index < 120; ++index) store->stored.push_back(stored(Scope::authenticated, "alice", index));
        store->stored.push_back(stored(Scope::authenticated, "bob", 500));
        auto pipeline = makePipeline();
        // The off case leaves the switch untouched. Calling setEnabled(false) would empty the
        // file, and bob's event with it.
        if (c.enabled) pipeline->setEnabled(true);
        settlePostedEvents();
        store->saves.clear();
        transport->answers = c.answers;
        // The fixture's account and tokens are empty here, so the token sent must be the one
        // passed in: the sign-in it belonged to has already ended.
        testing::run(pipeline->deliverPending("alice", c.token));
        std::vector<std::size_t> chunks;
        for (const auto& call : transport->calls) {
            chunks.push_back(call.events.size());
            EXPECT_EQ(call.token, c.token);
            EXPECT_EQ(call.scope, Scope::authenticated);
        }
        EXPECT_EQ(chunks, c.chunks);
        settlePostedEvents();
        // Alice's events are gone in all five cases, even where nothing was sent, and bob's event
        // survives.
        ASSERT_EQ(store->stored.size(), 1u);
        EXPECT_EQ(store->stored.front().accountID, "bob");
    }
}

TEST_F(TelemetryPipelineTest, PendingEventsOfARefusedTokenAreDroppedUnsent) {
    auto pipeline = enabledPipeline();
    account = "alice";
    tokens["alice"] = "refused";
    pipeline->record(tab(AppTab::play));
    settlePostedEvents();
    transport->answers = {TelemetryHTTPResult::answered(401)};
    ASSERT_TRUE(scheduler.fire());
    ASSERT_EQ(transport->calls.size(), 1u);
    // The token was refused by the send above, so offering it again makes no call, yet the events
    // are removed all the same.
    testing::run(pipeline->deliverPending("alice", "refused"));
    EXPECT_EQ(transport->calls.size(), 1u);
    settlePostedEvents();
    EXPECT_TRUE(store->stored.empty());
}

TEST_F(TelemetryPipelineTest, NothingPendingForTheAccountMeansNoSendAndNoSave) {
    auto pipeline = enabledPipeline();
    testing::run(pipeline->deliverPending("alice", "token"));
    settlePostedEvents();
    EXPECT_TRUE(transport->calls.empty());
    EXPECT_TRUE(store->saves.empty());
}

TEST_F(TelemetryPipelineTest, AFailedSaveIsLoggedAndTheNextSaveWritesTheWholeQueue) {
    auto pipeline = enabledPipeline();
    store->saveFailure = "No space left on device";
    pipeline->record(opened());
    settlePostedEvents();
    EXPECT_EQ(logs, std::vector<std::string>{"Failed to save the telemetry queue: No space left on device"});
    // The failed save left the first event in the pipeline's memory. Once saving works, the file
    // receives both events, not just the newer one.
    store->saveFailure.reset();
    pipeline->record(opened());
    testing::run(pipeline->waitUntilIdle());
    EXPECT_EQ(store->stored.size(), 2u);
}

TEST_F(TelemetryPipelineTest, ThePipelineGoingAwayEndsItsWorkQuietly) {
    auto pipeline = enabledPipeline();
    pipeline->record(opened());
    testing::OpenableGate gate;
    transport->gate = &gate;
    settlePostedEvents();
    ASSERT_TRUE(scheduler.fire());
    // Drops the test's only pointer while a send is held at the gate. When the gate opens, the
    // resumed work has to end without starting another call.
    pipeline.reset();
    gate.open();
    settlePostedEvents();
    EXPECT_EQ(transport->calls.size(), 1u);
}

} // namespace
} // namespace oxa
