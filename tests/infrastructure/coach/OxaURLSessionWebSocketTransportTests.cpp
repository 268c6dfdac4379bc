/*
 * Runs the web socket transport against the local service and against bare TCP servers that refuse
 * or ignore it. A test builds a request with turnRequest, opens it, and drives the send and
 * receive coroutines to their end with runTask. A connection that can't be made, falls silent or
 * is closed shows up as an OxaWebSocketError from send or receive, not from the opening call.
 * Tests of the silence limit put a transport with a short limit in place before they open
 * anything.
 */
#include "infrastructure/coach/OxaTurnChannelTestSupport.h"

#include <QElapsedTimer>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace oxa::testing {
namespace {

class OxaURLSessionWebSocketTransportTests : public ServiceTest {
protected:
    OxaChannelRequest turnRequest(const std::string& token) const {
        const OxaChannelEnvironment environment{QUrl(service->baseURL().toString() + "/v1"), "1.4.0",
                                                OxaPlatform::linux, nullptr};
        return environment.webSocketRequest(OxaChannelEnvironment::turnPath, token);
    }
    // Returns a connection even when the peer refuses or never answers, so a test has to look for
    // the failure at the first send.
    std::shared_ptr<OxaWebSocketConnection> open(OxaChannelRequest request) {
        return runTask(transport->connect(std::move(request)));
    }
    // Asks the service what it recorded, so a test can tell what really reached the other side and
    // not just what the client believes it sent.
    QJsonArray frames() const { return service->control("GET", "/_control/coach/frames").value("frames").toArray(); }

