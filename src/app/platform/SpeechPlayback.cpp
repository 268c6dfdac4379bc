/*
 * Drives one stream at a time through begin, append and finish, with stop or fadeOut cutting it
 * short. Calls go straight to the engine, while its reports come back as queued calls on the main
 * thread, where the generation and the active flag decide whether they still count. The stream
 * ends by itself once finish has been called and the count of scheduled chunks is back at zero.
 */
#include "app/platform/SpeechPlayback.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace oxa {

SpeechPlayback::SpeechPlayback(std::shared_ptr<SpeechPlaybackEngineDriving> engine)
    : engine_(std::move(engine)), anchor_(std::make_shared<Anchor>(Anchor{this})) {}

SpeechPlayback::~SpeechPlayback() { anchor_.reset(); }

void SpeechPlayback::level(double value) {
    if (onLevel) onLevel(value);
}

// The report holds only a weak reference to the anchor, which the destructor drops, so one that
// arrives after destruction does nothing.
std::function<void()> SpeechPlayback::reportOnMain(int generation, std::function<void(SpeechPlayback&)> report) const {
    const std::weak_ptr<Anchor> weak = anchor_;
    return [weak, generation, report = std::move(report)] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [weak, generation, report] {
            const auto anchor = weak.lock();
            if (!anchor) return;
            SpeechPlayback& playback = *anchor->playback;
            if (playback.generation_ != generation || !playback.isActive_) return;
            report(playback);
        }, Qt::QueuedConnection);
    };
}

void SpeechPlayback::stop() {
    ++generation_;
    isActive_ = false;
    streamFinished_ = false;
    scheduledBuffers_ = 0;
    pendingByte_.reset();
    engine_->stop();
    level(0);
}

void SpeechPlayback::begin() {
    stop();
    const int generation = ++generation_;
    isActive_ = true;
    streamFinished_ = false;
    // The level arrives from the audio thread; only the value travels, the hop is reportOnMain's.
    const std::weak_ptr<Anchor> weak = anchor_;
    engine_->start(sampleRate, [weak, generation](double value) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [weak, generation, value] {
            const auto anchor = weak.lock();
            if (anchor && anchor->playback->generation_ == generation && anchor->playback->isActive_)
                anchor->playback->level(value);
        }, Qt::QueuedConnection);
    });
    level(waitingLevel);
}

void SpeechPlayback::append(const std::string& bytes) {
    if (!isActive_ || streamFinished_ || bytes.empty()) return;
    QByteArray data;
    data.reserve(static_cast<qsizetype>(bytes.size()) + 1);
    if (pendingByte_) data.append(*std::exchange(pendingByte_, std::nullopt));
    data.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // With nothing held, 3 bytes send 2 and hold 1; 5 more then make 6 and all go out. A lone
    // first byte is held and schedules nothing.
    if (data.size() % 2 != 0) {
        pendingByte_ = data.back();
        data.chop(1);
    }
    if (data.isEmpty()) return;
    ++scheduledBuffers_;
    engine_->enqueue(std::move(data), sampleRate, reportOnMain(generation_, [](SpeechPlayback& playback) {
                         playback.scheduledBuffers_ = std::max(playback.scheduledBuffers_ - 1, 0);
                         playback.finishIfDrained();
                     }),
                     reportOnMain(generation_, [](SpeechPlayback& playback) {
                         // Stopping first leaves the object idle, so the callback may begin a new
                         // stream.
                         playback.stop();
                         if (playback.onFailure) playback.onFailure();
                     }));
}

void SpeechPlayback::finish() {
    if (!isActive_) return;
    streamFinished_ = true;
    engine_->markStreamDone();
    // Needed when every chunk has already played, since no later report would end the stream.
    finishIfDrained();
}

void SpeechPlayback::finishIfDrained() {
    if (!streamFinished_ || scheduledBuffers_ != 0 || !isActive_) return;
    isActive_ = false;
    streamFinished_ = false;
    engine_->stop();
    level(0);
    if (onFinished) onFinished();
}

QCoro::Task<void> SpeechPlayback::fadeOut(double seconds) {
    if (!isActive_) co_return;
    ++generation_;
    isActive_ = false;
    streamFinished_ = false;
    scheduledBuffers_ = 0;
    pendingByte_.reset();
    level(0);
    // The local copy keeps the engine alive through the fade, and no member is touched after the
    // wait.
    const auto engine = engine_;
    co_await engine->fadeOut(seconds);
}

} // namespace oxa
