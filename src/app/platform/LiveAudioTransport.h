#pragma once

#include "application/coach/live/OxaLiveAudioTransporting.h"
#include "application/coach/voice/OxaMicrophoneSelection.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;

namespace oxa {

// The live call over GStreamer's webrtcbin: the chosen microphone (pulsesrc; the default input
// when the chosen one is not listed) → convert and resample → a valve → Opus → RTP → webrtcbin,
// with the track "oxa-live-audio" in the stream "oxa-live"; the coach's audio from webrtcbin →
// depayload → decode → the default output (pulsesink). No STUN or TURN server; one bundle.
//
// The call is negotiated by a single HTTP exchange with nothing trickled afterwards, so the offer
// is posted once ICE gathering is complete and carries every candidate. The offer and the
// client secret go only to an https URL, or http to this computer; neither is ever logged.
//
// Mute closes the valve. Levels come from `level` elements on both branches, read every 100 ms on
// a thread of their own and reported on the main thread; a branch that delivered nothing for
// 300 ms reads as silent. A failed, disconnected or closed ICE connection closes the transport
// and reports `connectionLost` once. Main thread.
class LiveAudioTransport final : public QObject, public OxaLiveAudioTransporting {
public:
    static constexpr const char* trackID = "oxa-live-audio";
    static constexpr const char* streamID = "oxa-live";
    static constexpr int offerTimeoutMs = 60000;
    static constexpr int levelIntervalMs = 100;

    LiveAudioTransport(std::shared_ptr<QNetworkAccessManager> session, OxaMicrophoneSelection microphoneSelection);
    ~LiveAudioTransport() override;

    bool isMuted() const override { return isMuted_; }
    QCoro::Task<void> connect(std::string callURL, std::string clientSecret) override;
    void setMuted(bool muted) override;
    void close() override;

    // How long the last connect spent gathering ICE candidates and waiting for the answer, in
    // milliseconds; for measurements.
    struct ConnectTimings {
        double gatheringMs = 0;
        double answerMs = 0;
    };
    const ConnectTimings& lastConnectTimings() const { return timings_; }

    // The level (0...1) of a `level` element's message: the RMS of its channels, from decibels.
    static double linearLevel(double rmsDecibels);

    struct Call; // the pipeline and what its threads share; defined in the source

private:
    void iceConnectionLost();

    std::shared_ptr<QNetworkAccessManager> session_;
    OxaMicrophoneSelection microphoneSelection_;
    bool isMuted_ = true;
    bool didClose_ = false;
    std::shared_ptr<Call> call_;
    QPointer<QNetworkReply> offerReply_;
    ConnectTimings timings_;
};

} // namespace oxa
