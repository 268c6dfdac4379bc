#pragma once

// Runs a coroutine of the application layer to its end on a local event loop, as the main
// thread would, and returns its value or rethrows its error.

#include <QCoreApplication>
#include <QEventLoop>
#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <utility>

namespace oxa::testing {

inline void ensureCoreApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "oxa_application_tests";
    static char* argv[] = {name, nullptr};
    // Kept for the whole test run; tearing it down at exit races the worker pool.
    new QCoreApplication(argc, argv);
}

template <typename T>
T runTask(QCoro::Task<T> task) {
    ensureCoreApplication();
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    auto body = [&]() -> QCoro::Task<void> {
        try {
            value.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = body();
    if (!done) loop.exec();
    if (error) std::rethrow_exception(error);
    return std::move(*value);
}

} // namespace oxa::testing
