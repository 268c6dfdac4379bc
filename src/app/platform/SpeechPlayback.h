#pragma once

#include "application/coach/voice/OxaSpeechPlaying.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace oxa {

// The audio side of speech playback: calls return at once and take effect in call order on the
// engine's own thread; callbacks come from that thread (or the audio thread), never the main
// one.
class SpeechPlaybackEngineDriving {
public:
    virtual ~SpeechPlaybackEngineDriving() = default;
    // Opens a stream at that rate; `onLevel` hears the level of what plays.
    virtual void start(int sampleRate, std::function<void(double)> onLevel) = 0;
    // One chunk of 16-bit little-endian PCM (an even number of bytes).
    virtual void enqueue(QByteArray data, int sampleRate, std::function<void()> onPlayed,
                         std::function<void()> onFailure) = 0;
    // No more chunks follow: a stream shorter than the prebuffer starts playing.
    virtual void markStreamDone() = 0;
    // Tears the stream down.
    virtual void stop() = 0;
    // Fades the voice out over that many seconds and tears the stream down; returns, on the main
    // thread, when the fade is over.
    virtual QCoro::Task<void> fadeOut(double seconds) = 0;
};

// Plays one stream of synthesized coach speech at a time while its audio still arrives: holds
// the odd byte of a chunk for the next, counts chunks the engine has not reported played yet,
// and reports the stream finished once it is marked done and all of them have played. Every
// engine report carries the stream's generation and is acted on, on the main thread, only while
// that stream is still current. Main thread only.
class SpeechPlayback final : public OxaSpeechPlaying {
public:
    static constexpr int sampleRate = 24000;
    static constexpr double waitingLevel = 0.12;

    explicit SpeechPlayback(std::shared_ptr<SpeechPlaybackEngineDriving> engine);
    ~SpeechPlayback() override;

    bool isActive() const override { return isActive_; }
    void begin() override;
    void append(const std::string& bytes) override;
    void finish() override;
    void stop() override;
    QCoro::Task<void> fadeOut(double seconds) override;

    int scheduledBuffers() const { return scheduledBuffers_; }
    const std::optional<char>& pendingByte() const { return pendingByte_; }
    bool streamFinished() const { return streamFinished_; }
    int generation() const { return generation_; }

private:
    struct Anchor {
        SpeechPlayback* playback;
    };
    // Runs `report` on the main thread later, if this object still exists and the stream of
    // `generation` is still the open one.
    std::function<void()> reportOnMain(int generation, std::function<void(SpeechPlayback&)> report) const;
    void finishIfDrained();
    void level(double value);

    std::shared_ptr<SpeechPlaybackEngineDriving> engine_;
    std::optional<char> pendingByte_;
    int scheduledBuffers_ = 0;
    bool streamFinished_ = false;
    int generation_ = 0;
    bool isActive_ = false;
    std::shared_ptr<Anchor> anchor_;
};

} // namespace oxa
