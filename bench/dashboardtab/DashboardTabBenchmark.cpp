// The dashboard tab as a player sees it over a large account: the analysed 100,000-hand account
// of scripts/bench-accounts opened as the application opens it (a signed-in session, the account
// context controller building the service container and app model, the root content model
// making the account shell and running the start-up preparation), then the real
// DashboardTabView over the shell's DashboardTabViewModel shown in an offscreen window, the way
// the main view's tab loader shows it.
//
// Measured, in one fresh process per run:
// - the time from the tab being shown to the first frame drawn, and to the first frame that
//   draws the populated home page of this showing's refresh (the hero card, the other leaks,
//   no card still loading, no loader still making its content), for the first showing of the
//   process apart from later showings (the tab switched away and back);
// - how long the GUI thread kept a main-thread watchdog waiting while each showing ran: a
//   thread of its own posts one call at a time to the GUI thread and times its wait, so a wait
//   is (within a couple of milliseconds) the length of a block; the longest and the number over
//   50 ms are reported;
// - the process's peak resident and anonymous memory.
//
// The analysed state is read from $OXA_BENCH_ACCOUNTS (default build/bench-accounts), as
// scripts/bench-accounts leaves it, and copied into a temporary folder of the run's own, removed
// at exit; the cached state is never written. The account's watched folder is an empty folder
// there, so the start-up's launch scan reads nothing.

#include "../common/OpenedAccount.h"
#include "../common/ProcessMemory.h"
#include "app/dashboard/DashboardTabViewModel.h"
#include "app/shell/AccountShell.h"
#include "support/HugePageHeap.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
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

constexpr int laterShowings = 5;
constexpr double blockLimitMilliseconds = 50;

// The window: the dashboard tab in a loader, as the main view's tab loader holds it, or an empty
// tab while another is selected.
constexpr const char* windowSource = R"(
import QtQuick
import OXAPoker

Window {
    width: 1000
    height: 700
    visible: true
    color: AppTheme.background
    property QtObject account: null
    property bool dashboardShown: false

    Loader {
        anchors.fill: parent
        sourceComponent: dashboardShown ? dashboardTab : otherTab
    }
    Component {
        id: dashboardTab
        DashboardTabView { viewModel: account ? account.dashboardTab : null }
    }
    Component {
        id: otherTab
        Item {}
    }
}
)";

// The home page's model has every card past loading and a priority leak, and the window shows
// the hero card with its title and the other leaks, with no loader still making its content.
bool showsPopulatedHomePage(const DashboardTabViewModel& tab, QQuickWindow& window) {
    if (tab.page() != QStringLiteral("home")) return false;
    const QVariantMap home = tab.home().toMap();
    const QVariantMap model = home.value(QStringLiteral("model")).toMap();
    for (const char* card : {"priorityEvidence", "academy", "play", "progress", "style", "streak", "otherActiveLeaks",
                             "footer"}) {
        const QString kind = model.value(QString::fromLatin1(card)).toMap().value(QStringLiteral("kind")).toString();
        if (kind.isEmpty() || kind == QStringLiteral("loading")) return false;
    }
    if (home.value(QStringLiteral("priority")).toMap().value(QStringLiteral("form")).toString() != QStringLiteral("hero"))
        return false;
    QQuickItem* root = window.contentItem();
    QQuickItem* hero = findShownItem(root, QStringLiteral("dashboard.priority_leak.card"));
    QQuickItem* title = hero ? findShownItem(hero, QStringLiteral("heroTitle")) : nullptr;
    return title && !title->property("text").toString().isEmpty() &&
           findShownItem(root, QStringLiteral("dashboardOtherLeaks")) && !isStillMaking(root);
}

struct Showing {
    double firstFrameMilliseconds = 0;
    double populatedMilliseconds = 0;
    double longestBlockMilliseconds = 0;
    int blocksOverLimit = 0;
    bool populated = false;
};

// The dashboard tab shown and switched away from in the opened account's window.
class DashboardTabShowings {
public:
    explicit DashboardTabShowings(OpenedAccount& account) : account_(account) {}

