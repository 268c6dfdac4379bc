#pragma once

#include "application/coach/contract/OxaSleeping.h"
#include "application/memory/MemoryDreamTrigger.h"
#include "support/Clock.h"
#include "support/Date.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace oxa {

// Decides when memory dreaming runs: it debounces bursts of signals into one pending signal,
// waits while the coach is busy, keeps at most one run going, queues a signal that arrives
// during a run, and holds activity triggers back for a cooldown after a run. It knows nothing
// of memories: the run is its owner's `operation`. Main thread only.
class MemoryDreamScheduler {
public:
    // Seconds; the application uses the defaults.
    struct Timing {
        double chatDebounce = 3;
        double activityDebounce = 20;
        double activityCooldown = 300;
        double idleInterval = 1800;
        double readinessRetry = 1;
    };
    // One run for a trigger and the date its reason arose. It cannot fail, and it ends early
    // at its own checks once `cancellation` is cancelled. The function must return a task that
    // does not depend on the function object staying alive.
    using Operation = std::function<QCoro::Task<void>(MemoryDreamTrigger, Date, OxaCancellation)>;

    MemoryDreamScheduler(Timing timing, std::function<bool()> isReady, Operation operation,
                         std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>(),
                         std::shared_ptr<OxaSleeping> sleeper = std::make_shared<OxaTaskSleeper>());
    // Cancels what is scheduled, running and the idle loop.
    ~MemoryDreamScheduler();
    MemoryDreamScheduler(const MemoryDreamScheduler&) = delete;
    MemoryDreamScheduler& operator=(const MemoryDreamScheduler&) = delete;

    // Files a signal: folded into the pending one (restarting the wait) or, during a run,
    // into the queued one. Returns at once.
    void schedule(MemoryDreamTrigger trigger, Date signalAt);
    // Starts a run for the signal now, without debounce; returns when the run has finished,
    // or at once when the signal was queued, deferred until the coach is ready, or dropped by
    // the cooldown.
    QCoro::Task<void> runNow(MemoryDreamTrigger trigger, Date signalAt);
    // Forgets every signal and the last run's time, and cancels what is scheduled or running.
    // The idle loop goes on.
    void invalidate();
    // Signals `idleFallback` every `idleInterval`; a second start does nothing.
    void startIdleLoop();
    // Ends the idle loop, then does what `invalidate` does.
    void stop();

    const Timing timing;

    bool isRunning() const { return runningTask_.has_value(); }
    bool isIdleLooping() const { return idleTask_.has_value(); }
    bool isWaiting() const { return scheduledTask_.has_value(); }

private:
    struct Signal {
        MemoryDreamTrigger trigger;
        Date at;
    };
    struct TaskHandle {
        OxaCancellation cancellation;
        uint64_t id = 0;
    };

    static void fold(std::optional<Signal>& into, Signal signal);
    QCoro::Task<void> scheduledStart(double wait, TaskHandle handle);
    QCoro::Task<void> idleLoop(OxaCancellation cancellation);
    TaskHandle newHandle() { return {OxaCancellation(), ++lastTaskID_}; }

    std::function<bool()> isReady_;
    Operation operation_;
    std::shared_ptr<const Clock> clock_;
    std::shared_ptr<OxaSleeping> sleeper_;
    std::optional<Signal> pending_;
    std::optional<Signal> queued_;
    std::optional<TaskHandle> scheduledTask_;
    std::optional<TaskHandle> runningTask_;
    std::optional<TaskHandle> idleTask_;
    std::optional<Date> lastRunAt_;
    uint64_t lastTaskID_ = 0;
    // Tasks hold the scheduler weakly through this: they end on their own once it is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace oxa
