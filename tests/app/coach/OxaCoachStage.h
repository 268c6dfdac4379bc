#pragma once

// A coach layer over in-memory ports with its conversation view model: what the conversation
// surfaces' QML tests, gallery pages and benchmarks put on screen. Nothing leaves the process:
// turns and the live channel go to a scripted transport the caller answers, speech and
// dictation are recorded, the microphone is allowed and each live call connects when the caller
// answers it.

#include "app/coach/OxaCoachViewModel.h"
#include "application/coach/OxaLayerTestSupport.h"
#include "application/session/SessionTask.h"

#include <fmt/format.h>

namespace oxa::testing {

// One live call: `connect` waits until `answer`; closing it first fails the connect.
class OxaStageLiveCall final : public OxaLiveAudioTransporting {
public:
    bool muted = true;

    bool isMuted() const override { return muted; }
    QCoro::Task<void> connect(std::string, std::string) override {
        const auto waiting = answered_;
        co_await waiting;
        if (closed_) throw OxaLiveAudioTransportError::closed();
    }
    void setMuted(bool value) override { muted = value; }
    void close() override {
        closed_ = true;
        answered_->finish();
    }
    void answer() { answered_->finish(); }

private:
    std::shared_ptr<SessionTask> answered_ = std::make_shared<SessionTask>();
    bool closed_ = false;
};

class OxaCoachStage {
public:
    OxaCoachStage() {
        providers->installIn(scopeSources, providers);
        rebuild();
    }

    // A fresh layer over the same ports, its transcript empty.
    void rebuild() {
        coach.reset();
        layer.reset();
        OxaChannelEnvironment environment{QUrl("https://coach.test/v1"), "1.4.0", OxaPlatform::linux,
                                          std::make_shared<StaticTokenProvider>()};
        OxaLayerDependencies dependencies(std::move(environment), tools, std::make_shared<SmallManifest>(),
                                          [] { return dashboardInputs(); }, participationStore,
                                          std::make_shared<FakeLiveConsent>(), policy, transport, speech);
        dependencies.sleeper = std::make_shared<InstantSleeper>();
        dependencies.clock = clock;
        dependencies.scopeSources = scopeSources;
        dependencies.voiceCapture = capture;
        dependencies.soundServerCheck = [this]() -> QCoro::Task<bool> { co_return soundServerRunning; };
        // The microphone question waits while `microphoneAnswer` is held.
        dependencies.microphoneCheck = [this]() -> QCoro::Task<OxaMicrophoneCheck> {
            if (const auto held = microphoneAnswer) co_await held;
            if (!soundServerRunning) co_return OxaMicrophoneCheck::failed(OxaMicrophoneProblem::noSoundServer);
            co_return OxaMicrophoneCheck::available();
        };
        dependencies.liveAudioTransportFactory = [this] {
            liveCalls.push_back(std::make_shared<OxaStageLiveCall>());
            return liveCalls.back();
        };
        capture->calls.clear();
        liveCalls.clear();
        layer = std::make_unique<OxaLayerModel>(std::move(dependencies));
        coach = std::make_unique<OxaCoachViewModel>(layer.get());
    }

    // Adds a finished message; the coach's are eligible for the reply's actions.
    void addMessage(const std::string& id, OxaTranscriptRole role, const std::string& text,
                    std::optional<std::string> elementID = std::nullopt) {
        OxaTranscriptMessage message;
        message.id = id;
        message.role = role;
        message.text = text;
        message.elementID = std::move(elementID);
        message.isEligibleForActions = role == OxaTranscriptRole::oxa;
        layer->transcript().append(std::move(message));
    }
    void addMessage(OxaTranscriptMessage message) { layer->transcript().append(std::move(message)); }

    // `count` coach and player messages in turn, the coach's in inline markdown.
    void fillTranscript(int count) {
        for (int index = 0; index < count; ++index) {
            const bool isCoach = index % 2 == 1;
            addMessage(fmt::format("m{}", index), isCoach ? OxaTranscriptRole::oxa : OxaTranscriptRole::player,
                       isCoach ? fmt::format("**Hand {}:** the *river* bet was thin; `check` and keep the pot small. "
                                             "Against a [passive player](https://example.test) it pays less often.",
                                             index)
                               : fmt::format("What about hand {}?", index));
        }
    }

    std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(dateFromCivil(CivilDateTime{2026, 3, 10, 9, 30, 0, 0}));
    std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
    std::shared_ptr<RecordingSpeech> speech = std::make_shared<RecordingSpeech>();
    std::shared_ptr<RecordingToolServer> tools = std::make_shared<RecordingToolServer>();
    std::shared_ptr<FakeLivePolicy> policy = std::make_shared<FakeLivePolicy>();
    std::shared_ptr<RecordingCapture> capture = std::make_shared<RecordingCapture>();
    std::shared_ptr<OxaParticipationPersisting> participationStore =
        std::make_shared<OxaInMemoryParticipationStore>(OxaParticipationState::listen);
    std::shared_ptr<CountingProvider> providers = std::make_shared<CountingProvider>();
    std::shared_ptr<SessionTask> microphoneAnswer;
    // What the coach finds when a reading aloud fails.
    bool soundServerRunning = true;
    std::vector<std::shared_ptr<OxaStageLiveCall>> liveCalls;
    OxaScopeStartSources scopeSources;
    std::unique_ptr<OxaLayerModel> layer;
    std::unique_ptr<OxaCoachViewModel> coach;
};

} // namespace oxa::testing
