// A coach turn from the dashboard of a real account, through the real turn client and the local
// service: the turn carries the dashboard's facts, and the service's read requests are answered
// by the account's own read tools.

#include "app/coach/OxaReadToolsAccount.h"
#include "infrastructure/coach/OxaTurnChannelTestSupport.h"

#include "application/coach/perception/RouteFactsBuilder.h"
#include "application/coach/perception/RouteFactsEncoder.h"

namespace oxa::testing {
namespace {

// The app's read tools behind the turn's tool exchange; the turn runs no command.
class AccountReadToolServer final : public OxaToolServer {
public:
    explicit AccountReadToolServer(OxaAppReadTools tools) : tools_(std::move(tools)) {}
    // Names in the order requested, noted before the tool runs, so a read that fails is listed
    // too.
    std::vector<std::string> reads;

    // The parameters are taken by value because a coroutine keeps such copies in its own frame,
    // where they outlast the caller's arguments across the await.
    QCoro::Task<OxaToolReadResult> read(std::string name, OxaJSONValue::Object arguments) override {
        reads.push_back(name);
        co_return co_await tools_.dispatchReadTool(std::move(name), std::move(arguments), nullptr);
    }
    QCoro::Task<OxaCommandResult> perform(std::string, OxaJSONValue::Object, std::string) override {
        co_return OxaCommandResult::failed("No commands in this test.");
    }

private:
    OxaAppReadTools tools_;
};

constexpr int turnAccountHands = 150;

// Gives each test its own account, service process and connected client objects; the constructor
// runs no turn, so a test can still script the service first.
class OxaReadToolsTurnTest : public OxaReadToolsAccountTest {
protected:
    // Enough hands that the dashboard leads with the overfold (a thin sample is held back).
    OxaReadToolsTurnTest() : OxaReadToolsAccountTest(turnAccountHands) {
        loadDashboard();
        // `tokens` is shared with the environment below, so the session's access token has to be
        // in it before a turn is run.
        const DevServiceProcess::Session session = service.openSession("player@oxapoker.test");
        tokens->access = session.accessToken;
        tokens->refreshGives = "no refresh in this test";
        OxaChannelEnvironment environment{QUrl(service.baseURL().toString() + "/v1"), "1.4.0", OxaPlatform::linux,
                                          tokens};
        toolServer = std::make_shared<AccountReadToolServer>(tools());
        // The device session and the manifest are the ones dashboardTurn() puts into its message;
        // change them in both places together.
        auto exchange = std::make_shared<OxaToolExchange>(
            toolServer, std::make_shared<OxaOperationJournal>(std::nullopt, "device-session-1"),
            std::make_shared<TestManifest>());
        turnClient = OxaTurnStreamClient::make(std::move(environment), std::make_shared<OxaURLSessionWebSocketTransport>(),
                                               exchange, OxaTurnStreamClient::Policy{}, std::make_shared<RecordingSleeper>());
        // The fixture keeps its own reference to the delegate, so a test can read what was
        // received after the turn has ended.
        turnClient->delegate = delegate;
    }

    // A question asked on the dashboard's home page, with the facts the dashboard gives the coach.
    OxaTurnMessage dashboardTurn(const std::string& turnID) const {
        // The facts come from the snapshot the constructor loaded, under the nickname that the
        // account's scope uses.
        const DashboardHomeFacts facts = RouteFactsBuilder::dashboardFacts(dashboard.get(), std::string("Nick"), std::nullopt,
                                                                           std::nullopt, container->leakCatalog, std::nullopt);
        // The route has to agree with the facts sent beside it: the dashboard tab at its home,
        // with facts of the kind dashboardHome.
        OxaSnapshotRoute route;
        route.tab = OxaRouteTab::dashboard;
        route.detail.kind = OxaRouteDetailKind::home;
        return OxaTurnMessage(turnID, "device-session-1", OxaPlatform::linux, "1.4.0",
                              OxaManifestHash::compute(TestManifest().manifest()), std::nullopt,
                              OxaScreenSnapshot(1, 1, route, std::nullopt, std::nullopt, {}, {},
                                                RouteFactsEncoder::snapshotFacts(facts, OxaFactsKind::dashboardHome),
                                                OxaParticipationState::listen),
                              {}, OxaTurnInput(OxaTurnKind::playerText, "What's my biggest leak right now?"),
                              std::nullopt, std::nullopt, false);
    }

