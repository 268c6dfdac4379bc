/*
 * Runs the turn client over a real WebSocket against the local service, whose side of the talk is
 * set by scripts of steps. A test queues its scripts, runs a turn to its end with runTurn(), then
 * compares the completion, the delegate's records, the sleeper's requests and the service's log of
 * frames. That log grows over the whole test, so counts taken after a second turn include the
 * first. One test swaps the service for a socket that never answers, and the last fixture leaves
 * out the client and sends raw frames to check the service's refusals.
 */
#include "infrastructure/coach/OxaTurnChannelTestSupport.h"

#include "application/coach/contract/OxaContractCoding.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>

#include <gtest/gtest.h>

namespace oxa::testing {
namespace {

// `times` is how many runs the script serves before the next one queued takes over, so a turn that
// is resubmitted needs either a higher count or a further script. `onCancel` picks how the service
// reacts to a cancel frame while the script is running.
QJsonObject scriptOf(std::initializer_list<const char*> steps, int times = 1, const char* onCancel = "reply_done") {
    QJsonArray array;
    for (const char* step : steps) array.append(jsonFrame(step));
    return QJsonObject{{"steps", array}, {"times", times}, {"on_cancel", onCancel}};
}

// The service fills in the double-braced names when it sends the step, so one constant serves
// turns with different ids.
const char* const deltaStep =
    R"({"send":{"type":"reply_delta","turnID":"{{turnID}}","messageID":"m1","text":"Hello"}})";
const char* const doneStep = R"({"send":{"type":"reply_done","turnID":"{{turnID}}","interrupted":false}})";

class OxaTurnStreamClientTests : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        tokens->access = account.accessToken;
        tokens->refresh = account.refreshToken;
        tokens->client = &client();
        makeClient(OxaTurnStreamClient::Policy{});
    }

    // May be called again within a test to change the policy. The exchange is rebuilt along with
    // the client, but over the same journal and tool server, and the delegate has to be attached
    // anew.
    void makeClient(OxaTurnStreamClient::Policy policy) {
        OxaChannelEnvironment environment{QUrl(service->baseURL().toString() + "/v1"), "1.4.0", OxaPlatform::linux,
                                          tokens};
        exchange = std::make_shared<OxaToolExchange>(toolServer, journal, std::make_shared<TestManifest>());
        turnClient = OxaTurnStreamClient::make(std::move(environment), std::make_shared<OxaURLSessionWebSocketTransport>(),
                                               exchange, std::move(policy), sleeper);
        turnClient->delegate = delegate;
    }

    void script(const QJsonObject& script) const { service->control("POST", "/_control/coach/script", script); }
    QJsonArray frames() const { return service->control("GET", "/_control/coach/frames").value("frames").toArray(); }
    // The frames of one direction whose text has that "type".
    std::vector<QJsonObject> framesOf(const char* direction, const char* type) const {
        // "in" is what the app sent and "out" what the service sent. A text that is not JSON
        // parses to an empty object and so matches no type.
        std::vector<QJsonObject> found;
        for (const QJsonValue& value : frames()) {
            const QJsonObject frame = value.toObject();
            if (frame.value("direction").toString() != QLatin1String(direction)) continue;
            const QJsonObject body = QJsonDocument::fromJson(frame.value("text").toString().toUtf8()).object();
            if (body.value("type").toString() == QLatin1String(type)) found.push_back(body);
        }
        return found;
    }

    OxaTurnCompletion runTurn(const std::string& turnID = "turn-1") {
        return runTask(turnClient->run(turnTestMessage(turnID), [] { return true; }));
    }

    std::shared_ptr<ServiceTokenProvider> tokens = std::make_shared<ServiceTokenProvider>();
    std::shared_ptr<RecordingTurnDelegate> delegate = std::make_shared<RecordingTurnDelegate>();
    std::shared_ptr<RecordingSleeper> sleeper = std::make_shared<RecordingSleeper>();
    std::shared_ptr<TableToolServer> toolServer = std::make_shared<TableToolServer>();
    std::shared_ptr<OxaOperationJournal> journal = std::make_shared<OxaOperationJournal>(std::nullopt, "device-session-1");
    std::shared_ptr<OxaToolExchange> exchange;
    std::shared_ptr<OxaTurnStreamClient> turnClient;
};

