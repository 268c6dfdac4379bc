// Dictation end to end: espeak-ng speaks into the private server's microphone, the real engine
// captures it and PocketSphinx recognises it.

#include "app/EventLoopWait.h"
#include "app/platform/OxaVoiceCaptureController.h"
#include "app/platform/PrivateSoundServer.h"

#include "application/coach/CoachTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace oxa::testing {
namespace {

// Filled in by the callbacks that dictate() sets. If result and failure both stay empty, a wait
// ran out, and the tests stop at their ASSERT on the result.
struct Dictation {
    std::vector<std::string> partials;
    std::optional<OxaVoiceCaptureResult> result;
    std::optional<OxaVoiceCaptureFailure> failure;
    int levels = 0; // level reports while the control was held
    // Counts permission reports, which dictate() takes as its sign that the input is running.
    int started = 0;
};

// Holds the talk control while the sentence is spoken, then lets go; returns what came. The
// sleeper never wakes, so a result can only be the recogniser's final one.
Dictation dictate(std::shared_ptr<SpeechRecognizing> recognizer, const QString& sentence) {
    Dictation dictation;
    // Declared after dictation, so it is destroyed first: its callbacks hold references to that
    // local.
    OxaVoiceCaptureController controller([] { return OxaMicrophoneSelection{}; }, std::move(recognizer), nullptr,
                                         std::make_shared<ManualSleeper>());
    controller.onPermissionsChanged = [&](const OxaVoiceCapturePermissions&) { ++dictation.started; };
    controller.onLevelChanged = [&](double) { ++dictation.levels; };
    controller.onTranscriptChanged = [&](const std::string& text) { dictation.partials.push_back(text); };
    controller.onCompleted = [&](const OxaVoiceCaptureResult& result) { dictation.result = result; };
    controller.onFailure = [&](OxaVoiceCaptureFailure failure) { dictation.failure = failure; };
    controller.start();
    // Twice: before the input starts and once it has.
    if (!waitFor([&] { return dictation.started >= 2 || dictation.failure; }, 30000)) return dictation;
    // silence(0.3) is 4,800 samples or 9,600 bytes, and silence(0.5) is 16,000 bytes. They keep
    // the first and last words away from the ends of the input.
    const QByteArray speech = PrivateSoundServer::silence(0.3) + PrivateSoundServer::spokenSamples(sentence) +
                              PrivateSoundServer::silence(0.5);
    PrivateSoundServer::speakIntoMicrophone(speech);
    // A 16-bit mono frame takes two bytes; the integer division leaves out a last buffer that is
    // only partly filled.
    const int buffers = int(speech.size() / (OxaVoiceAudioEngine::bufferFrames * 2));
    // Letting go too early would cut the sentence short, so this waits for as many level reports
    // as the speech fills buffers, less one. Running out of time is not an error here: the control
    // is let go anyway.
    waitFor([&] { return dictation.levels >= buffers - 1; }, 20000);
    controller.finish();
    waitFor([&] { return dictation.result || dictation.failure; }, 20000);
    return dictation;
}

// The bytes ff 7f 00 80 are two samples, 0x7FFF = 32767 and 0x8000 = -32768, the two ends of the
// range. Three bytes give one sample, 0x0201 = 513, as the odd last byte is dropped, and no bytes
// give no samples.
TEST(OxaVoiceRecognitionTests, SamplesAreReadLittleEndianWhateverTheMachine) {
    // Read in the machine's order on a big-endian machine, 0x0100 would be 1 and 0x7FFF -129.
    const std::vector<std::pair<QByteArray, std::vector<int16_t>>> cases{
        {QByteArray::fromHex("0001"), {256}},
        {QByteArray::fromHex("ff7f0080"), {32767, -32768}},
        {QByteArray::fromHex("ffff0100"), {-1, 1}},
        {QByteArray::fromHex("010203"), {0x0201}},
        {QByteArray(), {}},
    };
    for (const auto& [bytes, samples] : cases)
        EXPECT_EQ(SpeechRecognizer::littleEndianSamples(bytes), samples) << bytes.toHex().toStdString();
}

// The grammar allows four moves, each alone or followed by one of three streets, so 4 x (1 + 3) =
// 16 sentences. With so few to choose from, the test can ask for the exact words.
TEST(OxaVoiceRecognitionTests, ASmallGrammarHearsTheSentenceExactly) {
    QTemporaryDir folder;
    QFile grammar(folder.filePath("poker.gram"));
    ASSERT_TRUE(grammar.open(QIODevice::WriteOnly));
    grammar.write("#JSGF V1.0;\ngrammar poker;\n"
                  "public <move> = (check | raise | fold | call) [on the (flop | turn | river)];\n");
    // Closing writes the buffered text to disk, where the recogniser finds it by name.
    grammar.close();
    auto model = SpeechRecognizer::Model::english();
    model.grammar = grammar.fileName().toStdString();

    const auto recognizer = std::make_shared<SpeechRecognizer>(model);
    EXPECT_FALSE(recognizer->hasStartedLoading()) << "the model waits for the first dictation";
    const Dictation dictation = dictate(recognizer, "raise on the river");
    EXPECT_TRUE(recognizer->hasStartedLoading());
    ASSERT_FALSE(dictation.failure);
    ASSERT_TRUE(dictation.result);
    EXPECT_EQ(dictation.result->transcript, "raise on the river");
    EXPECT_TRUE(dictation.result->receivedAudio);
    EXPECT_TRUE(dictation.result->detectedSpeech);
}

TEST(OxaVoiceRecognitionTests, TheFullEnglishModelGivesPartialsThenItsFinalTranscript) {
    const Dictation dictation =
        dictate(std::make_shared<SpeechRecognizer>(), "I always check the flop when the pot is small");
    ASSERT_FALSE(dictation.failure);
    ASSERT_TRUE(dictation.result);
    EXPECT_FALSE(dictation.partials.empty());
    EXPECT_FALSE(dictation.result->transcript.empty());
    // With a large vocabulary the words are not exact; the final result is the last transcript.
    EXPECT_EQ(dictation.result->transcript, dictation.partials.back());
}

// Neither case needs any speech: the failure must follow from start() alone, and its kind must
// tell a missing acoustic model from a broken grammar.
TEST(OxaVoiceRecognitionTests, ARecognizerThatCannotLoadFailsTheStart) {
    QTemporaryDir folder;
    QFile broken(folder.filePath("broken.gram"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("this is not a grammar");
    broken.close();
    struct Case {
        std::string what;
        SpeechRecognizer::Model model;
        OxaVoiceCaptureFailure failure;
    };
    auto missing = SpeechRecognizer::Model::english();
    // Nothing creates this folder inside the temporary one, so the path leads nowhere.
    missing.acousticModel = folder.filePath("en-us").toStdString();
    auto unreadable = SpeechRecognizer::Model::english();
    unreadable.grammar = broken.fileName().toStdString();
    const std::vector<Case> cases{{"no acoustic model", missing, OxaVoiceCaptureFailure::speechRecognitionNotInstalled},
                                  {"a broken grammar", unreadable, OxaVoiceCaptureFailure::speechRecognitionUnavailable}};
    for (const Case& c : cases) {
        // A controller and a recogniser of its own for each case keep one failed load from
        // touching the next.
        OxaVoiceCaptureController controller([] { return OxaMicrophoneSelection{}; },
                                             std::make_shared<SpeechRecognizer>(c.model));
        std::optional<OxaVoiceCaptureFailure> failure;
        controller.onFailure = [&](OxaVoiceCaptureFailure reported) { failure = reported; };
        controller.start();
        // An ASSERT, because *failure below may be read only once it holds a value.
        ASSERT_TRUE(waitFor([&] { return failure.has_value(); }, 10000)) << c.what;
        EXPECT_EQ(*failure, c.failure) << c.what;
    }
}

} // namespace
} // namespace oxa::testing
