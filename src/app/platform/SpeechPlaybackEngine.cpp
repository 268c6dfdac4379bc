#include "app/platform/SpeechPlaybackEngine.h"

#include "application/session/SessionTask.h"
#include "support/Log.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QMetaObject>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <deque>

namespace oxa {

// Everything of the audio graph; lives on the engine's thread and is touched only there.
class SpeechPlaybackWorker final : public QObject {
public:
    struct ScheduledChunk {
        qint64 endFrame; // frames of the stream through this chunk
        std::function<void()> onPlayed;
    };

    std::atomic<qint64> bytesAtStart{-1};

    SpeechPlaybackWorker() {
        pumpTimer_.setInterval(10);
        QObject::connect(&pumpTimer_, &QTimer::timeout, this, [this] { pump(); });
    }

    void start(int sampleRate, std::function<void(double)> onLevel, const QAudioDevice& output) {
        reset();
        accepting_ = true;
        onLevel_ = std::move(onLevel);
        // A failure here is not reported: the first chunk tries again.
        ensureGraph(sampleRate, output);
    }

    void enqueue(const QByteArray& data, int sampleRate, std::function<void()> onPlayed,
                 std::function<void()> onFailure, const QAudioDevice& output) {
        if (!accepting_) return;
        onFailure_ = std::move(onFailure);
        const qint64 frames = data.size() / 2;
        if (frames == 0 || !ensureGraph(sampleRate, output)) {
            failChunk();
            return;
        }
        // Signed 16-bit little-endian samples over 32,767: 32,767 is 1.0, −32,768 just below −1.
        QByteArray samples(static_cast<qsizetype>(frames * sizeof(float)), Qt::Uninitialized);
        auto* out = reinterpret_cast<float*>(samples.data());
        const auto* in = reinterpret_cast<const uint8_t*>(data.constData());
        for (qint64 index = 0; index < frames; ++index) {
            const auto value = static_cast<int16_t>(static_cast<uint16_t>(in[2 * index] | (in[2 * index + 1] << 8)));
            out[index] = static_cast<float>(value) / 32767.0f;
        }
        pending_.append(samples);
        scheduledFrames_ += frames;
        scheduled_.push_back({scheduledFrames_, std::move(onPlayed)});
        bytesSeen_ += data.size();
        startPlaybackIfReady();
        pump();
    }

    void markStreamDone() {
        if (!accepting_) return;
        streamDone_ = true;
        if (sink_) startPlaybackIfReady();
        pump();
    }

    void reset() {
        ++fadeGeneration_;
        accepting_ = false;
        bytesSeen_ = 0;
        streamDone_ = false;
        playbackStarted_ = false;
        bytesAtStart = -1;
        onFailure_ = nullptr;
        onLevel_ = nullptr;
        pumpTimer_.stop();
        io_ = nullptr;
        retireSink();
        pending_.clear();
        scheduledFrames_ = 0;
        writtenFrames_ = 0;
        levelBlock_.clear();
        // The played reports of a torn-down stream still come; the playback drops them by
        // generation, as the graph's completion handlers would.
        for (auto& chunk : std::exchange(scheduled_, {}))
            if (chunk.onPlayed) chunk.onPlayed();
        sampleRate_ = 0;
        outputID_.clear();
    }

    void fadeOut(double seconds, std::shared_ptr<SessionTask> done) {
        accepting_ = false;
        const int generation = ++fadeGeneration_;
        if (!sink_ || !(seconds > 0)) {
            reset();
            resumeOnMain(done);
            return;
        }
        const double volume = sink_->volume();
        const int stepMs = std::max(1, static_cast<int>(std::lround(seconds / 12 * 1000)));
        sink_->setVolume(volume * 11 / 12);
        fadeStep(1, generation, volume, stepMs, std::move(done));
    }

