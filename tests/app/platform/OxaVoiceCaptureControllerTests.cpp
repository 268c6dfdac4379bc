/*
 * Drives the capture controller with scripted versions of the recogniser, the audio engine, the
 * microphone check and the clock, so that a test decides when each step of a capture ends. The
 * controller's callbacks are mostly written as short strings into one list, which lets the tests
 * compare content and order together. The controller's work goes through the event loop, so a test
 * settles the loop after its actions and then looks. Further tests cover the microphone check
 * itself with scripted sound system answers, and the probe that finds a sound server through the
 * environment.
 */
#include "app/platform/OxaVoiceCaptureController.h"

#include "app/platform/SoundSystem.h"
#include "application/appmodel/DetachedTask.h"
#include "application/coach/CoachTestSupport.h"
#include "application/coach/OxaLayerTestSupport.h"
#include "application/session/SessionTask.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace oxa::testing {
namespace {

// Runs several turns because a step handled in one turn can queue the next step for a later one.
// processEvents does not wait for new events, so no real time passes here; the time-out is moved
// only by the sleeper's wake.
void settleCapture() {
    for (int turn = 0; turn < 8; ++turn) QCoreApplication::processEvents();
}

// A recognition that records what reached it.
class RecordedRecognition final : public SpeechRecognition {
public:
    QByteArray audio;
    bool ended = false;
    bool cancelled = false;
    SpeechRecognizing::ResultHandler handler;

    void append(const QByteArray& samples) override { audio += samples; }
    void endAudio() override { ended = true; }
    void cancel() override { cancelled = true; }
};

// A recogniser whose loading the test can hold, and whose reports the test makes.
class ScriptedRecognizer final : public SpeechRecognizing {
public:
    SpeechRecognizerStatus status = SpeechRecognizerStatus::ready;
    std::shared_ptr<SessionTask> loading; // while set and unfinished, prepare waits
    std::vector<std::shared_ptr<RecordedRecognition>> recognitions;

    QCoro::Task<SpeechRecognizerStatus> prepare() override {
        // The local copy keeps the task alive while prepare waits on it. Without a task, prepare
        // does not wait at all. The status is read after the wait, so it is the value at the time
        // the loading ends.
        if (const auto gate = loading) co_await gate;
        co_return status;
    }
    std::shared_ptr<SpeechRecognition> recognize(ResultHandler handler) override {
        auto recognition = std::make_shared<RecordedRecognition>();
        recognition->handler = std::move(handler);
        recognitions.push_back(recognition);
        return recognition;
    }
    // A report from the recogniser's own thread, as PocketSphinx gives it.
    void report(std::optional<std::string> transcript, bool isFinal, bool hadError = false) {
        // Goes to the newest recognition, so there must be one already. A test that wants to
        // report for an older capture keeps that recognition and calls its handler directly.
        recognitions.back()->handler(transcript, isFinal, hadError);
    }
};

// An engine that records its requests and keeps the callbacks of the last start.
class ScriptedAudioEngine final : public OxaVoiceAudioEngineDriving {
public:
    std::vector<std::string> calls;
    std::shared_ptr<OxaVoiceAudioSession> session;
    std::function<void(int, double)> level;
    std::function<void(int)> started;
    std::function<void(int)> failed;

    void start(const std::optional<std::string>& deviceID, std::shared_ptr<OxaVoiceAudioSession> capture,
               std::function<void(int, double)> onLevel, std::function<void(int)> onStarted,
               std::function<void(int)> onFailed) override {
        calls.push_back("start " + deviceID.value_or("default"));
        // A second start overwrites all four, so a test that needs those of the earlier capture
        // has to copy them first.
        session = std::move(capture);
        level = std::move(onLevel);
        started = std::move(onStarted);
        failed = std::move(onFailed);
    }
    void stop() override { calls.push_back("stop"); }

