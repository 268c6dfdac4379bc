// The coach layer with the real turn client against the local service, as `scripts/run` starts it.

#include "application/coach/OxaLayerTestSupport.h"
#include "infrastructure/coach/OxaTurnChannelTestSupport.h"

#include "application/coach/layer/OxaChannelErrorPresenter.h"
#include "application/coach/layer/OxaLayerCopy.h"
#include "application/command/AppCommandMessages.h"
#include "application/memory/MemorySynthesisError.h"
#include "application/memory/OxaDreamerSynthesisProvider.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace oxa::testing {
namespace {

// `times` goes to the service with the steps and has to cover resent turns as well as new ones.
// The tests pass 2 for two questions or for one turn repeated after a token refresh, and 4 for a
// turn whose connection drops four times.
QJsonObject layerScript(std::initializer_list<std::string> steps, int times = 1) {
    QJsonArray array;
    for (const std::string& step : steps) array.append(jsonFrame(step.c_str()));
    return QJsonObject{{"steps", array}, {"times", times}};
}

// The text is pasted into the JSON as it stands, so it must hold no quote or backslash. The
// message ID is built from the turn ID, so several steps of one turn add to the same message: "You
// call " and "too often." end up as one reply.
std::string replyStep(const std::string& text) {
    return R"({"send":{"type":"reply_delta","turnID":"{{turnID}}","messageID":"m-{{turnID}}","text":")" + text + R"("}})";
}
const std::string replyDoneStep =
    R"({"send":{"type":"reply_done","turnID":"{{turnID}}","messageID":"m-{{turnID}}","interrupted":false}})";

// Each test gets a layer wired to the real socket transport, with recording doubles for tools,
// speech and sleeping. The usual order is to register elements, post a script, send a text, wait
// for the turn's end, and then compare the layer's state with the frames the service logged.
class OxaLayerModelServiceTests : public ServiceTest {
protected:
    // The base class goes first because the account, the client and the service used below are
    // read right after it. The tokens are filled in before the layer is built on them.
    void SetUp() override {
        ServiceTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        tokens->access = account.accessToken;
        tokens->refresh = account.refreshToken;
        tokens->client = &client();
        layer = makeLayer();
    }

    // The snapshot inputs are handed over as a function that copies the fixture's `inputs`
    // whenever it is called. It captures `this`, so the layer must not outlive the fixture.
    std::unique_ptr<OxaLayerModel> makeLayer() {
        OxaChannelEnvironment environment{QUrl(service->baseURL().toString() + "/v1"), "1.4.0", OxaPlatform::linux,
                                          tokens};
        OxaLayerDependencies dependencies(std::move(environment), tools, std::make_shared<TestManifest>(),
                                          [this] { return inputs; },
                                          std::make_shared<OxaInMemoryParticipationStore>(OxaParticipationState::silent),
                                          std::make_shared<FakeLiveConsent>(), std::make_shared<FakeLivePolicy>(),
                                          std::make_shared<OxaURLSessionWebSocketTransport>(), speech);
        // The transcript, the journal and the device session are all kept in the test's own
        // temporary folder, so one test finds nothing saved by another. The hero change test reads
        // the first two files back by these names.
        const std::filesystem::path root = folder.path().toStdString();
        dependencies.transcriptFileURL = root / "transcript.json";
        dependencies.journalFileURL = root / "operations.json";
        dependencies.deviceSessionStore = std::make_shared<OxaDeviceSessionStore>(root / "device-session.json");
        dependencies.sleeper = sleeper;
        // The same 0.01 is returned whatever the attempt number, so a turn that is resent several
        // times still ends well within the limit of waitForTurnEnd.
        dependencies.turnPolicy.resubmissionDelay = [](int) { return 0.01; };
        return std::make_unique<OxaLayerModel>(std::move(dependencies));
    }

