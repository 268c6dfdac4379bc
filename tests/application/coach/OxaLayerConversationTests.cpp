// The layer's intents for the conversation surfaces: reading aloud on request and push-to-talk.

#include "application/coach/OxaLayerFixture.h"

namespace oxa::testing {
namespace {

// Drives the dictation port by hand. The same RecordingCapture is held as `capture`, on which
// tests fire the port's callbacks, and as the inherited `voiceCapture`, which makeLayer() hands to
// the layer. What the layer asks of the port is read back from `capture->calls`, and what the
// player would see from the layer's own getters.
class OxaLayerConversationTests : public OxaLayerFixture {
protected:
    void SetUp() override {
        // The port has to exist before the base SetUp() runs, because that call builds the layer
        // and copies `voiceCapture` into its dependencies. Set afterwards, it would not reach the
        // first layer.
        capture = std::make_shared<RecordingCapture>();
        voiceCapture = capture;
        OxaLayerFixture::SetUp();
    }

    // Builds a message without adding it to the transcript; callers append it when the layer has
    // to find it by ID. Eligibility for actions keeps its default, so a test that depends on it
    // sets it on the result.
    OxaTranscriptMessage coachMessage(const std::string& id, const std::string& text, bool streaming = false) {
        OxaTranscriptMessage message;
        message.id = id;
        message.role = OxaTranscriptRole::oxa;
        message.text = text;
        message.isStreaming = streaming;
        return message;
    }

