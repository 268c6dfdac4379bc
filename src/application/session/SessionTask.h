#pragma once

#include <coroutine>
#include <memory>
#include <vector>

namespace oxa {

// A piece of session work in flight that any number of callers may await: the one token
// refresh every caller shares, the farewell after a sign-out. It is over when the work ends or
// when it is cancelled; either way every waiter resumes, on a later turn of the event loop, so
// nobody runs inside the code that ended it.
class SessionTask {
public:
    // Ends the task and lets its waiters go on. Ending it again does nothing.
    void finish();
    bool isFinished() const { return finished_; }

    // Awaiting a shared task keeps it alive until the waiter resumes.
    struct Awaiter {
        std::shared_ptr<SessionTask> task;
        bool await_ready() const noexcept { return task->finished_; }
        void await_suspend(std::coroutine_handle<> waiter) { task->waiters_.push_back(waiter); }
        void await_resume() const noexcept {}
    };

private:
    bool finished_ = false;
    std::vector<std::coroutine_handle<>> waiters_;
};

inline SessionTask::Awaiter operator co_await(const std::shared_ptr<SessionTask>& task) { return {task}; }

} // namespace oxa
