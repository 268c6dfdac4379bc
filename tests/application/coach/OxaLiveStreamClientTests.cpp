/*
 * Runs the live stream client against test doubles for the socket, the tokens, the tools and the
 * delegate, all on the test's own event loop. A test opens the client, which sends live_start,
 * then pushes server frames or queues client frames and lets the loop turn before reading the
 * results. Gates hold a token, a tool read or a send half way, which fixes the order of events
 * without timers. The connection's sent list and the listener's heard list record the two
 * directions.
 */
#include "application/coach/contract/OxaChannelError.h"
#include "application/coach/live/OxaLiveStreamClient.h"
#include "application/coach/channel/OxaOperationJournal.h"

#include "application/coach/OxaLayerTestSupport.h"
#include "application/leakanalysis/TaskRunner.h"
#include "application/session/SessionTask.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <deque>

namespace oxa::testing {
namespace {

// Gives a fixed number of turns and then returns whatever is still waiting, so a step held by a
// gate stays held and can be observed in that state.
void settleLive() {
    for (int turn = 0; turn < 12; ++turn) QCoreApplication::processEvents();
}

// Runs a start to its end and rethrows its failure.
void runLiveStart(QCoro::Task<void> task) {
    // The task is moved into the wrapper's parameter, so the coroutine frame owns it until it
    // ends, and the wrapper yields a bool for runTask. A throw from the start comes out of the
    // co_await.
    runTask([](QCoro::Task<void> running) -> QCoro::Task<bool> {
        co_await std::move(running);
        co_return true;
    }(std::move(task)));
}

// The "type" of every frame the client sent on the connection, in order.
std::vector<std::string> sentTypesOf(const ScriptedConnection& connection) {
    std::vector<std::string> types;
    for (const auto& frame : connection.sent) types.push_back(json::parse(frame).at("type").get<std::string>());
    return types;
}

// Each connect makes a fresh connection and keeps it, so the list's size counts connects and its
// last entry is the newest, also after a reconnect. The tokens list holds the full header value,
// with "Bearer " in front.
class LiveTransport final : public OxaWebSocketTransport {
public:
    std::vector<std::shared_ptr<ScriptedConnection>> connections;
    std::vector<std::string> tokens;

    QCoro::Task<std::shared_ptr<OxaWebSocketConnection>> connect(OxaChannelRequest request) override {
        for (const auto& [name, value] : request.headers)
            if (name == "Authorization") tokens.push_back(value);
        auto connection = std::make_shared<ScriptedConnection>();
        connections.push_back(connection);
        co_return connection;
    }
};

class LiveTokens final : public OxaAccessTokenProviding {
public:
    int refreshes = 0;
    bool refreshFails = false;
    std::shared_ptr<SessionTask> gate; // while set and open, the first token waits

    QCoro::Task<std::string> accessToken() override {
        // The local copy keeps the gate alive through the wait even if the member is replaced
        // meanwhile. With no gate, the token comes at once.
        if (const auto wait = gate) co_await wait;
        co_return std::string("first-token");
    }
    QCoro::Task<std::string> refreshedAccessToken() override {
        // Counted before the possible throw, so a failed refresh counts as well.
        ++refreshes;
        if (refreshFails) throw OxaChannelError::notSignedIn();
        co_return std::string("fresh-token");
    }
};

// Holds a read on the gate until the test finishes it, which makes visible what the client does
// while a tool is busy; commands complete at once.
class HeldToolServer final : public OxaToolServer {
public:
    std::shared_ptr<SessionTask> gate = std::make_shared<SessionTask>();
    QCoro::Task<OxaToolReadResult> read(std::string, OxaJSONValue::Object) override {
        const auto wait = gate;
        co_await wait;
        co_return OxaToolReadResult::ok(OxaJSONValue::object({{"hands", 12}}));
    }
    QCoro::Task<OxaCommandResult> perform(std::string, OxaJSONValue::Object, std::string) override {
        co_return OxaCommandResult::completed();
    }
};

class LiveManifest final : public OxaManifestProviding {
public:
    OxaManifest manifest() const override { return OxaManifest{OxaPlatform::linux, "1.4.0", {}}; }
};

class LiveListener final : public OxaLiveStreamDelegate {
public:
    std::vector<std::string> heard; // each frame's type, errors with their message, "closed"
    void liveStreamDidReceive(OxaLiveStreamClient&, const OxaLiveServerMessage& message) override {
        std::string line(message.typeName());
        if (const auto* error = message.as<OxaErrorMessage>()) line += " " + error->message;
        heard.push_back(line);
    }
    void liveStreamDidClose(OxaLiveStreamClient&) override { heard.push_back("closed"); }
};

const std::string liveSessionFrame =
    R"({"type":"live_session","sessionID":"s1","clientSecret":"call-secret","expiresAt":"2026-12-17T06:00:00Z","callURL":"http://127.0.0.1:9/call"})";
// The retryable flag is false, yet before a live_session frame the client still refreshes the
// token and connects again, so the flag does not prevent that retry.
const std::string unauthenticatedFrame = R"({"type":"error","code":"unauthenticated","message":"Expired.","retryable":false})";

class OxaLiveStreamClientTests : public ::testing::Test {
protected:
    void SetUp() override {
        ensureCoreApplication();
        client->delegate = listener;
    }