    void script(const QJsonObject& body) const { service->control("POST", "/_control/coach/script", body); }
    // Returns the decoded bodies of the app's frames of one type, in the order the service lists
    // them, so index 1 of "turn" is the second turn sent. A turn that was sent again counts again.
    std::vector<QJsonObject> clientFrames(const char* type) const {
        std::vector<QJsonObject> found;
        for (const QJsonValue& value : service->control("GET", "/_control/coach/frames").value("frames").toArray()) {
            const QJsonObject frame = value.toObject();
            // The direction is seen from the service: "in" is what the app sent. Without this
            // check the service's own frames would be searched too.
            if (frame.value("direction").toString() != QLatin1String("in")) continue;
            const QJsonObject body = QJsonDocument::fromJson(frame.value("text").toString().toUtf8()).object();
            if (body.value("type").toString() == QLatin1String(type)) found.push_back(body);
        }
        return found;
    }
    // The condition also holds when no turn has begun, so this belongs after sendText, which has
    // the turn under way by the time it returns.
    void waitForTurnEnd() { ASSERT_TRUE(spinUntil([&] { return !layer->activeTurn(); }, 10000)); }

    QTemporaryDir folder;
    std::shared_ptr<ServiceTokenProvider> tokens = std::make_shared<ServiceTokenProvider>();
    std::shared_ptr<RecordingToolServer> tools = std::make_shared<RecordingToolServer>();
    std::shared_ptr<RecordingSpeech> speech = std::make_shared<RecordingSpeech>();
    std::shared_ptr<RecordingSleeper> sleeper = std::make_shared<RecordingSleeper>();
    OxaSnapshotInputs inputs = dashboardInputs();
    // Declared last and so destroyed first, while the inputs its snapshot function reads and the
    // temporary folder still exist.
    std::unique_ptr<OxaLayerModel> layer;
};

// Two questions are asked in one scope. The first turn carries the scope's start and the day's
// first message flag, the second carries neither, and its transcript tail is cut to a fixed
// length.
TEST_F(OxaLayerModelServiceTests, AQuestionStreamsItsReplyAndTheTurnCarriesTheScreen) {
    script(layerScript({replyStep("You call "), replyStep("too often."), replyDoneStep}, 2));
    auto presses = std::make_shared<int>(0);
    layer->registry().registerElement(card("dashboard.priority_leak.card", "Priority leak"));
    layer->sendText("What is my biggest leak?");
    // No events have been processed since sendText, so the question must be in the transcript
    // before the service can have answered.
    EXPECT_EQ(layer->transcript().messages().back().text, "What is my biggest leak?") << "shown at once";
    EXPECT_TRUE(layer->isThinking());
    waitForTurnEnd();
    const OxaTranscriptMessage& reply = layer->transcript().messages().back();
    EXPECT_EQ(reply.text, "You call too often.");
    EXPECT_TRUE(reply.isEligibleForActions);
    // One question and one reply: the two deltas share a message ID and must not become two
    // messages.
    EXPECT_EQ(layer->transcript().messages().size(), 2u);

    const std::vector<QJsonObject> turns = clientFrames("turn");
    ASSERT_EQ(turns.size(), 1u);
    const QJsonObject& turn = turns[0];
    EXPECT_EQ(turn.value("contractVersion").toInt(), 1);
    EXPECT_EQ(turn.value("deviceSession").toString().toStdString(), layer->deviceSession().id());
    EXPECT_EQ(turn.value("manifestHash").toString().toStdString(), OxaManifestHash::compute(TestManifest().manifest()));
    // Nothing was registered after the question was sent, so the registry's present version is
    // still the one the snapshot was taken at.
    const QJsonObject snapshot = turn.value("snapshot").toObject();
    EXPECT_EQ(snapshot.value("registryVersion").toInt(), layer->registry().version());
    EXPECT_EQ(snapshot.value("elements").toArray().at(0).toObject().value("id").toString(),
              QStringLiteral("dashboard.priority_leak.card"));
    // The tail includes the question being asked, which at this point is the whole conversation.
    EXPECT_EQ(turn.value("transcriptTail").toArray().size(), 1);
    EXPECT_TRUE(turn.contains("scopeStart"));
    EXPECT_TRUE(turn.value("personal").toObject().value("firstMessageToday").toBool());

    // These 30 lines, the first question, its reply and the next question make 33 messages, well
    // over the 24 the tail may hold. Each line gets its own key, "k0" to "k29".
    for (int index = 0; index < 30; ++index)
        layer->transcript().appendAuthored("line", "k" + std::to_string(index), std::nullopt, std::nullopt, std::nullopt);
    layer->sendText("And then?");
    waitForTurnEnd();
    const QJsonObject second = clientFrames("turn").at(1);
    EXPECT_EQ(second.value("transcriptTail").toArray().size(), 24);
    EXPECT_FALSE(second.contains("scopeStart"));
    EXPECT_FALSE(second.value("personal").toObject().value("firstMessageToday").toBool());
}

// One turn tries four things: a highlight with an outdated version, a highlight with the current
// one, a press that is allowed and a press that is refused. Each leaves its own trace in the
// highlights, the transcript, the journal or the frames sent back.
TEST_F(OxaLayerModelServiceTests, HighlightsAndPressesOfTheScreenTheCoachSaw) {
    auto presses = std::make_shared<int>(0);
    layer->registry().registerElement(pressable("dashboard.priority_leak.train", "open_leak",
                                                OxaJSONValue::Object{{"leakID", OxaJSONValue("vpip")}}, presses));
    layer->registry().registerElement(pressable("settings.delete_data", "delete_local_data", {}, presses));
    // Read after both elements are registered, so it equals the version in the turn's snapshot.
    // One less stands for a screen the coach can no longer point at: with version 2 the first
    // highlight would name 1.
    const int64_t version = layer->registry().version();
    const std::string current = std::to_string(version);
    const std::string older = std::to_string(version - 1);
    // Each "expect" step holds the script until the app has answered, which keeps the two presses
    // in order. The second press names no registry version, so its refusal comes from the element
    // itself and not from an outdated screen.
    script(layerScript(
        {R"({"send":{"type":"highlight","turnID":"{{turnID}}","elementIDs":["settings.delete_data"],"registryVersion":)" + older + "}}",
         R"({"send":{"type":"highlight","turnID":"{{turnID}}","elementIDs":["dashboard.priority_leak.train"],"registryVersion":)" + current + R"(,"narration":"Here."}})",
         R"({"send":{"type":"tool_request","requestID":"{{requestID}}","kind":"command","name":"activate_element","arguments":{"elementID":"dashboard.priority_leak.train","registryVersion":)" + current + R"(},"operationID":"op-press"}})",
         R"({"expect":"tool_result"})",
         R"({"send":{"type":"tool_request","requestID":"{{requestID}}","kind":"command","name":"activate_element","arguments":{"elementID":"settings.delete_data"},"operationID":"op-delete"}})",
         R"({"expect":"tool_result"})", replyDoneStep}));
    // Collects each highlight as it is set. A change that leaves no current highlight is skipped,
    // so `back()` is the last one shown even if it has been cleared since.
    std::vector<OxaHighlight> shown;
    QObject::connect(&layer->highlights(), &OxaHighlightController::changed, [&] {
        if (const auto& current = layer->highlights().current()) shown.push_back(*current);
    });
    layer->sendText("Show me.");
    waitForTurnEnd();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().elementIDs, std::vector<std::string>{"dashboard.priority_leak.train"})
        << "the older version's highlight was dropped";
    EXPECT_EQ(shown.front().narration, "Here.");
    EXPECT_EQ(shown.back().activatingElementID, "dashboard.priority_leak.train") << "the press shows its element";
    EXPECT_EQ(*presses, 1) << "pressed once, the deleting element never";
    EXPECT_EQ(sleeper->requests.front(), 0.45);
    // The results come in the order of the script: index 0 answers "op-press" and index 1 answers
    // "op-delete".
    const auto results = clientFrames("tool_result");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].value("ok").toBool());
    EXPECT_FALSE(results[1].value("ok").toBool());
    EXPECT_EQ(results[1].value("error").toString().toStdString(), std::string(AppCommandMessages::coachCannotPress));
    // The refused press is journalled as well, as failed, under the operation ID that came with
    // the request.
    EXPECT_EQ(layer->journal().outcome("op-press").state, OxaOperationState::completed);
    EXPECT_EQ(layer->journal().outcome("op-delete").state, OxaOperationState::failed);
    // The dropped highlight said so where the player reads the coach.
    const auto& messages = layer->transcript().messages();
    // The count must be exactly one: the outdated highlight adds a notice, while the accepted
    // highlight and the refused press add none of this kind.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const OxaTranscriptMessage& message) {
                                return message.kind == OxaTranscriptMessageKind::notice &&
                                       message.text == OxaLayerCopy::highlightScreenChanged;
                            }),
              1);
}

