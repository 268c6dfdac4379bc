#pragma once

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Whether the recogniser can take a capture: its English model missing, the decoder failing to
// start, or ready.
enum class SpeechRecognizerStatus { ready, notInstalled, unavailable };

// One utterance being recognised. `append` and `endAudio` may be called from any thread (the
// microphone's); `cancel` drops every later report.
class SpeechRecognition {
public:
    virtual ~SpeechRecognition() = default;
    // 16 kHz mono 16-bit little-endian samples, in order.
    virtual void append(const QByteArray& samples) = 0;
    // No more audio: the final result follows.
    virtual void endAudio() = 0;
    virtual void cancel() = 0;
};

// Speech to text for US English with partial results.
class SpeechRecognizing {
public:
    // A report: the best transcript so far (none when there is no result), whether it is the
    // final one, whether the recogniser failed. Called on the recogniser's own thread.
    using ResultHandler = std::function<void(const std::optional<std::string>& transcript, bool isFinal, bool hadError)>;

    virtual ~SpeechRecognizing() = default;
    // Waits until the recogniser has loaded (once) and says whether it can listen.
    virtual QCoro::Task<SpeechRecognizerStatus> prepare() = 0;
    // Starts an utterance whose reports go to `handler`.
    virtual std::shared_ptr<SpeechRecognition> recognize(ResultHandler handler) = 0;
};

class SpeechRecognizerWorker;

// PocketSphinx over the `pocketsphinx-en-us` model. The decoder is made once, on a thread of its
// own, at the first `prepare` or `recognize` (a player who never dictates never loads it); every
// utterance is decoded there, one at a time, and a newer utterance ends an older one without a
// report.
class SpeechRecognizer final : public SpeechRecognizing {
public:
    struct Model {
        std::string acousticModel; // the folder of the acoustic model
        std::string dictionary;
        std::string languageModel; // an n-gram model; unused when a grammar is given
        std::optional<std::string> grammar; // a JSGF grammar file that restricts what is heard

        // The English model as Debian installs it.
        static Model english();
    };

    explicit SpeechRecognizer(Model model = Model::english());
    ~SpeechRecognizer() override;
    SpeechRecognizer(const SpeechRecognizer&) = delete;
    SpeechRecognizer& operator=(const SpeechRecognizer&) = delete;

    QCoro::Task<SpeechRecognizerStatus> prepare() override;
    std::shared_ptr<SpeechRecognition> recognize(ResultHandler handler) override;

    // The samples of 16-bit little-endian PCM, whatever this machine's byte order; a trailing odd
    // byte is left out.
    static std::vector<int16_t> littleEndianSamples(const QByteArray& bytes);

    // Whether the model was asked for (the first `prepare` or `recognize`).
    bool hasStartedLoading() const { return thread_.isRunning(); }

private:
    void startLoading();

    Model model_;
    std::once_flag loading_;
    QThread thread_;
    SpeechRecognizerWorker* worker_;
    std::shared_ptr<std::atomic<int>> status_; // -1 while loading, else a SpeechRecognizerStatus
};

} // namespace oxa
