#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace oxa {

namespace parallel_pieces {

// The process's shared workers: two threads for each usable core but one, started the first
// time they are asked for and kept for the process's life, so that splitting work starts no
// thread of its own. Stages run side by side (the analysis's derivation beside its counts, the
// drill counts beside the leak writes): with one thread a core, the first to split took every
// worker and the others ran on their callers alone. Hands `job` to up to `wanted` workers that
// are idle now, each running it once, and returns how many took it; it never waits for a busy
// worker, so work nested in work that holds every worker still goes on, on the threads already
// running it.
size_t runOnIdleWorkers(size_t wanted, const std::shared_ptr<const std::function<void()>>& job);
// How many shared workers there can be.
size_t sharedWorkerCapacity();

// While one lives, forEachPiece on this thread runs every piece here, in order: the thread is
// already one of a parallel stage's workers (a file read beside others), and more threads for
// its pieces would only take cores from the stage's other workers.
class InlinePieces {
public:
    InlinePieces();
    ~InlinePieces();
    InlinePieces(const InlinePieces&) = delete;
    InlinePieces& operator=(const InlinePieces&) = delete;
};
bool piecesRunInline();

// What forEachPiece's workers share; it outlives the call, since a worker may start after every
// piece was taken.
struct Pieces {
    explicit Pieces(size_t total) : count(total), errors(total) {}
    const size_t count;
    std::atomic<size_t> next{0};
    std::vector<std::exception_ptr> errors;
    std::function<void(size_t)> run; // called only for a piece taken, each before the call returns
    std::mutex mutex;
    std::condition_variable allDone;
    size_t done = 0;

    // Takes pieces until none is left.
    void work();
    // Until every piece taken has ended.
    void waitForAll();
};

} // namespace parallel_pieces

// Runs task(0) ... task(count - 1) on the calling thread and the shared workers idle at the
// time (at most two threads per usable core in all), each piece exactly once, and returns once
// all have ended. Rethrows the error of the first failed piece by piece order, so the caller
// sees what one pass in order would have thrown first. On a thread marked with
// `parallel_pieces::InlinePieces`, or for a single piece, the pieces run on the caller, in order.
template <class Task>
void forEachPiece(size_t count, Task&& task) {
    if (count == 0) return;
    if (count == 1 || parallel_pieces::piecesRunInline()) {
        std::exception_ptr first;
        for (size_t piece = 0; piece < count; ++piece) {
            try {
                task(piece);
            } catch (...) {
                if (!first) first = std::current_exception();
            }
        }
        if (first) std::rethrow_exception(first);
        return;
    }
    const auto pieces = std::make_shared<parallel_pieces::Pieces>(count);
    pieces->run = [&task](size_t piece) { task(piece); };
    const auto job = std::make_shared<const std::function<void()>>([pieces] { pieces->work(); });
    parallel_pieces::runOnIdleWorkers(count - 1, job);
    pieces->work();
    pieces->waitForAll();
    for (const auto& error : pieces->errors)
        if (error) std::rethrow_exception(error);
}

} // namespace oxa
