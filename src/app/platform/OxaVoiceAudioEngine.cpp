#include "app/platform/OxaVoiceAudioEngine.h"

#include "app/platform/MediaDevicesMicrophoneCatalog.h"
#include "application/coach/voice/OxaVoiceCaptureFinalizer.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QMetaObject>

namespace oxa {

void OxaVoiceAudioSession::append(const QByteArray& samples) {
    const std::lock_guard guard(lock_);
    if (isActive_ && request) request->append(samples);
}

void OxaVoiceAudioSession::deactivate(bool endAudio) {
    const std::lock_guard guard(lock_);
    if (!isActive_) return;
    isActive_ = false;
    if (endAudio && request) request->endAudio();
}

bool OxaVoiceAudioSession::isActive() const {
    const std::lock_guard guard(lock_);
    return isActive_;
}

// The current capture's source; lives on the engine's thread and is touched only there.
class OxaVoiceAudioWorker final : public QObject {
public:
    ~OxaVoiceAudioWorker() override { stop(); }

    void start(const QAudioDevice& input, std::shared_ptr<OxaVoiceAudioSession> session,
               std::function<void(int, double)> onLevel, const std::function<void(int)>& onStarted,
               const std::function<void(int)>& onFailed) {
        stop();
        const int generation = session->generation;
        QAudioFormat format;
        format.setSampleRate(OxaVoiceAudioEngine::sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (input.isNull()) {
            if (onFailed) onFailed(generation);
            return;
        }
        session_ = std::move(session);
        onLevel_ = std::move(onLevel);
        source_ = std::make_unique<QAudioSource>(input, format);
        source_->setBufferSize(OxaVoiceAudioEngine::bufferFrames * 2 * 4);
        io_ = source_->start();
        if (!io_ || source_->error() != QAudio::NoError || source_->state() == QAudio::StoppedState) {
            stop();
            if (onFailed) onFailed(generation);
            return;
        }
        description_ = input.description();
        QObject::connect(io_, &QIODevice::readyRead, this, [this] { drain(false); });
        if (onStarted) onStarted(generation);
    }

    void stop() {
        if (source_) {
            if (io_) drain(true);
            source_->disconnect(this);
            source_->stop();
            // Destroying a source lets the sound backend run this thread's queued requests in
            // the middle of this one (a queued stop would land inside a start): it goes once the
            // current request is done; the microphone is already let go by the stop.
            source_.release()->deleteLater();
        }
        io_ = nullptr;
        pending_.clear();
        session_.reset();
        onLevel_ = nullptr;
        description_.clear();
    }

    QString description_;

private:
    // Hands what the source has read on, a buffer of 1,024 frames at a time; at the end, the
    // rest too.
    void drain(bool toTheEnd) {
        if (io_) pending_.append(io_->readAll());
        constexpr qsizetype bufferBytes = OxaVoiceAudioEngine::bufferFrames * 2;
        while (pending_.size() >= bufferBytes || (toTheEnd && pending_.size() >= 2)) {
            const qsizetype size = std::min(bufferBytes, pending_.size() & ~qsizetype(1));
            const QByteArray buffer = pending_.first(size);
            pending_.remove(0, size);
            session_->append(buffer);
            if (onLevel_)
                onLevel_(session_->generation,
                         OxaPCMLevel::levelOfLittleEndianInt16(std::string_view(buffer.constData(), size_t(buffer.size()))));
        }
    }

    std::unique_ptr<QAudioSource> source_;
    QIODevice* io_ = nullptr;
    QByteArray pending_;
    std::shared_ptr<OxaVoiceAudioSession> session_;
    std::function<void(int, double)> onLevel_;
};

OxaVoiceAudioEngine::OxaVoiceAudioEngine() : worker_(new OxaVoiceAudioWorker) {
    thread_.setObjectName(QStringLiteral("oxa.voice-capture.audio-engine"));
    worker_->moveToThread(&thread_);
    thread_.start();
}

OxaVoiceAudioEngine::~OxaVoiceAudioEngine() {
    // The source is closed on its own thread before that thread ends.
    OxaVoiceAudioWorker* worker = worker_;
    QMetaObject::invokeMethod(worker, [worker] { worker->stop(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    delete worker_;
}

void OxaVoiceAudioEngine::start(const std::optional<std::string>& deviceID, std::shared_ptr<OxaVoiceAudioSession> session,
                                std::function<void(int, double)> onLevel, std::function<void(int)> onStarted,
                                std::function<void(int)> onFailed) {
    // The device list is read here, on the caller's thread, as the sound server sees it now.
    const QAudioDevice input = MediaDevicesMicrophoneCatalog::inputFor(deviceID);
    QMetaObject::invokeMethod(
        worker_,
        [worker = worker_, input, session = std::move(session), onLevel = std::move(onLevel),
         onStarted = std::move(onStarted), onFailed = std::move(onFailed)]() mutable {
            worker->start(input, std::move(session), std::move(onLevel), onStarted, onFailed);
        },
        Qt::QueuedConnection);
}

void OxaVoiceAudioEngine::stop() {
    QMetaObject::invokeMethod(worker_, [worker = worker_] { worker->stop(); }, Qt::QueuedConnection);
}

QString OxaVoiceAudioEngine::activeInputDescription() const {
    QString description;
    OxaVoiceAudioWorker* worker = worker_;
    QMetaObject::invokeMethod(worker, [worker, &description] { description = worker->description_; },
                              Qt::BlockingQueuedConnection);
    return description;
}

} // namespace oxa
