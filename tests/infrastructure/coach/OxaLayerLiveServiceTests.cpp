// Live in the coach layer over the local service's live channel, with a fake audio call.

#include "application/coach/OxaLayerTestSupport.h"
#include "infrastructure/coach/OxaTurnChannelTestSupport.h"

#include <gtest/gtest.h>

namespace oxa::testing {
namespace {

// A call that connects at once and records what the layer did with it.
class ConnectingCall final : public OxaLiveAudioTransporting {
public:
    // Kept in call order, so tests can check the sequence as well as the set of calls.
    std::vector<std::string> calls;
    bool isMuted() const override { return muted_; }
    // Finishes without suspending, so awaiting it never has to wait on a network or an audio
    // device.
    QCoro::Task<void> connect(std::string, std::string) override {
        calls.push_back("connect");
        co_return;
    }
    void setMuted(bool muted) override {
        muted_ = muted;
        calls.push_back(muted ? "mute" : "unmute");
    }
    void close() override { calls.push_back("close"); }

private:
    // Starts muted, so an "unmute" entry shows that the layer itself opened the microphone.
    bool muted_ = true;
};

// Builds the body for the script endpoint: each string is parsed as one JSON frame, and the frames
// keep their order under "steps".
QJsonObject liveScript(std::initializer_list<std::string> steps) {
    QJsonArray array;
    for (const std::string& step : steps) array.append(jsonFrame(step.c_str()));
    return QJsonObject{{"steps", array}};
}

// Runs the layer against the local service over the WebSocket transport, with the audio call,
// speech, consent and policy replaced by test doubles.
class OxaLayerLiveServiceTests : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        tokens->access = account.accessToken;
        tokens->refresh = account.refreshToken;
        tokens->client = &client();
        OxaChannelEnvironment environment{QUrl(service->baseURL().toString() + "/v1"), "1.4.0", OxaPlatform::linux,
                                          tokens};
        // The inputs are supplied through a lambda reading the fixture's field, so a test can
        // still change them after the layer has been built here.
        OxaLayerDependencies dependencies(std::move(environment), std::make_shared<RecordingToolServer>(),
                                          std::make_shared<TestManifest>(), [this] { return inputs; },
                                          std::make_shared<OxaInMemoryParticipationStore>(OxaParticipationState::silent),
                                          std::make_shared<FakeLiveConsent>(), std::make_shared<FakeLivePolicy>(),
                                          std::make_shared<OxaURLSessionWebSocketTransport>(), speech);
        const std::filesystem::path root = folder.path().toStdString();
        dependencies.transcriptFileURL = root / "transcript.json";
        dependencies.deviceSessionStore = std::make_shared<OxaDeviceSessionStore>(root / "device-session.json");
        dependencies.microphoneCheck = []() -> QCoro::Task<OxaMicrophoneCheck> { co_return OxaMicrophoneCheck::available(); };
        // Each request for a transport gets a new call. The fixture keeps a shared reference, so a
        // call can still be inspected after the layer has let go of it.
        dependencies.liveAudioTransportFactory = [this] {
            made.push_back(std::make_shared<ConnectingCall>());
            return made.back();
        };
        layer = std::make_unique<OxaLayerModel>(std::move(dependencies));
        // Every status Live passed through, in order.
        layer->onChange = [this] {
            // Having no live status is recorded as "off", which gives the time before and after a
            // session an entry of its own.
            const std::string status = layer->liveStatus() ? std::string(rawValue(*layer->liveStatus())) : "off";
            // onChange can fire without the status having moved, so repeats in a row are dropped:
            // off, off, connecting, connecting, listening is stored as off, connecting, listening.
            if (statuses.empty() || statuses.back() != status) statuses.push_back(status);
        };
    }

    void script(const QJsonObject& steps) const { service->control("POST", "/_control/live/script", steps); }
    std::vector<QJsonObject> framesFromApp(const char* type) const { return liveFramesFromApp(*service, type); }

    QTemporaryDir folder;
    std::shared_ptr<ServiceTokenProvider> tokens = std::make_shared<ServiceTokenProvider>();
    std::shared_ptr<RecordingSpeech> speech = std::make_shared<RecordingSpeech>();
    std::vector<std::shared_ptr<ConnectingCall>> made;
    std::vector<std::string> statuses;
    OxaSnapshotInputs inputs = dashboardInputs();
    // Declared last and therefore destroyed first, while the fields its callbacks reach through
    // the fixture still exist.
    std::unique_ptr<OxaLayerModel> layer;
};