// While the coach reads, the screen moves on elsewhere, as the conversation's own controls do
// while a reply streams; then the coach points, naming the screen of the turn's snapshot. The card
// it saw, unchanged, is ringed; the train button, now for another leak, is not, and the
// conversation says so, under the ring that stays.
TEST_F(OxaLayerModelServiceTests, AHighlightOfWhatTheCoachSawHoldsWhileTheRestOfTheScreenChanges) {
    auto presses = std::make_shared<int>(0);
    layer->registry().registerElement(card("dashboard.priority_leak.card", "Priority leak"));
    layer->registry().registerElement(pressable("dashboard.priority_leak.train", "open_leak",
                                                OxaJSONValue::Object{{"leakID", OxaJSONValue("vpip")}}, presses));
    // Runs while the read tool is being served, which is after the snapshot was sent and before
    // the highlights arrive. The train button keeps its ID but now carries "cbet" instead of
    // "vpip", so the ID alone can't tell that it is a different target.
    tools->onRead = [&] {
        layer->registry().registerElement(card("oxa.composer.send", "Send message"));
        layer->registry().registerElement(pressable("dashboard.priority_leak.train", "open_leak",
                                                    OxaJSONValue::Object{{"leakID", OxaJSONValue("cbet")}}, presses));
    };
    // The highlights name the version of the turn's snapshot, which the service fills in.
    QJsonObject steps = layerScript(
        {replyStep("This card holds your focus leak."),
         R"({"send":{"type":"tool_request","requestID":"{{requestID}}","kind":"read","name":"read_stats","arguments":{}}})",
         R"({"expect":"tool_result"})"});
    // toArray() gives a copy, so frames appended here reach the script only because the array is
    // put back into `steps` below.
    QJsonArray frames = steps.value("steps").toArray();
    // These frames are sent as strings, not through jsonFrame, because the bare
    // {{registryVersion}} is not valid JSON until the service has replaced it with a number.
    for (const char* highlight :
         {R"({"type":"highlight","turnID":"{{turnID}}","elementIDs":["dashboard.priority_leak.card"],"registryVersion":{{registryVersion}},"narration":"Start here."})",
          R"({"type":"highlight","turnID":"{{turnID}}","elementIDs":["dashboard.priority_leak.train"],"registryVersion":{{registryVersion}}})"})
        frames.append(QJsonObject{{"send", QString::fromUtf8(highlight)}});
    frames.append(jsonFrame(replyDoneStep.c_str()));
    steps["steps"] = frames;
    script(steps);
    // Taken after the setup and before the question, so it is the version the snapshot carries and
    // the one the accepted highlight must still name at the end.
    const int64_t seen = layer->registry().version();
    layer->sendText("Show me my focus.");
    waitForTurnEnd();
    ASSERT_EQ(tools->calls, std::vector<std::string>{"read read_stats"});
    // Proves that the tool's callback did change the registry. Without that, the first highlight
    // would match the current version and the test would show nothing.
    ASSERT_GT(layer->registry().version(), seen) << "the screen changed during the turn";
    ASSERT_TRUE(layer->highlights().current());
    EXPECT_EQ(*layer->highlights().current(),
              (OxaHighlight{{"dashboard.priority_leak.card"}, seen, std::string("Start here."), std::nullopt}));
    // The notice for the second highlight comes after the reply text in the transcript, so it is
    // the last message.
    const OxaTranscriptMessage& said = layer->transcript().messages().back();
    EXPECT_EQ(said.kind, OxaTranscriptMessageKind::notice);
    EXPECT_EQ(said.text, OxaLayerCopy::highlightScreenChanged);
    EXPECT_EQ(said.text, "OXA couldn\u2019t point at it: the screen changed first. Ask again to see it.");
}

