#pragma once

#include "application/coach/live/OxaLiveAudioFailure.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <stdexcept>
#include <string>

namespace oxa {

// Why connecting a live audio call failed, where the transport knows it.
class OxaLiveAudioTransportError : public std::runtime_error {
public:
    enum class Kind {
        callRejected,              // the offer's answer was not HTTP (status 0) or not 2xx (that status)
        peerConnectionUnavailable, // no peer connection could be made
        offerFailed,               // the offer came out empty
        emptyAnswer,               // the answer is not UTF-8 text, or blank
        closed,                    // connect after close
        insecureCallURL,           // the call URL is neither https nor http to a loopback host
    };

    static OxaLiveAudioTransportError callRejected(int statusCode) { return {Kind::callRejected, statusCode}; }
    static OxaLiveAudioTransportError peerConnectionUnavailable() { return {Kind::peerConnectionUnavailable, 0}; }
    static OxaLiveAudioTransportError offerFailed() { return {Kind::offerFailed, 0}; }
    static OxaLiveAudioTransportError emptyAnswer() { return {Kind::emptyAnswer, 0}; }
    static OxaLiveAudioTransportError closed() { return {Kind::closed, 0}; }
    static OxaLiveAudioTransportError insecureCallURL() { return {Kind::insecureCallURL, 0}; }

    Kind kind() const { return kind_; }
    // The status of `callRejected`; 0 otherwise.
    int statusCode() const { return statusCode_; }
    friend bool operator==(const OxaLiveAudioTransportError& a, const OxaLiveAudioTransportError& b) {
        return a.kind_ == b.kind_ && a.statusCode_ == b.statusCode_;
    }

private:
    OxaLiveAudioTransportError(Kind kind, int statusCode);
    Kind kind_;
    int statusCode_;
};

// The two-way audio of one live session. `connect` posts the call's offer to the call URL with
// the client secret and returns once the answer is applied and levels are being reported; the
// microphone stays muted until `setMuted(false)`. After the call is up, a lost connection closes
// the transport and is reported once through `onFailure`. `close` is final. One call per
// transport. Main thread; the callbacks arrive on it.
class OxaLiveAudioTransporting {
public:
    virtual ~OxaLiveAudioTransporting() = default;

    // (microphone level, coach level), each 0...1, about every 100 ms while connected.
    std::function<void(double, double)> onLevel;
    std::function<void(OxaLiveAudioFailure)> onFailure;

    virtual bool isMuted() const = 0;
    // Throws OxaLiveAudioTransportError, or the network's failure.
    virtual QCoro::Task<void> connect(std::string callURL, std::string clientSecret) = 0;
    virtual void setMuted(bool muted) = 0;
    virtual void close() = 0;
};

} // namespace oxa
