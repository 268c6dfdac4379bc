#pragma once

#include <QObject>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace oxa {

// Watches the main thread from a thread of its own: it posts a ping to the main thread's event
// loop and, when the ping waits past the time-out, reports one hang; the next answered ping
// ends that hang. While paused nothing is reported, and the time spent paused never counts.
class AppHangWatchdog {
public:
    // Called on the watchdog's thread, once per hang.
    using Report = std::function<void(std::chrono::milliseconds blockedFor)>;

    // `mainThread` is an object that lives on the main thread.
    AppHangWatchdog(QObject* mainThread, std::chrono::milliseconds timeout, Report report);
    ~AppHangWatchdog();
    AppHangWatchdog(const AppHangWatchdog&) = delete;
    AppHangWatchdog& operator=(const AppHangWatchdog&) = delete;

    void pause();
    void resume();

private:
    using Clock = std::chrono::steady_clock;
    void watch();

    // Shared with the pings waiting in the main thread's queue, which may outlive the watchdog.
    struct State {
        std::mutex lock;
        std::condition_variable wake;
        bool stopping = false;
        bool paused = false;
        // When the ping that waits for its answer was posted, or the last resume if later.
        Clock::time_point waitingSince{};
        bool pingOutstanding = false;
        bool reported = false;
        // Bumped for every ping, so a late answer to an older one is told apart.
        uint64_t ping = 0;
    };

    QPointer<QObject> mainThread_;
    const std::chrono::milliseconds timeout_;
    const Report report_;
    const std::shared_ptr<State> state_ = std::make_shared<State>();
    std::thread thread_;
};

} // namespace oxa
