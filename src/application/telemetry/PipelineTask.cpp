#include "application/telemetry/PipelineTask.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace oxa {

std::shared_ptr<PipelineTask> PipelineTask::start(Body body) {
    auto task = std::make_shared<PipelineTask>();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [task, body = std::move(body)] { [[maybe_unused]] auto running = run(task, body); }, Qt::QueuedConnection);
    return task;
}

QCoro::Task<void> PipelineTask::run(std::shared_ptr<PipelineTask> self, Body body) {
    co_await body(self);
    self->finish();
}

void PipelineTask::finish() {
    finished_ = true;
    // Waiters may start new waits on other tasks while being resumed, never on this one again.
    const auto waiters = std::move(waiters_);
    waiters_.clear();
    for (const auto waiter : waiters) waiter.resume();
}

} // namespace oxa
