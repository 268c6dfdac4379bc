// The live channel's client against the local service's live channel.

#include "infrastructure/coach/OxaTurnChannelTestSupport.h"

#include "application/coach/live/OxaLiveStreamClient.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace oxa::testing {
namespace {

// Writes down what the client reports, in order, as short lines that a test can compare as one
// list. A report that comes twice or comes too early shows up as a different list.
class HeardLiveFrames final : public OxaLiveStreamDelegate {
public:
    std::vector<std::string> heard; // each frame's type, errors with their message, "closed"
    // Called after the line has been added, while the frame is still being delivered, so a test
    // can look at other state at exactly that moment.
    std::function<void(const OxaLiveServerMessage&)> onReceive;
    void liveStreamDidReceive(OxaLiveStreamClient&, const OxaLiveServerMessage& message) override {
        std::string line(message.typeName());
        // An error frame with the message "Expired." is written as "error Expired.", which tells a
        // message of the service from one the client wrote itself.
        if (const auto* error = message.as<OxaErrorMessage>()) line += " " + error->message;
        heard.push_back(line);
        if (onReceive) onReceive(message);
    }
    void liveStreamDidClose(OxaLiveStreamClient&) override { heard.push_back("closed"); }
};

// Runs the Qt event loop until the condition holds or the time is up, since socket events are
// delivered only while the loop runs. The condition is asked once more at the end, so a change
// made by the last pass still counts.
template <class Condition>
bool liveSettle(Condition condition, int milliseconds = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

QJsonObject liveSteps(std::initializer_list<const char*> steps) {
    QJsonArray array;
    for (const char* step : steps) array.append(jsonFrame(step));
    return QJsonObject{{"steps", array}};
}

// SetUp builds the client but does not start it, because a test must post its script or its
// refusals before the channel opens.
class OxaLiveStreamClientServiceTests : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        tokens->access = account.accessToken;
        tokens->refresh = account.refreshToken;
        tokens->client = &client();
        // The exchange answers the service's tool and manifest requests for the client. It uses
        // the same manifest that startMessage hashes.
        exchange = std::make_shared<OxaToolExchange>(toolServer, journal, std::make_shared<TestManifest>());
        live = OxaLiveStreamClient::make(
            OxaChannelEnvironment{QUrl(service->baseURL().toString() + "/v1"), "1.4.0", OxaPlatform::linux, tokens},
            std::make_shared<OxaURLSessionWebSocketTransport>(), exchange);
        live->delegate = listener;
    }

    // The device session ID here is the one the fixture's journal was created with; change both
    // together.
    OxaLiveStartMessage startMessage() const {
        return OxaLiveStartMessage("device-session-1", OxaPlatform::linux, "1.4.0",
                                   OxaManifestHash::compute(TestManifest().manifest()), std::nullopt,
                                   OxaScreenSnapshot(1, 1, OxaSnapshotRoute{}, std::nullopt, std::nullopt, {}, {},
                                                     OxaSnapshotFacts(OxaFactsKind::dashboardHome, {}),
                                                     OxaParticipationState::live),
                                   {}, std::nullopt, std::nullopt, std::nullopt);
    }

    void script(const QJsonObject& steps) const { service->control("POST", "/_control/live/script", steps); }
    // Frames sent by the service arrive later through the event loop, so tests go on to wait for
    // them with liveSettle.
    void start() { runTask(live->start(startMessage())); }