    OxaLiveStartMessage startMessage() const {
        return OxaLiveStartMessage("device-1", OxaPlatform::linux, "1.4.0", std::string(64, 'a'), std::nullopt,
                                   OxaScreenSnapshot(1, 4, OxaSnapshotRoute{}, std::nullopt, std::nullopt, {}, {},
                                                     OxaSnapshotFacts(OxaFactsKind::dashboardHome, {{"hands", 1}}),
                                                     OxaParticipationState::live),
                                   {}, std::nullopt, std::nullopt, std::nullopt);
    }
    // Starts and returns the open connection.
    std::shared_ptr<ScriptedConnection> open() {
        runLiveStart(client->start(startMessage()));
        settleLive();
        return transport->connections.back();
    }

    // Members are initialised in the order declared: the exchange needs tools, and the client
    // needs tokens, transport and exchange, so those must stay above it.
    std::shared_ptr<LiveTransport> transport = std::make_shared<LiveTransport>();
    std::shared_ptr<LiveTokens> tokens = std::make_shared<LiveTokens>();
    std::shared_ptr<HeldToolServer> tools = std::make_shared<HeldToolServer>();
    std::shared_ptr<OxaToolExchange> exchange = std::make_shared<OxaToolExchange>(
        tools, std::make_shared<OxaOperationJournal>(std::nullopt, "device-1"), std::make_shared<LiveManifest>());
    std::shared_ptr<OxaLiveStreamClient> client = OxaLiveStreamClient::make(
        OxaChannelEnvironment{QUrl("http://127.0.0.1:9"), "1.4.0", OxaPlatform::linux, tokens}, transport, exchange);
    std::shared_ptr<LiveListener> listener = std::make_shared<LiveListener>();
};

TEST_F(OxaLiveStreamClientTests, LiveStartGoesFirstAndQueuedFramesKeepTheirOrderWhileTheFirstIsSlow) {
    const auto connection = open();
    EXPECT_EQ(transport->tokens, std::vector<std::string>{"Bearer first-token"});
    // Set after live_start has gone out. From here a send waits in heldSends and does not show in
    // sent until its task is finished.
    connection->holdSends = true;
    client->sendLiveState(OxaLiveState::connected, std::nullopt);
    client->sendCancel("turn-1");
    client->sendLiveState(OxaLiveState::muted, std::nullopt);
    settleLive();
    EXPECT_EQ(sentTypesOf(*connection), std::vector<std::string>{"live_start"});
    // Three frames were queued but one send is under way: the client lets a send finish before
    // beginning the next, which keeps the order.
    ASSERT_EQ(connection->heldSends.size(), 1u);
    // The hold is lifted first; otherwise the frames behind this one would be held in turn.
    connection->holdSends = false;
    connection->heldSends.front()->finish();
    settleLive();
    EXPECT_EQ(sentTypesOf(*connection), (std::vector<std::string>{"live_start", "live_state", "cancel", "live_state"}));
    // The two live_state frames look alike by type, so the state shows that muted came last.
    EXPECT_EQ(json::parse(connection->sent[3]).at("state"), "muted");
    // A second start while open fails and leaves the channel as it was.
    try {
        runLiveStart(client->start(startMessage()));
        FAIL() << "a second start was taken";
    } catch (const OxaChannelError& error) {
        EXPECT_EQ(error.value(), OxaChannelError::Case(OxaChannelError::UnexpectedMessage{"Live stream already open"}));
    }
    EXPECT_TRUE(client->isOpen());
    EXPECT_EQ(transport->connections.size(), 1u);
}

TEST_F(OxaLiveStreamClientTests, UnknownFramesAreSkippedAndManifestRequestsGetTheCurrentHash) {
    const auto connection = open();
    connection->push(R"({"type":"live_status","status":"listening"})");
    connection->push(R"({"type":"mystery","status":"listening"})");
    connection->push(R"({"type":"manifest_request","manifestHash":"some-other-hash"})");
    connection->push(R"({"type":"transcript_delta","speaker":"oxa","messageID":"m1","text":"Hi","startMs":0,"endMs":5})");
    settleLive();
    // The mystery frame is dropped without ending the channel, and the manifest request is
    // answered by the client itself, so neither reaches the delegate.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"live_status", "transcript_delta"}));
    ASSERT_EQ(sentTypesOf(*connection), (std::vector<std::string>{"live_start", "manifest"}));
    // The reply names the hash of the current manifest, not the one asked for.
    EXPECT_EQ(json::parse(connection->sent[1]).at("manifestHash"), exchange->manifestMessage().manifestHash);
}

// Incoming frames are handled one at a time: the status pushed behind the tool request stays
// unheard until the read ends, so the delegate cannot run ahead of a tool that is still busy.
TEST_F(OxaLiveStreamClientTests, AFrameAfterAToolRequestWaitsForTheToolsAnswer) {
    const auto connection = open();
    connection->push(R"({"type":"tool_request","requestID":"r1","kind":"read","name":"hands","arguments":{}})");
    connection->push(R"({"type":"live_status","status":"thinking"})");
    settleLive();
    EXPECT_TRUE(listener->heard.empty());
    tools->gate->finish();
    settleLive();
    EXPECT_EQ(sentTypesOf(*connection), (std::vector<std::string>{"live_start", "tool_result"}));
    EXPECT_EQ(listener->heard, std::vector<std::string>{"live_status"});
}

TEST_F(OxaLiveStreamClientTests, ARejectedTokenBeforeTheSessionIsRefreshedOnce) {
    const auto first = open();
    first->push(unauthenticatedFrame);
    settleLive();
    EXPECT_TRUE(first->closed);
    ASSERT_EQ(transport->connections.size(), 2u);
    const auto second = transport->connections.back();
    EXPECT_EQ(transport->tokens.back(), "Bearer fresh-token");
    EXPECT_EQ(sentTypesOf(*second), std::vector<std::string>{"live_start"});
    // The same start is sent again byte for byte; what differs is the token in the header.
    EXPECT_EQ(second->sent.front(), first->sent.front());
    EXPECT_TRUE(listener->heard.empty());
    // A second rejection reaches the delegate.
    second->push(unauthenticatedFrame);
    settleLive();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"error Expired."});
    EXPECT_EQ(tokens->refreshes, 1);
}

