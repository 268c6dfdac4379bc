#pragma once

#include <QCoro/QCoroTask>

#include <utility>

namespace oxa {

// Starts a task and leaves it to run to its end; what it gives is dropped. The task guards what
// it touches after each of its waits.
template <class T>
void startDetached(QCoro::Task<T> task) {
    [](QCoro::Task<T> running) -> QCoro::Task<void> { co_await std::move(running); }(std::move(task));
}

} // namespace oxa