// One layer goes through all the codes in turn, so each round has to clear what the round before
// it left behind. The trace names the code when a check fails.
TEST_F(OxaLayerModelServiceTests, EachErrorSetsItsNotice) {
    for (OxaErrorCode code : allOxaErrorCodes) {
        SCOPED_TRACE(std::string(rawValue(code)));
        // Clears the previous code's notice. Otherwise it could still be showing when a round sets
        // none, and the cancelled case would fail.
        layer->dismissNotice();
        script(layerScript({R"({"send":{"type":"error","code":")" + std::string(rawValue(code)) +
                            R"(","message":"Stopped.","turnID":"{{turnID}}","retryable":false}})"},
                           // A rejected token is refreshed once and the turn sent again.
                           code == OxaErrorCode::unauthenticated ? 2 : 1));
        layer->sendText("question");
        waitForTurnEnd();
        // A cancelled turn ends without a notice, so there is nothing to compare with the
        // presenter.
        if (code == OxaErrorCode::cancelled) {
            EXPECT_EQ(layer->notice(), std::nullopt);
            continue;
        }
        ASSERT_TRUE(layer->notice());
        // The presenter gets the same code and the same `retryable` value of false as the scripted
        // frame. This checks that the layer passes them on, not how the notice is worded.
        EXPECT_EQ(*layer->notice(), OxaChannelErrorPresenter::notice(code, false, std::nullopt));
    }
}

