#include "infrastructure/coach/OxaTurnChannelTestSupport.h"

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
    std::shared_ptr<OxaWebSocketConnection> open(OxaChannelRequest request) {
        return runTask(transport->connect(std::move(request)));
    }
    QJsonArray frames() const { return service->control("GET", "/_control/coach/frames").value("frames").toArray(); }

    std::shared_ptr<OxaURLSessionWebSocketTransport> transport = std::make_shared<OxaURLSessionWebSocketTransport>();
};

TEST_F(OxaURLSessionWebSocketTransportTests, BytesThatAreNotUtf8AreRefusedAndNothingIsSent) {
    const auto connection = open(turnRequest(account.accessToken));
    try {
        runTask(connection->send(std::string("{\"type\":\"turn\",\"x\":\"\xC3\x28\"}")));
        ADD_FAILURE() << "sent";
    } catch (const OxaChannelError& error) {
        EXPECT_EQ(error.value(), OxaChannelError::Case(OxaChannelError::MalformedMessage{"Outbound message is not UTF-8"}));
    }
    runTask(connection->send(R"({"type":"cancel","turnID":"t"})"));
    const std::string answer = runTask(connection->receive());
    EXPECT_NE(answer.find("message_invalid"), std::string::npos);
    int received = 0;
    for (const QJsonValue& frame : frames()) received += frame.toObject().value("direction") == QLatin1String("in");
    EXPECT_EQ(received, 1);
}

TEST_F(OxaURLSessionWebSocketTransportTests, ARefusedConnectionFailsTheFirstSendAndAClosedOneEveryReceive) {
    QTcpServer nobody;
    ASSERT_TRUE(nobody.listen(QHostAddress::LocalHost));
    const quint16 port = nobody.serverPort();
    nobody.close();
    OxaChannelRequest request = turnRequest(account.accessToken);
    request.url.setPort(port);
    const auto refused = open(request);
    EXPECT_THROW(runTask(refused->send("{}")), OxaWebSocketError);
    EXPECT_THROW(runTask(refused->receive()), OxaWebSocketError);

    const auto connection = open(turnRequest(account.accessToken));
    runTask(connection->send("{}"));
    QTimer::singleShot(50, [connection] { connection->close(); });
    // The service answers "{}" with an error frame; that one may come before the close.
    try {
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
    runTask(connection->receive()); // the refusal
    EXPECT_THROW(runTask(connection->receive()), OxaWebSocketError);
}

TEST_F(OxaURLSessionWebSocketTransportTests, AHandshakeThatNeverAnswersEndsAtTheRequestsTimeOut) {
    QTcpServer silent; // accepts and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    OxaChannelRequest request = turnRequest(account.accessToken);
    request.url.setPort(silent.serverPort());
    request.timeout = std::chrono::seconds(1);
    const auto connection = open(request);
    EXPECT_THROW(runTask(connection->send("{}")), OxaWebSocketError);
}

} // namespace
} // namespace oxa::testing
