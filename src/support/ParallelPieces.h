#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace oxa {

// Runs task(0) ... task(count - 1) on up to one thread per core, the calling thread included,
// each piece exactly once, and returns once all have ended. Rethrows the error of the first
// failed piece by piece order, so the caller sees what one pass in order would have thrown
// first. Where no further thread can be started, the threads already running take the rest.
template <class Task>
void forEachPiece(size_t count, Task&& task) {
    if (count == 0) return;
    std::atomic<size_t> next{0};
    std::vector<std::exception_ptr> errors(count);
    auto work = [&] {
        for (size_t piece = next.fetch_add(1); piece < count; piece = next.fetch_add(1)) {
            try {
                task(piece);
            } catch (...) {
                errors[piece] = std::current_exception();
            }
        }
    };
    {
        const size_t threads = std::min<size_t>(count, std::max(1U, std::thread::hardware_concurrency()));
        std::vector<std::jthread> helpers;
        helpers.reserve(threads);
        for (size_t index = 1; index < threads; ++index) {
            try {
                helpers.emplace_back(work);
            } catch (const std::system_error&) {
                break;
            }
        }
        work();
    }
    for (const auto& error : errors)
        if (error) std::rethrow_exception(error);
}

} // namespace oxa