// The turn is sent once and resent three times; after the fourth dropped connection the layer
// gives up and sets the notice. Each attempt first receives a delta holding a single space, which
// must not leave an empty message behind.
TEST_F(OxaLayerModelServiceTests, FourAbortsEndWithConnectionLost) {
    script(layerScript({R"({"send":{"type":"reply_delta","turnID":"{{turnID}}","messageID":"m1","text":" "}})",
                        R"({"abort":true})"},
                       4));
    layer->sendText("question");
    waitForTurnEnd();
    ASSERT_TRUE(layer->notice());
    EXPECT_EQ(layer->notice()->title, "Connection lost");
    EXPECT_EQ(clientFrames("turn").size(), 4u);
    EXPECT_EQ(layer->transcript().message("m1"), nullptr) << "no blank message";
    // The one message left is the question, which is not repeated when the turn is resent.
    EXPECT_EQ(layer->transcript().messages().size(), 1u);
}

TEST_F(OxaLayerModelServiceTests, AHeroChangeStartsAFreshScope) {
    script(layerScript({replyStep("Hello."), replyDoneStep}, 2));
    layer->sendText("question");
    waitForTurnEnd();
    // Puts an entry in the journal, so that the empty operations list after the reset shows that
    // it was cleared.
    layer->journal().markCompleted("op-1", std::nullopt);
    const std::string oldSession = layer->deviceSession().id();

    layer->resetScope(OxaTranscriptResetReason::heroChanged);
    const std::filesystem::path root = folder.path().toStdString();
    // The files are read straight after the reset, with no events processed in between, so
    // resetScope must have written both before it returned.
    for (const char* file : {"transcript.json", "operations.json"}) {
        const Json saved = Json::parse(readWholeFile(root / file));
        EXPECT_EQ(saved.at("deviceSession"), layer->deviceSession().id()) << file;
        // Only the transcript file has a "messages" field; for the journal file the check falls
        // through to "operations".
        EXPECT_TRUE(saved.contains("messages") ? saved.at("messages").empty() : saved.at("operations").empty()) << file;
    }

    layer->sendText("new hero");
    waitForTurnEnd();
    const QJsonObject turn = clientFrames("turn").at(1);
    EXPECT_NE(turn.value("deviceSession").toString().toStdString(), oldSession);
    EXPECT_EQ(turn.value("deviceSession").toString().toStdString(), layer->deviceSession().id());
    // The reason travels under the wire name "hero_change", inside the payload of the first turn
    // sent after the reset.
    EXPECT_EQ(turn.value("turn").toObject().value("payload").toObject().value("scopeReset").toObject().value("reason"),
              QStringLiteral("hero_change"));
    EXPECT_EQ(turn.value("transcriptTail").toArray().size(), 1) << "only the new question";
    EXPECT_TRUE(turn.contains("scopeStart"));
}