// Receiving live_session ends the time in which the client renews a token by itself. A later
// rejection goes to the delegate, with no refresh and no second connection.
TEST_F(OxaLiveStreamClientTests, AfterTheSessionARejectedTokenIsTheDelegates) {
    const auto connection = open();
    connection->push(liveSessionFrame);
    connection->push(unauthenticatedFrame);
    settleLive();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"live_session", "error Expired."}));
    EXPECT_EQ(tokens->refreshes, 0);
    EXPECT_EQ(transport->connections.size(), 1u);
}

TEST_F(OxaLiveStreamClientTests, AFailedRefreshAsksToSignInAgainThenClosesOnce) {
    tokens->refreshFails = true;
    const auto connection = open();
    connection->push(unauthenticatedFrame);
    settleLive();
    // The delegate hears the client's own sentence in place of the server's "Expired.", then one
    // close.
    EXPECT_EQ(listener->heard,
              (std::vector<std::string>{"error Sign in again to keep talking with OXA.", "closed"}));
    EXPECT_FALSE(client->isOpen());
}

TEST_F(OxaLiveStreamClientTests, LiveClosedEndsTheChannelWithoutACloseReport) {
    const auto connection = open();
    connection->push(R"({"type":"live_closed","reason":"idle"})");
    connection->push(R"({"type":"live_status","status":"listening"})");
    settleLive();
    // The live_closed frame is itself the end: the status pushed behind it is not delivered and no
    // separate "closed" follows.
    EXPECT_EQ(listener->heard, std::vector<std::string>{"live_closed"});
    EXPECT_TRUE(connection->closed);
    EXPECT_FALSE(client->isOpen());
}