    // The app's frames as the service received them, each frame's "type" (and "state" for a
    // "live_state"), then "closed <code>" when the socket closed.
    std::vector<std::string> receivedByService() const {
        std::vector<std::string> received;
        for (const QJsonValue& value : service->control("GET", "/_control/live/frames").value("frames").toArray()) {
            const QJsonObject frame = value.toObject();
            const QString direction = frame.value("direction").toString();
            // A socket close is logged as an entry of its own and has a code instead of a text.
            // Entries that are neither "closed" nor "in" are left out of the list.
            if (direction == "closed") {
                received.push_back("closed " + std::to_string(frame.value("close_code").toInt()));
            } else if (direction == "in") {
                const QJsonObject body = QJsonDocument::fromJson(frame.value("text").toString().toUtf8()).object();
                std::string line = body.value("type").toString().toStdString();
                // Keeps the states apart: muting is listed as "live_state muted", while a frame
                // without a state is just its type.
                if (body.contains("state")) line += " " + body.value("state").toString().toStdString();
                received.push_back(line);
            }
        }
        return received;
    }
    std::vector<QJsonObject> receivedOfType(const char* type) const { return liveFramesFromApp(*service, type); }

    std::shared_ptr<ServiceTokenProvider> tokens = std::make_shared<ServiceTokenProvider>();
    std::shared_ptr<TableToolServer> toolServer = std::make_shared<TableToolServer>();
    std::shared_ptr<OxaOperationJournal> journal = std::make_shared<OxaOperationJournal>(std::nullopt, "device-session-1");
    std::shared_ptr<OxaToolExchange> exchange;
    std::shared_ptr<OxaLiveStreamClient> live;
    std::shared_ptr<HeardLiveFrames> listener = std::make_shared<HeardLiveFrames>();
};

TEST_F(OxaLiveStreamClientServiceTests, LiveStartFirstThenSendsInOrderThenTheClosingFrameAndCode1000) {
    script(liveSteps({R"({"expect":"cancel"})"}));
    start();
    live->sendLiveState(OxaLiveState::connected, std::nullopt);
    live->sendCancel("turn-1");
    live->sendLiveState(OxaLiveState::muted, std::nullopt);
    // Four frames must have arrived before the close: the start and the three sends. The close
    // then adds two more entries, the closing state and the socket's code, which makes six.
    ASSERT_TRUE(liveSettle([&] { return receivedByService().size() == 4; }));
    live->close("ended");
    ASSERT_TRUE(liveSettle([&] { return receivedByService().size() == 6; }));
    EXPECT_EQ(receivedByService(), (std::vector<std::string>{"live_start", "live_state connected", "cancel",
                                                              "live_state muted", "live_state closing", "closed 1000"}));
    // A close asked for by the app is not reported back to the listener, so not even "closed" is
    // heard.
    EXPECT_TRUE(listener->heard.empty());
}

// Of the four frames sent, two reach the listener. The unknown type is dropped, and the manifest
// request is answered by the exchange. The last frame waits for that answer, so once it is heard
// the service already has the manifest.
TEST_F(OxaLiveStreamClientServiceTests, UnknownFramesAreSkippedAndTheManifestAnswerCarriesTheCurrentHash) {
    script(liveSteps({R"({"send":{"type":"live_status","status":"listening"}})", R"({"send":{"type":"mystery"}})",
                      R"({"send":{"type":"manifest_request","manifestHash":"some-other-hash"}})",
                      R"({"expect":"manifest"})",
                      R"({"send":{"type":"transcript_delta","speaker":"oxa","messageID":"m1","text":"Hi","startMs":0,"endMs":5}})"}));
    start();
    ASSERT_TRUE(liveSettle([&] { return listener->heard.size() == 2; }));
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"live_status", "transcript_delta"}));
    const auto manifests = receivedOfType("manifest");
    ASSERT_EQ(manifests.size(), 1u);
    // The answer carries the app's own hash, not the one named in the request.
    EXPECT_EQ(manifests[0].value("manifestHash").toString().toStdString(), exchange->manifestMessage().manifestHash);
}

