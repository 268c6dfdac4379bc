// Live in the coach layer: the start, the audio call, the live channel's frames and every way
// Live ends, over a scripted WebSocket transport, fake calls and a fixed clock.

#include "application/coach/OxaLayerFixture.h"

#include "application/coach/live/OxaChannelErrorPresenter.h"
#include "application/coach/layer/OxaLayerAssistantControls.h"

namespace oxa::testing {
namespace {

// One audio call: `connect` waits until the test answers it; every call of the layer goes to a
// log shared by all calls, as "<call> <what>".
class FakeLiveCall final : public OxaLiveAudioTransporting {
public:
    FakeLiveCall(int number, std::shared_ptr<std::vector<std::string>> log) : number_(number), log_(std::move(log)) {}

    // A call starts muted, so the layer has to open the microphone itself, and the log shows "1
    // unmute" when it does.
    bool muted = true;
    bool closed = false;
    // Null until connect() has begun; callAt() uses that to know that the call is waiting for an
    // answer.
    std::shared_ptr<SessionTask> gate;

    bool isMuted() const override { return muted; }
    QCoro::Task<void> connect(std::string callURL, std::string clientSecret) override {
        record("connect " + callURL + " " + clientSecret);
        gate = std::make_shared<SessionTask>();
        // A local copy keeps the gate alive while the coroutine is suspended on it, whatever
        // happens to the member.
        const auto waiting = gate;
        co_await waiting;
        // Tested before the failure, because close() also opens the gate: a call closed while it
        // connects ends as closed, not as connected.
        if (closed) throw OxaLiveAudioTransportError::closed();
        if (failure_) throw OxaLiveAudioFailureError(*failure_);
    }
    void setMuted(bool value) override {
        muted = value;
        record(value ? "mute" : "unmute");
    }
    void close() override {
        closed = true;
        record("close");
        // Wakes a connect() that is still waiting, which would otherwise never return. Before
        // connect() there is nothing to wake.
        if (gate) gate->finish();
    }
    void answer(std::optional<OxaLiveAudioFailure> failure = std::nullopt) {
        // Stored before the gate opens, since the resumed connect() reads it. The call must
        // already be connecting, so tests get it through callAt().
        failure_ = failure;
        gate->finish();
    }

private:
    void record(const std::string& what) { log_->push_back(std::to_string(number_) + " " + what); }
    int number_;
    std::shared_ptr<std::vector<std::string>> log_;
    std::optional<OxaLiveAudioFailure> failure_;
};

// Separates consent already given (`consented`) from the reply to the question (`answer`).
// Agreeing does not change `consented`, and `asked` shows whether the question was put at all.
class ScriptedConsent final : public OxaLiveConsentProviding {
public:
    bool consented = false;
    bool answer = false;
    int asked = 0;
    bool hasConsented() const override { return consented; }
    QCoro::Task<bool> requestConsent() override {
        ++asked;
        co_return answer;
    }
};

// Every sleep waits until the test releases the sleeps, or until it is cancelled.
class GatedSleeper final : public OxaSleeping {
public:
    // A cancelled sleep stays in this list until release(), so its size counts the sleeps started
    // since the last release, not those still running.
    std::vector<std::shared_ptr<SessionTask>> waiting;
    QCoro::Task<void> sleep(double, OxaCancellation cancellation) override {
        auto gate = std::make_shared<SessionTask>();
        waiting.push_back(gate);
        // Cancelling opens the gate of this one sleep, so its coroutine ends without waiting for
        // release(). The duration is ignored.
        const OxaCancellation::Listener listener = cancellation.onCancel([gate] { gate->finish(); });
        co_await gate;
    }
    void release() {
        // The list is emptied before the gates open, so a sleep that starts while a resumed
        // coroutine runs goes into the new list and does not disturb this loop.
        for (const auto& gate : std::exchange(waiting, {})) gate->finish();
    }
};

// The number goes into the session ID, the secret and the call address, so the call log shows
// which session a call was connected with: session 2 gives "secret-2".
std::string sessionFrame(int number) {
    return Json{{"type", "live_session"},
                {"sessionID", "s" + std::to_string(number)},
                {"clientSecret", "secret-" + std::to_string(number)},
                {"expiresAt", "2026-03-10T10:00:00.000Z"},
                {"callURL", "https://coach.test/call/" + std::to_string(number)}}
        .dump();
}

std::string statusFrame(const char* status) { return Json{{"type", "live_status"}, {"status", status}}.dump(); }

// Deltas with the same message ID are pieces of one message. The two times are fixed, as these
// tests do not look at them.
std::string deltaFrame(const char* speaker, const std::string& messageID, const std::string& text) {
    return Json{{"type", "transcript_delta"}, {"speaker", speaker}, {"messageID", messageID}, {"text", text},
                {"startMs", 0},           {"endMs", 10}}
        .dump();
}

std::string boundaryFrame(const char* speaker, const std::string& messageID, const char* reason) {
    return Json{{"type", "message_boundary"}, {"messageID", messageID}, {"speaker", speaker}, {"reason", reason}}.dump();
}

OxaElement screenElement(const std::string& id) {
    OxaElement element;
    element.id = id;
    element.label = id;
    return element;
}

constexpr const char* droppedLine =
    "Live ended because the connection dropped. Choose Live in the OXA pill to start again.";

class OxaLayerLiveTests : public OxaLayerFixture {
protected:
    void SetUp() override {
        // Starts in `listen`, unlike the base fixture. It is set before the base SetUp(), which
        // builds the layer from it.
        participationStore = std::make_shared<OxaInMemoryParticipationStore>(OxaParticipationState::listen);
        // Reads the member at each check, so a test can assign `microphone` at any time before
        // Live is chosen.
        microphoneCheck = [this]() -> QCoro::Task<OxaMicrophoneCheck> { co_return microphone; };
        liveAudioTransportFactory = [this] {
            // Call numbers in the log start at 1 while `calls` starts at 0: the entries "1 ..."
            // belong to calls[0].
            auto call = std::make_shared<FakeLiveCall>(static_cast<int>(calls.size()) + 1, callLog);
            calls.push_back(call);
            return call;
        };
        OxaLayerFixture::SetUp();
        // Needs the layer that the line before has just built.
        watch();
    }

    // A fresh layer over fresh files: nothing of the previous row is read back.
    void remake() {
        // Destroyed first, before its files are removed. Assigning a new layer directly would
        // destroy the old one only after the new one had been built.
        layer.reset();
        for (const auto& file : std::filesystem::directory_iterator(folder.path().toStdString()))
            std::filesystem::remove_all(file.path());
        // The recordings are cleared as well, so indices and counts start at zero in each row.
        // Ports such as `policy` and `consent` keep their state; rows that change them set them
        // again.
        transport->connections.clear();
        calls.clear();
        callLog->clear();
        changes.clear();
        ended.clear();
        layer = makeLayer();
        watch();
    }

    // The hooks sit on the layer, so this has to follow every makeLayer(). A change is noted as
    // "listen -> live by player", and an end as its reason with the seconds Live ran.
    void watch() {
        layer->events.participationChanged = [this](OxaParticipationState previous, OxaParticipationState current,
                                                    OxaParticipationChangeTrigger trigger) {
            changes.push_back(std::string(rawValue(previous)) + " -> " + std::string(rawValue(current)) + " by " +
                              std::string(rawValue(trigger)));
        };
        layer->events.liveEnded = [this](std::string reason, int64_t seconds) { ended.emplace_back(reason, seconds); };
    }

