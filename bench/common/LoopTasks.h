#pragma once

// The tasks of a benchmark's own code, which is no coroutine: started and left to run, or awaited
// by running the event loop.

#include "OpenedAccount.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace oxa::bench {

// Starts the task and leaves it to run.
inline void detach(QCoro::Task<void> task) {
    [](QCoro::Task<void> running) -> QCoro::Task<void> { co_await std::move(running); }(std::move(task));
}

// Runs the task on the event loop until it has finished.
template <typename T>
T awaitOnLoop(QCoro::Task<T> task, int milliseconds = 3'600'000) {
    std::optional<T> result;
    std::exception_ptr failure;
    bool done = false;
    [](QCoro::Task<T> running, std::optional<T>& into, std::exception_ptr& failed, bool& finished) -> QCoro::Task<void> {
        try {
            into.emplace(co_await std::move(running));
        } catch (...) {
            failed = std::current_exception();
        }
        finished = true;
    }(std::move(task), result, failure, done);
    if (!OpenedAccount::runUntil(milliseconds, [&] { return done; })) throw std::runtime_error("timed out");
    if (failure) std::rethrow_exception(failure);
    return std::move(*result);
}

} // namespace oxa::bench