TEST_F(OxaLiveStreamClientTests, ADroppedSocketIsReportedOnceAndNothingAfterClose) {
    const auto dropped = open();
    client->sendLiveState(OxaLiveState::connected, std::nullopt);
    dropped->abort();
    settleLive();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"closed"});
    // Sending on a channel that has gone is ignored and causes no second report.
    client->sendLiveState(OxaLiveState::muted, std::nullopt);
    settleLive();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"closed"});

    listener->heard.clear();
    const auto closedByUs = open();
    client->close("ended");
    // The socket drops after the client's own close, so this end is expected and stays unreported.
    closedByUs->abort();
    settleLive();
    EXPECT_TRUE(listener->heard.empty());
}

TEST_F(OxaLiveStreamClientTests, CloseSendsTheClosingFrameThenClosesAndDropsWhatWasQueued) {
    const auto connection = open();
    connection->holdSends = true;
    client->sendLiveState(OxaLiveState::connected, std::nullopt);
    client->sendCancel("turn-1");
    settleLive();
    // The cancel is still queued behind the held live_state. Holding is switched off before the
    // close so that the closing frame can pass once the frame in flight is finished.
    connection->holdSends = false;
    client->close(std::string(130, 'r'));
    connection->heldSends.front()->finish();
    settleLive();
    // The frame in flight went and the closing frame too; the queued cancel did not.
    EXPECT_EQ(sentTypesOf(*connection), (std::vector<std::string>{"live_start", "live_state", "live_state"}));
    std::vector<std::string> reasons;
    for (const auto& frame : connection->sent) {
        const Json sentFrame = json::parse(frame);
        // live_start has no state, hence the default. The filter leaves the closing frame, whose
        // reason was cut from 130 to 120 characters.
        if (sentFrame.value("state", "") == "closing") reasons.push_back(sentFrame.at("reason").get<std::string>());
    }
    EXPECT_EQ(reasons, std::vector<std::string>{std::string(120, 'r')});
    EXPECT_TRUE(connection->closed);
    EXPECT_TRUE(listener->heard.empty());
    // Without a connection, a close sends nothing.
    client->close("ended");
    settleLive();
    EXPECT_EQ(connection->sent.size(), 3u);
}

TEST_F(OxaLiveStreamClientTests, ACloseDuringTheConnectClosesTheNewSocketUnused) {
    // Holds the first token, so that the start is suspended before it has connected when the close
    // arrives.
    tokens->gate = std::make_shared<SessionTask>();
    bool started = false;
    [](std::shared_ptr<OxaLiveStreamClient> live, OxaLiveStartMessage message, bool& done) -> QCoro::Task<void> {
        co_await live->start(std::move(message));
        done = true;
    }(client, startMessage(), started);
    settleLive();
    client->close(std::nullopt);
    tokens->gate->finish();
    settleLive();
    // The start ends without an error although it was closed under way. The connect is still
    // carried through, and the socket it yields is closed before live_start goes out.
    EXPECT_TRUE(started);
    ASSERT_EQ(transport->connections.size(), 1u);
    EXPECT_TRUE(transport->connections.front()->closed);
    EXPECT_TRUE(transport->connections.front()->sent.empty());
    EXPECT_FALSE(client->isOpen());
}

} // namespace
} // namespace oxa::testing