    // The `index`th connection that opened with "live_start".
    ScriptedConnection& liveConnection(size_t index = 0) {
        auto find = [&]() -> ScriptedConnection* {
            size_t seen = 0;
            for (const auto& connection : transport->connections)
                if (!connection->sentOf("live_start").empty() && seen++ == index) return connection.get();
            return nullptr;
        };
        const bool opened = spinUntil([&] { return find() != nullptr; });
        EXPECT_TRUE(opened) << "no live channel " << index;
        if (!opened) throw std::runtime_error("no live channel");
        return *find();
    }

    FakeLiveCall& callAt(size_t index) {
        // A call exists slightly before it connects. Waiting for its gate as well makes answer()
        // valid on the result.
        const bool made = spinUntil([&] { return calls.size() > index && calls[index]->gate; });
        EXPECT_TRUE(made) << "no call " << index;
        if (!made) throw std::runtime_error("no call");
        return *calls[index];
    }

    // Chooses Live and waits for "live_start"; the audio is not connected yet.
    ScriptedConnection& chooseLive() {
        // Returns once the opening frame is out. A row that expects the start to fail earlier
        // calls setParticipation() itself, as this would wait in vain.
        layer->setParticipation(OxaParticipationState::live);
        return liveConnection();
    }

    // Live with its audio connected.
    ScriptedConnection& startLive() {
        ScriptedConnection& live = chooseLive();
        // The session frame is what makes the layer create and connect a call; before it,
        // callAt(0) would find none.
        serve(live, sessionFrame(1));
        callAt(0).answer();
        const bool ready = spinUntil([&] { return layer->isLiveAudioReady(); });
        EXPECT_TRUE(ready);
        // Throws rather than returning a half-open Live, on which later checks would fail for the
        // wrong reason.
        if (!ready) throw std::runtime_error("the audio did not connect");
        return live;
    }

    // "<state> <reason>" of each "live_state" the app sent.
    static std::vector<std::string> liveStates(const ScriptedConnection& connection) {
        std::vector<std::string> states;
        // A frame without a reason leaves a trailing space, hence "connected " in the expected
        // lists.
        for (const Json& frame : connection.sentOf("live_state"))
            states.push_back(frame.at("state").get<std::string>() + " " + frame.value("reason", ""));
        return states;
    }

    const OxaTranscriptMessage* lastMessage() const {
        const auto& all = layer->transcript().messages();
        // Null for an empty transcript, so callers can compare "no line" with an empty optional.
        return all.empty() ? nullptr : &all.back();
    }