    std::shared_ptr<OxaURLSessionWebSocketTransport> transport = std::make_shared<OxaURLSessionWebSocketTransport>();
};

TEST_F(OxaURLSessionWebSocketTransportTests, BytesThatAreNotUtf8AreRefusedAndNothingIsSent) {
    const auto connection = open(turnRequest(account.accessToken));
    try {
        // 0xC3 opens a two-byte UTF-8 sequence and must be followed by a byte from 0x80 to 0xBF;
        // 0x28 is a plain "(", so the text is invalid.
        runTask(connection->send(std::string("{\"type\":\"turn\",\"x\":\"\xC3\x28\"}")));
        ADD_FAILURE() << "sent";
    } catch (const OxaChannelError& error) {
        EXPECT_EQ(error.value(), OxaChannelError::Case(OxaChannelError::MalformedMessage{"Outbound message is not UTF-8"}));
    }
    // A valid message on the same connection shows that the refusal did not break it. Waiting for
    // its answer also ensures the service has handled it before the frames are counted.
    runTask(connection->send(R"({"type":"cancel","turnID":"t"})"));
    const std::string answer = runTask(connection->receive());
    EXPECT_NE(answer.find("message_invalid"), std::string::npos);
    int received = 0;
    // Each comparison adds 0 or 1. Only the cancel message may count; had the invalid text gone
    // out too, the sum would be 2.
    for (const QJsonValue& frame : frames()) received += frame.toObject().value("direction") == QLatin1String("in");
    EXPECT_EQ(received, 1);
}

TEST_F(OxaURLSessionWebSocketTransportTests, ARefusedConnectionFailsTheFirstSendAndAClosedOneEveryReceive) {
    QTcpServer nobody;
    ASSERT_TRUE(nobody.listen(QHostAddress::LocalHost));
    // The port has to be read before close(), because a server that isn't listening reports port
    // 0. Afterwards nothing listens there, so connecting is refused.
    const quint16 port = nobody.serverPort();
    nobody.close();
    OxaChannelRequest request = turnRequest(account.accessToken);
    request.url.setPort(port);
    const auto refused = open(request);
    EXPECT_THROW(runTask(refused->send("{}")), OxaWebSocketError);
    EXPECT_THROW(runTask(refused->receive()), OxaWebSocketError);

    const auto connection = open(turnRequest(account.accessToken));
    runTask(connection->send("{}"));
    // Fires from the event loop while a receive below is waiting. The lambda holds its own shared
    // pointer, so the connection lives at least until the timer has run.
    QTimer::singleShot(50, [connection] { connection->close(); });
    // The service answers "{}" with an error frame; that one may come before the close.
    try {
        // Takes the error frame if it arrives first, so that the next receive can't be satisfied
        // by it and has to meet the close.
        runTask(connection->receive());
    } catch (const OxaWebSocketError&) {
    }
    EXPECT_THROW(runTask(connection->receive()), OxaWebSocketError);
    EXPECT_THROW(runTask(connection->send("{}")), OxaWebSocketError);
}

TEST_F(OxaURLSessionWebSocketTransportTests, ASilentServiceFailsTheWaitingReceive) {
    transport = std::make_shared<OxaURLSessionWebSocketTransport>(std::chrono::milliseconds(300));
    const auto connection = open(turnRequest(account.accessToken));
    runTask(connection->send(R"({"type":"turn"})"));
    // This must be read first; otherwise the next receive would return it at once and the 300 ms
    // limit would never be tested.
    runTask(connection->receive()); // the refusal
    EXPECT_THROW(runTask(connection->receive()), OxaWebSocketError);
}

// Live may be quiet for longer than the silence limit: its connection is kept alive, and the
// service answering counts as hearing from it. A text turn's connection still fails.
TEST_F(OxaURLSessionWebSocketTransportTests, AQuietConnectionKeptAliveOutlastsTheSilenceLimit) {
    transport = std::make_shared<OxaURLSessionWebSocketTransport>(std::chrono::milliseconds(400),
                                                                  std::chrono::milliseconds(100));
    OxaChannelRequest live = turnRequest(account.accessToken);
    live.keepsAlive = true;
    const auto quiet = open(live);
    runTask(quiet->send(R"({"type":"cancel","turnID":"t"})"));
    runTask(quiet->receive()); // the service's answer; nothing follows it
    bool failed = false;
    bool received = false;
    // The state is passed as parameters, not captured: the lambda object is gone after this
    // statement, while the coroutine is still suspended in receive. Parameters live in the
    // coroutine's frame, and the two references point to locals of the test.
    auto waiting = [](std::shared_ptr<OxaWebSocketConnection> connection, bool& failed, bool& received) -> QCoro::Task<void> {
        try {
            co_await connection->receive();
            received = true;
        } catch (const OxaWebSocketError&) {
            failed = true;
        }
    }(quiet, failed, received);
    // One clock serves both loops, so the 5000 ms of the second count from here and not from the
    // close.
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 1500 && !failed) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(failed) << "still open after nearly four silence limits";
    EXPECT_FALSE(received);
    quiet->close();
    while (elapsed.elapsed() < 5000 && !failed && !received) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(failed) << "our own close ends the wait";

    // Comes from the same transport with the same limits and differs only in not asking to be kept
    // alive, so its second receive fails.
    const auto turn = open(turnRequest(account.accessToken));
    runTask(turn->send(R"({"type":"cancel","turnID":"t"})"));
    runTask(turn->receive());
    EXPECT_THROW(runTask(turn->receive()), OxaWebSocketError);
}

TEST_F(OxaURLSessionWebSocketTransportTests, AHandshakeThatNeverAnswersEndsAtTheRequestsTimeOut) {
    QTcpServer silent; // accepts and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    OxaChannelRequest request = turnRequest(account.accessToken);
    request.url.setPort(silent.serverPort());
    // Bounds the handshake, which this server leaves open for good. The error then reaches the
    // caller through send, just as with a refused port.
    request.timeout = std::chrono::seconds(1);
    const auto connection = open(request);
    EXPECT_THROW(runTask(connection->send("{}")), OxaWebSocketError);
}

} // namespace
} // namespace oxa::testing
