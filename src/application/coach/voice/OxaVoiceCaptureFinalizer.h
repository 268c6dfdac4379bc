#pragma once

#include "application/coach/contract/OxaSleeping.h"
#include "application/coach/voice/OxaVoiceCapturing.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// Decides when one push-to-talk capture is over and assembles its result: a final (or failed)
// recognition result, or the time-out after release, whichever comes first; a cancel ends it
// without a result. `onCompleted` is called at most once. Main thread; one per capture.
class OxaVoiceCaptureFinalizer : public std::enable_shared_from_this<OxaVoiceCaptureFinalizer> {
public:
    static constexpr uint64_t defaultTimeoutNanoseconds = 1'500'000'000;
    static constexpr double speechLevelThreshold = 0.06;

    OxaVoiceCaptureFinalizer(uint64_t timeoutNanoseconds, std::function<void(const OxaVoiceCaptureResult&)> onCompleted,
                             std::shared_ptr<OxaSleeping> sleeper);
    ~OxaVoiceCaptureFinalizer();

    // An input level 0...1 measured on the microphone; ignored after release.
    void recordAudio(double level);
    // A recogniser report: the transcript (none when it gave no result), whether it is final,
    // whether the recogniser failed. A final or failed report ends the capture.
    void receive(const std::optional<std::string>& transcript, bool isFinal, bool failed);
    // The talk control was released: the time-out starts.
    void release();
    // The capture is abandoned; no result.
    void cancel();

    uint64_t timeoutNanoseconds() const { return timeoutNanoseconds_; }
    const std::string& transcript() const { return transcript_; }
    bool receivedAudio() const { return receivedAudio_; }
    bool detectedSpeech() const { return detectedSpeech_; }
    bool isFinished() const { return isFinished_; }
    bool isReleased() const { return isReleased_; }

private:
    static QCoro::Task<void> timeout(std::weak_ptr<OxaVoiceCaptureFinalizer> finalizer,
                                     std::shared_ptr<OxaSleeping> sleeper, double seconds,
                                     OxaCancellation cancellation);
    void complete();

    uint64_t timeoutNanoseconds_;
    std::function<void(const OxaVoiceCaptureResult&)> onCompleted_;
    std::optional<OxaCancellation> timeoutTask_;
    std::string transcript_;
    bool receivedAudio_ = false;
    bool detectedSpeech_ = false;
    bool isFinished_ = false;
    bool isReleased_ = false;
    std::shared_ptr<OxaSleeping> sleeper_;
};

// The level meter of 16-bit little-endian PCM: RMS of the samples (as fractions of 32,768)
// times 24, clamped to 0...1. Fewer than two bytes give 0; a trailing odd byte is ignored.
namespace OxaPCMLevel {
double levelOfLittleEndianInt16(std::string_view bytes);
} // namespace OxaPCMLevel

// Poker words a recogniser may be primed with.
namespace OxaSpeechVocabulary {
inline constexpr std::array<std::string_view, 8> pokerTerms{"poker", "preflop", "flop", "turn",
                                                            "river", "check", "raise", "three-bet"};
} // namespace OxaSpeechVocabulary

} // namespace oxa