TEST_F(OxaTurnStreamClientTests, ATurnStreamsAndCompletesAfterTheManifestPassesTheServicesCheck) {
    // The count of 3 covers the three turns this test runs, one after the other.
    script(scriptOf({deltaStep, R"({"send":{"type":"usage","inputTokens":10,"cachedInputTokens":0,"outputTokens":4}})",
                     R"({"send":{"type":"reply_done","turnID":"{{turnID}}","messageID":"m1","interrupted":false,"followUps":["Why?"]}})"},
                    3));
    EXPECT_EQ(runTurn("turn-1"), OxaTurnCompletion::completed());
    EXPECT_EQ(delegate->receivedOf<OxaScopeMessage>().at(0).reason, OxaScopeReason::started);
    EXPECT_EQ(delegate->receivedOf<OxaReplyDeltaMessage>(),
              (std::vector<OxaReplyDeltaMessage>{OxaReplyDeltaMessage("turn-1", "m1", "Hello")}));
    EXPECT_EQ(delegate->receivedOf<OxaUsageMessage>().size(), 1u);
    EXPECT_EQ(delegate->receivedOf<OxaReplyDoneMessage>().at(0).followUps, std::vector<std::string>{"Why?"});
    ASSERT_EQ(delegate->finished.size(), 1u);
    EXPECT_EQ(delegate->finished[0].first, "turn-1");
    // The client must be free again once the turn is over, or the next run below would not start
    // from rest.
    EXPECT_FALSE(turnClient->activeTurnID());

    const auto manifests = framesOf("in", "manifest");
    ASSERT_EQ(manifests.size(), 1u);
    EXPECT_EQ(manifests[0].value("manifestHash").toString().toStdString(),
              OxaManifestHash::compute(TestManifest().manifest()));
    EXPECT_TRUE(framesOf("out", "error").empty()) << "the service's own hash agreed";

    // The service knows the manifest now, and resumes the device session's scope.
    EXPECT_EQ(runTurn("turn-2"), OxaTurnCompletion::completed());
    // The log is cumulative, so a count still at 1 after the second turn means no new request was
    // made.
    EXPECT_EQ(framesOf("out", "manifest_request").size(), 1u);
    EXPECT_EQ(delegate->receivedOf<OxaScopeMessage>().at(1).reason, OxaScopeReason::resumed);

    // Once the service forgets them, the manifest is asked for again and the scope starts anew.
    service->control("POST", "/_control/coach/forget-manifests", {});
    service->control("POST", "/_control/coach/forget-scopes", {});
    EXPECT_EQ(runTurn("turn-3"), OxaTurnCompletion::completed());
    EXPECT_EQ(framesOf("out", "manifest_request").size(), 2u);
    EXPECT_EQ(delegate->receivedOf<OxaScopeMessage>().at(2).reason, OxaScopeReason::started);

    // The token travels in the handshake only, and the service keeps its fingerprint.
    for (const QJsonValue& frame : frames()) {
        EXPECT_FALSE(frame.toObject().value("text").toString().contains(QString::fromStdString(account.accessToken)));
        if (frame.toObject().value("direction") == QLatin1String("handshake")) {
            EXPECT_EQ(frame.toObject().value("authorization").toString(),
                      QStringLiteral("Bearer ") + tokenFingerprint(account.accessToken));
        }
    }
}