    OxaMicrophoneCheck microphone;
    std::vector<std::shared_ptr<FakeLiveCall>> calls;
    std::shared_ptr<std::vector<std::string>> callLog = std::make_shared<std::vector<std::string>>();
    std::vector<std::string> changes;
    std::vector<std::pair<std::string, int64_t>> ended;
};

TEST_F(OxaLayerLiveTests, AStartGoesAsFarAsConsentMicrophoneAndChannelAllow) {
    const std::string microphoneMessage =
        "Live needs the microphone. Open System Settings and allow microphone access, then choose Live again.";
    const std::string didNotConnect =
        "OXA couldn\u2019t open a live conversation. You can keep typing, or try Live again from the OXA pill.";
    struct Case {
        const char* name;
        // Changes the ports before the row's layer is built.
        std::function<void()> arrange;
        OxaParticipationState participation;
        std::optional<OxaLiveStatus> status;
        std::optional<std::string> noticeMessage;
        std::vector<std::string> changes;
    };
    // The rows follow the order of the start: consent, microphone, channel. A declined consent is
    // the player's own choice and shows no notice; the next two stops explain themselves. The last
    // row gets through and stays at `connecting`, since no session frame comes.
    const Case cases[] = {
        {"consent declined",
         [this] {
             auto declining = std::make_shared<ScriptedConsent>();
             consent = declining;
         },
         OxaParticipationState::listen, std::nullopt, std::nullopt, {}},
        {"microphone refused", [this] { microphone = OxaMicrophoneCheck::failed(OxaMicrophoneProblem::refused); },
         OxaParticipationState::listen, std::nullopt,
         microphoneMessage, {}},
        {"the live channel does not open", [this] { transport->refusals = 1; }, OxaParticipationState::listen,
         std::nullopt, didNotConnect, {}},
        {"consent given when asked",
         [this] {
             auto agreeing = std::make_shared<ScriptedConsent>();
             agreeing->answer = true;
             consent = agreeing;
         },
         OxaParticipationState::live, OxaLiveStatus::connecting, std::nullopt, {"listen -> live by player"}},
    };
    for (const Case& c : cases) {
        // Puts back ports that let Live start, so that one row's obstacle does not stop the next
        // row too.
        consent = std::make_shared<FakeLiveConsent>();
        microphone = OxaMicrophoneCheck::available();
        transport->refusals = 0;
        c.arrange();
        // Comes after `arrange`, as the layer copies the consent port when it is built.
        remake();
        layer->setParticipation(OxaParticipationState::live);
        // A start that got as far as the channel waits there for the audio.
        ASSERT_TRUE(spinUntil([&] { return !layer->isLiveStarting() || layer->isLiveOn(); })) << c.name;
        spinEvents();
        EXPECT_EQ(layer->participation(), c.participation) << c.name;
        EXPECT_EQ(layer->liveStatus(), c.status) << c.name;
        EXPECT_EQ(layer->notice() ? std::optional(layer->notice()->message) : std::nullopt, c.noticeMessage) << c.name;
        // Only a start that reaches the channel reports a change; the others leave `listen`
        // without a word to the listeners.
        EXPECT_EQ(changes, c.changes) << c.name;
        // The live client has to exist exactly when there is a status.
        EXPECT_EQ(layer->liveClient() != nullptr, c.status.has_value()) << c.name;
    }
}

// Linux's microphone problems each say their cause, whether Live was chosen with the consent
// already given or the player has just pressed "Start Live" in the consent question; the
// permission sentence stays for a refusal. Live does not open, and the coach stays in text.
TEST_F(OxaLayerLiveTests, EachMicrophoneProblemSaysItsCauseAndTheCoachStaysInText) {
    using P = OxaMicrophoneProblem;
    struct Case {
        OxaMicrophoneCheck check;
        OxaPlayerNotice notice;
    };
    // `cannotOpen` has two rows: with a device name the sentence quotes it, without one it speaks
    // of the microphone in general.
    const Case cases[] = {
        {OxaMicrophoneCheck::failed(P::noSoundServer),
         {"No sound server",
          "No sound server is running, so OXAPoker can\u2019t reach a microphone. Start your desktop\u2019s sound service "
          "(PipeWire or PulseAudio), then choose Live again. You can keep typing to OXA meanwhile.",
          OxaRecoveryAction::none}},
        {OxaMicrophoneCheck::failed(P::noMicrophone),
         {"No microphone found",
          "No microphone was found. Connect a microphone or switch one on in your sound settings, then choose Live "
          "again. You can keep typing to OXA meanwhile.",
          OxaRecoveryAction::none}},
        {OxaMicrophoneCheck::failed(P::cannotOpen, "USB Headset Mono"),
         {"Microphone didn\u2019t open",
          "The microphone \u201CUSB Headset Mono\u201D could not be opened. Close any other program that is using it, or "
          "choose another microphone in Settings, then choose Live again. You can keep typing to OXA meanwhile.",
          OxaRecoveryAction::none}},
        {OxaMicrophoneCheck::failed(P::cannotOpen),
         {"Microphone didn\u2019t open",
          "The microphone could not be opened. Close any other program that is using it, or choose another microphone "
          "in Settings, then choose Live again. You can keep typing to OXA meanwhile.",
          OxaRecoveryAction::none}},
        {OxaMicrophoneCheck::failed(P::refused),
         {"Microphone access needed",
          "Live needs the microphone. Open System Settings and allow microphone access, then choose Live again.",
          OxaRecoveryAction::none}},
    };
    // Runs the whole table twice, because the microphone is checked both after a standing consent
    // and after the question has been answered.
    for (const bool throughTheQuestion : {false, true}) {
        for (const Case& c : cases) {
            const std::string name = c.notice.title + (throughTheQuestion ? ", Start Live" : ", Live chosen");
            auto question = std::make_shared<ScriptedConsent>();
            // On the second pass consent is not yet given, so the question is asked once and
            // answered with yes. The microphone check must still follow that yes.
            question->consented = !throughTheQuestion;
            question->answer = true;
            consent = question;
            microphone = c.check;
            remake();
            layer->setParticipation(OxaParticipationState::live);
            ASSERT_TRUE(spinUntil([&] { return layer->notice().has_value(); })) << name;
            spinEvents();
            EXPECT_EQ(question->asked, throughTheQuestion ? 1 : 0) << name;
            EXPECT_EQ(layer->notice(), c.notice) << name;
            EXPECT_FALSE(layer->isLiveStarting()) << name;
            EXPECT_EQ(layer->liveStatus(), std::nullopt) << name;
            EXPECT_EQ(layer->participation(), OxaParticipationState::listen) << name;
            EXPECT_EQ(layer->liveClient(), nullptr) << name;
            // Live never became the participation, so no change to it or back from it may be
            // reported.
            EXPECT_TRUE(changes.empty()) << name;
        }
    }
}

// Without a sound server every voice action fails for one cause: one notice or card says it at a
// time, with the latest action's words, and a failed reply's own line waits while one does.
TEST_F(OxaLayerLiveTests, OneSoundServerNoticeAtATime) {
    auto capture = std::make_shared<RecordingCapture>();
    // Set along with the sound server check before remake(), which hands both to the new layer.
    voiceCapture = capture;
    soundServerCheck = []() -> QCoro::Task<bool> { co_return false; };
    microphone = OxaMicrophoneCheck::failed(OxaMicrophoneProblem::noSoundServer);
    remake();
    const std::string readAloud =
        "notice: No sound server is running, so OXA can\u2019t read aloud. Start your desktop\u2019s sound service "
        "(PipeWire or PulseAudio), then try again.";
    const std::string live =
        "notice: No sound server is running, so OXAPoker can\u2019t reach a microphone. Start your desktop\u2019s sound "
        "service (PipeWire or PulseAudio), then choose Live again. You can keep typing to OXA meanwhile.";
    const std::string card = "card: No sound server is running, so OXAPoker can\u2019t reach a microphone. Start your "
                             "desktop\u2019s sound service (PipeWire or PulseAudio), then hold to talk again. You can "
                             "keep typing to OXA meanwhile.";
    // What says it: the notice, the dictation's card, the line under the reply.
    auto said = [&] {
        // Gathers what each of the three places shows. Comparing the whole list with one entry
        // proves both what is said and that no second place says it.
        std::vector<std::string> lines;
        if (layer->notice()) lines.push_back("notice: " + layer->notice()->message);
        if (const auto failure = layer->voiceCaptureFailure())
            lines.push_back("card: " + oxa::message(*failure, OxaPlatform::linux));
        // The failure is read only after a failed message was found. isToldOnScreen() keeps the
        // line under the reply back while a notice or card already gives the cause.
        if (layer->readAloudFailedMessageID() == "m1" && !layer->isToldOnScreen(*layer->readAloudFailure()))
            lines.push_back("under the reply: " + layer->readAloudFailure()->message);
        return lines;
    };
    OxaTranscriptMessage reply;
    reply.id = "m1";
    reply.role = OxaTranscriptRole::oxa;
    reply.text = "Fold the river.";
    layer->transcript().append(reply);
    auto readTheReply = [&] {
        layer->toggleMessageReadAloud("m1");
        speech->end(OxaSpeechEnd::failed);
        EXPECT_TRUE(spinUntil([&] { return layer->notice().has_value(); }));
    };
    auto chooseLive = [&] {
        layer->setParticipation(OxaParticipationState::live);
        // Waits for the text of this notice and not just for any notice, since the one for the
        // reading may still be up when Live is chosen.
        EXPECT_TRUE(spinUntil([&] { return layer->notice() && "notice: " + layer->notice()->message == live; }));
    };

    readTheReply();
    EXPECT_EQ(said(), std::vector<std::string>{readAloud}) << "the first reply: the notice only";
    chooseLive();
    EXPECT_EQ(said(), std::vector<std::string>{live}) << "Live takes its place";
    layer->startVoiceCapture();
    // The card has to displace the Live notice: both would otherwise give the same cause at once.
    capture->onFailure(OxaVoiceCaptureFailure::noSoundServer);
    EXPECT_EQ(said(), std::vector<std::string>{card}) << "the dictation's card takes its place";
    readTheReply();
    EXPECT_EQ(said(), std::vector<std::string>{readAloud}) << "the reading the player asked for takes the card's";

    layer->dismissNotice();
    // substr(8) drops the leading "notice: ", which is eight characters long. The failure of the
    // reading was kept all the time and shows once nothing else tells it.
    EXPECT_EQ(said(), std::vector<std::string>{"under the reply: " + readAloud.substr(8)}) << "put away: the reply says why";
    chooseLive();
    // The line under the reply gives way again, although its failure still stands.
    EXPECT_EQ(said(), std::vector<std::string>{live}) << "a failed Live still says why";
    EXPECT_EQ(layer->participation(), OxaParticipationState::listen);
}

TEST_F(OxaLayerLiveTests, TheStartStopsDictationFadesSpeechAndCarriesTheWholeScope) {
    auto capture = std::make_shared<RecordingCapture>();
    voiceCapture = capture;
    remake();
    // A text turn has already carried the scope start; "live_start" carries it again.
    layer->sendText("First question");
    // Leaves two messages in the transcript, the question and its reply, which is the tail of size
    // 2 expected further down.
    answer(0, "m1", "First answer.");
    layer->startVoiceCapture();
    layer->toggleMessageReadAloud("m1");
    // Dictation and reading both have to be under way here, or the checks after the start would
    // prove nothing.
    ASSERT_EQ(layer->speakingMessageID(), "m1");
    speech->log.clear();

    ScriptedConnection& live = chooseLive();
    // The dictation is cancelled, not finished, so half-spoken words are not sent when Live takes
    // the microphone.
    EXPECT_EQ(capture->calls, (std::vector<std::string>{"start", "cancel"}));
    EXPECT_EQ(layer->voiceCaptureState(), OxaVoiceCaptureState::idle);
    ASSERT_FALSE(speech->log.empty());
    // The fade has to be the first thing asked of the speech port, so the reading is not cut off
    // before it.
    EXPECT_EQ(speech->log.front(), "fade 300");
    EXPECT_EQ(layer->speakingMessageID(), std::nullopt);
    const Json start = live.sentOf("live_start").at(0);
    EXPECT_EQ(start.at("scopeStart").at("preferences").at("experienceLevel"), "beginner");
    EXPECT_TRUE(start.at("scopeStart").contains("memories"));
    EXPECT_TRUE(start.contains("personal"));
    EXPECT_EQ(start.at("snapshot").at("participation"), "live");
    EXPECT_EQ(start.at("transcriptTail").size(), 2u);
    // No message is being discussed, so the key is left out altogether.
    EXPECT_FALSE(start.contains("discussMessageID"));

    // A delivery-only activity's start keeps the player's personal data out.
    inputs = activityInputs(OxaActivityKind::lesson, "lesson-1", true);
    // Builds a new layer over the activity's inputs, with no earlier messages or session.
    remake();
    const Json deliveryOnly = chooseLive().sentOf("live_start").at(0);
    EXPECT_FALSE(deliveryOnly.contains("personal"));
    EXPECT_FALSE(deliveryOnly.at("scopeStart").contains("memories"));
    // Preferences are not among what is held back: the experience level still goes out without the
    // memories.
    EXPECT_EQ(deliveryOnly.at("scopeStart").at("preferences").at("experienceLevel"), "beginner");
}

TEST_F(OxaLayerLiveTests, TheCallConnectsOnTheSessionAndLiveListens) {
    ScriptedConnection& live = chooseLive();
    // The channel is open but there is no session yet, so there is no call either.
    EXPECT_EQ(layer->liveStatus(), OxaLiveStatus::connecting);
    EXPECT_EQ(layer->liveStatusLabel(), "Connecting\u2026");
    serve(live, sessionFrame(1));
    FakeLiveCall& call = callAt(0);
    // The call exists and waits on its gate; Live must not count as ready before connect()
    // returns.
    EXPECT_FALSE(layer->isLiveAudioReady());
    clock->advance(2);
    call.answer();
    ASSERT_TRUE(spinUntil([&] { return layer->isLiveAudioReady(); }));
    // The microphone opens only after the connection, and the call gets the secret from the
    // session frame.
    EXPECT_EQ(*callLog, (std::vector<std::string>{"1 connect https://coach.test/call/1 secret-1", "1 unmute"}));
    EXPECT_EQ(layer->liveStatus(), OxaLiveStatus::listening);
    EXPECT_EQ(layer->participation(), OxaParticipationState::live);
    // The "live_state" frame is sent asynchronously, so it may follow the ready flag by some
    // events.
    ASSERT_TRUE(spinUntil([&] { return !liveStates(live).empty(); }));
    EXPECT_EQ(liveStates(live), std::vector<std::string>{"connected "});

    // The first value is the player's level and the second the coach's. They must not be swapped
    // on the way to the waveform.
    call.onLevel(0.25, 0.75);
    EXPECT_EQ(layer->levels().input(), 0.25);
    EXPECT_EQ(layer->levels().output(), 0.75);
}

TEST_F(OxaLayerLiveTests, TheServicesLiveStatus) {
    struct Case {
        const char* name;
        // Whether the status comes with the audio already connected, or while the call is still to
        // come.
        bool audioFirst;
        const char* status;
        OxaLiveStatus expected;
    };
    const Case cases[] = {
        {"closed while connecting is ignored", false, "closed", OxaLiveStatus::connecting},
        {"listening before the audio stays", false, "listening", OxaLiveStatus::listening},
        {"thinking while running", true, "thinking", OxaLiveStatus::thinking},
        {"closed while running is ignored", true, "speaking", OxaLiveStatus::speaking},
    };
    for (const Case& c : cases) {
        remake();
        ScriptedConnection& live = c.audioFirst ? startLive() : chooseLive();
        serve(live, statusFrame(c.status));
        // In the rows with running audio a "closed" status follows the real one and must change
        // nothing. A status does not end Live; the "live_closed" frame does.
        if (c.audioFirst) serve(live, statusFrame("closed"));
        EXPECT_EQ(layer->liveStatus(), c.expected) << c.name;
        if (!c.audioFirst) {
            serve(live, sessionFrame(1));
            // Completes the start for the other rows: one goes from `connecting` to `listening`,
            // the other was there already and stays.
            callAt(0).answer();
            ASSERT_TRUE(spinUntil([&] { return layer->isLiveAudioReady() || !layer->isLiveOn(); })) << c.name;
            // The call connecting moves only a status still `connecting` to `listening`.
            EXPECT_EQ(layer->liveStatus(), OxaLiveStatus::listening) << c.name;
        }
    }
}

TEST_F(OxaLayerLiveTests, SpokenWordsLandInTheTranscript) {
    ScriptedConnection& live = startLive();
    serve(live, deltaFrame("oxa", "c1", "Fold "));
    // Carries the same message ID, so the text is added to the first piece: "Fold " and "the
    // river" become one reply.
    serve(live, deltaFrame("oxa", "c1", "the river"));
    const OxaTranscriptMessage* reply = message("c1");
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->text, "Fold the river");
    EXPECT_TRUE(reply->isStreaming);
    // Held back from actions until its boundary frame arrives.
    EXPECT_FALSE(reply->isEligibleForActions);
    EXPECT_EQ(reply->origin, OxaTranscriptOrigin::voice);

