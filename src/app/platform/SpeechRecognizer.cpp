/*
 * Turns 16 kHz speech samples into text with PocketSphinx, on a thread that loads the model once
 * and runs every decoder call. Callers hold a handle whose requests are queued to that thread
 * behind the load, so a recognition may be started before the model is ready. Each recognition has
 * a shared state that identifies its utterance and carries the cancel flag. Results go to the
 * handler directly on the decoder's thread: partial texts while samples arrive, then one final
 * text or a failure.
 */
#include "app/platform/SpeechRecognizer.h"

#include "application/session/SessionTask.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <QObject>

#include <sphinxbase/err.h>
#include <pocketsphinx.h>

#include <mutex>

namespace oxa {

namespace {

// What a recognition shares with the decoder's thread: whether its reports still count.
struct SpeechRecognitionState {
    // Set from the caller's side while the decoder's thread reads it, hence atomic.
    std::atomic<bool> cancelled{false};
    SpeechRecognizing::ResultHandler handler;
};

} // namespace

// The decoder and the utterance in progress; lives on the recogniser's thread only.
class SpeechRecognizerWorker final : public QObject {
public:
    ~SpeechRecognizerWorker() override { release(); }

    // Only the files the model needs are checked: a grammar takes the place of the language model.
    // A missing file gives `notInstalled`; files that are there but cannot be loaded give
    // `unavailable`.
    SpeechRecognizerStatus load(const SpeechRecognizer::Model& model) {
        const auto present = [](const std::string& path) { return !path.empty() && QFileInfo::exists(QString::fromStdString(path)); };
        if (!present(model.acousticModel) || !present(model.dictionary) ||
            (model.grammar ? !present(*model.grammar) : !present(model.languageModel)))
            return SpeechRecognizerStatus::notInstalled;
        // The library's chatter would go to standard error for every utterance.
        err_set_logfp(nullptr);
        cmd_ln_t* config =
            model.grammar
                ? cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", model.acousticModel.c_str(), "-dict",
                              model.dictionary.c_str(), "-jsgf", model.grammar->c_str(), "-samprate", "16000", nullptr)
                // Without the flat second pass, which would search the whole utterance again once
                // the talk control is let go, the final transcript follows the release at once.
                : cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", model.acousticModel.c_str(), "-dict",
                              model.dictionary.c_str(), "-lm", model.languageModel.c_str(), "-fwdflat", "no",
                              "-samprate", "16000", nullptr);
        if (!config) return SpeechRecognizerStatus::unavailable;
        decoder_ = ps_init(config);
        // The decoder keeps its own reference to the configuration, so this one is dropped whether
        // or not the start succeeded.
        cmd_ln_free_r(config);
        return decoder_ ? SpeechRecognizerStatus::ready : SpeechRecognizerStatus::unavailable;
    }

    // The decoder holds one utterance at a time, so one still open is closed first, without a
    // report. If the new one cannot start, its handler hears the failure and `current_` stays
    // empty, which makes its later samples and end fall through.
    void begin(std::shared_ptr<SpeechRecognitionState> recognition) {
        abandon();
        if (recognition->cancelled) return;
        if (!decoder_ || ps_start_utt(decoder_) < 0) {
            recognition->handler(std::nullopt, false, true);
            return;
        }
        current_ = std::move(recognition);
        // Otherwise a first partial equal to the last one of the previous utterance would be held
        // back.
        lastHypothesis_.clear();
    }

    void process(const std::shared_ptr<SpeechRecognitionState>& recognition, const QByteArray& samples) {
        // Drops samples of a recognition that was replaced, failed or ended. A match also proves
        // that the decoder exists and has an utterance open.
        if (recognition != current_) return;
        // Cancelling only sets a flag; the utterance itself is closed here, when the next samples
        // arrive, or by a later end, begin or release.
        if (current_->cancelled) {
            abandon();
            return;
        }
        const auto count = static_cast<size_t>(samples.size() / 2);
        if (count == 0) return;
        // Samples arrive little-endian; the decoder takes them in the machine's order.
        const std::vector<int16_t> decoded = SpeechRecognizer::littleEndianSamples(samples);
        // The two FALSE arguments ask for the search to run now and say that more audio of this
        // utterance may follow.
        if (ps_process_raw(decoder_, reinterpret_cast<const int16*>(decoded.data()), count, FALSE, FALSE) < 0) {
            fail();
            return;
        }
        int32 score = 0;
        const char* hypothesis = ps_get_hyp(decoder_, &score);
        const std::string text = hypothesis ? hypothesis : "";
        // Partials are reported only when there is text and it has changed, so silence and
        // repeated guesses stay quiet.
        if (text.empty() || text == lastHypothesis_) return;
        lastHypothesis_ = text;
        current_->handler(text, false, false);
    }

    void end(const std::shared_ptr<SpeechRecognitionState>& recognition) {
        if (recognition != current_) return;
        // Emptied before the decoder is asked, so the recognition is over whichever way the call
        // goes.
        const auto finished = std::exchange(current_, {});
        if (ps_end_utt(decoder_) < 0) {
            if (!finished->cancelled) finished->handler(std::nullopt, false, true);
            return;
        }
        int32 score = 0;
        const char* hypothesis = ps_get_hyp(decoder_, &score);
        // The final report comes even with no words heard: an empty string means silence, while no
        // value means failure.
        if (!finished->cancelled) finished->handler(std::string(hypothesis ? hypothesis : ""), true, false);
    }

    // Can be called twice: the recogniser's destructor runs it on the decoder's thread, and the
    // worker's own destructor then finds nothing left to free.
    void release() {
        abandon();
        if (decoder_) ps_free(std::exchange(decoder_, nullptr));
    }

