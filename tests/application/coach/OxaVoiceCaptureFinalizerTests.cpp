/*
 * Checks that a voice capture ends once: on a final transcript, on a recogniser error, or when the
 * time-out after release runs out, and that a cancelled one gives no result. The finalizer gets a
 * completion callback and a sleeper. A virtual sleeper stands in for real waiting, and the fixture
 * stores each result with the virtual time at which it came. Tests feed levels and transcripts,
 * release, move the clock with advance and then read the results. The remaining tests cover the
 * level computed from raw 16-bit samples and the texts for each capture failure.
 */
#include "application/coach/voice/OxaVoiceCaptureFinalizer.h"

#include "application/coach/SpeechTestDoubles.h"
#include "application/leakanalysis/TaskRunner.h"
#include "application/session/SessionTask.h"

#include <gtest/gtest.h>

#include <cmath>

namespace oxa::testing {
namespace {

// Time that moves only when the test says: every sleep ends once the clock reaches its end.
class VirtualSleeper final : public OxaSleeping {
public:
    // In seconds from the start of the test. The fixture's callback reads it, so each result is
    // stamped with the time at which the callback ran.
    double now = 0;

    // The end time is fixed when the sleep begins, as now + seconds: a sleep of 1.5 begun at 0.5
    // ends at 2.0. The task is shared by the list, the listener and this coroutine, and whichever
    // comes first, advance or a cancel, finishes it.
    QCoro::Task<void> sleep(double seconds, OxaCancellation cancellation) override {
        auto task = std::make_shared<SessionTask>();
        sleepers_.push_back({now + seconds, task});
        // Kept in a named variable so that it lives in the coroutine frame across the co_await. A
        // discarded return value would be destroyed before the wait began.
        const auto listener = cancellation.onCancel([task] { task->finish(); });
        co_await task;
    }
    void advance(double seconds) {
        // The clock moves first, so a callback run by a woken sleep sees the new time. A step is
        // taken in one jump: advancing from 0 to 2 stamps a sleep due at 1.5 with 2, so a test
        // that checks the time has to step exactly to it.
        now += seconds;
        // Entries stay in the list after they end, so finish() can be called again on a task that
        // is already finished, and has to accept that. The margin of 1e-9 covers binary rounding
        // when several steps add up to a due time.
        for (auto& [until, task] : sleepers_)
            if (until <= now + 1e-9) task->finish();
        // Tests read the results straight after advance, so whatever the woken sleeps lead to has
        // to have happened before it returns.
        settleSpeech();
    }

private:
    std::vector<std::pair<double, std::shared_ptr<SessionTask>>> sleepers_;
};

class OxaVoiceCaptureFinalizerTests : public ::testing::Test {
protected:
    void SetUp() override { ensureCoreApplication(); }

    // The callback holds a plain pointer to the fixture, so a finalizer must not complete after
    // the test is over. Each finalizer made here appends to the same results, which is why the
    // loops clear them at the start of each round.
    std::shared_ptr<OxaVoiceCaptureFinalizer> make() {
        return std::make_shared<OxaVoiceCaptureFinalizer>(
            OxaVoiceCaptureFinalizer::defaultTimeoutNanoseconds,
            [this](const OxaVoiceCaptureResult& result) { results.push_back({sleeper->now, result}); }, sleeper);
    }

    // One clock serves all finalizers of a test and is not set back between the rounds of a loop.
    std::shared_ptr<VirtualSleeper> sleeper = std::make_shared<VirtualSleeper>();
    std::vector<std::pair<double, OxaVoiceCaptureResult>> results;
};

TEST_F(OxaVoiceCaptureFinalizerTests, SpeechIsALevelStrictlyAboveTheThreshold) {
    // 0.06 and 0.0601 bracket the threshold. The value itself is not speech, so a comparison with
    // >= would fail the first row.
    const std::vector<std::pair<double, bool>> levels{{0.06, false}, {0.0601, true}, {0.0, false}, {1.0, true}};
    for (const auto& [level, speech] : levels) {
        results.clear();
        auto finalizer = make();
        finalizer->recordAudio(level);
        // The first flag marks a final transcript, the second a recogniser error. A final one
        // completes the capture without a release, so no clock is needed here.
        finalizer->receive("hello", true, false);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].second, (OxaVoiceCaptureResult{"hello", speech, true})) << level;
    }
}

TEST_F(OxaVoiceCaptureFinalizerTests, AFinalTranscriptHalfASecondAfterReleaseEndsTheCaptureAndTheTimeOutNeverFires) {
    auto finalizer = make();
    finalizer->recordAudio(0.3);
    finalizer->receive("raise the", false, false);
    finalizer->release();
    sleeper->advance(0.5);
    EXPECT_TRUE(results.empty());
    // The final text replaces the partial one. The result is stamped 0.5, the moment it arrived,
    // and the next step takes the clock to 2.5, well past the time-out at 1.5, without adding a
    // second result.
    finalizer->receive("raise the river", true, false);
    sleeper->advance(2.0);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_DOUBLE_EQ(results[0].first, 0.5);
    EXPECT_EQ(results[0].second, (OxaVoiceCaptureResult{"raise the river", true, true}));
}

