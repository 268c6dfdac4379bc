/*
 * Speaks one utterance at a time: text pieces go into a stream, and a detached consumer has them
 * synthesized in order and hands the audio to the player. One follower can wait with its own
 * pieces until the current utterance completes or fails. A generation number, raised on opening
 * and on reset, tells late results of an earlier utterance from current ones. The consumer and the
 * player's callbacks reach the queue through a weak anchor, so they do not keep it alive.
 */
#include "application/coach/voice/OxaSpeechQueue.h"

#include "application/coach/voice/OxaSpeechSegmenter.h"

#include "application/appmodel/DetachedTask.h"
#include "support/Text.h"

#include <QTimer>

#include <coroutine>
#include <deque>

namespace oxa {

// The pieces of the current utterance: unbounded, closed by `end` or a reset, read by the
// utterance's consumer.
struct OxaSpeechQueue::SegmentStream {
    std::deque<std::string> segments;
    bool closed = false;
    // Room for a single suspended reader; a second one would overwrite the first, which would then
    // never resume.
    std::coroutine_handle<> waiter;

    struct Change {
        SegmentStream* stream;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { stream->waiter = handle; }
        void await_resume() const noexcept {}
    };

    void wake() {
        // Resumes from the event loop, not inside `send` or `close`, so the consumer cannot run in
        // the middle of a queue method. Emptying `waiter` first ensures that one suspension is
        // resumed once, even if several pieces arrive before the timer fires.
        if (waiter) QTimer::singleShot(0, [handle = std::exchange(waiter, {})] { handle.resume(); });
    }
    void send(std::string segment) {
        if (closed) return;
        segments.push_back(std::move(segment));
        wake();
    }
    void close() {
        closed = true;
        wake();
    }
    // The next piece, or none once closed and drained.
    QCoro::Task<std::optional<std::string>> next() {
        while (segments.empty() && !closed) co_await Change{this};
        // Tested after the wait, so pieces sent before `close` are still delivered and the end is
        // reported once the deque is empty.
        if (segments.empty()) co_return std::nullopt;
        std::string segment = std::move(segments.front());
        segments.pop_front();
        co_return segment;
    }
};

// What a reset does to a running consumer: marks it cancelled and lets go of the audio it reads,
// which abandons the synthesis request.
struct OxaSpeechQueue::ConsumerState {
    bool cancelled = false;
    std::shared_ptr<OxaAudioChunkChannel> audio;

