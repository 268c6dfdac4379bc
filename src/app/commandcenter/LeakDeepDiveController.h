#pragma once

#ifndef Q_MOC_RUN
#include "application/leakdeepdive/LeakDeepDiveSnapshot.h"
#include "domain/leak/Leak.h"
#endif

#include <QObject>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace oxa {

class ServiceContainer;

// Bookkeeping of the newest load: only a result of its generation, while it is still loading,
// is ever applied, so each load settles once (by its result, its time-out, or not at all).
struct LeakDeepDiveRequest {
    std::optional<Leak> leak; // none before the first load and after showUnavailable
    int64_t generation = 0;
    bool isLoading = false;

    // The new generation; none when the load is skipped (the same leak record, not forced).
    std::optional<int64_t> begin(const Leak& leak, bool force);
};

// The leak deep dive open on screen: the leak, the snapshot of its last successful load, a
// loading flag and an error sentence. A snapshot is built on the worker pool; a load still
// unfinished after 30 seconds gives up with a sentence the player can act on, and a late or
// superseded answer is dropped. Main thread only; `changed` is emitted on every change.
class LeakDeepDiveController final : public QObject {
    Q_OBJECT

public:
    // Builds one snapshot; runs on a worker thread, owns what it touches, may throw.
    using SnapshotBuilding = std::function<LeakDeepDiveSnapshot(const Leak&)>;

    // The 30-second wait of a load. Starting again replaces the wait before.
    class Timeout {
    public:
        virtual ~Timeout() = default;
        virtual void start(double seconds, std::function<void()> fire) = 0;
        virtual void cancel() = 0;
    };

    // Without a timeout, a single-shot Qt timer of its own.
    explicit LeakDeepDiveController(Leak leak, std::unique_ptr<Timeout> timeout = nullptr, QObject* parent = nullptr);
    ~LeakDeepDiveController() override;

    const Leak& leak() const { return leak_; }
    // The screen may put a fresher record of the same leak in.
    void setLeak(Leak leak);
    // Shared as built on the worker: a leak's snapshot can hold thousands of evidence spots, and
    // the page reads it without copying it on the window's thread.
    const std::shared_ptr<const LeakDeepDiveSnapshot>& snapshot() const { return snapshot_; }
    const std::optional<std::string>& errorMessage() const { return errorMessage_; }
    bool isLoading() const { return isLoading_; }
    const LeakDeepDiveRequest& request() const { return request_; }

    // Loads the snapshot of the current leak with the container's deep-dive service. Returns
    // once this load's result is applied or dropped, at once when it is skipped. Never throws.
    QCoro::Task<void> load(std::shared_ptr<const ServiceContainer> services, bool force);
    // The same with any builder.
    QCoro::Task<void> load(SnapshotBuilding build, bool force);
    // Ends any load and shows the message instead of a deep dive.
    void showUnavailable(const std::string& message);

Q_SIGNALS:
    void changed();

private:
    void settleTimedOut(int64_t generation);

    Leak leak_;
    std::shared_ptr<const LeakDeepDiveSnapshot> snapshot_;
    std::optional<std::string> errorMessage_;
    bool isLoading_ = false;
    LeakDeepDiveRequest request_;
    std::unique_ptr<Timeout> timeout_;
};

} // namespace oxa
