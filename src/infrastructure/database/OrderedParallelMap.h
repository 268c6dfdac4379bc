#pragma once

#include "support/ParallelPieces.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace oxa {

// Maps batches of inputs to outputs on worker threads while the submitting thread goes on
// producing batches, and hands the outputs back to it in the order the batches were
// submitted. At most `maxBatchesInFlight` batches are held at once; when that many are, the
// submitting thread maps the oldest unclaimed batch itself, or waits for the oldest to
// finish. A submitting thread whose own work is the longest path (`Submitter::waits`) only
// waits, unless there are no workers. `map` runs on several threads at once and must not touch shared state; an error it
// throws is rethrown to the submitting thread when its batch's turn comes. The workers are the
// process's shared ones idle at the time, taken again at each batch (up to `workerCount`; none
// idle, and the submitting thread maps the batches itself), so a map made for each file or read
// starts no thread; on them, forEachPiece inside `map` runs its pieces inline. Going away
// (normally or by an error) stops the workers and waits until each has left.
enum class OrderedParallelSubmitter { maps, waits };

template <class Input, class Output, class Map>
class OrderedParallelMap {
public:
    OrderedParallelMap(Map map, size_t workerCount, size_t maxBatchesInFlight,
                       OrderedParallelSubmitter submitter = OrderedParallelSubmitter::maps)
        : map_(std::move(map)), maxBatchesInFlight_(maxBatchesInFlight < 1 ? 1 : maxBatchesInFlight),
          wantedWorkers_(workerCount), submitterAskedToMap_(submitter == OrderedParallelSubmitter::maps) {
        takeIdleWorkers();
    }
    ~OrderedParallelMap() {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        workAvailable_.notify_all();
        workerLeft_.wait(lock, [&] { return workers_ == 0; });
    }
    OrderedParallelMap(const OrderedParallelMap&) = delete;
    OrderedParallelMap& operator=(const OrderedParallelMap&) = delete;

    // Queues a batch, then hands every finished batch at the front to `deliver` (one Output&&
    // at a time, in order).
    template <class Deliver>
    void submit(std::vector<Input> inputs, Deliver&& deliver) {
        takeIdleWorkers();
        auto batch = std::make_unique<Batch>();
        batch->inputs = std::move(inputs);
        {
            std::lock_guard lock(mutex_);
            unclaimed_.push_back(batch.get());
            inFlight_.push_back(std::move(batch));
        }
        workAvailable_.notify_one();
        drain(deliver, maxBatchesInFlight_ - 1);
    }

    // Maps what is left (taking part) and hands everything over in order.
    template <class Deliver>
    void finish(Deliver&& deliver) {
        drain(deliver, 0);
    }

private:
    struct Batch {
        std::vector<Input> inputs;
        std::vector<Output> outputs;
        std::exception_ptr error;
        bool done = false;
    };

    void run(Batch& batch) {
        try {
            batch.outputs.reserve(batch.inputs.size());
            for (const auto& input : batch.inputs) batch.outputs.push_back(map_(input));
        } catch (...) {
            batch.error = std::current_exception();
        }
        batch.inputs = {};
    }

    // Up to the workers wanted, those of the shared ones idle now: a map that started beside
    // other work (reads side by side) takes the workers they hand back as it goes on, rather
    // than mapping on fewer threads to its end. Only the owner calls it, never while going away.
    void takeIdleWorkers() {
        size_t missing = 0;
        {
            std::lock_guard lock(mutex_);
            if (workers_ < wantedWorkers_) missing = wantedWorkers_ - workers_;
        }
        const size_t started =
            missing == 0 ? 0
                         : parallel_pieces::runOnIdleWorkers(missing,
                                                             std::make_shared<const std::function<void()>>([this] { work(); }));
        std::lock_guard lock(mutex_);
        workers_ += started;
        submitterMaps_ = submitterAskedToMap_ || workers_ == 0;
    }

    // A worker's loop; the map may be going away as soon as it has said it left.
    void work() {
        const parallel_pieces::InlinePieces inlinePieces;
        std::unique_lock lock(mutex_);
        for (;;) {
            workAvailable_.wait(lock, [&] { return stopping_ || !unclaimed_.empty(); });
            if (stopping_) break;
            runOldestUnclaimed(lock);
        }
        --workers_;
        workerLeft_.notify_all();
    }

    // Claims the oldest unclaimed batch and maps it on this thread, the lock released meanwhile.
    void runOldestUnclaimed(std::unique_lock<std::mutex>& lock) {
        Batch* batch = unclaimed_.front();
        unclaimed_.pop_front();
        lock.unlock();
        run(*batch);
        lock.lock();
        batch->done = true;
        batchDone_.notify_all();
    }

    // Delivers finished batches in order until at most `keep` are left in flight, mapping
    // unclaimed batches on this thread rather than waiting idle.
    template <class Deliver>
    void drain(Deliver& deliver, size_t keep) {
        std::unique_lock lock(mutex_);
        for (;;) {
            while (!inFlight_.empty() && inFlight_.front()->done) {
                std::unique_ptr<Batch> batch = std::move(inFlight_.front());
                inFlight_.pop_front();
                lock.unlock();
                if (batch->error) std::rethrow_exception(batch->error);
                for (auto& output : batch->outputs) deliver(std::move(output));
                lock.lock();
            }
            if (inFlight_.size() <= keep) return;
            if (!unclaimed_.empty() && submitterMaps_)
                runOldestUnclaimed(lock);
            else
                batchDone_.wait(lock, [&] { return inFlight_.front()->done; });
        }
    }

    Map map_;
    const size_t maxBatchesInFlight_;
    const size_t wantedWorkers_;
    const bool submitterAskedToMap_;
    bool submitterMaps_ = true;
    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable batchDone_;
    std::condition_variable workerLeft_;
    std::deque<std::unique_ptr<Batch>> inFlight_; // in submission order
    std::deque<Batch*> unclaimed_;                // the not yet claimed part of inFlight_
    bool stopping_ = false;
    size_t workers_ = 0; // in their loops
};

} // namespace oxa