    // The microphone's thread hands a buffer on.
    void hear(const QByteArray& samples, double measured) {
        // The buffer passes through the session, which may refuse it, while the level goes to the
        // controller in any case. The two are therefore cut off separately after a release, and
        // the tests check both.
        session->append(samples);
        level(session->generation, measured);
    }
};

// The controller reads the selection and the microphone answer through lambdas at the time it
// needs them, so a test can change either member between two starts without building a new
// controller.
class OxaVoiceCaptureControllerTests : public ::testing::Test {
protected:
    void SetUp() override {
        // The three digits are microphone authorised, speech recognition authorised and speech
        // recognition available: "permissions 110" means that only the recogniser is not
        // available.
        controller.onPermissionsChanged = [this](const OxaVoiceCapturePermissions& p) {
            events.push_back(std::string("permissions ") + (p.microphoneAuthorized ? "1" : "0") +
                             (p.speechRecognitionAuthorized ? "1" : "0") + (p.speechRecognitionAvailable ? "1" : "0"));
        };
        controller.onLevelChanged = [this](double level) { levels.push_back(level); };
        controller.onTranscriptChanged = [this](const std::string& text) { events.push_back("transcript " + text); };
        controller.onCompleted = [this](const OxaVoiceCaptureResult& result) {
            events.push_back("completed '" + result.transcript + "' speech=" + (result.detectedSpeech ? "1" : "0") +
                             " audio=" + (result.receivedAudio ? "1" : "0"));
        };
        controller.onFailure = [this](OxaVoiceCaptureFailure failure) {
            events.push_back("failed " + std::string(title(failure)));
        };
    }

    // Starts a capture and lets it reach listening with the engine started.
    void listen() {
        // Works only for a start that succeeds, because engine->session stays null until the
        // controller has started the engine. The lists are emptied at the end, so the test sees
        // just what happens after listening began.
        controller.start();
        settleCapture();
        engine->started(engine->session->generation);
        settleCapture();
        events.clear();
        levels.clear();
    }

    std::shared_ptr<ScriptedRecognizer> recognizer = std::make_shared<ScriptedRecognizer>();
    std::shared_ptr<ScriptedAudioEngine> engine = std::make_shared<ScriptedAudioEngine>();
    std::shared_ptr<ManualSleeper> sleeper = std::make_shared<ManualSleeper>();
    OxaMicrophoneSelection selection;
    OxaMicrophoneCheck microphone;
    OxaVoiceCaptureController controller{[this] { return selection; }, recognizer, engine, sleeper,
                                         [this]() -> QCoro::Task<OxaMicrophoneCheck> { co_return microphone; }};
    std::vector<std::string> events;
    std::vector<double> levels;
};

TEST_F(OxaVoiceCaptureControllerTests, ASuccessfulStartReportsPermissionsBeforeAndAfterTheEngineStarts) {
    selection.deviceUID = "usb-headset";
    controller.start();
    settleCapture();
    EXPECT_TRUE(controller.isActive());
    // The stop comes first because a start halts the engine before it asks for a new capture.
    EXPECT_EQ(engine->calls, (std::vector<std::string>{"stop", "start usb-headset"}));
    engine->started(engine->session->generation);
    settleCapture();
    EXPECT_EQ(events, (std::vector<std::string>{"permissions 111", "permissions 111"}));
}

TEST_F(OxaVoiceCaptureControllerTests, ACaptureStreamsAudioAndEndsWithTheFinalTranscript) {
    listen();
    engine->hear("ab", 0.02);
    engine->hear("cd", 0.3);
    recognizer->report("raise", false);
    settleCapture();
    EXPECT_EQ(levels, (std::vector<double>{0.02, 0.3}));
    EXPECT_EQ(recognizer->recognitions.back()->audio, "abcd");

    // There is no settling between this call and the next buffer, so finish has to close the
    // session before it returns; closing it in a later turn would let "ef" through.
    controller.finish();
    // Audio after release reaches neither the recognition nor the level.
    engine->hear("ef", 0.9);
    recognizer->report("raise the river", false);
    settleCapture();
    EXPECT_EQ(recognizer->recognitions.back()->audio, "abcd");
    EXPECT_TRUE(recognizer->recognitions.back()->ended);
    // The closing 0 comes from the release, which puts the meter back; the 0.9 measured after it
    // is missing.
    EXPECT_EQ(levels, (std::vector<double>{0.02, 0.3, 0}));
    EXPECT_EQ(engine->calls.back(), "stop");

    recognizer->report("raise the river", true);
    settleCapture();
    // The partial that came after the release is still shown, and the final result is reported as
    // a transcript once more before the completion. Both flags are 1 because buffers were heard;
    // the tests that report text without any audio get 0 for both.
    EXPECT_EQ(events, (std::vector<std::string>{"transcript raise", "transcript raise the river",
                                                "transcript raise the river",
                                                "completed 'raise the river' speech=1 audio=1"}));
    EXPECT_FALSE(controller.isActive());
}

TEST_F(OxaVoiceCaptureControllerTests, WithoutAFinalResultTheTimeOutKeepsTheLastPartial) {
    listen();
    recognizer->report("check", false);
    settleCapture();
    controller.finish();
    settleCapture();
    // One wait of 1.5 seconds is asked for after the release. Waking the sleeper stands for that
    // time running out with no final result.
    EXPECT_EQ(sleeper->requests, std::vector<double>{1.5});
    sleeper->wake();
    settleCapture();
    EXPECT_EQ(events.back(), "completed 'check' speech=0 audio=0");
}

TEST_F(OxaVoiceCaptureControllerTests, ARecognitionErrorCompletesWithWhatWasHeard) {
    listen();
    recognizer->report("flop", false);
    // The error carries no text, so the completion takes "flop" from the partial before it. It
    // ends the capture although finish was never called.
    recognizer->report(std::nullopt, false, true);
    settleCapture();
    EXPECT_EQ(events.back(), "completed 'flop' speech=0 audio=0");
}

TEST_F(OxaVoiceCaptureControllerTests, TheSecondOfTwoQuickStartsIsTheOnlyCaptureThatRuns) {
    controller.start();
    controller.start();
    settleCapture();
    EXPECT_EQ(recognizer->recognitions.size(), 1u);
    EXPECT_EQ(std::count(engine->calls.begin(), engine->calls.end(), "start default"), 1);
    // The first start took generation 1 and was overtaken before it got as far as reporting
    // permissions, which is why there is one permissions event and not two.
    EXPECT_EQ(engine->session->generation, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"permissions 111"}));
}

