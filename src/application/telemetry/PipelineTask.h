#pragma once

#include <QCoro/QCoroTask>

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace oxa {

// A piece of the pipeline's work: a coroutine started on the main thread's event loop (never
// inside its starter's call, so the starter can keep the handle before the work runs), which
// any number of others may wait for and which can be asked to stop.
class PipelineTask {
public:
    using Body = std::function<QCoro::Task<void>(std::shared_ptr<PipelineTask> self)>;

    // The body is started on the main thread's next turn; it must not throw.
    static std::shared_ptr<PipelineTask> start(Body body);

    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }
    bool isFinished() const { return finished_; }

    // `co_await PipelineTask::finished(task)` returns once the task's body has ended.
    struct Awaiter {
        std::shared_ptr<PipelineTask> task;
        bool await_ready() const noexcept { return task->finished_; }
        void await_suspend(std::coroutine_handle<> waiter) { task->waiters_.push_back(waiter); }
        void await_resume() const noexcept {}
    };
    static Awaiter finished(std::shared_ptr<PipelineTask> task) { return Awaiter{std::move(task)}; }

private:
    static QCoro::Task<void> run(std::shared_ptr<PipelineTask> self, Body body);
    void finish();

    bool cancelled_ = false;
    bool finished_ = false;
    std::vector<std::coroutine_handle<>> waiters_;
};

} // namespace oxa