TEST_F(OxaTurnStreamClientTests, ToolRequestsAreAnsweredAndAnOutcomeAfterAResubmissionFindsTheJournal) {
    // Serves the first attempt: a read and a command are both answered before the connection is
    // aborted, so the command has been carried out although the turn has not finished.
    script(scriptOf({R"({"send":{"type":"tool_request","requestID":"{{requestID}}","kind":"read","name":"read_stats","arguments":{}}})",
                     R"({"expect":"tool_result"})",
                     R"({"send":{"type":"tool_request","requestID":"{{requestID}}","kind":"command","name":"open_drill","arguments":{"id":"d1"},"operationID":"op-7"}})",
                     R"({"expect":"tool_result"})", R"({"abort":true})"}));
    // Serves the resubmitted turn and asks what became of op-7, the operation from the aborted
    // attempt.
    script(scriptOf({R"({"send":{"type":"tool_request","requestID":"{{requestID}}","kind":"outcome","name":"outcome","arguments":{},"operationID":"op-7"}})",
                     R"({"expect":"outcome"})", doneStep}));
    EXPECT_EQ(runTurn(), OxaTurnCompletion::completed());
    // The command appears once. The outcome request is answered from the journal and does not
    // perform the operation again.
    EXPECT_EQ(toolServer->calls, (std::vector<std::string>{"read read_stats", "perform open_drill op-7"}));
    EXPECT_EQ(delegate->resubmits, (std::vector<std::pair<std::string, int>>{{"turn-1", 1}}));

    const auto results = framesOf("in", "tool_result");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].value("result").toObject().value("hands").toInt(), 1240);
    EXPECT_EQ(results[1].value("result").toObject(), jsonFrame(R"({"state":"completed"})"));
    const auto outcomes = framesOf("in", "outcome");
    ASSERT_EQ(outcomes.size(), 1u);
    // Compares the whole object, so an extra field in the frame would fail here as well.
    EXPECT_EQ(outcomes[0], jsonFrame(R"({"operationID":"op-7","state":"completed","type":"outcome"})"));
    EXPECT_TRUE(framesOf("out", "error").empty()) << "every expected frame came";
}

TEST_F(OxaTurnStreamClientTests, ACancelEndsTheTurnWhateverTheServiceAnswers) {
    // Three resubmissions at most, a wait of 0.4 s times the attempt, and a grace of 0.3 s after a
    // cancel.
    makeClient(OxaTurnStreamClient::Policy{3, [](int attempt) { return attempt * 0.4; }, 0.3});
    // Real time is needed for the lower bound below: at the default scale the 0.3 s grace would
    // pass in 15 ms.
    sleeper->scale = 1;
    delegate->onReceive = [](OxaTurnStreamClient& client, const OxaTurnServerMessage& message) {
        // Cancels from inside the client's own delegate call, as soon as the first text arrives.
        if (message.as<OxaReplyDeltaMessage>()) client.cancel();
    };
    // The service answers the cancel with a normal end, with an error, or not at all. In the last
    // case the grace is what ends the turn.
    for (const char* answer : {"reply_done", "error", "none"}) {
        SCOPED_TRACE(answer);
        delegate->received.clear();
        sleeper->requests.clear();
        script(scriptOf({deltaStep, R"({"wait_ms":20000})", doneStep}, 1, answer));
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(runTurn(), OxaTurnCompletion::cancelled());
        EXPECT_LT(clock.elapsed(), 5000) << "never waits for the script's end";
        if (std::string(answer) == "none") {
            // Set a little under the 300 ms grace to leave room for timer inaccuracy.
            EXPECT_GE(clock.elapsed(), 250) << "the grace closed it";
        }
        // The list holds one entry even when the service answers at once, because the grace starts
        // with the cancel; a resubmission would have added its own wait.
        EXPECT_EQ(sleeper->requests, std::vector<double>{0.3}) << "the grace, and no resubmission";
        EXPECT_TRUE(delegate->resubmits.empty());
        // An error sent in reply still reaches the delegate as a message, yet it does not change
        // the completion from cancelled.
        const bool heardError = !delegate->receivedOf<OxaErrorMessage>().empty();
        EXPECT_EQ(heardError, std::string(answer) == "error");
    }
    // One cancel frame for each of the three runs; the log was not cleared between them.
    EXPECT_EQ(framesOf("in", "cancel").size(), 3u);
}