    // Reads back what the service logged rather than what the client meant to send. Directions are
    // the service's own, so "in" marks a frame that came from the client. The frame's text is
    // itself JSON and is parsed a second time; text that is no JSON object gives an empty one,
    // whose type matches no name asked for here. The log's order is kept.
    std::vector<QJsonObject> clientFrames(const char* type) const {
        std::vector<QJsonObject> found;
        for (const QJsonValue& value : service.control("GET", "/_control/coach/frames").value("frames").toArray()) {
            const QJsonObject frame = value.toObject();
            if (frame.value("direction").toString() != QLatin1String("in")) continue;
            const QJsonObject body = QJsonDocument::fromJson(frame.value("text").toString().toUtf8()).object();
            if (body.value("type").toString() == QLatin1String(type)) found.push_back(body);
        }
        return found;
    }

    // Members are destroyed in reverse order, so the fixture lets go of the client and the tool
    // server before the service, and of all of them before the base class's account, which the
    // tool callbacks point into.
    DevServiceProcess service;
    std::shared_ptr<ServiceTokenProvider> tokens = std::make_shared<ServiceTokenProvider>();
    std::shared_ptr<RecordingTurnDelegate> delegate = std::make_shared<RecordingTurnDelegate>();
    std::shared_ptr<AccountReadToolServer> toolServer;
    std::shared_ptr<OxaTurnStreamClient> turnClient;
};

TEST_F(OxaReadToolsTurnTest, ADashboardTurnCarriesItsFactsAndTheServicesReadIsAnsweredFromTheAccount) {
    // The service asks for one read, waits for the client's result and only then ends the reply.
    // Without the waiting step the turn could finish before the answer had arrived.
    QJsonArray steps;
    steps.append(jsonFrame(
        R"({"send":{"type":"tool_request","requestID":"{{requestID}}","turnID":"{{turnID}}","kind":"read","name":"read_leaks","arguments":{}}})"));
    steps.append(jsonFrame(R"({"expect":"tool_result"})"));
    steps.append(jsonFrame(R"({"send":{"type":"reply_done","turnID":"{{turnID}}","interrupted":false}})"));
    // The script has to be in place before the turn starts; with none, the service writes a reply
    // of its own, as the next test shows.
    service.control("POST", "/_control/coach/script", QJsonObject{{"steps", steps}});
    EXPECT_EQ(runTask(turnClient->run(dashboardTurn("turn-1"), [] { return true; })), OxaTurnCompletion::completed());

    const auto turns = clientFrames("turn");
    // Stops the test on a wrong count, since the next line indexes the first frame.
    ASSERT_EQ(turns.size(), 1u);
    const QJsonObject facts = turns[0].value("snapshot").toObject().value("facts").toObject();
    EXPECT_EQ(facts.value("kind"), "dashboard_home");
    EXPECT_EQ(facts.value("setup_state"), "ready");
    EXPECT_EQ(facts.value("imported_hands").toInt(), static_cast<int>(hands.size()));
    EXPECT_EQ(facts.value("priority_leak").toObject().value("leak_id"), "preflop.bb_defend_vs_btn_overfold");
    EXPECT_EQ(facts.value("priority_leak").toObject().value("name"), "Big Blind Overfolds vs Button");

    // This list holds only reads that came through the exchange. The answerText() call further
    // down makes separate tools and adds nothing to it.
    EXPECT_EQ(toolServer->reads, std::vector<std::string>{"read_leaks"});
    const auto results = clientFrames("tool_result");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].value("ok").toBool());
    // The account's leaks, as the tool gives them when the app calls it itself.
    const QJsonObject expected = QJsonDocument::fromJson(QByteArray::fromStdString(answerText("read_leaks"))).object();
    // Both sides are parsed JSON, so spacing and the order of keys do not count, only the values.
    EXPECT_EQ(results[0].value("result"), expected);
    EXPECT_EQ(expected.value("leaks").toArray().first().toObject().value("leakID"), "preflop.bb_defend_vs_btn_overfold");
}

TEST_F(OxaReadToolsTurnTest, TheLocalStandInNamesTheAccountsFocusLeak) {
    EXPECT_EQ(runTask(turnClient->run(dashboardTurn("turn-1"), [] { return true; })), OxaTurnCompletion::completed());
    // The reply arrives in pieces; the phrases checked below may be split between two of them, so
    // they are joined in order first.
    std::string reply;
    for (const auto& delta : delegate->receivedOf<OxaReplyDeltaMessage>()) reply += delta.text;
    // A backward search that starts at position 0 can match only there, which makes this a test
    // for the reply's opening words.
    EXPECT_EQ(reply.rfind("This reply comes from the local stand-in service, not from the real OXA coach.", 0), 0u);
    // The same name that the other test finds under priority_leak in the turn's facts.
    EXPECT_NE(reply.find("**Focus leak:** Big Blind Overfolds vs Button"), std::string::npos) << reply;
}

} // namespace
} // namespace oxa::testing