    // Stays the same object when a test calls makeLayer() again, so `calls` keeps growing across
    // the rows of a table.
    std::shared_ptr<RecordingCapture> capture;
};

TEST_F(OxaLayerConversationTests, DictationRunsFromPressToSentText) {
    layer->startVoiceCapture();
    // The press alone does not listen. The layer waits in `checking` until the port reports its
    // permissions.
    EXPECT_EQ(layer->voiceCaptureState(), OxaVoiceCaptureState::checking);
    capture->onPermissionsChanged(OxaVoiceCapturePermissions{true, true, true});
    EXPECT_EQ(layer->voiceCaptureState(), OxaVoiceCaptureState::listening);
    capture->onTranscriptChanged("what about the river");
    EXPECT_EQ(layer->voiceCapturePreview(), "what about the river");
    // The composer shows the same partial words as the preview, so both have to follow
    // onTranscriptChanged.
    EXPECT_EQ(layer->composerStatus(), (OxaComposerStatus{"what about the river", true}));

    layer->finishVoiceCapture();
    // Releasing sends nothing yet: the words go out when the port reports its final result, and
    // until then the state is `finalizing`.
    EXPECT_EQ(layer->voiceCaptureState(), OxaVoiceCaptureState::finalizing);
    capture->onCompleted(OxaVoiceCaptureResult{"what about the river", true, true});
    EXPECT_EQ(layer->voiceCaptureState(), OxaVoiceCaptureState::idle);
    EXPECT_EQ(layer->voiceCapturePreview(), "");
    // A completed capture ends by the port's own report, so the layer must not add a "cancel" to
    // the log.
    EXPECT_EQ(capture->calls, (std::vector<std::string>{"start", "finish"}));
    // turnFrame() spins the event loop until the frame has gone out, so this line also waits for
    // the send. The kind tells the service that the words were spoken, not typed.
    EXPECT_EQ(turnFrame(0).at("turn").at("kind"), "push_to_talk");
}

TEST_F(OxaLayerConversationTests, SecondPressWhileCapturingStartsNothing) {
    layer->startVoiceCapture();
    // The second press arrives while the first is still `checking`. A second "start" in the log
    // would mean two captures on one port.
    layer->startVoiceCapture();
    EXPECT_EQ(capture->calls, (std::vector<std::string>{"start"}));
    layer->finishVoiceCapture();
    // Here the state is already `finalizing`, so a repeated release must not ask the port to
    // finish twice.
    layer->finishVoiceCapture();
    EXPECT_EQ(capture->calls, (std::vector<std::string>{"start", "finish"}));
}

TEST_F(OxaLayerConversationTests, CancelReturnsToIdleAndCancelsThePort) {
    layer->startVoiceCapture();
    // The partial words arrive before any permission report, which gives the cancel a preview to
    // clear.
    capture->onTranscriptChanged("half a");
    layer->cancelVoiceCapture();
    EXPECT_EQ(layer->voiceCaptureState(), OxaVoiceCaptureState::idle);
    EXPECT_EQ(layer->voiceCapturePreview(), "");
    // With the layer back in idle, a second cancel has nothing to end and must not reach the port:
    // the log keeps one "cancel".
    layer->cancelVoiceCapture();
    EXPECT_EQ(capture->calls, (std::vector<std::string>{"start", "cancel"}));
}

TEST_F(OxaLayerConversationTests, FailureShowsUntilRetriedAndRetryStartsAgain) {
    layer->startVoiceCapture();
    // A failure ends the capture at once but is kept as a value of its own, so the state can be
    // idle while the reason still shows.
    capture->onFailure(OxaVoiceCaptureFailure::microphonePermissionRequired);
    EXPECT_EQ(layer->voiceCaptureFailure(), OxaVoiceCaptureFailure::microphonePermissionRequired);
    EXPECT_EQ(layer->voiceCaptureState(), OxaVoiceCaptureState::idle);
    // The retry clears the old failure and goes through the permission check again. The port sees
    // a plain second "start" with no "cancel" between, since the failed capture was already over.
    layer->retryVoiceCapture();
    EXPECT_EQ(layer->voiceCaptureFailure(), std::nullopt);
    EXPECT_EQ(layer->voiceCaptureState(), OxaVoiceCaptureState::checking);
    EXPECT_EQ(capture->calls, (std::vector<std::string>{"start", "start"}));
}

TEST_F(OxaLayerConversationTests, WithoutACapturePortThePressReportsTheEngine) {
    // The layer took its port when SetUp() built it, so clearing the member has an effect only on
    // the layer built next.
    voiceCapture = nullptr;
    layer = makeLayer();
    layer->startVoiceCapture();
    // No events are spun here: the missing port has to be reported during the press itself, and
    // the state never gets stuck in `checking`.
    EXPECT_EQ(layer->voiceCaptureFailure(), OxaVoiceCaptureFailure::audioEngineStartFailed);
    EXPECT_EQ(layer->voiceCaptureState(), OxaVoiceCaptureState::idle);
}

TEST_F(OxaLayerConversationTests, CanReadAloudOnlyFinishedCoachText) {
    // Each row after the first breaks one condition: the text is still streaming, holds nothing
    // but whitespace, or belongs to the player.
    struct Case {
        const char* name;
        OxaTranscriptRole role;
        std::string text;
        bool streaming;
        bool expected;
    };
    const Case cases[] = {
        {"finished coach reply", OxaTranscriptRole::oxa, "Fold the river.", false, true},
        {"still streaming", OxaTranscriptRole::oxa, "Fold", true, false},
        {"blank", OxaTranscriptRole::oxa, " \n ", false, false},
        {"the player's", OxaTranscriptRole::player, "Why fold?", false, false},
    };
    for (const Case& c : cases) {
        // coachMessage() sets the coach's role, so the row's role is written over it on the next
        // line. The message is never appended: canReadAloud() has to judge the message it is
        // given, not look it up.
        OxaTranscriptMessage message = coachMessage("m", c.text, c.streaming);
        message.role = c.role;
        EXPECT_EQ(layer->canReadAloud(message), c.expected) << c.name;
    }
}

TEST_F(OxaLayerConversationTests, VoiceVisualStateOutsideLive) {
    EXPECT_EQ(layer->voiceVisualState(), OxaVoiceVisualState::idle);
    layer->transcript().append(coachMessage("m1", "Fold the river."));
    // Reading starts within the call, so the indicator can be checked without spinning events.
    layer->toggleMessageReadAloud("m1");
    EXPECT_EQ(layer->voiceVisualState(), OxaVoiceVisualState::speaking) << "reading a reply aloud";
    // stop() ends a reading as well as a turn. Without that the capture below would start while
    // the indicator still showed `speaking`.
    layer->stop();
    EXPECT_EQ(layer->voiceVisualState(), OxaVoiceVisualState::idle);
    layer->startVoiceCapture();
    EXPECT_EQ(layer->voiceVisualState(), OxaVoiceVisualState::idle) << "still checking permissions";
    capture->onPermissionsChanged(OxaVoiceCapturePermissions{true, true, true});
    EXPECT_EQ(layer->voiceVisualState(), OxaVoiceVisualState::listening);
}

TEST_F(OxaLayerConversationTests, MessageReadAloudTogglesItsSpeech) {
    layer->transcript().append(coachMessage("m1", "Fold the river. Then think."));
    layer->toggleMessageReadAloud("m1");
    EXPECT_EQ(layer->speakingMessageID(), "m1");
    // A message is spoken under its own ID, which is how the layer matches the end of an utterance
    // to the message.
    EXPECT_EQ(speech->currentUtteranceID(), "m1");
    // The same ID pressed again stops the speech rather than restarting it.
    layer->toggleMessageReadAloud("m1");
    EXPECT_EQ(layer->speakingMessageID(), std::nullopt);
    EXPECT_EQ(speech->currentUtteranceID(), std::nullopt);
    // An ID that the transcript does not hold is ignored; there is no text to read.
    layer->toggleMessageReadAloud("unknown");
    EXPECT_EQ(layer->speakingMessageID(), std::nullopt);
}

TEST_F(OxaLayerConversationTests, TextReadAloudUsesItsOwnKeyAndFailure) {
    layer->toggleReadAloud("Position matters.", "help.position");
    EXPECT_EQ(layer->readingTextID(), "help.position");
    // Screen texts share the speech port with messages, so their keys get a prefix:
    // "help.position" is spoken as "text:help.position" and cannot be taken for a message with
    // that ID.
    EXPECT_EQ(speech->currentUtteranceID(), "text:help.position");
    // The failure moves the key from readingTextID() to readTextFailedID(), so one text is not
    // shown as both reading and failed.
    speech->end(OxaSpeechEnd::failed);
    EXPECT_EQ(layer->readingTextID(), std::nullopt);
    EXPECT_EQ(layer->readTextFailedID(), "help.position");
    // Whitespace alone starts no reading.
    layer->toggleReadAloud("   ", "help.blank");
    EXPECT_EQ(layer->readingTextID(), std::nullopt);
    // Starting the text again clears its earlier failure before the outcome of the new try is
    // known.
    layer->toggleReadAloud("Position matters.", "help.position");
    EXPECT_EQ(layer->readTextFailedID(), std::nullopt);
    // The reading begun two lines above is still running, so this press stops it.
    layer->toggleReadAloud("Position matters.", "help.position");
    EXPECT_EQ(layer->readingTextID(), std::nullopt);
}

// The retry icon's tooltip is not where the player looks: a failed reading says why in the
// coach's notice, and the failed text's place can show the same words.
TEST_F(OxaLayerConversationTests, AReadAloudFailureSaysWhyInTheNotice) {
    const OxaPlayerNotice noServer{
        "No sound server",
        "No sound server is running, so OXA can\u2019t read aloud. Start your desktop\u2019s sound service (PipeWire or "
        "PulseAudio), then try again.",
        OxaRecoveryAction::none};
    const OxaPlayerNotice other{"Couldn\u2019t read aloud",
                                "OXA couldn\u2019t read this aloud. Check your speakers or headphones, then try again.",
                                OxaRecoveryAction::none};
    struct Case {
        const char* name;
        std::optional<bool> serverRunning; // none: the layer has no way to ask
        // Picks the route: a transcript message through toggleMessageReadAloud(), or a help text
        // through toggleReadAloud().
        bool readsAMessage;
        OxaPlayerNotice notice;
    };
    // The expected notice follows the answer about the sound server and not the route. An unknown
    // answer gets the general wording, as a running server does.
    const Case cases[] = {
        {"a help text without a sound server", false, false, noServer},
        {"a reply without a sound server", false, true, noServer},
        {"a reply with the server running", true, true, other},
        {"a help text, nobody to ask", std::nullopt, false, other},
    };
    for (const Case& c : cases) {
        // Clears the previous row's check. The last row depends on this: it stands for a layer
        // with nobody to ask.
        soundServerCheck = nullptr;
        if (c.serverRunning)
            soundServerCheck = [running = *c.serverRunning]() -> QCoro::Task<bool> { co_return running; };
        // The check is copied into the dependencies at construction, so each row needs a new
        // layer.
        layer = makeLayer();
        if (c.readsAMessage) {
            layer->transcript().append(coachMessage("m1", "Fold the river."));
            layer->toggleMessageReadAloud("m1");
        } else {
            layer->toggleReadAloud("Position matters.", "help.position");
        }
        // Starting a reading says nothing; the notice must come from the failure below.
        EXPECT_EQ(layer->notice(), std::nullopt) << c.name;
        speech->end(OxaSpeechEnd::failed);
        // The cause is found by a coroutine that asks for the sound server, so the notice may come
        // after end() has returned. The ASSERT stops here if it never does.
        ASSERT_TRUE(spinUntil([&] { return layer->notice().has_value(); })) << c.name;
        EXPECT_EQ(layer->notice(), c.notice) << c.name;
        EXPECT_EQ(layer->readAloudFailure(), c.notice) << c.name;
    }
    // A reading that plays out says nothing.
    soundServerCheck = nullptr;
    layer = makeLayer();
    layer->toggleReadAloud("Position matters.", "help.position");
    speech->end(OxaSpeechEnd::completed);
    // A wrong notice could arrive late, so pending events run before its absence is checked.
    spinEvents();
    EXPECT_EQ(layer->notice(), std::nullopt);
}

// Without sound every reading the coach starts by itself fails (each reply, each step of an
// activity): why is said once, under the first and in the notice, not again under each of them;
// again when the sound changes (a reading plays out, or fails for another reason). The player
// asking for a reading is answered under it.
TEST_F(OxaLayerConversationTests, ReadingsTheCoachStartsItselfFailAgainWithoutANewNotice) {
    // The check below captures this by reference, so the test can change the answer later without
    // building a new layer, which would forget what was already said.
    bool soundServerRunning = false;
    soundServerCheck = [&]() -> QCoro::Task<bool> { co_return soundServerRunning; };
    layer = makeLayer();
    layer->transcript().append(coachMessage("m1", "Fold the river."));
    layer->transcript().append(coachMessage("m2", "Bet the turn."));
    layer->transcript().append(coachMessage("m3", "Check the river."));
    // speakMessage() is the coach starting a reading by itself; toggleMessageReadAloud(), used
    // further down, is the player asking.
    layer->speakMessage("m1", "Fold the river.");
    speech->end(OxaSpeechEnd::failed);
    ASSERT_TRUE(spinUntil([&] { return layer->notice().has_value(); }));
    // Kept to compare with later failures that have the same cause.
    const OxaPlayerNotice noServer = *layer->notice();
    EXPECT_EQ(layer->readAloudFailedMessageID(), "m1");
    // With the notice put away, a repeated one would be visible as a new value.
    layer->dismissNotice();

    for (const char* id : {"m2", "m3"}) {
        layer->speakMessage(id, "Next.");
        speech->end(OxaSpeechEnd::failed);
        // Gives the check time to finish, since the two expectations below are about something not
        // happening.
        spinEvents();
        EXPECT_EQ(layer->notice(), std::nullopt) << id << ": the coach's own reading fails quietly";
        EXPECT_EQ(layer->readAloudFailedMessageID(), "m1") << id << ": said under the first only";
    }

    // The player's request moves the failure line from m1 to m3, but the cause is unchanged, so
    // the dismissed notice stays away.
    layer->toggleMessageReadAloud("m3");
    speech->end(OxaSpeechEnd::failed);
    ASSERT_TRUE(spinUntil([&] { return layer->readAloudFailedMessageID() == "m3"; })) << "the player asked for this one";
    EXPECT_EQ(layer->readAloudFailure(), noServer);
    spinEvents();
    EXPECT_EQ(layer->notice(), std::nullopt) << "the notice said it already";

    // The server came back, and the speakers failed: another reason, told again.
    soundServerRunning = true;
    // The failure now has another cause, which counts as news even though the coach started the
    // reading.
    layer->speakMessage("m2", "Bet the turn.");
    speech->end(OxaSpeechEnd::failed);
    ASSERT_TRUE(spinUntil([&] { return layer->notice().has_value(); })) << "the sound changed";
    EXPECT_EQ(layer->notice()->title, "Couldn\u2019t read aloud");
    EXPECT_EQ(layer->readAloudFailedMessageID(), "m2");
    layer->dismissNotice();

    // A reading that played out: the next failure, even as before, is news.
    soundServerRunning = false;
    layer->speakMessage("m1", "Fold the river.");
    // A reading that completes clears the failure line and the memory of what was said. That is
    // why the next failure is announced again, although its cause equals the first one.
    speech->end(OxaSpeechEnd::completed);
    EXPECT_EQ(layer->readAloudFailedMessageID(), std::nullopt) << "what was said no longer holds";
    layer->speakMessage("m2", "Bet the turn.");
    speech->end(OxaSpeechEnd::failed);
    EXPECT_TRUE(spinUntil([&] { return layer->notice() == noServer; })) << "after a reading played out";
    EXPECT_EQ(layer->readAloudFailedMessageID(), "m2");
}

TEST_F(OxaLayerConversationTests, AMessageReadingEndsAsItsUtteranceEnded) {
    struct Case {
        const char* name;
        OxaSpeechEnd end;
        std::optional<std::string> failedID;
        // Whether the message may be acted on afterwards. Each row starts with it held back.
        bool eligible;
    };
    // Playing out and failing both release the held message, so a failure does not leave it
    // without its actions. A stopped reading leaves it held, and shows no failure.
    const Case cases[] = {
        {"played out", OxaSpeechEnd::completed, std::nullopt, true},
        {"failed", OxaSpeechEnd::failed, "m1", true},
        {"stopped", OxaSpeechEnd::stopped, std::nullopt, false},
    };
    for (const Case& c : cases) {
        layer = makeLayer();
        OxaTranscriptMessage held = coachMessage("m1", "Fold the river.");
        // Held back explicitly so that a row expecting true proves the layer changed it.
        held.isEligibleForActions = false;
        layer->transcript().append(held);
        layer->toggleMessageReadAloud("m1");
        speech->end(c.end);
        EXPECT_EQ(layer->speakingMessageID(), std::nullopt) << c.name;
        EXPECT_EQ(layer->readAloudFailedMessageID(), c.failedID) << c.name;
        EXPECT_EQ(message("m1")->isEligibleForActions, c.eligible) << c.name;
    }
}

TEST_F(OxaLayerConversationTests, ReadingAnotherMessageStopsTheFirstAndKeepsTheSecondCurrent) {
    layer->transcript().append(coachMessage("m1", "Fold the river."));
    layer->transcript().append(coachMessage("m2", "Bet the turn."));
    layer->toggleMessageReadAloud("m1");
    // Drops the entries of the first reading, leaving only those of the switch.
    speech->log.clear();
    layer->toggleMessageReadAloud("m2");
    // The stop has to come before the new utterance begins. The end of m1 must also not clear the
    // current reading, which by then is to be m2.
    EXPECT_EQ(speech->log, (std::vector<std::string>{"stop", "begin m2", "say Bet the turn.", "finish"}));
    EXPECT_EQ(layer->speakingMessageID(), "m2");
    EXPECT_EQ(speech->currentUtteranceID(), "m2");
}

// Background dreaming gives way to reading a screen text and to push-to-talk; the player's own
// turn, and reading a message, leave the turn running.
TEST_F(OxaLayerConversationTests, WhatADreamerOrAPlayerTurnGivesWayTo) {
    struct Case {
        const char* name;
        bool dreamer;
        std::function<void(OxaLayerModel&)> act;
        // Whether the running turn is gone right after `act`.
        bool turnEnds;
    };
    const Case cases[] = {
        {"text read during a dreamer turn", true, [](OxaLayerModel& l) { l.toggleReadAloud("Position.", "help"); }, true},
        {"push-to-talk during a dreamer turn", true, [](OxaLayerModel& l) { l.startVoiceCapture(); }, true},
        {"message read during a dreamer turn", true, [](OxaLayerModel& l) { l.toggleMessageReadAloud("m1"); }, false},
        {"text read during the player's turn", false, [](OxaLayerModel& l) { l.toggleReadAloud("Position.", "help"); },
         false},
        {"push-to-talk during the player's turn", false, [](OxaLayerModel& l) { l.startVoiceCapture(); }, false},
    };
    for (const Case& c : cases) {
        // The transport outlives the rebuilt layers. Clearing its list makes index 0 this row's
        // turn.
        transport->connections.clear();
        layer = makeLayer();
        layer->transcript().append(coachMessage("m1", "Fold the river."));
        // Empty until the dreamer's caller is answered, which keeps "no answer yet" apart from the
        // empty string of a turn that was cancelled.
        std::optional<std::string> reply;
        auto dreaming = [&]() -> QCoro::Task<void> { reply = co_await layer->submitDreamer(OxaJSONValue::object({})); };
        // Holds the coroutine outside the `if`, so it lives through the whole row. It writes to
        // `reply` by reference, so the row must not end before it has finished.
        std::optional<QCoro::Task<void>> running;
        if (c.dreamer) running.emplace(dreaming());
        else layer->sendText("Why fold?");
        // Waits until the turn frame is out, so that `act` meets a turn already in flight.
        turnConnection(0);
        c.act(*layer);
        EXPECT_EQ(!layer->activeTurn(), c.turnEnds) << c.name;
        // The dreamer's caller hears back (empty) before the row's locals go.
        layer->cancelDreamerTurn();
        if (c.dreamer) {
            // Expected for each dreamer row, whether `act` had already ended the turn or the
            // cancel above did.
            EXPECT_TRUE(spinUntil([&] { return reply == ""; })) << c.name;
        }
    }
}

TEST_F(OxaLayerConversationTests, ListeningNeedsTheMicrophoneAndARecogniser) {
    struct Case {
        OxaVoiceCapturePermissions permissions;
        OxaVoiceCaptureState expected;
    };
    // Compare the second row with the others: a false second flag still listens, while a false
    // first or third flag leaves the capture in `checking`.
    const Case cases[] = {
        {{true, true, true}, OxaVoiceCaptureState::listening},
        {{true, false, true}, OxaVoiceCaptureState::listening},
        {{true, true, false}, OxaVoiceCaptureState::checking},
        {{false, true, true}, OxaVoiceCaptureState::checking},
    };
    for (const Case& c : cases) {
        // The rows share one layer. Cancelling first returns it to idle, as a press during the
        // previous row's capture would be ignored.
        layer->cancelVoiceCapture();
        layer->startVoiceCapture();
        capture->onPermissionsChanged(c.permissions);
        EXPECT_EQ(layer->voiceCaptureState(), c.expected)
            << c.permissions.microphoneAuthorized << c.permissions.speechRecognitionAuthorized
            << c.permissions.speechRecognitionAvailable;
    }
}

TEST_F(OxaLayerConversationTests, ACompletedCaptureSendsItsWordsOrSaysItCaughtNothing) {
    struct Case {
        const char* name;
        std::string transcript;
        bool detectedSpeech;
        std::optional<std::string> sentText;
        bool didNotCatch;
    };
    // Blank words are never sent. The hint appears only if no speech was heard either; with speech
    // heard the capture ends quietly. "  fold  " is sent trimmed, as "fold".
    const Case cases[] = {
        {"blank, no speech heard", "   ", false, std::nullopt, true},
        {"blank, speech heard", "   ", true, std::nullopt, false},
        {"a word between spaces", "  fold  ", false, "fold", false},
    };
    for (const Case& c : cases) {
        // Both the frame at index 0 and the check for no connections need a list holding this
        // row's connections alone.
        transport->connections.clear();
        layer = makeLayer();
        layer->startVoiceCapture();
        capture->onPermissionsChanged(OxaVoiceCapturePermissions{true, true, true});
        capture->onLevelChanged(0.6);
        EXPECT_EQ(layer->levels().input(), 0.6) << c.name;
        layer->finishVoiceCapture();
        capture->onCompleted(OxaVoiceCaptureResult{c.transcript, c.detectedSpeech, true});
        EXPECT_EQ(layer->voiceCaptureState(), OxaVoiceCaptureState::idle) << c.name;
        // Completion resets the microphone level, or the waveform would stay at 0.6 after the
        // release.
        EXPECT_EQ(layer->levels().input(), 0) << c.name;
        if (c.sentText) {
            EXPECT_EQ(turnFrame(0).at("turn").at("text"), *c.sentText) << c.name;
        } else {
            // Sending is asynchronous, so the events run before the list is taken as proof that
            // nothing was sent.
            spinEvents();
            EXPECT_TRUE(transport->connections.empty()) << c.name;
        }
        const std::optional<OxaPlayerNotice> didNotCatch =
            c.didNotCatch ? std::optional(OxaPlayerNotice{"Didn\u2019t catch that",
                                                          "Hold the mic while you speak, then release to send.",
                                                          OxaRecoveryAction::none})
                          : std::nullopt;
        // For rows without the hint both sides are empty, so any other notice fails the row too.
        EXPECT_EQ(layer->notice(), didNotCatch) << c.name;
    }
}

TEST_F(OxaLayerConversationTests, TheRecognisersLateCallsAfterACancelChangeNothing) {
    layer->startVoiceCapture();
    capture->onPermissionsChanged(OxaVoiceCapturePermissions{true, true, true});
    capture->onLevelChanged(0.5);
    layer->cancelVoiceCapture();
    EXPECT_EQ(layer->levels().input(), 0);
    // Four kinds of late report follow the cancel. None may raise the level, bring back a preview,
    // send a turn or show a failure.
    capture->onLevelChanged(0.7);
    capture->onTranscriptChanged("too late");
    capture->onCompleted(OxaVoiceCaptureResult{"too late", true, true});
    capture->onFailure(OxaVoiceCaptureFailure::speechRecognitionUnavailable);
    EXPECT_EQ(layer->levels().input(), 0);
    EXPECT_EQ(layer->voiceCapturePreview(), "");
    EXPECT_EQ(layer->voiceCaptureFailure(), std::nullopt);
    spinEvents();
    EXPECT_TRUE(transport->connections.empty());
}

TEST_F(OxaLayerConversationTests, TheVoiceIndicatorOutsideLive) {
    struct Case {
        const char* name;
        // Brings a new layer, with m1 in its transcript, into the state to be shown.
        std::function<void(OxaLayerModel&)> arrange;
        OxaVoiceVisualState expected;
    };
    const Case cases[] = {
        {"nothing going on", [](OxaLayerModel&) {}, OxaVoiceVisualState::idle},
        {"a capture still checking", [](OxaLayerModel& l) { l.startVoiceCapture(); }, OxaVoiceVisualState::idle},
        {"a capture listening",
         [this](OxaLayerModel& l) {
             // This row needs both steps: the press alone gives `idle`, as the row before it
             // shows, and the permission report turns it to `listening`.
             l.startVoiceCapture();
             capture->onPermissionsChanged(OxaVoiceCapturePermissions{true, true, true});
         },
         OxaVoiceVisualState::listening},
        {"the coach reading a reply", [](OxaLayerModel& l) { l.toggleMessageReadAloud("m1"); },
         OxaVoiceVisualState::speaking},
        {"a turn in flight", [](OxaLayerModel& l) { l.sendText("Why?"); }, OxaVoiceVisualState::thinking},
    };
    for (const Case& c : cases) {
        layer = makeLayer();
        layer->transcript().append(coachMessage("m1", "Fold the river."));
        c.arrange(*layer);
        EXPECT_EQ(layer->voiceVisualState(), c.expected) << c.name;
    }
}

TEST_F(OxaLayerConversationTests, TheCoachVoiceLevelReachesTheWaveform) {
    int announced = 0;
    layer->levels().onChange = [&] { ++announced; };
    // The speech port's level goes to the output side, and one report has to announce one change,
    // so that a listener redraws once.
    speech->onLevel(0.3);
    EXPECT_EQ(layer->levels().output(), 0.3);
    EXPECT_EQ(announced, 1);
}

} // namespace
} // namespace oxa::testing