TEST_F(OxaTurnStreamClientTests, ThreeAbortsAreResubmittedAndTheFourthIsDropped) {
    // Four runs: the first sending and three resubmissions. Every attempt delivers a delta before
    // it breaks, which shows that received text does not start the attempt count afresh.
    script(scriptOf({deltaStep, R"({"abort":true})"}, 4));
    EXPECT_EQ(runTurn(), OxaTurnCompletion::dropped());
    ASSERT_EQ(sleeper->requests.size(), 3u);
    // Waits of 0.4, 0.8 and 1.2 s are requested. The tolerance is there because such products are
    // not exact in floating point.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(sleeper->requests[i], 0.4 * static_cast<double>(i + 1), 1e-9);
    EXPECT_EQ(delegate->resubmits, (std::vector<std::pair<std::string, int>>{{"turn-1", 1}, {"turn-1", 2}, {"turn-1", 3}}));
    EXPECT_EQ(framesOf("in", "turn").size(), 4u);
    EXPECT_EQ(delegate->finished.at(0).second, OxaTurnCompletion::dropped());
}

TEST_F(OxaTurnStreamClientTests, AnExpiredTokenIsRefreshedOnceAndARejectedRefreshEndsTheTurn) {
    script(scriptOf({doneStep}));
    service->control("POST", "/_control/expire-access-tokens", {});
    EXPECT_EQ(runTurn("turn-1"), OxaTurnCompletion::completed());
    EXPECT_EQ(tokens->refreshes, 1);
    // Going again with a new token is not a resubmission: the delegate is not told, and no attempt
    // is used up.
    EXPECT_TRUE(delegate->resubmits.empty());
    EXPECT_TRUE(delegate->receivedOf<OxaErrorMessage>().empty()) << "the rejection is not shown";

    service->control("POST", "/_control/expire-access-tokens", {});
    // From here a refresh yields a token the service does not know, so the repeated attempt is
    // rejected as well.
    tokens->refreshGives = "no-such-token";
    const auto signInError = OxaTurnStreamClient::signInError("turn-2");
    EXPECT_EQ(runTurn("turn-2"), OxaTurnCompletion::failed(signInError));
    // The total is two, one per turn. A second rejection ends the turn instead of leading to
    // another refresh, which would go round in circles.
    EXPECT_EQ(tokens->refreshes, 2);
    // Comparing the whole list also shows that the service's own rejection was held back and just
    // the client's sign-in message was passed on.
    EXPECT_EQ(delegate->receivedOf<OxaErrorMessage>(), std::vector<OxaErrorMessage>{signInError});
    EXPECT_EQ(signInError.message, "Sign in again to keep talking with OXA.");
}

TEST_F(OxaTurnStreamClientTests, NoTokenAtTheStartReachesTheDelegate) {
    // With no access token the provider throws before anything can be sent. The client has to turn
    // that into the same sign-in error, both as the completion and as a message.
    tokens->access.clear();
    const auto signInError = OxaTurnStreamClient::signInError("turn-1");
    EXPECT_EQ(runTurn(), OxaTurnCompletion::failed(signInError));
    EXPECT_EQ(delegate->receivedOf<OxaErrorMessage>(), std::vector<OxaErrorMessage>{signInError});
    EXPECT_EQ(delegate->finished.size(), 1u);
    // The log also records handshakes, so an empty one means no connection was opened either.
    EXPECT_TRUE(frames().isEmpty()) << "nothing was sent";
}

