#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// How an utterance of the coach's voice ended.
enum class OxaSpeechEnd { completed, stopped, failed };

// Cuts a streamed text into segments of speakable length, in order.
class OxaSpeechSegmenting {
public:
    virtual ~OxaSpeechSegmenting() = default;
    // The segments the text completes, in order; the rest waits for more text.
    virtual std::vector<std::string> segmentSpeech(const std::string& text) = 0;
    // What is still waiting, or none.
    virtual std::optional<std::string> flush() = 0;
};

// The coach's voice as the layer drives it: one utterance at a time, fed segment by segment
// while a reply streams, with at most one follower that starts when the current utterance
// ends. Completions are called on the main thread, once per utterance.
class OxaSpeechQueueing {
public:
    using Completion = std::function<void(OxaSpeechEnd)>;

    // The utterance that waits for the current one to end.
    struct Follower {
        std::string utteranceID;
        std::function<void()> onStart;
        Completion onEnd;
        std::vector<std::string> segments;
        bool ended = false;
    };

    virtual ~OxaSpeechQueueing() = default;

    // The level of what plays, 0...1, while the coach speaks.
    std::function<void(double)> onLevel;

    virtual std::optional<std::string> currentUtteranceID() const = 0;
    virtual const std::optional<Follower>& next() const = 0;
    // Makes `follower` the one waiting; one already waiting ends `stopped` first.
    virtual void setNext(Follower follower) = 0;
    // Starts a new utterance whose segments play in order as they come.
    virtual void begin(std::string utteranceID, Completion completion) = 0;
    // Trimmed; ignored when blank. Goes to the waiting follower if there is one, else to the
    // current utterance; dropped when neither exists.
    virtual void enqueue(const std::string& segment) = 0;
    // No more segments: the follower is marked ended, else the current utterance plays out.
    virtual void finishInput() = 0;
    // Ends a waiting follower and the current utterance with `stopped`.
    virtual void stop() = 0;
    // Ends a waiting follower at once and the current utterance after fading over `seconds`; a
    // queue without a fade stops at once.
    virtual QCoro::Task<void> fadeOut(double seconds) {
        (void)seconds;
        stop();
        co_return;
    }
    // A fresh segmenter with nothing pending.
    virtual std::unique_ptr<OxaSpeechSegmenting> makeSegmenter() const = 0;
};

} // namespace oxa
