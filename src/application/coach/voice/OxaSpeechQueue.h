#pragma once

#include "application/coach/voice/OxaSpeechPlaying.h"
#include "application/coach/voice/OxaSpeechQueueing.h"
#include "application/coach/voice/OxaSpeechSynthesizing.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {


// Speaks one utterance at a time: its pieces go to the synthesizer strictly one after another,
// in order, and the audio goes to the player as it arrives. At most one further utterance (the
// follower) waits to start when the current one ends; the newest follower wins. Every
// utterance's and every follower's end callback is called exactly once. Main thread only; the
// end callbacks must not start utterances on the same queue.
class OxaSpeechQueue final : public OxaSpeechQueueing {
public:
    OxaSpeechQueue(std::shared_ptr<OxaSpeechPlaying> playback, std::shared_ptr<OxaSpeechSynthesizing> synthesizer);
    ~OxaSpeechQueue() override;
    OxaSpeechQueue(const OxaSpeechQueue&) = delete;
    OxaSpeechQueue& operator=(const OxaSpeechQueue&) = delete;

    const std::shared_ptr<OxaSpeechSynthesizing>& synthesizer() const { return synthesizer_; }
    std::optional<std::string> currentUtteranceID() const override { return currentUtteranceID_; }
    const std::optional<Follower>& next() const override { return next_; }
    bool isSpeaking() const { return currentUtteranceID_.has_value(); }

    // Stops everything, then opens this utterance.
    void begin(std::string utteranceID, Completion onEnd) override;
    // Queues an utterance to start when the current one ends (replacing a waiting one, which
    // ends `stopped`), or starts it at once on an idle queue, with its pieces and its end.
    void setNext(Follower follower) override;
    // One more piece for the waiting follower, else the current utterance; blank text is ignored.
    void enqueue(const std::string& text) override;
    // No more pieces for the waiting follower, else the current utterance.
    void finishInput() override;
    // Ends the waiting follower, then the current utterance, at once.
    void stop() override;
    std::unique_ptr<OxaSpeechSegmenting> makeSegmenter() const override;
    // Ends the waiting follower at once and the current utterance after the player's fade.
    QCoro::Task<void> fadeOut(double seconds) override;
    bool holds(const std::string& utteranceID) const;

private:
    struct Anchor {
        OxaSpeechQueue* queue;
    };
    struct SegmentStream;
    struct ConsumerState;

    static QCoro::Task<void> consume(std::weak_ptr<Anchor> anchor, std::shared_ptr<SegmentStream> stream,
                                     std::shared_ptr<ConsumerState> state, int generation);
    void openUtterance(std::string utteranceID, Completion completion);
    void reset();
    void endCurrent(OxaSpeechEnd end);
    void startFollower();

    std::shared_ptr<OxaSpeechPlaying> playback_;
    std::shared_ptr<OxaSpeechSynthesizing> synthesizer_;
    std::optional<std::string> currentUtteranceID_;
    std::shared_ptr<SegmentStream> segments_;
    std::shared_ptr<ConsumerState> consumer_;
    Completion completion_;
    int generation_ = 0;
    std::optional<Follower> next_;
    std::shared_ptr<Anchor> anchor_;
};

} // namespace oxa
