/*
 * Splits work between a caller and a pool of detached threads. A job is queued only when a worker
 * is reserved for it, and the workers then draw piece numbers from a shared counter until none is
 * left.
 */
#include "support/ParallelPieces.h"

#include "support/UsableCores.h"

#include <deque>
#include <system_error>
#include <thread>

namespace oxa::parallel_pieces {
namespace {

// A count, not a flag, so nested InlinePieces work; each must end on the thread that made it.
thread_local int inlineDepth = 0;

class SharedWorkers {
public:
    explicit SharedWorkers(size_t capacity) : capacity_(capacity) {}

    size_t capacity() {
        std::lock_guard lock(mutex_);
        return capacity_;
    }

    size_t offer(size_t wanted, const std::shared_ptr<const std::function<void()>>& job) {
        std::unique_lock lock(mutex_);
        size_t given = 0;
        while (given < wanted && idle_ > 0) {
            jobs_.push_back(job);
            // Reserved at once, before the worker wakes, so another offer cannot count it again.
            --idle_;
            ++given;
        }
        if (given > 0) jobAvailable_.notify_all();
        // Workers are started as they are first needed, never more than the capacity.
        while (given < wanted && started_ < capacity_) {
            try {
                std::thread([this] { serve(); }).detach();
            } catch (const std::system_error&) {
                // When the system refuses a thread, the pool stops growing for good.
                capacity_ = started_;
                break;
            }
            // The new thread blocks on the mutex held here, so it finds its job already queued and
            // is not counted idle.
            ++started_;
            jobs_.push_back(job);
            ++given;
        }
        return given;
    }

private:
    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            jobAvailable_.wait(lock, [&] { return !jobs_.empty(); });
            const std::shared_ptr<const std::function<void()>> job = std::move(jobs_.front());
            jobs_.pop_front();
            // Jobs run unlocked so others can queue or finish meanwhile. A job must not throw:
            // that would end the process.
            lock.unlock();
            (*job)();
            lock.lock();
            ++idle_;
        }
    }

    std::mutex mutex_;
    std::condition_variable jobAvailable_;
    std::deque<std::shared_ptr<const std::function<void()>>> jobs_; // each already promised a worker
    size_t capacity_;
    size_t started_ = 0;
    size_t idle_ = 0; // started workers neither running nor promised a job
};

// With 8 usable cores this allows 15 workers, 16 threads with the caller.
SharedWorkers& sharedWorkers() {
    // Never destroyed: its threads wait for work until the process ends.
    static SharedWorkers* const workers = new SharedWorkers(2 * usableCores() - 1);
    return *workers;
}

} // namespace

size_t runOnIdleWorkers(size_t wanted, const std::shared_ptr<const std::function<void()>>& job) {
    if (wanted == 0) return 0;
    return sharedWorkers().offer(wanted, job);
}

size_t sharedWorkerCapacity() { return sharedWorkers().capacity(); }

InlinePieces::InlinePieces() { ++inlineDepth; }
InlinePieces::~InlinePieces() { --inlineDepth; }
bool piecesRunInline() { return inlineDepth > 0; }

void Pieces::work() {
    size_t ended = 0;
    for (size_t piece = next.fetch_add(1); piece < count; piece = next.fetch_add(1)) {
        try {
            run(piece);
        } catch (...) {
            errors[piece] = std::current_exception();
        }
        ++ended;
    }
    // A worker arriving after the last piece was taken leaves without calling run, whose captured
    // task may be gone.
    if (ended == 0) return;
    std::lock_guard lock(mutex);
    done += ended;
    if (done == count) allDone.notify_all();
}

// The caller must also call work(), since perhaps no worker took the job.
void Pieces::waitForAll() {
    std::unique_lock lock(mutex);
    allDone.wait(lock, [&] { return done == count; });
}

} // namespace oxa::parallel_pieces
