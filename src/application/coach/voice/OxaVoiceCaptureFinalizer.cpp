/*
 * Collects levels and transcripts for one capture and reports them once, when a recogniser report
 * or the time-out ends it. Both ways out meet in complete(), where the finished flag lets only the
 * first through; cancelling sets the same flag without reporting. The PCM level meter at the end
 * is independent of this.
 */
#include "application/coach/voice/OxaVoiceCaptureFinalizer.h"

#include "application/appmodel/DetachedTask.h"

#include <cmath>

namespace oxa {

OxaVoiceCaptureFinalizer::OxaVoiceCaptureFinalizer(uint64_t timeoutNanoseconds,
                                                   std::function<void(const OxaVoiceCaptureResult&)> onCompleted,
                                                   std::shared_ptr<OxaSleeping> sleeper)
    : timeoutNanoseconds_(timeoutNanoseconds), onCompleted_(std::move(onCompleted)), sleeper_(std::move(sleeper)) {}

OxaVoiceCaptureFinalizer::~OxaVoiceCaptureFinalizer() {
    if (timeoutTask_) timeoutTask_->cancel();
}

void OxaVoiceCaptureFinalizer::recordAudio(double level) {
    if (isFinished_ || isReleased_) return;
    receivedAudio_ = true;
    if (level > speechLevelThreshold) detectedSpeech_ = true;
}

void OxaVoiceCaptureFinalizer::receive(const std::optional<std::string>& transcript, bool isFinal, bool failed) {
    if (isFinished_) return;
    // A report without a transcript keeps the earlier one, so a failure still delivers the last
    // words heard.
    if (transcript) transcript_ = *transcript;
    if (isFinal || failed) complete();
}

void OxaVoiceCaptureFinalizer::release() {
    if (isFinished_ || isReleased_) return;
    isReleased_ = true;
    timeoutTask_ = OxaCancellation();
    // 1,500,000,000 ns becomes 1.5 s. The weak pointer keeps the sleep from prolonging the
    // finalizer's life, and requires that a shared_ptr owns it.
    startDetached(timeout(weak_from_this(), sleeper_, static_cast<double>(timeoutNanoseconds_) / 1e9, *timeoutTask_));
}

void OxaVoiceCaptureFinalizer::cancel() {
    isFinished_ = true;
    if (auto task = std::exchange(timeoutTask_, std::nullopt)) task->cancel();
}

void OxaVoiceCaptureFinalizer::complete() {
    if (isFinished_) return;
    // Set before the callback, so a call back into this object from there cannot complete it
    // twice.
    isFinished_ = true;
    if (auto task = std::exchange(timeoutTask_, std::nullopt)) task->cancel();
    if (onCompleted_) onCompleted_(OxaVoiceCaptureResult{transcript_, detectedSpeech_, receivedAudio_});
}

QCoro::Task<void> OxaVoiceCaptureFinalizer::timeout(std::weak_ptr<OxaVoiceCaptureFinalizer> finalizer,
                                                    std::shared_ptr<OxaSleeping> sleeper, double seconds,
                                                    OxaCancellation cancellation) {
    co_await sleeper->sleep(seconds, cancellation);
    if (cancellation.isCancelled()) co_return;
    if (const auto held = finalizer.lock()) held->complete();
}

double OxaPCMLevel::levelOfLittleEndianInt16(std::string_view bytes) {
    const size_t samples = bytes.size() / 2;
    if (samples == 0) return 0;
    double sum = 0;
    for (size_t index = 0; index < samples; ++index) {
        const auto low = static_cast<uint8_t>(bytes[2 * index]);
        const auto high = static_cast<uint8_t>(bytes[2 * index + 1]);
        // Bytes 0x00 0x80 form 0x8000, which reads as -32768, a fraction of -1.
        const auto sample = static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
        const double fraction = sample / 32768.0;
        sum += fraction * fraction;
    }
    // Samples all at 1024 have an RMS of 0.03125, giving 0.75; at 2048 the 1.5 is clamped to 1.
    const double level = std::sqrt(sum / static_cast<double>(samples)) * 24;
    if (!(level > 0)) return 0;
    return level > 1 ? 1 : level;
}

} // namespace oxa
