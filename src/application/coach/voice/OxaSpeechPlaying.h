#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <string>

namespace oxa {

// Plays one stream of speech at a time while its audio still arrives: mono 16-bit
// little-endian PCM at 24,000 samples per second, in chunks that may end inside a sample.
// Every call and callback on the main thread; callbacks concern the stream of the latest
// `begin` only.
class OxaSpeechPlaying {
public:
    virtual ~OxaSpeechPlaying() = default;

    // The output level 0...1: 0.12 at `begin` while the first audio is on its way, 0 when a
    // stream stops, finishes or fades.
    std::function<void(double)> onLevel;
    // The stream marked finished has played out; the player is inactive again.
    std::function<void()> onFinished;
    // The stream cannot be played; it has been stopped.
    std::function<void()> onFailure;

    virtual bool isActive() const = 0;
    // Stops any earlier stream and opens a new one.
    virtual void begin() = 0;
    // More audio for the open stream; ignored when idle or after `finish`.
    virtual void append(const std::string& bytes) = 0;
    // No more audio follows; what was received still plays, then `onFinished`.
    virtual void finish() = 0;
    // Ends the stream at once, silently.
    virtual void stop() = 0;
    // Ends the open stream with a fade of that many seconds; returns when the fade is over. Does
    // nothing when idle. No `onFinished`.
    virtual QCoro::Task<void> fadeOut(double seconds) = 0;
};

} // namespace oxa
