/*
 * Turns bursts of signals into single runs by way of two slots: a signal goes to pending_ and
 * restarts a wait, or to queued_ while a run is going. When the wait is over and the coach is
 * ready, scheduledStart empties pending_ and hands its signal to runNow, which applies the
 * cooldown, awaits the operation and then passes a queued signal back to schedule. The scheduler
 * may be destroyed while a coroutine is suspended, so each one checks the weak alive_ pointer
 * before it touches a member again.
 */
#include "application/memory/MemoryDreamScheduler.h"

#include "application/appmodel/DetachedTask.h"
#include "support/Log.h"

#include <cmath>

namespace oxa {

namespace {

// Ranks triggers for fold: with the default timing, a chat turn that arrives during an import's
// wait takes over the pending signal and makes the new wait 3 seconds instead of 20.
int dreamTriggerPriority(MemoryDreamTrigger trigger) {
    switch (trigger) {
    case MemoryDreamTrigger::afterOxaTurn: return 3;
    case MemoryDreamTrigger::postImport:
    case MemoryDreamTrigger::postDrill: return 2;
    case MemoryDreamTrigger::idleFallback: return 0;
    }
    return 0;
}

// Waits never run backwards, nor forever on a value that is not a number.
double waitableSeconds(double seconds) { return std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0; }

} // namespace

MemoryDreamScheduler::MemoryDreamScheduler(Timing timing, std::function<bool()> isReady, Operation operation,
                                           std::shared_ptr<const Clock> clock, std::shared_ptr<OxaSleeping> sleeper)
    : timing(timing), isReady_(std::move(isReady)), operation_(std::move(operation)), clock_(std::move(clock)),
      sleeper_(std::move(sleeper)) {}

MemoryDreamScheduler::~MemoryDreamScheduler() {
    // Goes first, so that a coroutine resumed by the cancelling below already finds the scheduler
    // gone.
    alive_.reset();
    for (auto* task : {&scheduledTask_, &runningTask_, &idleTask_})
        if (*task) (*task)->cancellation.cancel();
}

void MemoryDreamScheduler::fold(std::optional<Signal>& into, Signal signal) {
    if (!into) {
        into = signal;
        return;
    }
    // The stronger reason wins; equal ones keep the first. The date is always the later one.
    if (dreamTriggerPriority(signal.trigger) > dreamTriggerPriority(into->trigger)) into->trigger = signal.trigger;
    into->at = std::max(into->at, signal.at);
}

void MemoryDreamScheduler::schedule(MemoryDreamTrigger trigger, Date signalAt) {
    if (runningTask_) {
        fold(queued_, {trigger, signalAt});
        return;
    }
    fold(pending_, {trigger, signalAt});
    // The older wait ends without a run and leaves pending_ alone, because the wait started below
    // takes over the merged signal.
    if (scheduledTask_) scheduledTask_->cancellation.cancel();
    double wait = 0;
    // The merged trigger sets the wait, not the new one: an idle signal during a chat wait starts
    // the chat debounce anew.
    switch (pending_->trigger) {
    case MemoryDreamTrigger::afterOxaTurn: wait = timing.chatDebounce; break;
    case MemoryDreamTrigger::postImport:
    case MemoryDreamTrigger::postDrill: wait = timing.activityDebounce; break;
    case MemoryDreamTrigger::idleFallback: wait = 0; break;
    }
    scheduledTask_ = newHandle();
    startDetached(scheduledStart(waitableSeconds(wait), *scheduledTask_));
}

QCoro::Task<void> MemoryDreamScheduler::scheduledStart(double wait, TaskHandle handle) {
    // Both are copied before the first suspension, since no member may be read once the scheduler
    // is gone.
    const std::weak_ptr<bool> alive = alive_;
    const auto sleeper = sleeper_;
    co_await sleeper->sleep(wait, handle.cancellation);
    if (handle.cancellation.isCancelled() || alive.expired()) co_return;
    // The coach is asked again and again, without limit, until it is idle.
    while (!isReady_()) {
        co_await sleeper->sleep(waitableSeconds(timing.readinessRetry), handle.cancellation);
        if (handle.cancellation.isCancelled() || alive.expired()) co_return;
    }
    if (!pending_) co_return;
    const Signal signal = *std::exchange(pending_, std::nullopt);
    // Cleared before the run starts, so isWaiting() tells of a wait and not of the run that
    // follows it.
    scheduledTask_.reset();
    co_await runNow(signal.trigger, signal.at);
}

QCoro::Task<void> MemoryDreamScheduler::runNow(MemoryDreamTrigger trigger, Date signalAt) {
    if (runningTask_) {
        fold(queued_, {trigger, signalAt});
        co_return;
    }
    if (!isReady_()) {
        schedule(trigger, signalAt);
        co_return;
    }
    const Date now = clock_->now();
    // A chat turn may teach something at once; activity waits out the cooldown (exactly the
    // cooldown is enough).
    if (trigger != MemoryDreamTrigger::afterOxaTurn && lastRunAt_ &&
        now.secondsSinceReferenceDate - lastRunAt_->secondsSinceReferenceDate < timing.activityCooldown)
        co_return;
    // Set at the start, so the cooldown counts from there and a failed run counts too. With 300
    // seconds and a run begun at 1000, an import at 1299 is dropped, while one at 1300 runs.
    lastRunAt_ = now;
    const TaskHandle handle = newHandle();
    runningTask_ = handle;
    const std::weak_ptr<bool> alive = alive_;
    if (!handle.cancellation.isCancelled()) {
        try {
            co_await operation_(trigger, signalAt, handle.cancellation);
        } catch (const std::exception& error) {
            log::category("MemoryDreamScheduler")->error("A memory dream run failed: {}", error.what());
        }
    }
    if (alive.expired()) co_return;
    // Must be empty before schedule is called, which would otherwise fold the signal straight back
    // into queued_. The queued signal then waits out its debounce and meets the cooldown like a
    // fresh one.
    runningTask_.reset();
    if (queued_) {
        const Signal next = *std::exchange(queued_, std::nullopt);
        schedule(next.trigger, next.at);
    }
}

void MemoryDreamScheduler::invalidate() {
    if (scheduledTask_) scheduledTask_->cancellation.cancel();
    scheduledTask_.reset();
    // The run keeps its place until it has ended: a new signal still queues behind it.
    if (runningTask_) runningTask_->cancellation.cancel();
    pending_.reset();
    queued_.reset();
    // With no last run on record, the next activity signal is not held back by the cooldown.
    lastRunAt_.reset();
}

void MemoryDreamScheduler::startIdleLoop() {
    if (idleTask_) return;
    idleTask_ = newHandle();
    startDetached(idleLoop(idleTask_->cancellation));
}

QCoro::Task<void> MemoryDreamScheduler::idleLoop(OxaCancellation cancellation) {
    const std::weak_ptr<bool> alive = alive_;
    const auto sleeper = sleeper_;
    const double interval = waitableSeconds(timing.idleInterval);
    // A loop without a pause would never let the event loop breathe.
    if (interval <= 0) co_return;
    while (true) {
        co_await sleeper->sleep(interval, cancellation);
        if (cancellation.isCancelled() || alive.expired()) co_return;
        schedule(MemoryDreamTrigger::idleFallback, clock_->now());
    }
}

void MemoryDreamScheduler::stop() {
    if (idleTask_) idleTask_->cancellation.cancel();
    idleTask_.reset();
    invalidate();
}

} // namespace oxa