TEST_F(OxaTurnStreamClientTests, EachErrorCodeEndsTheTurnAsItShould) {
    // Walks the full list of codes, so a newly added one is tested without a change here and is
    // expected to end the turn as failed.
    for (const OxaErrorCode code : allOxaErrorCodes) {
        const std::string raw(rawValue(code));
        SCOPED_TRACE(raw);
        delegate->received.clear();
        const int refreshesBefore = tokens->refreshes;
        const std::string step = R"({"send":{"type":"error","code":")" + raw +
                                 R"(","message":"Stopped.","turnID":"{{turnID}}","retryable":true}})";
        // Two runs, because the unauthenticated code uses both: the first leads to a refresh and a
        // second try, the second ends the turn.
        script(scriptOf({step.c_str()}, 2));
        const OxaTurnCompletion completion = runTurn("turn-" + raw);
        if (code == OxaErrorCode::unauthenticated) {
            EXPECT_EQ(completion, OxaTurnCompletion::failed(OxaTurnStreamClient::signInError("turn-" + raw)));
            EXPECT_EQ(tokens->refreshes, refreshesBefore + 1);
            // Both scripted runs are used up in this case, so there is nothing left over to reset.
            continue;
        }
        // The other codes end the turn on the first run. The unused second one is dropped here, or
        // it would answer the next code's turn.
        service->control("POST", "/_control/reset", {});
        const OxaErrorMessage error(code, "Stopped.", "turn-" + raw, true);
        // A cancelled error counts as a cancelled turn and not as a failure, though the message is
        // still delivered.
        EXPECT_EQ(completion, code == OxaErrorCode::cancelled ? OxaTurnCompletion::cancelled()
                                                              : OxaTurnCompletion::failed(error));
        EXPECT_EQ(delegate->receivedOf<OxaErrorMessage>(), std::vector<OxaErrorMessage>{error});
    }
    // Every scripted error was marked retryable, yet none led to a resubmission. An error message
    // ends the turn; it is a lost connection that gets the turn sent again.
    EXPECT_TRUE(delegate->resubmits.empty());
}

TEST_F(OxaTurnStreamClientTests, AnUnscriptedTurnIsAnsweredByTheLocalStandIn) {
    EXPECT_EQ(runTurn("turn-1"), OxaTurnCompletion::completed());
    std::string reply;
    for (const auto& delta : delegate->receivedOf<OxaReplyDeltaMessage>()) reply += delta.text;
    // rfind with position 0 tries just the start of the string, so this asks whether the reply
    // begins with the notice.
    EXPECT_EQ(reply.rfind("This reply comes from the local stand-in service, not from the real OXA coach.\n\n", 0), 0u) << reply;
    // The screen names no focus leak, so the app's focus plan is asked for and quoted.
    EXPECT_EQ(toolServer->calls, std::vector<std::string>{"read get_priority_focus"});
    // The tool server gives its fixed hands and vpip for any name, and these hold no focus leak,
    // which is why the reply says there is none yet.
    EXPECT_NE(reply.find("**Focus leak:** the app has none for you yet."), std::string::npos) << reply;
    const auto done = delegate->receivedOf<OxaReplyDoneMessage>();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_FALSE(done[0].interrupted);
    EXPECT_EQ(done[0].followUps.value_or(std::vector<std::string>{}).size(), 2u);
    EXPECT_EQ(delegate->receivedOf<OxaUsageMessage>().size(), 1u);
}

