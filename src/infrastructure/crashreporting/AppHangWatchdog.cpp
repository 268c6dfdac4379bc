/*
 * Runs a loop on its own thread that keeps at most one ping in the main thread's queue and times
 * the answer. The loop, the queued pings and the callers of pause and resume meet in one State,
 * whose lock guards the flags and times they exchange. Destruction waits for the loop to end,
 * including a report in progress.
 */
#include "infrastructure/crashreporting/AppHangWatchdog.h"

#include <QMetaObject>

#include <algorithm>

namespace oxa {

AppHangWatchdog::AppHangWatchdog(QObject* mainThread, std::chrono::milliseconds timeout, Report report)
    : mainThread_(mainThread), timeout_(timeout), report_(std::move(report)), thread_([this] { watch(); }) {}

AppHangWatchdog::~AppHangWatchdog() {
    {
        std::lock_guard guard(state_->lock);
        state_->stopping = true;
    }
    state_->wake.notify_all();
    thread_.join();
}

void AppHangWatchdog::pause() {
    std::lock_guard guard(state_->lock);
    state_->paused = true;
}

void AppHangWatchdog::resume() {
    std::lock_guard guard(state_->lock);
    state_->paused = false;
    // Restarts the wait, so a ping still unanswered after the pause is measured from here.
    state_->waitingSince = Clock::now();
}

// A time-out of 2000 ms gives a look every 400 ms; 10 ms is raised to 5 ms and 5000 ms is held at
// 500 ms.
void AppHangWatchdog::watch() {
    // Look several times per time-out so a hang is seen soon after it passes the line.
    const auto interval = std::clamp(timeout_ / 5, std::chrono::milliseconds(5), std::chrono::milliseconds(500));
    State& state = *state_;
    std::unique_lock guard(state.lock);
    while (!state.stopping) {
        state.wake.wait_for(guard, interval, [&] { return state.stopping; });
        if (state.stopping) break;
        const auto now = Clock::now();
        if (!state.pingOutstanding) {
            state.pingOutstanding = true;
            state.waitingSince = now;
            const uint64_t ping = ++state.ping;
            QMetaObject::invokeMethod(
                mainThread_.data(),
                [shared = state_, ping] {
                    std::lock_guard answered(shared->lock);
                    if (ping != shared->ping) return;
                    shared->pingOutstanding = false;
                    shared->reported = false;
                },
                Qt::QueuedConnection);
            continue;
        }
        if (state.paused || state.reported || now - state.waitingSince < timeout_) continue;
        state.reported = true;
        const auto blockedFor = std::chrono::duration_cast<std::chrono::milliseconds>(now - state.waitingSince);
        // CrashReportClient calls pause with its own lock held, and its report takes that lock, so
        // keeping this one here could deadlock.
        guard.unlock();
        report_(blockedFor);
        guard.lock();
    }
}

} // namespace oxa
