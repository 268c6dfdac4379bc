/*
 * Queues audio chunks between a producer and one reading coroutine, which suspends in next while
 * the queue is empty and is resumed through the event loop.
 */
#include "application/coach/voice/OxaAudioChunkStream.h"

#include <QTimer>

namespace oxa {

void OxaAudioChunkChannel::yield(std::string chunk) {
    if (isOver()) return;
    chunks_.push_back(std::move(chunk));
    wake();
}

void OxaAudioChunkChannel::finish() {
    if (isOver()) return;
    ended_ = true;
    wake();
}

void OxaAudioChunkChannel::fail(std::exception_ptr error) {
    if (isOver()) return;
    ended_ = true;
    error_ = std::move(error);
    wake();
}

void OxaAudioChunkChannel::setOnCancel(std::function<void()> handler) {
    if (cancelled_) {
        if (handler) handler();
        return;
    }
    onCancel_ = std::move(handler);
}

void OxaAudioChunkChannel::cancel() {
    if (cancelled_) return;
    // Read before the state changes: a stream that had already ended drops its handler without
    // running it.
    const bool wasOver = ended_;
    cancelled_ = true;
    chunks_.clear();
    wake();
    if (auto handler = std::exchange(onCancel_, {}); handler && !wasOver) handler();
}

// The reader resumes on a later turn of the event loop, never inside the producer's call.
void OxaAudioChunkChannel::wake() {
    if (!waiter_) return;
    // Emptying the waiter here means several chunks in one turn schedule a single resume.
    QTimer::singleShot(0, [handle = std::exchange(waiter_, {})] { handle.resume(); });
}

QCoro::Task<std::optional<std::string>> OxaAudioChunkChannel::next() {
    while (true) {
        if (cancelled_) throw OxaAudioStreamCancelled();
        // Queued chunks are delivered before the end or error is reported, whereas cancellation
        // takes precedence over both.
        if (!chunks_.empty()) {
            std::string chunk = std::move(chunks_.front());
            chunks_.pop_front();
            co_return chunk;
        }
        if (ended_) {
            if (error_) std::rethrow_exception(error_);
            co_return std::nullopt;
        }
        co_await Change{this};
    }
}

} // namespace oxa
