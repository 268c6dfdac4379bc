// The leak deep-dive page as a player waits for it over a large account: the analysed
// 100,000- or 1,000,000-hand account of scripts/bench-accounts opened as the application opens it (see
// OpenedAccount), the real DashboardTabView over the account shell's dashboard tab in an
// offscreen window, its home page shown, then the leak with the most evidence spots opened as
// its review press opens it (the open_leak command through the account's command center).
//
// Measured, in one fresh process per run:
// - from the press to the first frame that draws the page's loading state, and to the first
//   frame that draws the finished page (hero, evidence, plan and patterns cards shown, no loader
//   still making its content), for the first opening of the process apart from later ones (back
//   to the home page, then the same press again: a new deep dive, a new build);
// - the longest wait of a main-thread watchdog during each opening, and the waits over 50 ms;
// - the process's peak resident and anonymous memory.

#include "../common/DashboardTabWindow.h"
#include "../common/LoopTasks.h"
#include "../common/OpenedAccount.h"
#include "../common/ProcessMemory.h"
#include "app/commandcenter/AppCommandCenter.h"
#include "app/container/ServiceContainer.h"
#include "app/shell/AccountShell.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <optional>
#include <vector>

Q_IMPORT_QML_PLUGIN(OXAPokerPlugin)

namespace oxa {
namespace {

using Clock = std::chrono::steady_clock;
using bench::AnonymousMemoryPeak;
using bench::MainThreadWatchdog;
using bench::OpenedAccount;
using bench::findShownItem;
using bench::isStillMaking;
using bench::millisecondsBetween;
using bench::showingTimeoutMilliseconds;

constexpr int laterOpenings = 4;
constexpr double blockLimitMilliseconds = 50;

// A command run to its end; its answer is the page's to show.
QCoro::Task<void> commandRun(QCoro::Task<CommandResult> running) { co_await std::move(running); }

bool showsLoadingState(QQuickWindow& window) {
    QQuickItem* content = findShownItem(window.contentItem(), QStringLiteral("dashboardDeepDiveContent"));
    return content && findShownItem(content, QStringLiteral("deepDiveBack"));
}

bool showsFinishedPage(QQuickWindow& window) {
    QQuickItem* view = findShownItem(window.contentItem(), QStringLiteral("leakDeepDiveView"));
    if (!view) return false;
    for (const char* card : {"leak.hero.card", "leak.evidence.card", "leak.plan.card", "leak.patterns.card"})
        if (!findShownItem(view, QString::fromLatin1(card))) return false;
    return !isStillMaking(view);
}

bool showsHomePage(QQuickWindow& window) {
    QQuickItem* root = window.contentItem();
    return findShownItem(root, QStringLiteral("dashboard.priority_leak.card")) && !isStillMaking(root);
}

struct Opening {
    double loadingFrameMilliseconds = 0;
    double finishedFrameMilliseconds = 0;
    double longestBlockMilliseconds = 0;
    int blocksOverLimit = 0;
    bool finished = false;
};

Opening openLeak(OpenedAccount& account, const std::string& leakID, const MainThreadWatchdog& watchdog) {
    QQuickWindow& window = account.window();
    Opening opening;
    std::optional<Clock::time_point> loading;
    std::optional<Clock::time_point> finished;
    const QMetaObject::Connection frames = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] {
        const Clock::time_point now = Clock::now();
        if (!loading && showsLoadingState(window)) loading = now;
        if (!finished && showsFinishedPage(window)) finished = now;
    });
    const std::shared_ptr<AppCommandCenter> center = account.shell()->context().commandCenter;
    const Clock::time_point pressed = Clock::now();
    bench::detach(commandRun(center->perform(AppCommand::OpenLeak{leakID})));
    OpenedAccount::runUntil(showingTimeoutMilliseconds, [&] { return finished.has_value(); });
    const Clock::time_point ended = finished.value_or(Clock::now());
    QObject::disconnect(frames);

    opening.finished = finished.has_value();
    opening.loadingFrameMilliseconds = loading ? millisecondsBetween(pressed, *loading) : 0;
    opening.finishedFrameMilliseconds = millisecondsBetween(pressed, ended);
    const auto blocks = watchdog.blocksBetween(pressed, ended, blockLimitMilliseconds);
    opening.longestBlockMilliseconds = blocks.longestMilliseconds;
    opening.blocksOverLimit = blocks.overLimit;
    // Back to the home page, as "Back to Dashboard" goes.
    bench::detach(commandRun(center->perform(AppCommand::GoBack{})));
    OpenedAccount::runUntil(showingTimeoutMilliseconds, [&] { return showsHomePage(window); });
    return opening;
}

void BM_LeakDeepDivePage(benchmark::State& state) {
    const int hands = static_cast<int>(state.range(0));
    const auto analysed = bench::analysedAccountOrSkip(state, hands);
    if (!analysed) return;
    const AnonymousMemoryPeak anonymous;
    std::optional<OpenedAccount> account;
    std::optional<std::string> leakID;
    try {
        account.emplace(*analysed);
        account->start(bench::dashboardTabWindowSource);
        leakID = bench::leakWithMostEvidence(*account);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    if (!leakID) {
        state.SkipWithError("the account has no active leak");
        return;
    }
    if (!OpenedAccount::runUntil(showingTimeoutMilliseconds, [&] { return showsHomePage(account->window()); })) {
        state.SkipWithError("the home page did not show");
        return;
    }
    const MainThreadWatchdog watchdog;
    std::vector<Opening> openings;
    for (auto _ : state) {
        openings.push_back(openLeak(*account, *leakID, watchdog));
        for (int later = 0; later < laterOpenings && openings.back().finished; ++later)
            openings.push_back(openLeak(*account, *leakID, watchdog));
    }
    if (std::any_of(openings.begin(), openings.end(), [](const Opening& opening) { return !opening.finished; })) {
        state.SkipWithError("an opening did not draw the finished deep dive in time");
        return;
    }
    const Opening& first = openings.front();
    std::vector<double> laterFinished;
    for (size_t index = 1; index < openings.size(); ++index) laterFinished.push_back(openings[index].finishedFrameMilliseconds);
    std::sort(laterFinished.begin(), laterFinished.end());
    double longest = 0;
    int overLimit = 0;
    double slowestLoading = 0;
    for (const Opening& opening : openings) {
        longest = std::max(longest, opening.longestBlockMilliseconds);
        overLimit += opening.blocksOverLimit;
        slowestLoading = std::max(slowestLoading, opening.loadingFrameMilliseconds);
    }
    state.counters["first_loading_frame_ms"] = first.loadingFrameMilliseconds;
    state.counters["first_finished_ms"] = first.finishedFrameMilliseconds;
    state.counters["later_finished_median_ms"] = laterFinished.empty() ? 0 : laterFinished[laterFinished.size() / 2];
    state.counters["slowest_loading_frame_ms"] = slowestLoading;
    state.counters["longest_block_ms"] = longest;
    state.counters["blocks_over_50ms"] = overLimit;
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytesOfProcess();
    state.counters["peak_anon_MB"] = anonymous.megabytes();
}
BENCHMARK(BM_LeakDeepDivePage)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa

int main(int argc, char** argv) { return oxa::bench::runWindowBenchmarks(argc, argv); }
