/*
 * Builds a coach layer for each test from ports kept as members, and lets the test play the
 * service by pushing JSON frames and spinning the event loop. makeLayer() copies the ports, so a
 * derived class sets them before calling SetUp() here, or calls makeLayer() again after a change.
 * For a text turn, turnConnection() waits for the layer's frame and answer() streams a reply under
 * that turn's ID until the turn is over. The ports outlive a rebuilt layer, so what they recorded
 * carries over until a test clears it.
 */
#pragma once

// A coach layer over scripted ports, with its transcript and journal in a temporary folder.

#include "application/coach/OxaLayerTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace oxa::testing {

class OxaLayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ensureCoreApplication();
        ASSERT_TRUE(folder.isValid());
        // Fills `scopeSources` before makeLayer() copies it.
        providers->installIn(scopeSources, providers);
        layer = makeLayer();
    }

    std::unique_ptr<OxaLayerModel> makeLayer() {
        OxaChannelEnvironment environment{QUrl("https://coach.test/v1"), "1.4.0", OxaPlatform::linux,
                                          std::make_shared<StaticTokenProvider>()};
        // The screen inputs are passed as a callback that reads the member on each call, so a test
        // can assign `inputs` while a layer runs and the layer sees the new screen.
        OxaLayerDependencies dependencies(std::move(environment), tools, std::make_shared<SmallManifest>(),
                                          [this] { return inputs; }, participationStore,
                                          consent, policy, transport, speech);
        // Layers built in one test share these files; a test that wants nothing read back has to
        // remove them first.
        const std::filesystem::path root = folder.path().toStdString();
        dependencies.transcriptFileURL = root / "transcript.json";
        dependencies.journalFileURL = root / "operations.json";
        dependencies.deviceSessionStore = std::make_shared<OxaDeviceSessionStore>(root / "device-session.json", clock);
        dependencies.sleeper = layerSleeper ? layerSleeper : sleeper;
        dependencies.clock = clock;
        dependencies.timeZone = QTimeZone(QByteArrayLiteral("UTC"));
        dependencies.greetingPersistence = greetings;
        dependencies.scopeSources = scopeSources;
        dependencies.voiceCapture = voiceCapture;
        dependencies.microphoneCheck = microphoneCheck;
        dependencies.soundServerCheck = soundServerCheck;
        dependencies.liveAudioTransportFactory = liveAudioTransportFactory;
        auto made = std::make_unique<OxaLayerModel>(std::move(dependencies));
        // Both hooks write to this fixture. They belong to the layer made here, so each new layer
        // gets its own while the recordings go on in the same vectors.
        made->events.messageSent = [this](OxaTurnKind kind, OxaParticipationState) {
            sentKinds.push_back(std::string(rawValue(kind)));
        };
        made->events.replyReceived = [this](OxaParticipationState, int64_t milliseconds, std::optional<std::string> reason) {
            replies.emplace_back(milliseconds, reason.value_or(""));
        };
        return made;
    }

    // The connection of the `index`th turn, once its "turn" frame was sent.
    ScriptedConnection& turnConnection(size_t index) {
        const bool sent = spinUntil([&] {
            // The size is tested before the index is used, because the connection may not exist
            // yet.
            return transport->connections.size() > index && !transport->connections[index]->sentOf("turn").empty();
        });
        EXPECT_TRUE(sent) << "no turn " << index;
        // A reference has to be returned, so there is no value to give back on failure; throwing
        // ends the test instead.
        if (!sent) throw std::runtime_error("no turn frame");
        return *transport->connections[index];
    }
    Json turnFrame(size_t index) { return turnConnection(index).sentOf("turn").at(0); }

    void serve(ScriptedConnection& connection, const std::string& frame) {
        // The layer has handled the frame by the time serve() returns, as far as pending events
        // take it, so callers can check the result directly.
        connection.push(frame);
        spinEvents();
    }
    static std::string delta(const std::string& turnID, const std::string& messageID, const std::string& text) {
        return Json{{"type", "reply_delta"}, {"turnID", turnID}, {"messageID", messageID}, {"text", text}}.dump();
    }
    static std::string done(const std::string& turnID, std::optional<std::string> messageID, bool interrupted = false) {
        Json json{{"type", "reply_done"}, {"turnID", turnID}, {"interrupted", interrupted}};
        // Without a message ID the key is left out of the frame, not sent as null.
        if (messageID) json["messageID"] = *messageID;
        return json.dump();
    }
    // Streams one reply and ends the turn.
    void answer(size_t index, const std::string& messageID, const std::string& text) {
        ScriptedConnection& connection = turnConnection(index);
        // Both frames have to name the turn they answer, so the ID is taken from the connection.
        const std::string turnID = connection.turnID();
        serve(connection, delta(turnID, messageID, text));
        serve(connection, done(turnID, messageID));
        // The turn ends some events after its last frame. A failure here leaves answer() but not
        // the calling test.
        ASSERT_TRUE(spinUntil([&] { return !layer->activeTurn(); }));
    }
    const OxaTranscriptMessage* message(const std::string& id) const { return layer->transcript().message(id); }

    QTemporaryDir folder;
    std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(dateFromCivil(CivilDateTime{2026, 3, 10, 9, 30, 0, 0}));
    std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
    std::shared_ptr<RecordingSpeech> speech = std::make_shared<RecordingSpeech>();
    std::shared_ptr<RecordingToolServer> tools = std::make_shared<RecordingToolServer>();
    // None unless a test gives the layer a capture port.
    std::shared_ptr<OxaVoiceCapturing> voiceCapture;
    std::shared_ptr<FakeLivePolicy> policy = std::make_shared<FakeLivePolicy>();
    std::shared_ptr<OxaLiveConsentProviding> consent = std::make_shared<FakeLiveConsent>();
    // None unless a test gives the layer a microphone and calls: Live is then refused.
    std::function<QCoro::Task<OxaMicrophoneCheck>()> microphoneCheck;
    // None unless a test answers whether a sound server runs.
    std::function<QCoro::Task<bool>()> soundServerCheck;
    std::function<std::shared_ptr<OxaLiveAudioTransporting>()> liveAudioTransportFactory;
    std::shared_ptr<OxaParticipationPersisting> participationStore =
        std::make_shared<OxaInMemoryParticipationStore>(OxaParticipationState::silent);
    std::shared_ptr<InstantSleeper> sleeper = std::make_shared<InstantSleeper>();
    // Takes the place of `sleeper` when set.
    std::shared_ptr<OxaSleeping> layerSleeper;
    std::shared_ptr<InMemoryOxaGreetingPersistence> greetings = std::make_shared<InMemoryOxaGreetingPersistence>();
    std::shared_ptr<CountingProvider> providers = std::make_shared<CountingProvider>();
    OxaScopeStartSources scopeSources;
    OxaSnapshotInputs inputs = dashboardInputs();
    std::vector<std::string> sentKinds;
    std::vector<std::pair<int64_t, std::string>> replies;
    // Declared last, so it is destroyed before the other members of this class, which its hooks
    // and the inputs callback use.
    std::unique_ptr<OxaLayerModel> layer;
};

} // namespace oxa::testing
