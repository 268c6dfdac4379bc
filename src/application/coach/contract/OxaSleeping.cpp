/*
 * Lets a coroutine wait on a timer that a shared cancellation can cut short. Copies of an
 * OxaCancellation share one State with the flag and the handlers; a Listener holds a weak
 * reference to it and the id of its handler. A sleep registers a handler for as long as it waits.
 */
#include "application/coach/contract/OxaSleeping.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <map>
#include <utility>

namespace oxa {

// Ids start at 1, as 0 marks a listener without a handler. The map's order makes handlers run in
// the order they were registered.
struct OxaCancellation::State {
    bool cancelled = false;
    size_t nextID = 1;
    std::map<size_t, std::function<void()>> handlers;
};

OxaCancellation::OxaCancellation() : state_(std::make_shared<State>()) {}

void OxaCancellation::cancel() {
    if (state_->cancelled) return;
    // Set before the handlers run, so one that cancels again returns at once, and one that calls
    // onCancel has its new handler run on the spot.
    state_->cancelled = true;
    // A handler may end a listener; take them all first.
    auto handlers = std::move(state_->handlers);
    state_->handlers.clear();
    for (auto& [id, handler] : handlers) handler();
}

bool OxaCancellation::isCancelled() const { return state_->cancelled; }

OxaCancellation::Listener OxaCancellation::onCancel(std::function<void()> handler) const {
    Listener listener;
    if (state_->cancelled) {
        handler();
        return listener;
    }
    listener.state_ = state_;
    listener.id_ = state_->nextID++;
    state_->handlers.emplace(listener.id_, std::move(handler));
    return listener;
}

OxaCancellation::Listener::Listener(Listener&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

OxaCancellation::Listener& OxaCancellation::Listener::operator=(Listener&& other) noexcept {
    if (this != &other) {
        // The old handler must go first: once id_ is overwritten, nothing could remove it.
        stopListening();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

OxaCancellation::Listener::~Listener() { stopListening(); }

void OxaCancellation::Listener::stopListening() {
    // The lock gives null for an empty or moved-from listener and once the last OxaCancellation
    // copy has gone.
    if (const auto state = std::static_pointer_cast<State>(state_.lock())) state->handlers.erase(id_);
    state_.reset();
}

QCoro::Task<void> OxaTaskSleeper::sleep(double seconds, OxaCancellation cancellation) {
    // Written as a negation so that a NaN returns at once too.
    if (!(seconds > 0) || cancellation.isCancelled()) co_return;
    // Longer than any delay of the coach; keeps the conversion in range.
    constexpr double longest = 24.0 * 60 * 60;
    const auto duration = std::chrono::milliseconds(static_cast<int64_t>(std::ceil(std::min(seconds, longest) * 1000)));
    // Declared before the listener, so it is destroyed after it and outlives the handler's
    // registration.
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(duration);
    // A cancel fires the timer on the next turn of the event loop.
    const auto listener = cancellation.onCancel([&timer] { timer.start(0); });
    co_await timer;
}

} // namespace oxa