TEST_F(OxaTurnStreamClientTests, TheServicesOwnRefusalsEndTheTurn) {
    // Unscripted, with the local stand-in turned off.
    service->control("POST", "/_control/coach/settings", {{"responder", "off"}});
    const OxaTurnCompletion unscripted = runTurn("turn-1");
    ASSERT_TRUE(std::holds_alternative<OxaTurnCompletion::Failed>(unscripted.value));
    EXPECT_EQ(std::get<OxaTurnCompletion::Failed>(unscripted.value).error.code, OxaErrorCode::providerUnavailable);

    // The client's 1.4.0 is below 1.10 when the parts are compared as numbers, 4 against 10. A
    // plain text comparison would put "1.10" first and let the client through.
    service->control("POST", "/_control/coach/settings", {{"minimum_app_version", "1.10"}});
    const OxaTurnCompletion old = runTurn("turn-2");
    ASSERT_TRUE(std::holds_alternative<OxaTurnCompletion::Failed>(old.value));
    const auto& upgrade = std::get<OxaTurnCompletion::Failed>(old.value).error;
    EXPECT_EQ(upgrade.code, OxaErrorCode::upgradeRequired);
    EXPECT_EQ(upgrade.minimumVersion, "1.10");
    EXPECT_EQ(upgrade.turnID, "turn-2");
    // A null lifts the minimum again, so that turn-3 is judged by its contract version and not by
    // the app version.
    service->control("POST", "/_control/coach/settings", {{"minimum_app_version", QJsonValue()}});

    OxaTurnMessage otherContract = turnTestMessage("turn-3");
    otherContract.contractVersion = 2;
    const OxaTurnCompletion contract = runTask(turnClient->run(otherContract, [] { return true; }));
    ASSERT_TRUE(std::holds_alternative<OxaTurnCompletion::Failed>(contract.value));
    EXPECT_EQ(std::get<OxaTurnCompletion::Failed>(contract.value).error.code, OxaErrorCode::contractVersion);
    EXPECT_TRUE(delegate->resubmits.empty());
}

TEST_F(OxaTurnStreamClientTests, GarbageIsIgnoredBinaryIsHandedOnAndAnOversizedMessageFailsTheReceive) {
    // Three texts the client must skip without ending the turn: one that is not JSON, a delta
    // lacking its messageID and text, and a type in the wrong letter case. The binary frame after
    // them holds a valid message and is handled like text.
    script(scriptOf({R"({"send":"this is no JSON"})", R"({"send":{"type":"reply_delta","turnID":"x"}})",
                     R"({"send":{"type":"Reply_Delta","turnID":"{{turnID}}","messageID":"m","text":"no"}})",
                     R"({"send_binary":{"type":"reply_delta","turnID":"{{turnID}}","messageID":"m1","text":"binary"}})",
                     deltaStep, doneStep}));
    EXPECT_EQ(runTurn("turn-1"), OxaTurnCompletion::completed());
    EXPECT_EQ(delegate->receivedOf<OxaReplyDeltaMessage>(),
              (std::vector<OxaReplyDeltaMessage>{OxaReplyDeltaMessage("turn-1", "m1", "binary"),
                                                 OxaReplyDeltaMessage("turn-1", "m1", "Hello")}));

    // Over 4 MiB: the connection ends, and the turn is sent again.
    script(scriptOf({R"({"send_bytes":4194305})", R"({"wait_ms":20000})"}));
    script(scriptOf({doneStep}));
    EXPECT_EQ(runTurn("turn-2"), OxaTurnCompletion::completed());
    EXPECT_EQ(delegate->resubmits, (std::vector<std::pair<std::string, int>>{{"turn-2", 1}}));
    bool sawTooMuchData = false;
    for (const QJsonValue& frame : frames())
        sawTooMuchData = sawTooMuchData || frame.toObject().value("close_code").toInt() == 1009;
    EXPECT_TRUE(sawTooMuchData);
}

TEST_F(OxaTurnStreamClientTests, AClientReleasedDuringATurnEndsItQuietly) {
    script(scriptOf({deltaStep, R"({"wait_ms":20000})"}));
    std::optional<OxaTurnCompletion> completion;
    delegate->onReceive = [this](OxaTurnStreamClient&, const OxaTurnServerMessage& message) {
        // The release is put off to the next pass of the event loop, so the client is not dropped
        // in the middle of its own delegate call. This works because the fixture holds the lasting
        // reference.
        if (message.as<OxaReplyDeltaMessage>()) QTimer::singleShot(0, [this] { turnClient.reset(); });
    };
    completion = runTurn();
    EXPECT_EQ(completion, OxaTurnCompletion::cancelled());
    // The awaiting caller still gets a result, but the delegate is not told of an end, since the
    // client that would report it is gone.
    EXPECT_TRUE(delegate->finished.empty());
}