// A background turn may read but not act. The read reaches the tool server, while the command is
// answered with an error and journalled as failed without being run. The reply goes to the caller
// and the transcript stays empty.
TEST_F(OxaLayerModelServiceTests, ABackgroundTurnRunsNoCommand) {
    script(layerScript(
        {R"({"send":{"type":"tool_request","requestID":"{{requestID}}","kind":"read","name":"read_stats","arguments":{}}})",
         R"({"expect":"tool_result"})",
         R"({"send":{"type":"tool_request","requestID":"{{requestID}}","kind":"command","name":"open_leak","arguments":{"leakID":"vpip"},"operationID":"op-dream"}})",
         R"({"expect":"tool_result"})", replyStep("Remembered."), replyDoneStep}));
    // runTask returns once the whole turn is over, so the checks below need no waitForTurnEnd.
    const std::string reply = runTask(layer->submitDreamer(OxaJSONValue::object({{"lines", 2}})));
    EXPECT_EQ(reply, "Remembered.");
    EXPECT_EQ(tools->calls, std::vector<std::string>{"read read_stats"});
    const auto results = clientFrames("tool_result");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].value("ok").toBool());
    EXPECT_EQ(results[1].value("error").toString(), QStringLiteral("OXA does not act during background work."));
    EXPECT_EQ(layer->journal().outcome("op-dream").state, OxaOperationState::failed);
    EXPECT_TRUE(layer->transcript().messages().empty());
}

TEST_F(OxaLayerModelServiceTests, ADreamerTurnSendsTheWholeInputAndReadsTheProposals) {
    // The reply wraps the JSON object in a sentence, so the provider has to find the proposals
    // inside other text.
    service->control("POST", "/_control/coach/settings",
                     QJsonObject{{"dreamer_reply",
                                  R"(I noticed one thing. {"proposals": [{"op": "add", "category": "mindset", )"
                                  R"("confidence": 0.8, "content": "Tilts after bad beats.", "evidence": "recent_activity"}]})"}});
    layer->sendText("How did my session go?");
    waitForTurnEnd();

    // The provider reaches the layer through this reference, which does not own it. That allows
    // the fixture to destroy the layer below and ask the provider again.
    auto reference = std::make_shared<OxaLayerReference>();
    reference->layer = layer.get();
    OxaDreamerSynthesisProvider provider(reference);
    MemorySynthesisInput input;
    input.heroUsername = "Ann";
    input.recentChat = {"player: I tilt after bad beats."};
    input.recentActivity = {"PokerStars $0.50/$1 session summary: Played 10 hands. Net result -1,234.50 USD."};
    input.existingMemories = {{Uuid::random(), MemoryCategory::goals, "primary_goal", "Main goal right now: go pro.",
                               MemoryProvenance::Source::onboarding}};
    const auto proposals = runTask(provider.synthesize(input));
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_EQ(proposals[0].content, "Tilts after bad beats.");
    EXPECT_EQ(proposals[0].category, MemoryCategory::mindset);
    EXPECT_EQ(proposals[0].evidence, MemoryMutation::Evidence::recentActivity);

    const auto turns = clientFrames("turn");
    ASSERT_EQ(turns.size(), 2u) << "the typed turn, then one dreamer turn";
    const QJsonObject dream = turns.back().value("turn").toObject();
    EXPECT_EQ(dream.value("kind"), QStringLiteral("dreamer"));
    const QJsonObject payload = dream.value("payload").toObject();
    // QJsonObject lists its keys sorted, so the expected names are in alphabetical order. The
    // comparison is exact: a field added to the payload makes it fail.
    EXPECT_EQ(payload.keys(), (QStringList{"activeMemory", "dismissedMemory", "observations", "profileContext",
                                           "recentLines"}));
    // The activity line must arrive unchanged, with its stakes, its minus sign and its thousands
    // comma.
    EXPECT_EQ(payload.value("observations").toArray().at(0).toString().toStdString(), input.recentActivity[0]);
    EXPECT_EQ(payload.value("activeMemory").toArray().at(0).toObject().value("key"), QStringLiteral("primary_goal"));

    // The layer gone, the coach is unreachable.
    layer.reset();
    EXPECT_THROW(runTask(provider.synthesize(input)), MemorySynthesisError);
}

} // namespace
} // namespace oxa::testing
