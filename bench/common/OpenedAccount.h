#pragma once

// A large analysed account opened as the application opens it, for the benchmarks of what a
// player waits for on a screen: a signed-in session, the account context controller building
// the service container and app model, the root content model making the account shell and
// running the start-up preparation, then a QML window over the shell. Also the GUI thread's
// watchdog that times how long the thread keeps posted calls waiting.
//
// Only declared here and built once in OpenedAccount.cpp: the wiring reaches most of the app, and
// every benchmark that included it compiled all of that again.

#include "programs/ShownItem.h"

#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class QQuickItem;
class QQuickWindow;
class QString;

namespace benchmark {
class State;
}

namespace oxa {

class AccountShell;

namespace bench {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

// A showing that has not drawn its populated page by then is reported as failed.
inline constexpr int showingTimeoutMilliseconds = 120'000;

inline double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

fs::path accountsRoot();

// The analysed account of that many hands scripts/bench-accounts made; without one the
// benchmark is skipped with the command that makes it.
std::optional<fs::path> analysedAccountOrSkip(benchmark::State& state, int hands);

// A folder of the run's own under $TMPDIR, removed with everything in it.
struct TemporaryFolder {
    fs::path path;
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
};

// How long the GUI thread keeps a posted call waiting. One call is in flight at a time; the
// next is posted a couple of milliseconds after the previous one ran, so each long block is
// seen by one call whose wait is the block's length, less at most that spacing.
class MainThreadWatchdog {
public:
    struct Wait {
        Clock::time_point posted;
        double milliseconds;
    };

    MainThreadWatchdog();
    ~MainThreadWatchdog();
    MainThreadWatchdog(const MainThreadWatchdog&) = delete;
    MainThreadWatchdog& operator=(const MainThreadWatchdog&) = delete;

    // The waits of the calls posted between the two moments.
    std::vector<Wait> waitsBetween(Clock::time_point from, Clock::time_point to) const;

    // The longest wait between the two moments, and how many waits passed the limit.
    struct Blocks {
        double longestMilliseconds = 0;
        int overLimit = 0;
    };
    Blocks blocksBetween(Clock::time_point from, Clock::time_point to, double limitMilliseconds) const;

private:
    void watch();

    // Lives on the GUI thread: the calls run there.
    QObject* receiver_ = new QObject;
    mutable std::mutex mutex_;
    std::condition_variable answered_;
    bool answeredCall_ = false;
    bool stopping_ = false;
    std::vector<Wait> waits_;
    std::thread thread_;
};

using oxa::findShownItem;

// Whether a shown loader under the item is still making its content a slice per frame.
bool isStillMaking(QQuickItem* under);

// The account opened as the application opens it, and the window over its shell.
class OpenedAccount {
public:
    // The account's watched folder is `watchedFolder` when given, else an empty folder of the
    // run's own, so that the start-up's launch scan reads nothing.
    explicit OpenedAccount(const fs::path& analysedState, std::optional<fs::path> watchedFolder = std::nullopt);
    ~OpenedAccount();
    OpenedAccount(const OpenedAccount&) = delete;
    OpenedAccount& operator=(const OpenedAccount&) = delete;

    // Copies the account's files into `folder` once the account is closed.
    void keepAccountIn(const fs::path& folder);

    // Signs in and waits for the start-up preparation (the launch scans included) to choose where
    // the player starts.
    void waitForStartup();

    // Signs in, waits for the start-up preparation to choose where the player starts, and shows
    // the window of `windowSource`, whose `account` property is set to the shell.
    void start(const char* windowSource);

    AccountShell* shell() const;
    QQuickWindow& window() const;

    // Runs the event loop until `done` answers true or the time is up; answers `done`.
    template <typename Done>
    static bool runUntil(int milliseconds, const Done& done) {
        QEventLoop loop;
        QTimer check;
        check.setInterval(1);
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (done()) loop.quit();
        });
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        check.start();
        if (!done()) loop.exec();
        return done();
    }

private:
    struct Wiring;
    std::unique_ptr<Wiring> wiring_;
};

// The process of a benchmark that shows the app's windows: the heap the application runs with,
// offscreen and drawn by the software renderer on the GUI thread (so a frame's drawing counts in
// the GUI thread's blocks), and the player's own settings left untouched.
int runWindowBenchmarks(int argc, char** argv);

} // namespace bench
} // namespace oxa