// The service sends the status right after the tool request, without waiting for the result, so
// the client has to hold the status back by itself.
TEST_F(OxaLiveStreamClientServiceTests, AFrameAfterAToolRequestArrivesOnlyOnceTheToolsAnswerWasQueued) {
    script(liveSteps({R"({"send":{"type":"tool_request","requestID":"{{requestID}}","kind":"read","name":"hands","arguments":{}}})",
                      R"({"send":{"type":"live_status","status":"thinking"}})", R"({"expect":"tool_result"})"}));
    std::vector<std::string> toolCallsAtStatus;
    // Copies the tool calls at the moment the status is delivered. Had the status overtaken the
    // tool, the copy would be empty even though the tool ran later.
    listener->onReceive = [&](const OxaLiveServerMessage& message) {
        if (message.as<OxaLiveStatusMessage>()) toolCallsAtStatus = toolServer->calls;
    };
    start();
    ASSERT_TRUE(liveSettle([&] { return !listener->heard.empty(); }));
    EXPECT_EQ(listener->heard, std::vector<std::string>{"live_status"});
    EXPECT_EQ(toolCallsAtStatus, std::vector<std::string>{"read hands"});
    // When the status is heard the answer is merely queued, so its arrival at the service needs a
    // wait of its own.
    ASSERT_TRUE(liveSettle([&] { return receivedOfType("tool_result").size() == 1; }));
}

// With two refusals the first start is refused, the token is refreshed, and a second "live_start"
// is refused too. That gives one refresh and two starts, and the second refusal is told to the
// listener instead of causing another refresh.
TEST_F(OxaLiveStreamClientServiceTests, ARejectedTokenBeforeTheSessionIsRefreshedOnceAndASecondReachesTheDelegate) {
    service->control("POST", "/_control/live/refuse", QJsonObject{{"times", 2}});
    start();
    ASSERT_TRUE(liveSettle([&] { return !listener->heard.empty(); }));
    EXPECT_EQ(listener->heard, std::vector<std::string>{"error Sign in again to keep talking with OXA."});
    EXPECT_EQ(tokens->refreshes, 1);
    EXPECT_EQ(receivedOfType("live_start").size(), 2u);

    // Refused once: the refreshed token opens the session.
    listener->heard.clear();
    // The same client is used again, so it is closed before its next start. The list was cleared,
    // but the refresh counter was not, which is why it reads 2 below.
    live->close(std::nullopt);
    service->control("POST", "/_control/live/refuse", QJsonObject{{"times", 1}});
    start();
    // Waits for at least two entries, because a session that did open may go on sending frames.
    ASSERT_TRUE(liveSettle([&] { return listener->heard.size() >= 2; }));
    EXPECT_EQ(listener->heard.at(0), "scope");
    EXPECT_EQ(listener->heard.at(1), "live_session");
    EXPECT_EQ(tokens->refreshes, 2);
}

// The "session" step opens the session before the error arrives. From then on the same error code
// goes to the listener with the service's own message and no refresh is tried.
TEST_F(OxaLiveStreamClientServiceTests, AfterTheSessionARejectedTokenIsNotRefreshed) {
    script(liveSteps({R"({"session":true})",
                      R"({"send":{"type":"error","code":"unauthenticated","message":"Expired.","retryable":false}})"}));
    start();
    ASSERT_TRUE(liveSettle([&] { return listener->heard.size() == 2; }));
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"live_session", "error Expired."}));
    EXPECT_EQ(tokens->refreshes, 0);
}

TEST_F(OxaLiveStreamClientServiceTests, AFailedRefreshAsksToSignInAgainThenClosesOnce) {
    // Replaces the valid token from SetUp before the start, so the refusal leads to a refresh that
    // fails.
    tokens->refresh = "not-a-refresh-token";
    service->control("POST", "/_control/live/refuse", QJsonObject{{"times", 1}});
    start();
    ASSERT_TRUE(liveSettle([&] { return listener->heard.size() == 2; }));
    // The error comes first and the close second, so the listener knows the reason by the time the
    // channel ends.
    EXPECT_EQ(listener->heard,
              (std::vector<std::string>{"error Sign in again to keep talking with OXA.", "closed"}));
    EXPECT_FALSE(live->isOpen());
}