TEST_F(OxaVoiceCaptureControllerTests, ACancelWhileTheStartChecksEndsItWithoutACallback) {
    recognizer->loading = std::make_shared<SessionTask>();
    controller.start();
    settleCapture();
    controller.cancel();
    // Lets the held start run on after the cancel. It must notice that it is no longer wanted, or
    // it would report permissions and open a recognition for a capture that nobody is waiting for.
    recognizer->loading->finish();
    settleCapture();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(recognizer->recognitions.empty());
    EXPECT_FALSE(controller.isActive());
}

TEST_F(OxaVoiceCaptureControllerTests, AReleaseWhileTheStartChecksStillEndsInOneResult) {
    recognizer->loading = std::make_shared<SessionTask>();
    controller.start();
    settleCapture();
    // The recogniser is still loading, so there is nothing to stop yet; the release has to be
    // remembered until the start gets through its checks.
    controller.finish();
    recognizer->loading->finish();
    settleCapture();
    // It listened and was released at once: the engine's stop follows its start, the recogniser
    // has its end of audio, and the final result completes the capture.
    EXPECT_EQ(engine->calls, (std::vector<std::string>{"stop", "start default", "stop"}));
    ASSERT_EQ(recognizer->recognitions.size(), 1u);
    EXPECT_TRUE(recognizer->recognitions.back()->ended);
    recognizer->report("", true);
    settleCapture();
    // Counts the completions, since the release and the final result could each lead to one. An
    // empty final transcript still completes the capture, so the caller is not left waiting.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("completed"); }), 1);
    EXPECT_EQ(events.back(), "completed '' speech=0 audio=0");
}

