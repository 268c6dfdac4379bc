// What the player waits for after letting go of the talk control: a 4-second sentence spoken by
// espeak-ng into the microphone of a private PulseAudio server (a pipe source fed in real time, a
// 1,024-frame buffer every 64 ms), captured by the capture controller with the engine and the
// PocketSphinx recogniser (the full English model) as the application wires them. In a fresh
// process: the recogniser's load (the first start, apart), then per run the time from release to
// the final transcript. Apart from the microphone: the decoder's real-time factor, the whole
// sentence decoded as fast as it goes, divided by its length. Peak resident memory at the end.
//
// Usage: oxa_bench_coach_dictation

#include "../common/PeakMemory.h"
#include "app/platform/OxaVoiceCaptureController.h"
#include "app/platform/PrivateSoundServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace oxa {
namespace {

using DictationClock = std::chrono::steady_clock;

double millisecondsSince(DictationClock::time_point start) {
    return std::chrono::duration<double, std::milli>(DictationClock::now() - start).count();
}

template <class Condition>
bool waitForDictation(Condition condition, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return condition();
}

struct DictationRun {
    double startMs = -1;   // start until the microphone runs
    double releaseMs = -1; // release until the final transcript
    std::string transcript;
};

DictationRun dictateOnce(const std::shared_ptr<SpeechRecognizer>& recognizer, const QByteArray& speech) {
    OxaVoiceCaptureController controller([] { return OxaMicrophoneSelection{}; }, recognizer);
    int permissions = 0;
    int levels = 0;
    std::optional<OxaVoiceCaptureResult> result;
    bool failed = false;
    controller.onPermissionsChanged = [&](const OxaVoiceCapturePermissions&) { ++permissions; };
    controller.onLevelChanged = [&](double) { ++levels; };
    controller.onCompleted = [&](const OxaVoiceCaptureResult& completed) { result = completed; };
    controller.onFailure = [&](OxaVoiceCaptureFailure) { failed = true; };

    DictationRun run;
    const auto start = DictationClock::now();
    controller.start();
    if (!waitForDictation([&] { return permissions >= 2 || failed; }, 30'000) || failed) return run;
    run.startMs = millisecondsSince(start);

    // The sentence at the pace a person speaks it.
    constexpr qsizetype pieceBytes = OxaVoiceAudioEngine::bufferFrames * 2;
    qsizetype offset = 0;
    QTimer speaker;
    speaker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&speaker, &QTimer::timeout, [&] {
        if (offset >= speech.size()) return speaker.stop();
        testing::PrivateSoundServer::speakIntoMicrophone(speech.mid(offset, pieceBytes));
        offset += pieceBytes;
    });
    speaker.start(1000 * OxaVoiceAudioEngine::bufferFrames / OxaVoiceAudioEngine::sampleRate);
    const int buffers = int(speech.size() / pieceBytes);
    waitForDictation([&] { return levels >= buffers; }, 30'000);
    const auto release = DictationClock::now();
    controller.finish();
    waitForDictation([&] { return result.has_value() || failed; }, 30'000);
    if (result) {
        run.releaseMs = millisecondsSince(release);
        run.transcript = result->transcript;
    }
    return run;
}

// The sentence decoded without the microphone: time to the final result over its length.
double realTimeFactor(SpeechRecognizer& recognizer, const QByteArray& speech) {
    bool done = false;
    QObject main;
    const auto start = DictationClock::now();
    DictationClock::time_point end;
    auto recognition = recognizer.recognize([&](const std::optional<std::string>&, bool isFinal, bool hadError) {
        if (!isFinal && !hadError) return;
        QMetaObject::invokeMethod(&main, [&] {
            end = DictationClock::now();
            done = true;
        }, Qt::QueuedConnection);
    });
    recognition->append(speech);
    recognition->endAudio();
    waitForDictation([&] { return done; }, 60'000);
    const double seconds = double(speech.size()) / 2 / OxaVoiceAudioEngine::sampleRate;
    return std::chrono::duration<double>(end - start).count() / seconds;
}

} // namespace
} // namespace oxa

int main(int argc, char** argv) {
    oxa::testing::PrivateSoundServer::start();
    QCoreApplication application(argc, argv);
    const QByteArray sentence = oxa::testing::PrivateSoundServer::spokenSamples(
        "Against a tight opener from early position my ace jack should fold before the flop");
    const QByteArray speech = oxa::testing::PrivateSoundServer::silence(0.2) + sentence +
                              oxa::testing::PrivateSoundServer::silence(0.3);
    std::printf("utterance %.2f s\n", double(speech.size()) / 2 / 16000);

    auto recognizer = std::make_shared<oxa::SpeechRecognizer>();
    std::printf("run        to listening  release to final  transcript\n");
    for (int run = 0; run < 5; ++run) {
        const oxa::DictationRun timing = oxa::dictateOnce(recognizer, speech);
        std::printf("%-10s %10.1f ms  %13.1f ms  %s\n", run == 0 ? "first" : "next", timing.startMs, timing.releaseMs,
                    timing.transcript.c_str());
    }
    std::printf("real-time factor %.3f\n", oxa::realTimeFactor(*recognizer, speech));
    std::printf("peak memory %.0f MB\n", oxa::bench::peakResidentMegabytes());
    return 0;
}