TEST_F(OxaLiveStreamClientServiceTests, LiveClosedEndsTheChannelWithoutACloseReport) {
    script(liveSteps({R"({"send":{"type":"live_closed","reason":"idle","message":"Live ended after a quiet while."}})",
                      R"({"send":{"type":"live_status","status":"listening"}})"}));
    start();
    ASSERT_TRUE(liveSettle([&] { return !live->isOpen(); }));
    // Gives the status scripted after "live_closed", or a late close report, a chance to arrive.
    // Checking at once would pass even if one were still on its way.
    for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"live_closed"});
}

TEST_F(OxaLiveStreamClientServiceTests, ADroppedSocketIsReportedOnce) {
    script(liveSteps({R"({"wait_ms":50})", R"({"abort":true})"}));
    start();
    ASSERT_TRUE(liveSettle([&] { return !listener->heard.empty(); }));
    // Sending on a channel that has already dropped must neither fail nor cause a second "closed".
    live->sendLiveState(OxaLiveState::muted, std::nullopt);
    for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"closed"});
}

// The session's token, given only once the gate opens: a close can come while the start waits.
class GatedLiveTokens final : public OxaAccessTokenProviding {
public:
    explicit GatedLiveTokens(std::string token) : token_(std::move(token)) {}
    std::shared_ptr<SessionTask> gate = std::make_shared<SessionTask>();
    QCoro::Task<std::string> accessToken() override {
        // A local copy keeps the awaited task alive while the coroutine is suspended, even if
        // `gate` is set to another one meanwhile.
        const auto wait = gate;
        co_await wait;
        co_return std::string(token_);
    }
    // Not gated: the test holds back the first token request alone.
    QCoro::Task<std::string> refreshedAccessToken() override { co_return std::string(token_); }

private:
    std::string token_;
};

TEST_F(OxaLiveStreamClientServiceTests, ACloseDuringTheConnectSendsNothingAndClosesTheNewSocket) {
    const auto gated = std::make_shared<GatedLiveTokens>(account.accessToken);
    live = OxaLiveStreamClient::make(
        OxaChannelEnvironment{QUrl(service->baseURL().toString() + "/v1"), "1.4.0", OxaPlatform::linux, gated},
        std::make_shared<OxaURLSessionWebSocketTransport>(), exchange);
    live->delegate = listener;
    bool started = false;
    // The lambda captures nothing and takes all it needs as parameters, which live in the
    // coroutine's frame. The lambda object itself is gone after this statement, while the
    // coroutine is still waiting at the gate, so captures would dangle.
    [](std::shared_ptr<OxaLiveStreamClient> client, OxaLiveStartMessage message, bool& done) -> QCoro::Task<void> {
        co_await client->start(std::move(message));
        done = true;
    }(live, startMessage(), started);
    // The close comes while the start is still waiting for its token, and only then is the gate
    // opened. The start must notice the close when it resumes, and must still run to its end so
    // that `started` becomes true.
    live->close(std::nullopt);
    gated->gate->finish();
    ASSERT_TRUE(liveSettle([&] { return started; }));
    EXPECT_FALSE(live->isOpen());
    // A session opened afterwards is the first whose "live_start" the service ever sees.
    auto later = OxaLiveStreamClient::make(
        OxaChannelEnvironment{QUrl(service->baseURL().toString() + "/v1"), "1.4.0", OxaPlatform::linux, tokens},
        std::make_shared<OxaURLSessionWebSocketTransport>(), exchange);
    runTask(later->start(startMessage()));
    ASSERT_TRUE(liveSettle([&] { return !receivedOfType("live_start").empty(); }));
    // If the closed client had sent its own start after all, the service would have logged two.
    EXPECT_EQ(receivedOfType("live_start").size(), 1u);
    EXPECT_FALSE(live->isOpen());
    EXPECT_TRUE(listener->heard.empty());
}

} // namespace
} // namespace oxa::testing
