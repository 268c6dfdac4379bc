/*
 * Ends a task by queuing one zero-delay timer per waiter, each resuming its coroutine.
 */
#include "application/session/SessionTask.h"

#include <QTimer>

namespace oxa {

void SessionTask::finish() {
    if (finished_) return;
    finished_ = true;
    for (const std::coroutine_handle<> waiter : std::exchange(waiters_, {}))
        QTimer::singleShot(0, [waiter] { waiter.resume(); });
}

} // namespace oxa