TEST_F(OxaVoiceCaptureFinalizerTests, WithoutAFinalResultTheTimeOutKeepsTheLastPartialAndLaterLevelsAreIgnored) {
    auto finalizer = make();
    finalizer->receive("check the", false, false);
    // An update without a transcript must leave the last partial in place, so "check the" is what
    // the time-out reports.
    finalizer->receive(std::nullopt, false, false);
    finalizer->release();
    // Far above the threshold, yet it comes after the release, so the result must still say that
    // no speech was heard.
    finalizer->recordAudio(0.9);
    // The release was at 0 and the time-out is due at 1.5: 1.4 falls short, and the next 0.1
    // reaches it.
    sleeper->advance(1.4);
    EXPECT_TRUE(results.empty());
    sleeper->advance(0.1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_DOUBLE_EQ(results[0].first, 1.5);
    EXPECT_EQ(results[0].second, (OxaVoiceCaptureResult{"check the", false, false}));
    finalizer->receive("too late", true, false);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(OxaVoiceCaptureFinalizerTests, AFinalWhileHeldOrARecogniserErrorEndsAtOnceAndReleaseThenDoesNothing) {
    for (const bool failed : {false, true}) {
        results.clear();
        auto finalizer = make();
        // The first round sends a final transcript, the second a partial one together with an
        // error. Both complete at once and keep the text.
        finalizer->receive("flop", !failed, failed);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].second.transcript, "flop");
        // A release after the end must neither mark the finalizer as released nor start a
        // time-out; the 2 seconds that follow would show a second result.
        finalizer->release();
        EXPECT_FALSE(finalizer->isReleased());
        sleeper->advance(2);
        EXPECT_EQ(results.size(), 1u);
    }
}

TEST_F(OxaVoiceCaptureFinalizerTests, ACancelNeverCompletes) {
    auto finalizer = make();
    finalizer->release();
    // Cancelled while the time-out is already running. Neither the 5 seconds, more than the 1.5 it
    // needed, nor a later final transcript may bring a result.
    finalizer->cancel();
    sleeper->advance(5);
    finalizer->receive("anything", true, false);
    EXPECT_TRUE(results.empty());
}

TEST(OxaPCMLevelTests, MetersLittleEndianSamplesAsRMSTimes24) {
    // Writes the low byte first whatever the byte order of the machine. Going through uint16_t
    // keeps the bit pattern of negative values: -512 becomes 0xFE00, so the bytes are 00 FE.
    const auto samples = [](std::initializer_list<int16_t> values) {
        std::string bytes;
        for (const int16_t value : values) {
            const auto raw = static_cast<uint16_t>(value);
            bytes.push_back(static_cast<char>(raw & 0xFF));
            bytes.push_back(static_cast<char>(raw >> 8));
        }
        return bytes;
    };
    // Input too short for one sample gives 0 and must not divide by a count of zero. Full-scale
    // samples would come to about 24, so the result is capped at 1. -32768 has no positive int16_t
    // counterpart, so its magnitude needs a wider type. The pair 512 and -512 averages to 0 but
    // has an RMS of 512, which tells the two measures apart.
    const std::vector<std::pair<std::string, double>> cases{
        {"", 0},
        {std::string(1, '\x7F'), 0},
        {samples({0, 0, 0}), 0},
        {samples({32767, 32767}), 1},
        {samples({-32768}), 1},
        // 512 / 32768 = 1/64, times 24 = 0.375; read big-endian it would be 2 / 32768.
        {samples({512, -512}), 0.375},
        // The odd trailing byte is ignored.
        {samples({512}) + "\x7F", 0.375},
    };
    for (const auto& [bytes, level] : cases)
        EXPECT_NEAR(OxaPCMLevel::levelOfLittleEndianInt16(bytes), level, 1e-9) << bytes.size();
}