// The real transport, with a handshake time-out so long that only the client's own grace can
// end a connection whose handshake never completes.
class PatientTransport final : public OxaWebSocketTransport {
public:
    QCoro::Task<std::shared_ptr<OxaWebSocketConnection>> connect(OxaChannelRequest request) override {
        // The request is this coroutine's own copy, so the longer time-out reaches the inner
        // transport without touching the caller's request.
        request.timeout = std::chrono::hours(1);
        co_return co_await inner->connect(std::move(request));
    }
    std::shared_ptr<OxaURLSessionWebSocketTransport> inner = std::make_shared<OxaURLSessionWebSocketTransport>();
};

// A network that drops packets: the connection is accepted and the handshake never answered.
// A stop ends the turn once the grace is over, and a question asked meanwhile goes out then,
// not when the stuck handshake would have given up.
TEST_F(OxaTurnStreamClientTests, AStopDuringAHandshakeThatHangsEndsTheTurnAfterTheGrace) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    OxaChannelEnvironment environment{QUrl("http://127.0.0.1:" + QString::number(silent.serverPort()) + "/v1"), "1.4.0",
                                      OxaPlatform::linux, tokens};
    // Replaces the client from SetUp but keeps its exchange. The default policy applies, whose
    // grace shows up as 2.0 in the sleeper's list.
    turnClient = OxaTurnStreamClient::make(std::move(environment), std::make_shared<PatientTransport>(), exchange,
                                           OxaTurnStreamClient::Policy{}, sleeper);
    turnClient->delegate = delegate;

    // Not owned here: the sockets are children of the server and live as long as it does.
    std::vector<QTcpSocket*> accepted;
    std::optional<QCoro::Task<OxaTurnCompletion>> secondQuestion;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = silent.nextPendingConnection()) accepted.push_back(socket);
        // Runs once the connection handler has returned. The count is captured by value, so the
        // timer of the first connection sees 1 and that of the second sees 2, even if more sockets
        // have been added by then.
        QTimer::singleShot(0, [&, count = accepted.size()] {
            // Stops whichever turn is waiting on its handshake: the first turn on the first
            // connection, the second turn on the second.
            turnClient->cancel();
            // The second question is asked while the first still waits on its handshake.
            if (count == 1) secondQuestion.emplace(turnClient->run(turnTestMessage("turn-2"), [] { return true; }));
        });
    });
    // Only if the grace never ends the turn: drop the connections, so the test ends and fails.
    bool heldOn = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        heldOn = true;
        for (QTcpSocket* socket : accepted) socket->abort();
    });
    // Far longer than the graces, which take 0.1 s each at the sleeper's scale, so a slow machine
    // does not set it off.
    guard.start(std::chrono::seconds(30));

    EXPECT_EQ(runTurn("turn-1"), OxaTurnCompletion::cancelled());
    EXPECT_FALSE(heldOn) << "the first turn waited for its handshake";
    ASSERT_TRUE(secondQuestion);
    // The task was started from the timer above while the first turn was still running; here it is
    // only waited for.
    EXPECT_EQ(runTask(std::move(*secondQuestion)), OxaTurnCompletion::cancelled());
    EXPECT_FALSE(heldOn) << "the second question waited for the first handshake";
    EXPECT_EQ(accepted.size(), 2u);
    // Two graces of 2.0 s and nothing else, so neither turn asked for a resubmission wait.
    EXPECT_EQ(sleeper->requests, (std::vector<double>{2.0, 2.0}));
    EXPECT_EQ(delegate->finished.size(), 2u);
}

// The service's side of checks the typed client never fails, over a plain socket.
class CoachTurnServiceTests : public ServiceTest {
protected:
    struct Exchange {
        std::vector<QJsonObject> received;
        // Stays -1 unless the socket disconnects before the loop ends, so it also tells a close
        // from a time-out.
        int closeCode = -1;
    };