TEST_F(OxaLayerLiveServiceTests, LiveListensHearsTheCoachAndEndsWithTheServicesLine) {
    // Both deltas carry the message ID c1, so they must build up one message. The boundary then
    // completes it and adds the follow-up, and live_closed ends the session from the service's
    // side.
    script(liveScript({R"({"session":true})", R"({"expect":"live_state"})",
                       R"({"send":{"type":"transcript_delta","speaker":"oxa","messageID":"c1","text":"You fold ","startMs":0,"endMs":400}})",
                       R"({"send":{"type":"transcript_delta","speaker":"oxa","messageID":"c1","text":"too much.","startMs":400,"endMs":900}})",
                       R"({"send":{"type":"message_boundary","messageID":"c1","speaker":"oxa","reason":"quiet","followUps":["Why?"]}})",
                       R"({"send":{"type":"live_closed","reason":"idle","message":"Live ended after a quiet while."}})"}));
    layer->setParticipation(OxaParticipationState::live);
    // "off" can be both the first and the last status, so the size check keeps the wait from
    // ending before the session has even begun.
    ASSERT_TRUE(spinUntil([&] { return !statuses.empty() && statuses.back() == "off" && statuses.size() > 1; }, 10000));

    EXPECT_EQ(statuses, (std::vector<std::string>{"off", "connecting", "listening", "off"}));
    ASSERT_EQ(made.size(), 1u);
    // One unmute and one close: the layer opens the microphone after connecting and closes the
    // call itself when the service ends the session.
    EXPECT_EQ(made[0]->calls, (std::vector<std::string>{"connect", "unmute", "close"}));
    const std::vector<QJsonObject> states = framesFromApp("live_state");
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front().value("state").toString(), QStringLiteral("connected"));
    const QJsonObject start = framesFromApp("live_start").at(0);
    EXPECT_TRUE(start.contains("scopeStart"));
    // The snapshot sent at the start must already show the new participation, not the silent state
    // the store began with.
    EXPECT_EQ(start.value("snapshot").toObject().value("participation").toString(), QStringLiteral("live"));

    const auto& messages = layer->transcript().messages();
    // The two deltas count as one message, and the closing line from the service is added as a
    // second one.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].id, "c1");
    EXPECT_EQ(messages[0].text, "You fold too much.");
    EXPECT_FALSE(messages[0].isStreaming);
    EXPECT_TRUE(messages[0].isEligibleForActions);
    EXPECT_EQ(messages[0].followUps, std::vector<std::string>{"Why?"});
    EXPECT_EQ(messages[1].text, "Live ended after a quiet while.");
    EXPECT_EQ(messages[1].kind, OxaTranscriptMessageKind::notice);
    // After the service ends Live, participation drops to listen rather than back to the initial
    // silent, and the live client is released.
    EXPECT_EQ(layer->participation(), OxaParticipationState::listen);
    EXPECT_EQ(layer->liveClient(), nullptr);
}

TEST_F(OxaLayerLiveServiceTests, AHeroChangeClosesTheChannelAndResumesLiveWithTheFormatsLine) {
    // Set before Live starts so that the scope has a game format; the line expected at the end of
    // the test is worded from it.
    inputs.hero = OxaSnapshotHero{"hero", GameFormat::cash, std::nullopt, std::nullopt};
    const std::string session = R"({"session":true})";
    // One script for each of the two sessions: the first expects only the state report, the second
    // expects the turn that follows the hero change.
    script(liveScript({session, R"({"expect":"live_state"})"}));
    script(liveScript({session, R"({"expect":"turn"})"}));
    layer->setParticipation(OxaParticipationState::live);
    // The reset has to hit a session that is already up, otherwise there would be no open channel
    // to close with a reason.
    ASSERT_TRUE(spinUntil([&] { return layer->isLiveAudioReady(); }, 10000));

    layer->resetScope(OxaTranscriptResetReason::heroChanged);
    ASSERT_TRUE(spinUntil([&] { return !framesFromApp("turn").empty(); }, 10000));
    std::vector<std::string> closings;
    // live_state frames also report other states, such as connected, so only the closing ones are
    // kept, along with their reasons.
    for (const QJsonObject& state : framesFromApp("live_state"))
        if (state.value("state").toString() == "closing") closings.push_back(state.value("reason").toString().toStdString());
    EXPECT_EQ(closings, std::vector<std::string>{"heroChanged"});
    // One start for the original session and one for the resumed one, since the change opens a new
    // channel instead of reusing the old.
    EXPECT_EQ(framesFromApp("live_start").size(), 2u);
    const QJsonObject turn = framesFromApp("turn").at(0).value("turn").toObject();
    EXPECT_EQ(turn.value("kind").toString(), QStringLiteral("proactive"));
    EXPECT_EQ(turn.value("trigger").toString(), QStringLiteral("scope_changed"));
    // GameFormat::cash in the inputs becomes "cash game" in the spoken line.
    EXPECT_EQ(turn.value("payload").toObject().value("line").toString(),
              QStringLiteral("Now looking at your cash game hands."));
    // Participation stays live across the switch, unlike when the service ends the session, and
    // the resumed session gets a second audio call.
    EXPECT_EQ(layer->participation(), OxaParticipationState::live);
    EXPECT_EQ(made.size(), 2u);
}

} // namespace
} // namespace oxa::testing