    // The default output changed: a stream playing on the old one fails.
    void outputChanged(const QByteArray& defaultOutputID) {
        if (!sink_ || outputID_ == defaultOutputID) return;
        auto failure = std::exchange(onFailure_, {});
        reset();
        if (failure) failure();
    }

private:
    static void resumeOnMain(const std::shared_ptr<SessionTask>& done) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [done] { done->finish(); }, Qt::QueuedConnection);
    }

    void fadeStep(int step, int generation, double volume, int stepMs, std::shared_ptr<SessionTask> done) {
        QTimer::singleShot(stepMs, this, [this, step, generation, volume, stepMs, done] {
            if (fadeGeneration_ != generation || !sink_) {
                resumeOnMain(done);
                return;
            }
            if (step >= 11) {
                reset();
                resumeOnMain(done);
                return;
            }
            sink_->setVolume(volume * (11 - step) / 12);
            fadeStep(step + 1, generation, volume, stepMs, done);
        });
    }

    bool ensureGraph(int sampleRate, const QAudioDevice& output) {
        if (sink_ && sampleRate_ == sampleRate) return true;
        if (sampleRate <= 0 || output.isNull()) return false;
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Float);
        retireSink();
        sink_ = std::make_unique<QAudioSink>(output, format);
        sink_->setBufferSize(static_cast<qsizetype>(sampleRate / 5 * sizeof(float)));
        // The sink reports from inside its own calls; it is torn down on the next turn, never
        // under its own feet.
        QObject::connect(sink_.get(), &QAudioSink::stateChanged, this, [this, sink = sink_.get()](QAudio::State) {
            QMetaObject::invokeMethod(this, [this, sink] {
                if (sink_.get() == sink && sinkFailed()) failChunk();
            }, Qt::QueuedConnection);
        });
        sampleRate_ = sampleRate;
        outputID_ = output.id();
        return true;
    }

    // Destroying a sink lets the sound backend run this thread's queued requests in the middle
    // of the current one (a new stream's chunks would meet a half-reset engine and be dropped):
    // it goes once the current request is done.
    void retireSink() {
        if (!sink_) return;
        sink_->disconnect(this);
        sink_->stop();
        sink_.release()->deleteLater();
    }

    void startPlaybackIfReady() {
        if (!accepting_ || playbackStarted_ || !sink_) return;
        if (!streamDone_ && bytesSeen_ < SpeechPlaybackEngine::prebufferBytes) return;
        playbackStarted_ = true;
        bytesAtStart = bytesSeen_;
        log::category("SpeechPlayback")->debug("speech playback starting with {} bytes buffered, stream done: {}",
                                               bytesSeen_, streamDone_ ? 1 : 0);
        io_ = sink_->start();
        if (!io_ || sink_->error() == QAudio::OpenError) {
            failChunk();
            return;
        }
        pumpTimer_.start();
    }

    // Writes what the sink takes, meters it, and reports the chunks it has played.
    bool sinkFailed() const {
        return sink_->state() == QAudio::StoppedState ||
               (sink_->error() != QAudio::NoError && sink_->error() != QAudio::UnderrunError);
    }

    void pump() {
        // A stopped sink has let go of its stream: asking it for room would touch a freed one.
        if (!sink_ || !io_ || sinkFailed()) return;
        const qsizetype free = sink_->bytesFree();
        const qsizetype writable = std::min<qsizetype>(free - free % qsizetype(sizeof(float)), pending_.size());
        if (writable > 0) {
            const qint64 written = io_->write(pending_.constData(), writable);
            if (written > 0) {
                meter(QByteArrayView(pending_.constData(), written));
                pending_.remove(0, written);
                writtenFrames_ += written / qint64(sizeof(float));
            }
        }
        const qint64 processedFrames = sink_->processedUSecs() * sampleRate_ / 1'000'000;
        // At the stream's end the sink may stop short of its last frames' time; once everything
        // was written and the sink ran dry, all of it has played.
        const bool drained = pending_.isEmpty() && sink_->state() == QAudio::IdleState;
        while (!scheduled_.empty() && (scheduled_.front().endFrame <= processedFrames ||
                                       (drained && scheduled_.front().endFrame <= writtenFrames_))) {
            auto played = std::move(scheduled_.front().onPlayed);
            scheduled_.pop_front();
            if (played) played();
        }
    }

    void meter(QByteArrayView floats) {
        levelBlock_.append(floats.data(), floats.size());
        constexpr qsizetype blockBytes = SpeechPlaybackEngine::levelBlockFrames * sizeof(float);
        while (levelBlock_.size() >= blockBytes) {
            const auto* samples = reinterpret_cast<const float*>(levelBlock_.constData());
            float sum = 0;
            for (int index = 0; index < SpeechPlaybackEngine::levelBlockFrames; ++index) sum += samples[index] * samples[index];
            const float level = std::sqrt(sum / SpeechPlaybackEngine::levelBlockFrames) * 20;
            levelBlock_.remove(0, blockBytes);
            if (onLevel_) onLevel_(level <= 0 ? 0.0 : std::min(1.0, double(level)));
        }
    }

    void failChunk() {
        auto failure = std::exchange(onFailure_, {});
        reset();
        if (failure) failure();
    }

    bool accepting_ = false;
    qint64 bytesSeen_ = 0;
    bool streamDone_ = false;
    bool playbackStarted_ = false;
    int fadeGeneration_ = 0;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* io_ = nullptr;
    int sampleRate_ = 0;
    QByteArray outputID_;
    QByteArray pending_;
    QByteArray levelBlock_;
    qint64 scheduledFrames_ = 0;
    qint64 writtenFrames_ = 0;
    std::deque<ScheduledChunk> scheduled_;
    QTimer pumpTimer_{this};
    std::function<void(double)> onLevel_;
    std::function<void()> onFailure_;
};

