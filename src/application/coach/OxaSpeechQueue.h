#pragma once

#include "application/coach/OxaSpeechPlaying.h"
#include "application/coach/OxaSpeechSynthesizing.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// How an utterance ended.
enum class OxaSpeechEnd {
    completed, // all its audio played
    stopped,   // stop or fade-out; for a follower also: replaced or dropped before it started
    failed,    // synthesis of a piece failed, or the player failed
};

// Speaks one utterance at a time: its pieces go to the synthesizer strictly one after another,
// in order, and the audio goes to the player as it arrives. At most one further utterance (the
// follower) waits to start when the current one ends; the newest follower wins. Every
// utterance's and every follower's end callback is called exactly once. Main thread only; the
// end callbacks must not start utterances on the same queue.
class OxaSpeechQueue {
public:
    using EndCallback = std::function<void(OxaSpeechEnd)>;

    OxaSpeechQueue(std::shared_ptr<OxaSpeechPlaying> playback, std::shared_ptr<OxaSpeechSynthesizing> synthesizer);
    ~OxaSpeechQueue();
    OxaSpeechQueue(const OxaSpeechQueue&) = delete;
    OxaSpeechQueue& operator=(const OxaSpeechQueue&) = delete;

    // The player's output level, in any state.
    std::function<void(double)> onLevel;

    const std::shared_ptr<OxaSpeechSynthesizing>& synthesizer() const { return synthesizer_; }
    const std::optional<std::string>& currentUtteranceID() const { return currentUtteranceID_; }
    bool isSpeaking() const { return currentUtteranceID_.has_value(); }

    // Stops everything, then opens this utterance.
    void begin(std::string utteranceID, EndCallback onEnd);
    // Queues an utterance to start when the current one ends (replacing a waiting one, which
    // ends `stopped`), or starts it at once on an idle queue.
    void follow(std::string utteranceID, std::function<void()> onStart, EndCallback onEnd);
    // One more piece for the waiting follower, else the current utterance; blank text is ignored.
    void add(const std::string& text);
    // No more pieces for the waiting follower, else the current utterance.
    void end();
    // Ends the waiting follower, then the current utterance, at once.
    void stop();
    // Ends the waiting follower at once and the current utterance after the player's fade.
    QCoro::Task<void> fadeOut(double seconds);
    bool holds(const std::string& utteranceID) const;

private:
    struct Follower {
        std::string utteranceID;
        std::function<void()> onStart;
        EndCallback onEnd;
        std::vector<std::string> segments;
        bool ended = false;
    };
    struct Anchor {
        OxaSpeechQueue* queue;
    };
    struct SegmentStream;
    struct ConsumerState;

    static QCoro::Task<void> consume(std::weak_ptr<Anchor> anchor, std::shared_ptr<SegmentStream> stream,
                                     std::shared_ptr<ConsumerState> state, int generation);
    void openUtterance(std::string utteranceID, EndCallback completion);
    void reset();
    void endCurrent(OxaSpeechEnd end);
    void startFollower();

    std::shared_ptr<OxaSpeechPlaying> playback_;
    std::shared_ptr<OxaSpeechSynthesizing> synthesizer_;
    std::optional<std::string> currentUtteranceID_;
    std::shared_ptr<SegmentStream> segments_;
    std::shared_ptr<ConsumerState> consumer_;
    EndCallback completion_;
    int generation_ = 0;
    std::optional<Follower> next_;
    std::shared_ptr<Anchor> anchor_;
};

} // namespace oxa
