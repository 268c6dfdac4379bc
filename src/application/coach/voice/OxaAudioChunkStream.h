#pragma once

#include <QCoro/QCoroTask>

#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace oxa {

// The reader let go of an audio stream before it ended.
class OxaAudioStreamCancelled : public std::runtime_error {
public:
    OxaAudioStreamCancelled() : std::runtime_error("The audio stream was cancelled.") {}
};

// What a producer and the reader of one audio stream share: chunks in order, then a normal end
// or an error. Main thread only.
class OxaAudioChunkChannel {
public:
    // Producer side. Once the stream ended or was cancelled these do nothing.
    void yield(std::string chunk);
    void finish();
    void fail(std::exception_ptr error);
    bool isCancelled() const { return cancelled_; }
    bool isOver() const { return ended_ || cancelled_; }
    // Runs once when the reader lets go before the end (at once when it already has).
    void setOnCancel(std::function<void()> handler);

    // Reader side.
    // The next chunk; none at a normal end; throws the stream's error, or
    // OxaAudioStreamCancelled once the reader let go.
    QCoro::Task<std::optional<std::string>> next();
    void cancel();

private:
    struct Change {
        OxaAudioChunkChannel* channel;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { channel->waiter_ = handle; }
        void await_resume() const noexcept {}
    };
    void wake();

    std::deque<std::string> chunks_;
    bool ended_ = false;
    bool cancelled_ = false;
    std::exception_ptr error_;
    std::coroutine_handle<> waiter_;
    std::function<void()> onCancel_;
};

// The reader's end of an audio stream: dropping it (or `cancel`) lets go of the stream, which
// tells the producer to stop.
class OxaAudioChunks {
public:
    explicit OxaAudioChunks(std::shared_ptr<OxaAudioChunkChannel> channel) : channel_(std::move(channel)) {}
    OxaAudioChunks(OxaAudioChunks&&) noexcept = default;
    OxaAudioChunks& operator=(OxaAudioChunks&& other) noexcept {
        if (this != &other) {
            cancel();
            channel_ = std::move(other.channel_);
        }
        return *this;
    }
    OxaAudioChunks(const OxaAudioChunks&) = delete;
    OxaAudioChunks& operator=(const OxaAudioChunks&) = delete;
    ~OxaAudioChunks() { cancel(); }

    QCoro::Task<std::optional<std::string>> next() { return channel_->next(); }
    void cancel() {
        if (channel_) channel_->cancel();
    }
    // The shared end, for whoever must cancel the reading from outside the reading coroutine.
    const std::shared_ptr<OxaAudioChunkChannel>& channel() const { return channel_; }

private:
    std::shared_ptr<OxaAudioChunkChannel> channel_;
};

} // namespace oxa