SpeechPlaybackEngine::SpeechPlaybackEngine()
    : worker_(new SpeechPlaybackWorker), devices_(std::make_unique<QMediaDevices>()),
      output_(QMediaDevices::defaultAudioOutput()) {
    thread_.setObjectName(QStringLiteral("oxa.speech-playback"));
    worker_->moveToThread(&thread_);
    QObject::connect(devices_.get(), &QMediaDevices::audioOutputsChanged, devices_.get(), [this] {
        output_ = QMediaDevices::defaultAudioOutput();
        post([id = output_.id()](SpeechPlaybackWorker& worker) { worker.outputChanged(id); });
    });
    thread_.start();
}

SpeechPlaybackEngine::~SpeechPlaybackEngine() {
    devices_.reset();
    // The graph is torn down on its own thread before that thread ends; the worker itself goes
    // once nothing can run on it any more.
    SpeechPlaybackWorker* worker = worker_;
    QMetaObject::invokeMethod(worker, [worker] { worker->reset(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    delete worker_;
}

void SpeechPlaybackEngine::post(std::function<void(SpeechPlaybackWorker&)> work) {
    SpeechPlaybackWorker* worker = worker_;
    QMetaObject::invokeMethod(worker, [worker, work = std::move(work)] { work(*worker); }, Qt::QueuedConnection);
}

void SpeechPlaybackEngine::start(int sampleRate, std::function<void(double)> onLevel) {
    post([sampleRate, onLevel = std::move(onLevel), output = output_](SpeechPlaybackWorker& worker) mutable {
        worker.start(sampleRate, std::move(onLevel), output);
    });
}

void SpeechPlaybackEngine::enqueue(QByteArray data, int sampleRate, std::function<void()> onPlayed,
                                   std::function<void()> onFailure) {
    post([data = std::move(data), sampleRate, onPlayed = std::move(onPlayed), onFailure = std::move(onFailure),
          output = output_](SpeechPlaybackWorker& worker) mutable {
        worker.enqueue(data, sampleRate, std::move(onPlayed), std::move(onFailure), output);
    });
}

void SpeechPlaybackEngine::markStreamDone() {
    post([](SpeechPlaybackWorker& worker) { worker.markStreamDone(); });
}

void SpeechPlaybackEngine::stop() {
    post([](SpeechPlaybackWorker& worker) { worker.reset(); });
}

QCoro::Task<void> SpeechPlaybackEngine::fadeOut(double seconds) {
    auto done = std::make_shared<SessionTask>();
    post([seconds, done](SpeechPlaybackWorker& worker) { worker.fadeOut(seconds, done); });
    co_await done;
}

qint64 SpeechPlaybackEngine::bytesAtPlaybackStart() const { return worker_->bytesAtStart.load(); }

} // namespace oxa