TEST(OxaVoiceCaptureFailureTests, TitlesAndMessagesPerPlatform) {
    struct Row {
        OxaVoiceCaptureFailure failure;
        std::string_view title;
        std::string onLinux;
        std::string macos;
        std::string windowsStart;
        bool offersSettings;
    };
    // Not const, because the rows for the sound system are appended below with one text for all
    // three platforms. The last column is true where the remedy lies in the system settings: the
    // two permissions and the missing speech language.
    std::vector<Row> rows{
        {OxaVoiceCaptureFailure::microphonePermissionRequired, "Enable Microphone Access",
         "OXAPoker needs microphone access before hold-to-talk can listen. Open System Settings, allow microphone "
         "access under Sound, then check again.",
         "OXAPoker needs microphone permission before hold-to-talk can listen. Open System Settings, enable OXAPoker "
         "under Microphone, then check again.",
         "OXAPoker needs microphone permission before hold-to-talk can listen. Open Windows Settings", true},
        {OxaVoiceCaptureFailure::speechRecognitionPermissionRequired, "Enable Speech Recognition",
         "OXAPoker needs speech recognition to transcribe your voice for OXA. Install the English speech model, then "
         "check again.",
         "OXAPoker needs Speech Recognition permission to transcribe your voice for OXA. Open System Settings, enable "
         "Speech Recognition for OXAPoker, then check again.",
         "OXAPoker needs speech recognition to transcribe", true},
        {OxaVoiceCaptureFailure::speechRecognitionNotInstalled, "Add a Speech Language",
         "Speech recognition for English isn\u2019t installed on this computer. Install the English speech model, "
         "then check again.",
         "Speech recognition for your language isn\u2019t available on this Mac. Open System Settings, check Keyboard "
         "> Dictation, then check again.",
         "Windows speech recognition isn\u2019t installed", true},
        {OxaVoiceCaptureFailure::speechRecognitionUnavailable, "Speech Recognition Unavailable",
         "Linux speech recognition is currently unavailable. Try again in a moment, or use typed chat for now.",
         "macOS speech recognition is currently unavailable. Try again in a moment, or use typed chat for now.",
         "Windows speech recognition is currently unavailable.", false},
        {OxaVoiceCaptureFailure::audioEngineStartFailed, "Microphone Did Not Start",
         "OXAPoker couldn't start the microphone. Release and hold again.",
         "OXAPoker couldn't start the microphone. Release and hold again.",
         "OXAPoker couldn't start the microphone. Release and hold again.", false},
    };
    // The sound system's own failures read the same everywhere; none is a permission.
    const std::string noServer =
        "No sound server is running, so OXAPoker can\u2019t reach a microphone. Start your desktop\u2019s sound service "
        "(PipeWire or PulseAudio), then hold to talk again. You can keep typing to OXA meanwhile.";
    const std::string noMicrophone =
        "No microphone was found. Connect a microphone or switch one on in your sound settings, then hold to talk "
        "again. You can keep typing to OXA meanwhile.";
    const std::string didNotOpen =
        "The microphone could not be opened. Close any other program that is using it, or choose another microphone "
        "in Settings, then hold to talk again. You can keep typing to OXA meanwhile.";
    rows.push_back({OxaVoiceCaptureFailure::noSoundServer, "No Sound Server", noServer, noServer, noServer, false});
    rows.push_back({OxaVoiceCaptureFailure::noMicrophone, "No Microphone Found", noMicrophone, noMicrophone,
                    noMicrophone, false});
    rows.push_back({OxaVoiceCaptureFailure::microphoneDidNotOpen, "Microphone Did Not Open", didNotOpen, didNotOpen,
                    didNotOpen, false});
    for (const auto& row : rows) {
        EXPECT_EQ(title(row.failure), row.title);
        EXPECT_EQ(message(row.failure, OxaPlatform::linux), row.onLinux);
        // Without a platform argument the Linux text is expected.
        EXPECT_EQ(message(row.failure), row.onLinux);
        EXPECT_EQ(message(row.failure, OxaPlatform::macos), row.macos);
        // rfind with a start position of 0 can match at the very beginning or not at all, so 0
        // means that the text starts with the given words. The rest of the Windows text is left
        // open.
        EXPECT_EQ(message(row.failure, OxaPlatform::windows).rfind(row.windowsStart, 0), 0u) << row.title;
        EXPECT_EQ(offersSystemSettings(row.failure), row.offersSettings) << row.title;
    }
    // What a push-to-talk start reports for each problem of the microphone check.
    const std::pair<OxaMicrophoneProblem, OxaVoiceCaptureFailure> reported[] = {
        {OxaMicrophoneProblem::refused, OxaVoiceCaptureFailure::microphonePermissionRequired},
        {OxaMicrophoneProblem::noSoundServer, OxaVoiceCaptureFailure::noSoundServer},
        {OxaMicrophoneProblem::noMicrophone, OxaVoiceCaptureFailure::noMicrophone},
        {OxaMicrophoneProblem::cannotOpen, OxaVoiceCaptureFailure::microphoneDidNotOpen},
    };
    // Of these four, just the refused microphone becomes a failure that offers the system
    // settings, so mixing up two rows would send the player to the wrong remedy.
    for (const auto& [problem, failure] : reported) EXPECT_EQ(captureFailure(problem), failure) << title(failure);
}

} // namespace
} // namespace oxa::testing
