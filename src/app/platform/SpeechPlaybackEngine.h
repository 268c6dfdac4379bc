#pragma once

#include "app/platform/SpeechPlayback.h"

#include <QAudioDevice>
#include <QObject>
#include <QThread>

#include <memory>

class QMediaDevices;

namespace oxa {

class SpeechPlaybackWorker;

// Plays speech through a QAudioSink on a thread of its own (the sound server is PulseAudio):
// chunks of 16-bit little-endian PCM become float samples, playback holds back until 19,200
// bytes (0.4 s at 24 kHz) are scheduled or the stream is marked done, a chunk counts as played
// once the sink's processed time has passed its end, the level is the RMS × 20 of every
// 1,024-frame block as it goes to the sink, and a fade steps the volume down in twelve steps. A
// change of the default output while a stream plays fails the stream. Every request runs on the
// engine's thread in call order.
class SpeechPlaybackEngine final : public SpeechPlaybackEngineDriving {
public:
    static constexpr qint64 prebufferBytes = 19200;
    static constexpr int levelBlockFrames = 1024;

    SpeechPlaybackEngine();
    ~SpeechPlaybackEngine() override;

    void start(int sampleRate, std::function<void(double)> onLevel) override;
    void enqueue(QByteArray data, int sampleRate, std::function<void()> onPlayed,
                 std::function<void()> onFailure) override;
    void markStreamDone() override;
    void stop() override;
    QCoro::Task<void> fadeOut(double seconds) override;

    // For tests: bytes the current stream had scheduled when playback started, or -1 while it
    // has not started; and whether a sink is playing now.
    qint64 bytesAtPlaybackStart() const;

private:
    void post(std::function<void(SpeechPlaybackWorker&)> work);

    QThread thread_;
    SpeechPlaybackWorker* worker_;
    std::unique_ptr<QMediaDevices> devices_;
    QAudioDevice output_;
};

} // namespace oxa
