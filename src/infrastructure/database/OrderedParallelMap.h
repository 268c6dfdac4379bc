#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace oxa {

// Maps batches of inputs to outputs on worker threads while the submitting thread goes on
// producing batches, and hands the outputs back to it in the order the batches were
// submitted. At most `maxBatchesInFlight` batches are held at once; when that many are, the
// submitting thread maps the oldest unclaimed batch itself, or waits for the oldest to
// finish. A submitting thread whose own work is the longest path (`Submitter::waits`) only
// waits, unless there are no workers. `map` runs on several threads at once and must not touch shared state; an error it
// throws is rethrown to the submitting thread when its batch's turn comes. Going away
// (normally or by an error) stops and joins the workers.
enum class OrderedParallelSubmitter { maps, waits };

template <class Input, class Output, class Map>
class OrderedParallelMap {
public:
    OrderedParallelMap(Map map, size_t workerCount, size_t maxBatchesInFlight,
                       OrderedParallelSubmitter submitter = OrderedParallelSubmitter::maps)
        : map_(std::move(map)), maxBatchesInFlight_(maxBatchesInFlight < 1 ? 1 : maxBatchesInFlight),
          submitterMaps_(submitter == OrderedParallelSubmitter::maps || workerCount == 0) {
        workers_.reserve(workerCount);
        for (size_t index = 0; index < workerCount; ++index) workers_.emplace_back([this] { work(); });
    }
    ~OrderedParallelMap() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        workAvailable_.notify_all();
        workers_.clear(); // joins
    }
    OrderedParallelMap(const OrderedParallelMap&) = delete;
    OrderedParallelMap& operator=(const OrderedParallelMap&) = delete;

    // Queues a batch, then hands every finished batch at the front to `deliver` (one Output&&
    // at a time, in order).
    template <class Deliver>
    void submit(std::vector<Input> inputs, Deliver&& deliver) {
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

    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            workAvailable_.wait(lock, [&] { return stopping_ || !unclaimed_.empty(); });
            if (stopping_) return;
            runOldestUnclaimed(lock);
        }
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
    const bool submitterMaps_;
    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable batchDone_;
    std::deque<std::unique_ptr<Batch>> inFlight_; // in submission order
    std::deque<Batch*> unclaimed_;                // the not yet claimed part of inFlight_
    bool stopping_ = false;
    std::vector<std::jthread> workers_; // last, so that they stop before the rest goes
};

} // namespace oxa