private:
    // Ends the utterance in progress without a report.
    void abandon() {
        if (!current_) return;
        current_.reset();
        ps_end_utt(decoder_);
    }

    void fail() {
        const auto failed = std::exchange(current_, {});
        ps_end_utt(decoder_);
        if (!failed->cancelled) failed->handler(std::nullopt, false, true);
    }

    ps_decoder_t* decoder_ = nullptr;
    // Set only between a successful utterance start and its end, so a non-null value implies an
    // open utterance.
    std::shared_ptr<SpeechRecognitionState> current_;
    std::string lastHypothesis_;
};

namespace {

// The caller's handle to one recognition. Samples and the end are queued in call order, whereas a
// cancel takes effect ahead of samples already waiting.
class PocketSphinxRecognition final : public SpeechRecognition {
public:
    PocketSphinxRecognition(SpeechRecognizerWorker* worker, std::shared_ptr<SpeechRecognitionState> state)
        : worker_(worker), state_(std::move(state)) {}

    void append(const QByteArray& samples) override {
        QMetaObject::invokeMethod(worker_, [worker = worker_, state = state_, samples] { worker->process(state, samples); },
                                  Qt::QueuedConnection);
    }
    void endAudio() override {
        QMetaObject::invokeMethod(worker_, [worker = worker_, state = state_] { worker->end(state); }, Qt::QueuedConnection);
    }
    void cancel() override { state_->cancelled = true; }

private:
    // Not owned: samples and the end may be sent only while the recogniser exists.
    SpeechRecognizerWorker* worker_;
    std::shared_ptr<SpeechRecognitionState> state_;
};

} // namespace

SpeechRecognizer::Model SpeechRecognizer::Model::english() {
    const std::string folder = "/usr/share/pocketsphinx/model/en-us/";
    return {folder + "en-us", folder + "cmudict-en-us.dict", folder + "en-us.lm.bin", std::nullopt};
}

// The status starts at -1, meaning not loaded yet; load results are zero or above. The thread is
// not started here, so an unused recogniser reads no model.
SpeechRecognizer::SpeechRecognizer(Model model)
    : model_(std::move(model)), worker_(new SpeechRecognizerWorker), status_(std::make_shared<std::atomic<int>>(-1)) {
    thread_.setObjectName(QStringLiteral("oxa.speech-recognizer"));
    worker_->moveToThread(&thread_);
}

SpeechRecognizer::~SpeechRecognizer() {
    // A blocking call to a thread that never started would wait forever. When it runs, the decoder
    // is freed there before the thread ends, and the worker is deleted once nothing can run on it.
    if (thread_.isRunning()) {
        SpeechRecognizerWorker* worker = worker_;
        QMetaObject::invokeMethod(worker, [worker] { worker->release(); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    delete worker_;
}

// The model takes tens of megabytes: it is read when the player first dictates, never before.
void SpeechRecognizer::startLoading() {
    // The load is the first request queued, so whatever either caller queues next finds it done.
    std::call_once(loading_, [this] {
        thread_.start();
        QMetaObject::invokeMethod(
            worker_, [worker = worker_, model = model_, status = status_] { *status = int(worker->load(model)); },
            Qt::QueuedConnection);
    });
}

QCoro::Task<SpeechRecognizerStatus> SpeechRecognizer::prepare() {
    startLoading();
    if (const int known = status_->load(); known >= 0) co_return SpeechRecognizerStatus(known);
    // Asked behind the load on the decoder's thread, answered on the main thread.
    auto loaded = std::make_shared<SessionTask>();
    QObject* main = QCoreApplication::instance();
    QMetaObject::invokeMethod(
        worker_,
        [main, loaded] { QMetaObject::invokeMethod(main, [loaded] { loaded->finish(); }, Qt::QueuedConnection); },
        Qt::QueuedConnection);
    // Kept locally so that nothing of the recogniser is read after the wait, during which it may
    // be destroyed.
    const std::shared_ptr<std::atomic<int>> status = status_;
    co_await loaded;
    co_return SpeechRecognizerStatus(status->load());
}

std::shared_ptr<SpeechRecognition> SpeechRecognizer::recognize(ResultHandler handler) {
    startLoading();
    auto state = std::make_shared<SpeechRecognitionState>();
    state->handler = std::move(handler);
    // Queued before the handle is returned, so the utterance begins ahead of any samples sent
    // through it.
    QMetaObject::invokeMethod(worker_, [worker = worker_, state] { worker->begin(state); }, Qt::QueuedConnection);
    return std::make_shared<PocketSphinxRecognition>(worker_, std::move(state));
}

// Built byte by byte, so the result is the same on any machine: 0x34 0x12 gives 0x1234, or 4660,
// and 0xFF 0xFF gives -1. An odd last byte is left out.
std::vector<int16_t> SpeechRecognizer::littleEndianSamples(const QByteArray& bytes) {
    std::vector<int16_t> samples(static_cast<size_t>(bytes.size() / 2));
    const auto* raw = reinterpret_cast<const uint8_t*>(bytes.constData());
    for (size_t index = 0; index < samples.size(); ++index)
        samples[index] = static_cast<int16_t>(static_cast<uint16_t>(raw[2 * index] | (raw[2 * index + 1] << 8)));
    return samples;
}

} // namespace oxa