    void cancel() {
        cancelled = true;
        // The channel is taken out before it is cancelled, so a second `cancel` finds nothing left
        // to do.
        if (auto channel = std::exchange(audio, {})) channel->cancel();
    }
};

OxaSpeechQueue::OxaSpeechQueue(std::shared_ptr<OxaSpeechPlaying> playback,
                               std::shared_ptr<OxaSpeechSynthesizing> synthesizer)
    : playback_(std::move(playback)), synthesizer_(std::move(synthesizer)),
      anchor_(std::make_shared<Anchor>(Anchor{this})) {
    // The player is shared and may outlive the queue. Its callbacks therefore lock the anchor
    // first and do nothing once it has expired.
    const std::weak_ptr<Anchor> weak = anchor_;
    playback_->onLevel = [weak](double level) {
        if (const auto anchor = weak.lock(); anchor && anchor->queue->onLevel) anchor->queue->onLevel(level);
    };
    playback_->onFinished = [weak] {
        if (const auto anchor = weak.lock(); anchor && anchor->queue->currentUtteranceID_)
            anchor->queue->endCurrent(OxaSpeechEnd::completed);
    };
    playback_->onFailure = [weak] {
        if (const auto anchor = weak.lock(); anchor && anchor->queue->currentUtteranceID_)
            anchor->queue->endCurrent(OxaSpeechEnd::failed);
    };
}

OxaSpeechQueue::~OxaSpeechQueue() {
    // Dropped first, so that anything set off by the two steps below can no longer find the queue
    // through it.
    anchor_.reset();
    if (consumer_) consumer_->cancel();
    if (segments_) segments_->close();
}

void OxaSpeechQueue::begin(std::string utteranceID, Completion onEnd) {
    stop();
    openUtterance(std::move(utteranceID), std::move(onEnd));
}

void OxaSpeechQueue::setNext(Follower follower) {
    // While something is speaking, the newcomer takes the waiting place and a follower already
    // there is told it was stopped. When idle it starts at once.
    if (currentUtteranceID_) {
        if (auto replaced = std::exchange(next_, std::nullopt); replaced && replaced->onEnd)
            replaced->onEnd(OxaSpeechEnd::stopped);
        next_ = std::move(follower);
        return;
    }
    next_ = std::move(follower);
    startFollower();
}

void OxaSpeechQueue::enqueue(const std::string& text) {
    std::string segment = text::trimWhitespaceNewlines(text);
    if (segment.empty()) return;
    // Input belongs to the newest utterance, so a waiting follower gets the text before the
    // current one does. With neither a follower nor an open stream the piece is dropped.
    if (next_) {
        next_->segments.push_back(std::move(segment));
    } else if (segments_) {
        segments_->send(std::move(segment));
    }
}

void OxaSpeechQueue::finishInput() {
    if (next_) {
        next_->ended = true;
        return;
    }
    // The consumer has its own reference to the stream, so it still reads the remaining pieces and
    // then finishes the player.
    if (const auto stream = std::exchange(segments_, {})) stream->close();
}

void OxaSpeechQueue::stop() {
    // The follower is removed before the current utterance ends, so that stopping does not start
    // it.
    if (auto follower = std::exchange(next_, std::nullopt); follower && follower->onEnd)
        follower->onEnd(OxaSpeechEnd::stopped);
    if (!currentUtteranceID_) return;
    // Taken out before `reset`, which clears it. The completion runs after the reset and the
    // player's stop, so it sees this utterance already closed.
    Completion completion = std::exchange(completion_, {});
    reset();
    playback_->stop();
    if (completion) completion(OxaSpeechEnd::stopped);
    startFollower();
}

QCoro::Task<void> OxaSpeechQueue::fadeOut(double seconds) {
    if (auto follower = std::exchange(next_, std::nullopt); follower && follower->onEnd)
        follower->onEnd(OxaSpeechEnd::stopped);
    if (!currentUtteranceID_) co_return;
    Completion completion = std::exchange(completion_, {});
    // Ends the consumer before the fade, so no further audio is added to the stream while it
    // fades.
    reset();
    // The player and the completion are held here: the fade ends the utterance even when the
    // queue goes away meanwhile.
    const std::shared_ptr<OxaSpeechPlaying> playback = playback_;
    co_await playback->fadeOut(seconds);
    if (completion) completion(OxaSpeechEnd::stopped);
}

std::unique_ptr<OxaSpeechSegmenting> OxaSpeechQueue::makeSegmenter() const {
    return std::make_unique<OxaSpeechSegmenter>();
}

bool OxaSpeechQueue::holds(const std::string& utteranceID) const {
    return currentUtteranceID_ == utteranceID || (next_ && next_->utteranceID == utteranceID);
}

void OxaSpeechQueue::openUtterance(std::string utteranceID, Completion completion) {
    // Kept by the consumer as its mark. If an utterance opens as 5, its reset makes the number 6
    // and the next one opens as 7, so 5 never matches again.
    const int generation = ++generation_;
    currentUtteranceID_ = std::move(utteranceID);
    completion_ = std::move(completion);
    // Must come before the consumer starts, since the player ignores audio while no stream is
    // open.
    playback_->begin();
    segments_ = std::make_shared<SegmentStream>();
    consumer_ = std::make_shared<ConsumerState>();
    startDetached(consume(anchor_, segments_, consumer_, generation));
}

void OxaSpeechQueue::reset() {
    ++generation_;
    if (const auto consumer = std::exchange(consumer_, {})) consumer->cancel();
    // Closing also wakes a consumer that waits for text, so that it can see it is cancelled and
    // return.
    if (const auto stream = std::exchange(segments_, {})) stream->close();
    currentUtteranceID_.reset();
    completion_ = nullptr;
}

void OxaSpeechQueue::endCurrent(OxaSpeechEnd end) {
    Completion completion = std::exchange(completion_, {});
    reset();
    // A failed synthesis leaves the player's stream open, so it is stopped here; after `completed`
    // the player is already inactive.
    if (end == OxaSpeechEnd::failed) playback_->stop();
    if (completion) completion(end);
    startFollower();
}

void OxaSpeechQueue::startFollower() {
    // `next_` must be empty before the calls below: `enqueue` and `finishInput` would otherwise
    // send the saved pieces back to the follower instead of the utterance just opened.
    auto follower = std::exchange(next_, std::nullopt);
    if (!follower) return;
    if (follower->onStart) follower->onStart();
    openUtterance(std::move(follower->utteranceID), std::move(follower->onEnd));
    for (const std::string& segment : follower->segments) enqueue(segment);
    if (follower->ended) finishInput();
}

QCoro::Task<void> OxaSpeechQueue::consume(std::weak_ptr<Anchor> anchor, std::shared_ptr<SegmentStream> stream,
                                          std::shared_ptr<ConsumerState> state, int generation) {
    // The queue is looked up again after every wait: it may be gone, or have moved on.
    const auto current = [&anchor, &state, generation]() -> OxaSpeechQueue* {
        const auto held = anchor.lock();
        if (!held || state->cancelled || held->queue->generation_ != generation) return nullptr;
        return held->queue;
    };
    while (true) {
        if (anchor.expired()) co_return;
        std::optional<std::string> segment = co_await stream->next();
        if (!segment) {
            // Text has run out, but audio may still be playing; the utterance ends later, through
            // the player's `onFinished`.
            if (OxaSpeechQueue* queue = current()) queue->playback_->finish();
            co_return;
        }
        OxaSpeechQueue* queue = current();
        if (!queue) co_return;
        OxaAudioChunks chunks = queue->synthesizer_->audio(*segment);
        // Published so that `ConsumerState::cancel` can abandon this request while the loop below
        // waits for a chunk.
        state->audio = chunks.channel();
        bool failed = false;
        try {
            while (std::optional<std::string> chunk = co_await chunks.next()) {
                queue = current();
                // Without this check, a chunk arriving after a reset could be appended to the next
                // utterance's stream.
                if (!queue) co_return;
                queue->playback_->append(*chunk);
            }
        } catch (...) {
            failed = true;
        }
        if (failed) {
            // Only the generation decides: a synthesis error of a stale utterance is nobody's.
            const auto held = anchor.lock();
            if (held && held->queue->generation_ == generation && held->queue->currentUtteranceID_)
                held->queue->endCurrent(OxaSpeechEnd::failed);
            co_return;
        }
        // This piece is fully read, so a later cancel has no request to abandon until the next
        // piece is synthesized.
        state->audio.reset();
    }
}

} // namespace oxa
