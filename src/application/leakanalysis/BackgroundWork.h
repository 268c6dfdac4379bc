#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace oxa {
namespace detail {

template <typename Result>
struct BackgroundOutcome {
    std::optional<Result> value;
    std::exception_ptr error;
};

template <typename Result>
QCoro::Task<Result> awaitBackgroundOutcome(QFuture<BackgroundOutcome<Result>> future) {
    BackgroundOutcome<Result> outcome = co_await future;
    if (outcome.error) std::rethrow_exception(outcome.error);
    co_return std::move(*outcome.value);
}

} // namespace detail

// Starts synchronous work on the shared worker pool at once and gives a task that resumes the
// awaiting coroutine with its value, or rethrows its error unchanged (QtConcurrent would wrap
// an error that is not a QException). The work must own everything it touches: the caller may
// be gone meanwhile.
//
// This function is deliberately no coroutine: the work is moved straight into the pool, so no
// lambda lives in a coroutine frame across the suspension.
template <typename Work>
QCoro::Task<std::invoke_result_t<Work&>> runInBackground(Work work) {
    using Result = std::invoke_result_t<Work&>;
    QFuture<detail::BackgroundOutcome<Result>> future = QtConcurrent::run([work = std::move(work)]() mutable {
        detail::BackgroundOutcome<Result> outcome;
        try {
            outcome.value.emplace(work());
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    });
    return detail::awaitBackgroundOutcome<Result>(std::move(future));
}

} // namespace oxa