    // Sends the frames in order, each after the previous answer, and collects what comes back
    // until the service has answered `answers` times or closed.
    Exchange talk(const QString& path, const std::vector<QByteArray>& frames, size_t answers) {
        Exchange exchange;
        QWebSocket socket;
        QNetworkRequest request(QUrl(service->baseURL().toString().replace("http:", "ws:") + path));
        request.setRawHeader("Authorization", QByteArray("Bearer ") + QByteArray::fromStdString(account.accessToken));
        request.setRawHeader("X-OXAPoker-App-Version", "1.4.0");
        QEventLoop loop;
        size_t sent = 0;
        // The first frame goes out on connecting, so `frames` must hold at least one; at() throws
        // otherwise.
        QObject::connect(&socket, &QWebSocket::connected, [&] { socket.sendTextMessage(QString::fromUtf8(frames.at(sent++))); });
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [&](const QString& text) {
            exchange.received.push_back(QJsonDocument::fromJson(text.toUtf8()).object());
            // Checked before sending, so once enough answers are in, any frames left over are not
            // sent.
            if (exchange.received.size() >= answers) return loop.quit();
            if (sent < frames.size()) socket.sendTextMessage(QString::fromUtf8(frames.at(sent++)));
        });
        QObject::connect(&socket, &QWebSocket::disconnected, [&] {
            exchange.closeCode = socket.closeCode();
            loop.quit();
        });
        // Limits the wait to 10 s. On a time-out the exchange is returned with whatever had
        // arrived, and the caller's checks have to notice the gap.
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        socket.open(request);
        loop.exec();
        return exchange;
    }

    // Starts from what the app's own encoder writes and then edits the JSON, which allows frames
    // the typed message could not express. Each altered frame differs from a valid one in a single
    // place, so a refusal can be traced to that change.
    static QByteArray turnFrame(const std::function<void(Json&)>& change = {}) {
        Json turn = json::parse(OxaContractCoding::encode(OxaTurnClientMessage(turnTestMessage("turn-raw"))));
        if (change) change(turn);
        return QByteArray::fromStdString(turn.dump());
    }
};

TEST_F(CoachTurnServiceTests, RefusalsCarryTheirCodes) {
    struct Case {
        const char* name;
        std::vector<QByteArray> frames;
        const char* code;
    };
    const std::vector<Case> cases{
        {"no JSON", {"not json"}, "message_invalid"},
        {"no turn first", {R"({"type":"cancel","turnID":"t"})"}, "message_invalid"},
        {"a turn without speech", {turnFrame([](Json& turn) { turn.erase("speech"); })}, "message_invalid"},
        {"a snapshot without facts kind", {turnFrame([](Json& turn) { turn["snapshot"]["facts"].erase("kind"); })},
         "snapshot_invalid"},
        {"a manifest that is not its hash",
         {turnFrame([](Json& turn) { turn["manifestHash"] = std::string(64, '1'); }),
          R"({"type":"manifest","manifestHash":"1111","manifest":{"platform":"linux","appVersion":"1","commands":[]}})"},
         "manifest_invalid"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Expects as many answers as there are frames. The last one has to be the error, and
        // earlier ones are not examined.
        const Exchange exchange = talk("/v1/oxa/turn", row.frames, row.frames.size());
        ASSERT_FALSE(exchange.received.empty());
        EXPECT_EQ(exchange.received.back().value("type").toString(), "error");
        EXPECT_EQ(exchange.received.back().value("code").toString(), row.code);
    }
}

TEST_F(CoachTurnServiceTests, AnUnknownPathIsClosedWithPolicyViolation) {
    // One answer would end the wait, but none is expected; the loop ends through the disconnect.
    const Exchange exchange = talk("/v1/oxa/elsewhere", {turnFrame()}, 1);
    EXPECT_TRUE(exchange.received.empty());
    // 1008 is the WebSocket code for a policy violation. Getting it means the handshake was
    // accepted first and the connection closed afterwards, without an error message.
    EXPECT_EQ(exchange.closeCode, 1008);
}

} // namespace
} // namespace oxa::testing