TEST_F(OxaVoiceCaptureControllerTests, AReleaseWhileCheckingThatEndsInAFailureGivesOnlyTheFailure) {
    recognizer->loading = std::make_shared<SessionTask>();
    recognizer->status = SpeechRecognizerStatus::notInstalled;
    controller.start();
    settleCapture();
    controller.finish();
    recognizer->loading->finish();
    settleCapture();
    EXPECT_EQ(events, (std::vector<std::string>{"permissions 110", "failed " + std::string(title(OxaVoiceCaptureFailure::speechRecognitionNotInstalled))}));
    // Wakes any time-out that the remembered release might have set; a completion after the
    // failure would make a third event.
    sleeper->wake();
    settleCapture();
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(OxaVoiceCaptureControllerTests, AReleaseBeforeAnyStartDoesNothing) {
    // Must leave no trace: if this release were remembered, the start below would be stopped at
    // once and the calls would end in a second "stop", as they do for a release during the checks.
    controller.finish();
    settleCapture();
    controller.start();
    settleCapture();
    EXPECT_TRUE(controller.isActive());
    EXPECT_EQ(engine->calls, (std::vector<std::string>{"stop", "start default"}));
}

TEST_F(OxaVoiceCaptureControllerTests, StartFailuresAreReportedWithThePermissionsLearned) {
    using P = OxaMicrophoneProblem;
    using F = OxaVoiceCaptureFailure;
    struct Case {
        std::optional<P> microphone;
        SpeechRecognizerStatus recognizer;
        std::string permissions;
        F failure;
    };
    // Each microphone problem clears the first digit and leaves the recogniser's digits as they
    // were learned. In the second row both sides fail: the permissions show both, 010, but the one
    // failure reported is the microphone's.
    const std::vector<Case> cases{
        {P::refused, SpeechRecognizerStatus::ready, "permissions 011", F::microphonePermissionRequired},
        {P::refused, SpeechRecognizerStatus::notInstalled, "permissions 010", F::microphonePermissionRequired},
        {P::noSoundServer, SpeechRecognizerStatus::ready, "permissions 011", F::noSoundServer},
        {P::noMicrophone, SpeechRecognizerStatus::ready, "permissions 011", F::noMicrophone},
        {P::cannotOpen, SpeechRecognizerStatus::ready, "permissions 011", F::microphoneDidNotOpen},
        {std::nullopt, SpeechRecognizerStatus::notInstalled, "permissions 110", F::speechRecognitionNotInstalled},
        {std::nullopt, SpeechRecognizerStatus::unavailable, "permissions 110", F::speechRecognitionUnavailable},
    };
    // All cases run on the same controller, so each failed start also has to leave it able to
    // start again.
    for (const Case& c : cases) {
        events.clear();
        microphone = c.microphone ? OxaMicrophoneCheck::failed(*c.microphone, "USB Mic") : OxaMicrophoneCheck::available();
        recognizer->status = c.recognizer;
        controller.start();
        settleCapture();
        EXPECT_EQ(events, (std::vector<std::string>{c.permissions, "failed " + std::string(title(c.failure))}))
            << c.permissions << " " << title(c.failure);
        EXPECT_FALSE(controller.isActive());
    }
    EXPECT_TRUE(recognizer->recognitions.empty());
    // rfind with position 0 matches only at the beginning of the string, so this rules out every
    // "start ..." call but allows the "stop" calls.
    for (const std::string& call : engine->calls) EXPECT_NE(call.rfind("start", 0), 0u) << "the engine was started";
}

// The sound system as the check asks it, answered by the test: nothing here depends on this
// computer having a sound server or not.
struct ScriptedSoundSystem {
    SoundServerState server = SoundServerState::running;
    std::optional<std::string> input = "Built-in Audio";
    bool opens = true;
    std::vector<std::string> asked;

    SoundSystemQueries queries() {
        return {[this] { return server; },
                [this](const OxaMicrophoneSelection& selection) {
                    asked.push_back("input " + selection.deviceUID.value_or("default"));
                    return input;
                },
                [this](const OxaMicrophoneSelection& selection) {
                    asked.push_back("open " + selection.deviceUID.value_or("default"));
                    return opens;
                }};
    }
};

OxaMicrophoneCheck checked(ScriptedSoundSystem& system, OxaMicrophoneSelection selection = {}) {
    // The server is asked on a worker; the answer comes back to this thread.
    const auto result = std::make_shared<std::optional<OxaMicrophoneCheck>>();
    // The values are passed as parameters and not captured, because the lambda is a temporary that
    // is gone after this statement, while a coroutine keeps its own copies of its parameters. The
    // shared result likewise stays valid for the coroutine if the wait below gives up.
    startDetached([](SoundSystemQueries queries, OxaMicrophoneSelection selection,
                     std::shared_ptr<std::optional<OxaMicrophoneCheck>> result) -> QCoro::Task<void> {
        *result = co_await checkMicrophone(std::move(selection), std::move(queries));
    }(system.queries(), std::move(selection), result));
    if (!spinUntil([&] { return result->has_value(); })) throw std::runtime_error("the check did not end");
    return **result;
}

TEST(MicrophoneCheck, TellsAMissingServerARefusalAMissingInputAndAnInputThatDoesNotOpenApart) {
    using P = OxaMicrophoneProblem;
    struct Case {
        const char* name;
        SoundServerState server;
        std::optional<std::string> input;
        bool opens;
        OxaMicrophoneCheck expected;
        std::vector<std::string> asked;
    };
    // The last column shows how far the check went: an absent or refusing server ends it before
    // any input is asked for, and without an input nothing is opened. Only the failure to open
    // carries the input's name.
    const Case cases[] = {
        {"no sound server", SoundServerState::absent, "Built-in Audio", true, OxaMicrophoneCheck::failed(P::noSoundServer), {}},
        {"a server that refuses the app", SoundServerState::refused, "Built-in Audio", true,
         OxaMicrophoneCheck::failed(P::refused), {}},
        {"no input", SoundServerState::running, std::nullopt, true, OxaMicrophoneCheck::failed(P::noMicrophone),
         {"input usb-mic"}},
        {"an input that does not open", SoundServerState::running, "USB Mic", false,
         OxaMicrophoneCheck::failed(P::cannotOpen, "USB Mic"), {"input usb-mic", "open usb-mic"}},
        {"an input that opens", SoundServerState::running, "USB Mic", true, OxaMicrophoneCheck::available(),
         {"input usb-mic", "open usb-mic"}},
    };
    for (const Case& c : cases) {
        ScriptedSoundSystem system;
        system.server = c.server;
        system.input = c.input;
        system.opens = c.opens;
        EXPECT_EQ(checked(system, OxaMicrophoneSelection{"usb-mic"}), c.expected) << c.name;
        EXPECT_EQ(system.asked, c.asked) << c.name;
    }
    EXPECT_FALSE(canOpenInput(QAudioDevice())) << "an input that is not there never opens";
}

// The probe finds the tests' own sound server, and none where no server listens: the one place
// the real libpulse connection is tried, against servers the test chooses.
TEST(SoundServerProbe, FindsTheSessionsServerAndNoneWhereNoServerListens) {
    EXPECT_EQ(probeSoundServer(), SoundServerState::running);
    const QByteArray server = qgetenv("PULSE_SERVER");
    QTemporaryDir folder;
    // Points the client library at a socket path in a new, empty folder, where no server can be
    // listening.
    qputenv("PULSE_SERVER", ("unix:" + folder.filePath("no-server")).toUtf8());
    EXPECT_EQ(probeSoundServer(), SoundServerState::absent);
    // The variable belongs to the whole process, so it is put back for the tests that follow; the
    // last probe shows that the server is found again.
    qputenv("PULSE_SERVER", server);
    EXPECT_EQ(probeSoundServer(), SoundServerState::running);
}

TEST_F(OxaVoiceCaptureControllerTests, AnEngineThatFailsToStartTearsTheCaptureDown) {
    controller.start();
    settleCapture();
    const auto recognition = recognizer->recognitions.back();
    engine->failed(engine->session->generation);
    settleCapture();
    EXPECT_EQ(events.back(), "failed " + std::string(title(OxaVoiceCaptureFailure::audioEngineStartFailed)));
    EXPECT_TRUE(recognition->cancelled);
    EXPECT_FALSE(controller.isActive());
    // Nothing of that capture counts any more.
    recognition->handler("late", true, false);
    settleCapture();
    EXPECT_EQ(events.back(), "failed " + std::string(title(OxaVoiceCaptureFailure::audioEngineStartFailed)));
}

TEST_F(OxaVoiceCaptureControllerTests, ReportsOfAnOlderCaptureAreDropped) {
    listen();
    // Copies what belongs to the first capture before the second listen replaces it in the engine.
    // The first is not finished or cancelled by the test, so the second start has to end it.
    const auto old = engine->session;
    const auto oldLevel = engine->level;
    const auto oldFailed = engine->failed;
    const auto oldRecognition = recognizer->recognitions.back();
    listen();
    // The old level and failure carry generation 1 while the controller is at 2. The recognition's
    // handler takes no number from the test, so its result has to be told apart in another way.
    oldLevel(old->generation, 0.8);
    oldFailed(old->generation);
    oldRecognition->handler("stale", true, false);
    settleCapture();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(levels.empty());
    EXPECT_TRUE(oldRecognition->cancelled);
    EXPECT_FALSE(old->isActive());
    EXPECT_TRUE(controller.isActive());
}

TEST_F(OxaVoiceCaptureControllerTests, CancelWhileFinalizingNeverCompletes) {
    listen();
    recognizer->report("turn", false);
    controller.finish();
    settleCapture();
    // Comes while the controller waits for either the final result or the time-out. Both are then
    // triggered, and neither may complete the capture or add a transcript.
    controller.cancel();
    recognizer->report("turn", true);
    sleeper->wake();
    settleCapture();
    EXPECT_EQ(events, (std::vector<std::string>{"transcript turn"}));
}

TEST_F(OxaVoiceCaptureControllerTests, AChosenMicrophoneThatIsGoneIsStillAskedForByItsID) {
    // The engine falls back to the default input; the controller passes the choice as stored.
    selection.deviceUID = "unplugged-mic";
    controller.start();
    settleCapture();
    EXPECT_EQ(engine->calls.back(), "start unplugged-mic");
    engine->started(engine->session->generation);
    settleCapture();
    EXPECT_TRUE(controller.isActive());
}

} // namespace
} // namespace oxa::testing