    // The player talking over the coach cuts the reply short.
    serve(live, deltaFrame("player", "p1", "Wait"));
    // Looked up afresh rather than through `reply`, as the transcript has gained a message since.
    EXPECT_TRUE(message("c1")->interrupted);
    EXPECT_FALSE(message("c1")->isStreaming);
    ASSERT_NE(message("p1"), nullptr);
    EXPECT_EQ(message("p1")->role, OxaTranscriptRole::player);
    EXPECT_EQ(message("p1")->origin, OxaTranscriptOrigin::voice);
    EXPECT_TRUE(message("p1")->isStreaming);
    // Neither c1 nor p1 was spoken in a delivery-only activity, so the set is still empty.
    EXPECT_EQ(layer->memoryExcludedMessageIDs(), std::set<std::string>{});

    // Words spoken in a delivery-only activity stay out of memory.
    inputs = activityInputs(OxaActivityKind::lesson, "lesson-1", true);
    serve(live, deltaFrame("oxa", "c2", "Read on."));
    // The screen is judged when the words arrive: c2 is excluded, while c1, spoken before the
    // inputs changed, is not.
    EXPECT_EQ(layer->memoryExcludedMessageIDs(), std::set<std::string>{"c2"});
}

TEST_F(OxaLayerLiveTests, AMessageBoundaryFinishesItsMessage) {
    struct Case {
        const char* name;
        const char* speaker;
        const char* reason;
        std::string text;
        // Whether the message is still in the transcript after its boundary.
        bool kept;
        bool interrupted;
        bool eligible;
        // Whether the discussed message stays selected. Only the coach finishing normally ends the
        // discussion.
        bool stillDiscussing;
    };
    // Blank words of the player are removed at their boundary. A coach message that was cancelled
    // or interrupted stays, marked as cut short and without actions.
    const Case cases[] = {
        {"the player's blank words", "player", "quiet", " ", false, false, false, true},
        {"the player's words", "player", "quiet", "Why fold?", true, false, true, true},
        {"the coach cancelled", "oxa", "cancelled", "Fold", true, true, false, true},
        {"the coach interrupted", "oxa", "interrupted", "Fold", true, true, false, true},
        {"the coach done", "oxa", "quiet", "Fold.", true, false, true, false},
    };
    for (const Case& c : cases) {
        remake();
        layer->transcript().append([] {
            OxaTranscriptMessage finished;
            finished.id = "earlier";
            finished.role = OxaTranscriptRole::oxa;
            finished.text = "Earlier.";
            finished.isEligibleForActions = true;
            return finished;
        }());
        ScriptedConnection& live = startLive();
        // While Live runs, discussing a message goes out as a live turn, which gives the boundary
        // below a pending turn to settle.
        layer->discussMessage("earlier");
        ASSERT_EQ(layer->discussingMessageID(), "earlier") << c.name;
        ASSERT_EQ(layer->pendingLiveTurnIDs().size(), 1u) << c.name;
        serve(live, deltaFrame(c.speaker, "m", c.text));
        serve(live, boundaryFrame(c.speaker, "m", c.reason));
        const OxaTranscriptMessage* finished = message("m");
        // Also the guard for the block below: a removed message gives null.
        ASSERT_EQ(finished != nullptr, c.kept) << c.name;
        if (finished) {
            EXPECT_FALSE(finished->isStreaming) << c.name;
            EXPECT_EQ(finished->interrupted, c.interrupted) << c.name;
            EXPECT_EQ(finished->isEligibleForActions, c.eligible) << c.name;
        }
        // The boundary settles the pending turn in each row, whoever spoke and however the message
        // ended.
        EXPECT_TRUE(layer->pendingLiveTurnIDs().empty()) << c.name;
        EXPECT_EQ(layer->discussingMessageID().has_value(), c.stillDiscussing) << c.name;
    }
}

TEST_F(OxaLayerLiveTests, TheServiceClosingLive) {
    struct Case {
        const char* name;
        const char* reason;
        std::optional<std::string> line;
        std::string change;
        std::string endReason;
    };
    // A service reason maps to two values. "expired" is reported as the trigger "error" with the
    // end reason "expired"; "close_requested" counts as the player leaving and writes no line,
    // since the player knows.
    const Case cases[] = {
        {"idle", "idle", "Live ended after a quiet while.", "live -> listen by idle", "idle"},
        {"expired", "expired", "Live time is up.", "live -> listen by error", "expired"},
        {"close requested", "close_requested", std::nullopt, "live -> listen by player", "player_left"},
    };
    for (const Case& c : cases) {
        remake();
        ScriptedConnection& live = startLive();
        const size_t before = layer->transcript().messages().size();
        // The last row sends the text "Closed." as well, and the unchanged message count below
        // proves that it is not shown.
        serve(live, Json{{"type", "live_closed"}, {"reason", c.reason}, {"message", c.line.value_or("Closed.")}}.dump());
        EXPECT_FALSE(layer->isLiveOn()) << c.name;
        EXPECT_EQ(layer->participation(), OxaParticipationState::listen) << c.name;
        EXPECT_EQ(changes.back(), c.change) << c.name;
        // Live must report its end once, even though the channel and the call are closed along
        // with it.
        ASSERT_EQ(ended.size(), 1u) << c.name;
        EXPECT_EQ(ended[0].first, c.endReason) << c.name;
        // The line in the transcript already tells the player, so no notice repeats it.
        EXPECT_EQ(layer->notice(), std::nullopt) << c.name;
        if (c.line) {
            ASSERT_EQ(layer->transcript().messages().size(), before + 1) << c.name;
            EXPECT_EQ(lastMessage()->text, *c.line) << c.name;
            EXPECT_EQ(lastMessage()->kind, OxaTranscriptMessageKind::notice) << c.name;
            // Resting in listen, the end line is read aloud.
            EXPECT_EQ(layer->speakingMessageID(), lastMessage()->id) << c.name;
        } else {
            EXPECT_EQ(layer->transcript().messages().size(), before) << c.name;
        }
        // The call must be hung up whatever the service gave as reason, or the microphone would
        // stay in use.
        EXPECT_EQ(calls[0]->closed, true) << c.name;
    }
}

TEST_F(OxaLayerLiveTests, TheLiveChannelDropping) {
    struct Case {
        const char* name;
        // Whether the audio was connected when the channel dropped. It decides between a notice
        // and a line in the transcript.
        bool audioUp;
        std::optional<std::string> line;
        std::optional<OxaPlayerNotice> notice;
        OxaParticipationState resting;
    };
    const Case cases[] = {
        {"while connecting", false, std::nullopt, OxaChannelErrorPresenter::liveDidNotConnect(),
         OxaParticipationState::silent},
        {"while running", true, droppedLine, std::nullopt, OxaParticipationState::listen},
    };
    for (const Case& c : cases) {
        // Replaced before remake(), since the layer gets its store at construction. Starting in
        // `silent` shows the difference: a Live that never connected goes back to `silent`, while
        // one that ran rests in `listen`.
        participationStore = std::make_shared<OxaInMemoryParticipationStore>(OxaParticipationState::silent);
        remake();
        ScriptedConnection& live = c.audioUp ? startLive() : chooseLive();
        // Drops the connection without a "live_closed" frame, so the layer has to supply the
        // wording itself.
        live.abort();
        ASSERT_TRUE(spinUntil([&] { return !layer->isLiveOn(); })) << c.name;
        EXPECT_EQ(layer->participation(), c.resting) << c.name;
        EXPECT_EQ(layer->notice(), c.notice) << c.name;
        // The first row expects an empty transcript, which both sides express as an empty
        // optional.
        EXPECT_EQ(lastMessage() ? std::optional(lastMessage()->text) : std::nullopt, c.line) << c.name;
        // Both rows report "connection_lost", although only one of them ever had audio.
        EXPECT_EQ(ended.at(0).first, "connection_lost") << c.name;
    }
}

TEST_F(OxaLayerLiveTests, AudioFailuresWhileConnectingAndWhileRunning) {
    // Hides the fixture member of the same name within this test; here it is the notice expected
    // for a denied permission.
    const OxaPlayerNotice microphone = OxaChannelErrorPresenter::microphoneAccess(OxaPlatform::linux);
    // These notices offer a retry. The one for a denied permission comes from the presenter
    // instead.
    const auto didNotConnect = [](const char* message) {
        return OxaPlayerNotice{"Live didn\u2019t connect", message, OxaRecoveryAction::retry};
    };
    struct Case {
        OxaLiveAudioFailure failure;
        OxaPlayerNotice connecting;
        std::optional<std::string> runningLine;
        std::optional<OxaPlayerNotice> runningNotice;
    };
    // Each failure has one text for a Live that was connecting and another for one that was
    // running. A denied permission is the exception: it shows the same notice both times and
    // writes no line.
    const Case cases[] = {
        {OxaLiveAudioFailure::connectionLost,
         didNotConnect("OXA couldn\u2019t open a live conversation. You can keep typing, or try Live again from the OXA "
                       "pill."),
         "Live ended because the audio connection dropped. Choose Live in the OXA pill to start again.", std::nullopt},
        {OxaLiveAudioFailure::microphonePermissionDenied, microphone, std::nullopt, microphone},
        {OxaLiveAudioFailure::microphoneUnavailable,
         didNotConnect("The selected microphone isn\u2019t available. Choose a microphone in Settings, then try Live "
                       "again."),
         "Live ended because the selected microphone isn\u2019t available. Choose a microphone in Settings, then start "
         "Live again.",
         std::nullopt},
        {OxaLiveAudioFailure::microphoneDisconnected,
         didNotConnect("The microphone disconnected. Check it in Settings, then try Live again."),
         "Live ended because the microphone disconnected. Check it in Settings, then start Live again.", std::nullopt},
        {OxaLiveAudioFailure::microphoneChanged,
         didNotConnect("The microphone changed while Live was connecting. Choose Live in the OXA pill to start again."),
         "Live stopped because the microphone changed. Choose Live in the OXA pill to start again with it.",
         std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string name(rawValue(c.failure));
        participationStore = std::make_shared<OxaInMemoryParticipationStore>(OxaParticipationState::silent);
        remake();
        ScriptedConnection& live = chooseLive();
        serve(live, sessionFrame(1));
        // During the start the failure reaches the layer as an exception from connect().
        callAt(0).answer(c.failure);
        ASSERT_TRUE(spinUntil([&] { return !layer->isLiveOn(); })) << name;
        EXPECT_EQ(layer->notice(), c.connecting) << name;
        // The start failed, so the player is back in the state from before Live.
        EXPECT_EQ(layer->participation(), OxaParticipationState::silent) << name;
        EXPECT_EQ(changes.back(), "live -> silent by error") << name;
        EXPECT_EQ(ended.at(0).first, "audio_failed") << name;
        ASSERT_TRUE(spinUntil([&] { return live.closed; })) << name;
        // The service is told the reason before the channel closes. "connected" is missing from
        // the list because the audio never got that far.
        EXPECT_EQ(liveStates(live), std::vector<std::string>{"closing audio_failed"}) << name;
        EXPECT_TRUE(layer->transcript().messages().empty()) << name;

        // Second half of the row: the same failure on a Live that is running, in a new layer.
        remake();
        startLive();
        // Once connected, the call reports through its callback instead, and the layer ends Live
        // within that call, so no events are spun before the checks.
        calls[0]->onFailure(c.failure);
        EXPECT_FALSE(layer->isLiveOn()) << name;
        EXPECT_EQ(layer->notice(), c.runningNotice) << name;
        EXPECT_EQ(lastMessage() ? std::optional(lastMessage()->text) : std::nullopt, c.runningLine) << name;
        // A Live that ran rests in `listen`, although the player came from `silent`.
        EXPECT_EQ(layer->participation(), OxaParticipationState::listen) << name;
        EXPECT_EQ(ended.at(0).first, "audio_failed") << name;
        EXPECT_TRUE(calls[0]->closed) << name;
    }
}

TEST_F(OxaLayerLiveTests, LiveReportsHowLongItRanInWholeSeconds) {
    struct Case {
        const char* name;
        std::optional<double> seconds; // none: the audio never connected
        int64_t reported;
    };
    // The time is rounded to the nearest second, not cut off: 90.5 becomes 91 and 90.4 becomes 90.
    const Case cases[] = {
        {"90.5 s", 90.5, 91},
        {"90.4 s", 90.4, 90},
        {"audio never connected", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        remake();
        if (c.seconds) {
            startLive();
            // The clock is a fixed one, so the reported length comes from this step alone and not
            // from how long the test takes.
            clock->advance(*c.seconds);
        } else {
            chooseLive();
        }
        layer->setParticipation(OxaParticipationState::listen);
        // The end is reported within setParticipation(), so no events need to run first.
        ASSERT_EQ(ended.size(), 1u) << c.name;
        EXPECT_EQ(ended[0], (std::pair<std::string, int64_t>{"player_left", c.reported})) << c.name;
    }
}

TEST_F(OxaLayerLiveTests, TurnsWaitForTheAudioAndGoOutInOrder) {
    ScriptedConnection& live = chooseLive();
    layer->sendText("one");
    layer->sendText("two");
    // The player sees both questions at once, although neither has been sent.
    EXPECT_EQ(layer->transcript().messages().size(), 2u);
    EXPECT_EQ(layer->queuedLiveTurns().size(), 2u);
    // A waiting question is not a turn in progress: no thinking, no active turn, and no report
    // that a message was sent.
    EXPECT_FALSE(layer->isThinking());
    EXPECT_FALSE(layer->activeTurn());
    EXPECT_TRUE(sentKinds.empty());
    spinEvents();
    // Checked after spinning, so it shows that the turns really wait and were not just slow to go
    // out.
    EXPECT_TRUE(live.sentOf("turn").empty());

    serve(live, sessionFrame(1));
    callAt(0).answer();
    // Connecting the audio releases the queue, in the order the questions were typed.
    ASSERT_TRUE(spinUntil([&] { return live.sentOf("turn").size() == 2; }));
    EXPECT_EQ(live.sentOf("turn")[0].at("turn").at("text"), "one");
    EXPECT_EQ(live.sentOf("turn")[1].at("turn").at("text"), "two");
    EXPECT_EQ(live.sentOf("turn")[0].at("speech"), false);
    EXPECT_TRUE(layer->queuedLiveTurns().empty());
    // Sent turns move from the queue to the pending set, where they stay until the service settles
    // them.
    EXPECT_EQ(layer->pendingLiveTurnIDs().size(), 2u);
    // No text-channel connection was opened for them.
    EXPECT_EQ(transport->connections.size(), 1u);
}

// A question typed while Live opens waits for it; when the opening fails, or the scope is reset
// meanwhile, it is dropped: the next Live never sends it with the old scope's session.
TEST_F(OxaLayerLiveTests, AQuestionWaitingForLiveIsDroppedWhenLiveDoesNotOpenOrTheScopeResets) {
    const struct {
        const char* name;
        // What happens between typing the question and Live being ready.
        std::function<void()> interrupt;
    } cases[] = {
        {"the live channel does not open", [this] { transport->refusalGate->finish(); }},
        {"the hero changes", [this] { layer->resetScope(OxaTranscriptResetReason::heroChanged); }},
        {"the memory is cleared", [this] { layer->resetScope(OxaTranscriptResetReason::memoryCleared); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        remake();
        // One refusal, held back by the gate on the next line. The opening therefore stays in
        // progress until the test lets it fail.
        transport->refusals = 1;
        transport->refusalGate = std::make_shared<SessionTask>();
        layer->setParticipation(OxaParticipationState::live);
        ASSERT_TRUE(spinUntil([&] { return layer->isLiveConnecting(); }));
        layer->sendText("Was that call right?");
        // Proves that the question was waiting, without which the empty queue below would mean
        // nothing.
        ASSERT_EQ(layer->queuedLiveTurns().size(), 1u);

        c.interrupt();
        // The first row has already opened the gate as its interruption. In the others the refused
        // opening is still waiting, and has to end before the outcome is checked.
        if (!transport->refusalGate->isFinished()) transport->refusalGate->finish();
        spinEvents();
        EXPECT_TRUE(layer->queuedLiveTurns().empty());
        EXPECT_TRUE(layer->pendingLiveTurnIDs().empty());

        // The next Live (the one a hero change brings back, or one chosen again) sends nothing
        // it was not asked in its own scope.
        transport->refusalGate.reset();
        // After a hero change the layer may have brought Live back by itself; choosing it again is
        // for the rows where it did not.
        if (!layer->isLiveOn()) layer->setParticipation(OxaParticipationState::live);
        ASSERT_TRUE(spinUntil([&] {
            return !transport->connections.empty() && !transport->connections.back()->sentOf("live_start").empty();
        }));
        ScriptedConnection& live = *transport->connections.back();
        // Taken before the session frame, so that callAt(call) is the call this session creates.
        const size_t call = calls.size();
        serve(live, sessionFrame(1));
        callAt(call).answer();
        ASSERT_TRUE(spinUntil([&] { return layer->isLiveAudioReady(); }));
        spinEvents();
        // Audio is ready, which is the moment a leftover question would go out.
        EXPECT_TRUE(live.sentOf("turn").empty());
        layer->setParticipation(OxaParticipationState::listen);
        spinEvents();
    }
}

TEST_F(OxaLayerLiveTests, ScreenChangesArePushedOnceAfterTheLastOfABurst) {
    struct Case {
        const char* name;
        bool live;
        // How many waits the burst starts; each registration while Live runs starts its own.
        size_t sleeps;
        size_t frames;
    };
    // Three changes give three waits but one frame: each new change replaces the push that was
    // still waiting. With Live off no wait starts at all.
    const Case cases[] = {{"Live connected", true, 3, 1}, {"Live off", false, 0, 0}};
    for (const Case& c : cases) {
        auto gated = std::make_shared<GatedSleeper>();
        // Set before remake(), as the sleeper is chosen when the layer is built.
        layerSleeper = gated;
        remake();
        ScriptedConnection* live = c.live ? &startLive() : nullptr;
        for (const char* id : {"a", "b", "c"}) layer->registry().registerElement(screenElement(id));
        spinEvents();
        // The replaced waits still count, because a cancelled sleep stays in the list until
        // release().
        EXPECT_EQ(gated->waiting.size(), c.sleeps) << c.name;
        if (live) {
            // Nothing may go out before the wait is over, or each change of a burst would send a
            // frame.
            EXPECT_TRUE(live->sentOf("snapshot").empty()) << c.name;
        }
        gated->release();
        spinEvents();
        if (live) {
            EXPECT_EQ(live->sentOf("snapshot").size(), c.frames) << c.name;
        } else {
            // Pushing a screen must not open a connection of its own.
            EXPECT_TRUE(transport->connections.empty()) << c.name;
        }
    }
}

TEST_F(OxaLayerLiveTests, APushCarriesTheScopeStartWhenTheDeliveryOnlyStateChanged) {
    auto gated = std::make_shared<GatedSleeper>();
    layerSleeper = gated;
    // Live starts on a delivery-only screen, so its "live_start" leaves the memories out.
    inputs = activityInputs(OxaActivityKind::lesson, "lesson-1", true);
    remake();
    ScriptedConnection& live = startLive();
    // The running layer reads the new screen through its inputs callback. It is changed before the
    // registration that triggers the push.
    inputs = dashboardInputs();
    layer->registry().registerElement(screenElement("a"));
    // Comes straight after the registration with no events between, so the test relies on the wait
    // having started within registerElement().
    gated->release();
    ASSERT_TRUE(spinUntil([&] { return live.sentOf("snapshot").size() == 1; }));
    layer->registry().registerElement(screenElement("b"));
    gated->release();
    ASSERT_TRUE(spinUntil([&] { return live.sentOf("snapshot").size() == 2; }));
    const Json first = live.sentOf("snapshot")[0];
    ASSERT_TRUE(first.contains("scopeStart"));
    // The service was started without the memories, so the first push off the delivery-only screen
    // has to supply them.
    EXPECT_TRUE(first.at("scopeStart").contains("memories"));
    // Nothing changed between the two pushes, so the second leaves the scope start out.
    EXPECT_FALSE(live.sentOf("snapshot")[1].contains("scopeStart"));
}

TEST_F(OxaLayerLiveTests, MuteAndUnmuteWhileLiveRuns) {
    // Without Live there is nothing to mute, and the flag must not be set ahead for a later start.
    layer->muteLive();
    EXPECT_FALSE(layer->isLiveMuted());
    OxaLayerAssistantControls controls(*layer);
    EXPECT_EQ(controls.mute(), CommandResult::failed("Live is not open."));

    ScriptedConnection& live = startLive();
    // Drops the entries of the start, so the log below holds mute changes alone.
    callLog->clear();
    // Live starts unmuted, so this changes nothing; the same goes for the second muteLive().
    // Neither may reach the call or the service.
    layer->unmuteLive();
    layer->muteLive();
    layer->muteLive();
    // The command reports success although the microphone was muted already, since the state asked
    // for holds.
    EXPECT_EQ(controls.mute(), CommandResult::completed("Muted the microphone."));
    EXPECT_TRUE(layer->isLiveMuted());
    EXPECT_EQ(layer->liveStatusLabel(), "Muted");
    EXPECT_EQ(layer->voiceVisualState(), OxaVoiceVisualState::muted);
    serve(live, statusFrame("speaking"));
    // The status still arrives, but the indicator gives muting precedence over it.
    EXPECT_EQ(layer->voiceVisualState(), OxaVoiceVisualState::muted);
    layer->toggleLiveMute();
    EXPECT_FALSE(layer->isLiveMuted());
    ASSERT_TRUE(spinUntil([&] { return liveStates(live).size() == 3; }));
    // One "muted" and one "unmuted" for five requests after the start: repeated ones are filtered
    // out before a frame is sent.
    EXPECT_EQ(liveStates(live), (std::vector<std::string>{"connected ", "muted ", "unmuted "}));
    EXPECT_EQ(*callLog, (std::vector<std::string>{"1 mute", "1 unmute"}));
}

TEST_F(OxaLayerLiveTests, ASecondSessionClosesTheFirstCallBeforeConnectingTheNext) {
    ScriptedConnection& live = startLive();
    serve(live, sessionFrame(2));
    FakeLiveCall& second = callAt(1);
    // "1 close" has to stand before "2 connect", so that two calls never hold the microphone
    // together.
    EXPECT_EQ(*callLog, (std::vector<std::string>{"1 connect https://coach.test/call/1 secret-1", "1 unmute", "1 close",
                                                  "2 connect https://coach.test/call/2 secret-2"}));
    // The first call's late failure is not this Live's.
    calls[0]->onFailure(OxaLiveAudioFailure::connectionLost);
    EXPECT_TRUE(layer->isLiveOn());
    second.answer();
    // The second call becomes the layer's transport after it has been answered.
    ASSERT_TRUE(spinUntil([&] { return layer->liveTransport() == calls[1]; }));
    ASSERT_TRUE(spinUntil([&] { return layer->isLiveAudioReady(); }));
    EXPECT_EQ(layer->notice(), std::nullopt);

    // A session that arrives while the previous call still connects replaces it quietly.
    serve(live, sessionFrame(3));
    // Sessions 3 and 4 belong to calls[2] and calls[3]. The third call is closed while its
    // connect() still waits, which makes that connect() throw.
    serve(live, sessionFrame(4));
    callAt(3).answer();
    ASSERT_TRUE(spinUntil([&] { return layer->liveTransport() == calls[3]; }));
    // Lets that exception reach the layer. It must be taken as a replaced call, not as an audio
    // failure that ends Live.
    spinEvents();
    EXPECT_TRUE(calls[2]->closed);
    EXPECT_TRUE(layer->isLiveOn());
    EXPECT_EQ(layer->notice(), std::nullopt);
}

TEST_F(OxaLayerLiveTests, StopCancelsEveryPendingLiveTurn) {
    ScriptedConnection& live = startLive();
    layer->sendText("one");
    layer->sendText("two");
    layer->stop();
    // There is one cancel frame for each turn, not one for the whole channel.
    ASSERT_TRUE(spinUntil([&] { return live.sentOf("cancel").size() == 2; }));
    // Compared as a set, because the order of the cancels does not matter.
    std::set<std::string> cancelled;
    for (const Json& frame : live.sentOf("cancel")) cancelled.insert(frame.at("turnID").get<std::string>());
    // stop() asks the service to cancel but keeps the IDs pending, unlike endActivity(), which
    // drops them at once.
    EXPECT_EQ(cancelled, layer->pendingLiveTurnIDs());
    EXPECT_EQ(cancelled.size(), 2u);
}

TEST_F(OxaLayerLiveTests, ThePlayerLeavingLiveForSilent) {
    ScriptedConnection& live = startLive();
    // Leaves a turn unanswered, so that leaving Live has something to drop.
    layer->sendText("pending");
    layer->setParticipation(OxaParticipationState::silent);
    EXPECT_FALSE(layer->isLiveOn());
    EXPECT_EQ(layer->participation(), OxaParticipationState::silent);
    EXPECT_EQ(changes.back(), "live -> silent by player");
    EXPECT_TRUE(calls[0]->closed);
    // No answer can come once the channel is closed, so the pending turns must not outlast it.
    EXPECT_TRUE(layer->pendingLiveTurnIDs().empty());
    // The closing frame goes out before the connection closes, so waiting for the close makes both
    // visible.
    ASSERT_TRUE(spinUntil([&] { return live.closed; }));
    EXPECT_EQ(liveStates(live).back(), "closing player_left");
    EXPECT_EQ(ended.at(0).first, "player_left");
    // The choice is saved, so the next layer over this store starts in `silent`.
    EXPECT_EQ(participationStore->load(), OxaParticipationState::silent);
}

TEST_F(OxaLayerLiveTests, AHeroChangeRestartsLiveWithTheLineForTheHerosFormat) {
    struct Case {
        OxaTranscriptResetReason reason;
        std::optional<GameFormat> format;
        std::optional<std::string> line;
    };
    // The hero's format picks the line. Signing out ends Live for good, so that row has no line.
    const Case cases[] = {
        {OxaTranscriptResetReason::heroChanged, GameFormat::cash, "Now looking at your cash game hands."},
        {OxaTranscriptResetReason::heroChanged, GameFormat::tournament, "Now looking at your tournament hands."},
        {OxaTranscriptResetReason::signedOut, GameFormat::cash, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string name(rawValue(c.reason));
        inputs = dashboardInputs();
        inputs.hero = OxaSnapshotHero{"hero", c.format, std::nullopt, std::nullopt};
        remake();
        ScriptedConnection& first = startLive();
        layer->resetScope(c.reason);
        ASSERT_TRUE(spinUntil([&] { return first.closed; })) << name;
        // The closing frame names the exact reset reason, while the reported end below says
        // "scope_reset" for each of them.
        EXPECT_EQ(liveStates(first).back(), "closing " + name) << name;
        EXPECT_EQ(ended.at(0).first, "scope_reset") << name;
        // Entry 0 is the player's change to Live. Live is first left for `listen`, and a restart
        // comes as a further change.
        EXPECT_EQ(changes.at(1), "live -> listen by scope_reset") << name;
        if (!c.line) {
            // Gives an unwanted restart the chance to show itself before its absence is checked.
            spinEvents();
            EXPECT_FALSE(layer->isLiveOn()) << name;
            EXPECT_EQ(calls.size(), 1u) << name;
            continue;
        }
        ScriptedConnection& second = liveConnection(1);
        // The line about the new hands waits for the second call's audio, like any other turn.
        EXPECT_TRUE(second.sentOf("turn").empty()) << name;
        serve(second, sessionFrame(2));
        callAt(1).answer();
        ASSERT_TRUE(spinUntil([&] { return second.sentOf("turn").size() == 1; })) << name;
        const Json turn = second.sentOf("turn")[0].at("turn");
        EXPECT_EQ(turn.at("kind"), "proactive") << name;
        EXPECT_EQ(turn.at("trigger"), "scope_changed") << name;
        // The line travels in the payload of a proactive turn, together with why the scope was
        // reset.
        EXPECT_EQ(turn.at("payload").at("line"), *c.line) << name;
        EXPECT_EQ(turn.at("payload").at("scopeReset").at("reason"), "hero_change") << name;
        EXPECT_EQ(layer->participation(), OxaParticipationState::live) << name;
    }
}

TEST_F(OxaLayerLiveTests, AHeroChangeWhileTheSettingsTurnedLiveOffSaysWhyAndDoesNotRestart) {
    struct Case {
        std::optional<std::string> reason;
        std::string message;
    };
    // The policy's own reason is shown if there is one; otherwise a standard sentence takes its
    // place.
    const Case cases[] = {
        {"Your plan has no Live.", "Your plan has no Live."},
        {std::nullopt, "Live conversation is turned off in Settings."},
    };
    for (const Case& c : cases) {
        // The policy object is shared by the rows, and the first row leaves it off. It has to be
        // on again for startLive() to work.
        policy->available = true;
        policy->reason.reset();
        inputs = dashboardInputs();
        inputs.hero = OxaSnapshotHero{"hero", GameFormat::cash, std::nullopt, std::nullopt};
        remake();
        ScriptedConnection& first = startLive();
        // Turned off only after Live has started, so it is the restart that meets the refusal.
        policy->available = false;
        policy->reason = c.reason;
        layer->resetScope(OxaTranscriptResetReason::heroChanged);
        ASSERT_TRUE(spinUntil([&] { return first.closed; })) << c.message;
        ASSERT_TRUE(spinUntil([&] { return layer->notice().has_value(); })) << c.message;
        EXPECT_EQ(layer->notice(), (OxaPlayerNotice{"Live is off", c.message, OxaRecoveryAction::none}));
        spinEvents();
        EXPECT_FALSE(layer->isLiveOn()) << c.message;
        // The single call is the one from the start: no second one was even created.
        EXPECT_EQ(calls.size(), 1u) << c.message;
        EXPECT_EQ(layer->participation(), OxaParticipationState::listen) << c.message;
    }
}

TEST_F(OxaLayerLiveTests, ReadingAloudAndPushToTalkStayOffWhileLiveRuns) {
    auto capture = std::make_shared<RecordingCapture>();
    voiceCapture = capture;
    remake();
    OxaTranscriptMessage finished;
    finished.id = "m1";
    finished.role = OxaTranscriptRole::oxa;
    finished.text = "Fold the river.";
    finished.isEligibleForActions = true;
    layer->transcript().append(finished);
    startLive();
    // Cleared after the start, so anything the start itself asked of the speech port does not
    // count.
    speech->log.clear();
    // The message is finished coach text and could be read aloud otherwise, so the refusal comes
    // from Live alone.
    EXPECT_FALSE(layer->canReadAloud(*message("m1")));
    layer->toggleMessageReadAloud("m1");
    layer->toggleReadAloud("Position matters.", "help");
    EXPECT_TRUE(speech->log.empty());
    EXPECT_EQ(layer->speakingMessageID(), std::nullopt);
    EXPECT_EQ(layer->readingTextID(), std::nullopt);
    EXPECT_FALSE(layer->canStartVoiceCapture());
    EXPECT_FALSE(layer->isPushToTalkEnabled());
    layer->startVoiceCapture();
    // The press is ignored without a failure or a start on the port, because Live is using the
    // microphone.
    EXPECT_EQ(layer->voiceCaptureState(), OxaVoiceCaptureState::idle);
    EXPECT_TRUE(capture->calls.empty());
}

TEST_F(OxaLayerLiveTests, ActivitiesNarrateThroughTheCoachWhileLiveRuns) {
    inputs = activityInputs(OxaActivityKind::drill, "drill-1", false);
    remake();
    ScriptedConnection& live = startLive();
    layer->narrate(OxaAuthoredLine{"Welcome to the drill.", "intro-1", OxaTranscriptTone::neutral, "step-1"});
    layer->giveCheckFeedback(OxaActivityKind::drill, "drill-1", "step-1", "k1", OxaJSONValue::object({{"correct", true}}),
                             OxaAuthoredLine{"Right call.", "check-1", OxaTranscriptTone::positive, "step-1"});
    // Both lines go to the service as turns on the live channel, for the coach to say in the
    // conversation.
    ASSERT_TRUE(spinUntil([&] { return live.sentOf("turn").size() == 2; }));
    // While their turns are pending the lines are not posted, or the player would get them twice.
    EXPECT_TRUE(layer->transcript().messages().empty());
    const Json intro = live.sentOf("turn")[0].at("turn");
    EXPECT_EQ(intro.at("kind"), "activity_intro");
    // The key of the authored line becomes the turn's attempt key.
    EXPECT_EQ(intro.at("attemptKey"), "intro-1");
    EXPECT_EQ(intro.at("payload"), (Json{{"line", "Welcome to the drill."}}));
    const Json check = live.sentOf("turn")[1];
    // The line is merged into the facts of the check: {"correct": true} and "Right call." travel
    // as one object.
    EXPECT_EQ(check.at("turn").at("payload"), (Json{{"correct", true}, {"line", "Right call."}}));

    // The service failing that turn: its line is posted instead, and the notice shows.
    serve(live, Json{{"type", "error"},
                     {"turnID", check.at("turnID")},
                     {"code", "provider_unavailable"},
                     {"message", "Busy."},
                     {"retryable", true}}
                    .dump());
    // The service could not say the line, so the layer posts it as text and the player does not
    // lose the feedback.
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, "Right call.");
    EXPECT_EQ(lastMessage()->kind, OxaTranscriptMessageKind::authored);
    EXPECT_NE(layer->notice(), std::nullopt);
    // The error settled the turn it named. The introduction is still pending.
    EXPECT_EQ(layer->pendingLiveTurnIDs().size(), 1u);

    // Ending the activity cancels its turn still pending on the live channel.
    layer->endActivity("drill-1");
    spinEvents();
    // One cancel, for the introduction; the failed check was over already and needs none.
    EXPECT_EQ(live.sentOf("cancel").size(), 1u);
    EXPECT_TRUE(layer->pendingLiveTurnIDs().empty());
}

} // namespace
} // namespace oxa::testing