    Showing show(const MainThreadWatchdog& watchdog) {
        AccountShell* shell = account_.shell();
        QQuickWindow* window = &account_.window();
        DashboardStore& store = *shell->context().dashboardStore;
        const auto& tab = *qobject_cast<DashboardTabViewModel*>(shell->dashboardTabObject());
        Showing showing;
        bool refreshStarted = false;
        bool refreshPublished = false;
        std::optional<Clock::time_point> firstFrame;
        std::optional<Clock::time_point> populated;
        const QMetaObject::Connection storeChanges = QObject::connect(&store, &DashboardStore::changed, [&] {
            if (store.isLoading()) refreshStarted = true;
            else if (refreshStarted) refreshPublished = true;
        });
        const QMetaObject::Connection frames = QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
            const Clock::time_point now = Clock::now();
            if (!firstFrame) firstFrame = now;
            if (!populated && refreshPublished && showsPopulatedHomePage(tab, *window)) populated = now;
        });

        const Clock::time_point shown = Clock::now();
        window->setProperty("dashboardShown", true);
        OpenedAccount::runUntil(showingTimeoutMilliseconds, [&] { return populated.has_value(); });
        const Clock::time_point ended = populated.value_or(Clock::now());
        QObject::disconnect(storeChanges);
        QObject::disconnect(frames);

        showing.populated = populated.has_value();
        showing.firstFrameMilliseconds = firstFrame ? millisecondsBetween(shown, *firstFrame) : 0;
        showing.populatedMilliseconds = millisecondsBetween(shown, ended);
        const auto blocks = watchdog.blocksBetween(shown, ended, blockLimitMilliseconds);
        showing.longestBlockMilliseconds = blocks.longestMilliseconds;
        showing.blocksOverLimit = blocks.overLimit;
        return showing;
    }

    // Another tab is selected, and the account's work the showing began is let finish.
    void switchAway() {
        account_.window().setProperty("dashboardShown", false);
        OpenedAccount::runUntil(500, [] { return false; });
    }

    const DashboardSnapshot* snapshot() const {
        const auto& snapshot = account_.shell()->context().dashboardStore->snapshot();
        return snapshot ? &*snapshot : nullptr;
    }

private:
    OpenedAccount& account_;
};

void BM_DashboardTab(benchmark::State& state) {
    const int hands = static_cast<int>(state.range(0));
    const auto analysed = bench::analysedAccountOrSkip(state, hands);
    if (!analysed) return;
    const AnonymousMemoryPeak anonymous;
    std::optional<OpenedAccount> account;
    try {
        account.emplace(*analysed);
        account->start(windowSource);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    DashboardTabShowings tab(*account);
    const MainThreadWatchdog watchdog;
    std::vector<Showing> showings;
    for (auto _ : state) {
        showings.push_back(tab.show(watchdog));
        for (int later = 0; later < laterShowings && showings.back().populated; ++later) {
            tab.switchAway();
            showings.push_back(tab.show(watchdog));
        }
    }
    if (std::any_of(showings.begin(), showings.end(), [](const Showing& showing) { return !showing.populated; })) {
        state.SkipWithError("a showing did not draw the populated home page in time");
        return;
    }
    const DashboardSnapshot* snapshot = tab.snapshot();
    if (!snapshot || snapshot->totalHands != hands) {
        state.SkipWithError("the dashboard did not count every hand");
        return;
    }

    const Showing& first = showings.front();
    const std::vector<Showing> later(showings.begin() + 1, showings.end());
    const auto laterMean = [&](double Showing::*field) {
        return std::accumulate(later.begin(), later.end(), 0.0,
                               [&](double sum, const Showing& showing) { return sum + showing.*field; }) /
               static_cast<double>(later.size());
    };
    state.counters["first_frame_ms"] = first.firstFrameMilliseconds;
    state.counters["first_populated_ms"] = first.populatedMilliseconds;
    state.counters["first_longest_block_ms"] = first.longestBlockMilliseconds;
    state.counters["later_frame_ms"] = laterMean(&Showing::firstFrameMilliseconds);
    state.counters["later_populated_ms"] = laterMean(&Showing::populatedMilliseconds);
    double longest = 0;
    int overLimit = 0;
    for (const Showing& showing : showings) {
        longest = std::max(longest, showing.longestBlockMilliseconds);
        overLimit += showing.blocksOverLimit;
    }
    state.counters["longest_block_ms"] = longest;
    state.counters["blocks_over_50ms"] = overLimit;
    state.counters["active_leaks"] = snapshot->prioritizedLeakCount();
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytesOfProcess();
    state.counters["peak_anon_MB"] = anonymous.megabytes();
}
BENCHMARK(BM_DashboardTab)->Arg(100'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa

int main(int argc, char** argv) { return oxa::bench::runWindowBenchmarks(argc, argv); }
