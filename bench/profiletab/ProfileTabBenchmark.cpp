// The profile tab as a player sees it over a large account: the analysed 100,000-hand account
// of scripts/bench-accounts opened as the application opens it (see OpenedAccount), then the
// real PlayerProfileDestinationView over a page view model the account shell makes, shown in an
// offscreen window the way the main view's tab loader shows it.
//
// Measured, in one fresh process per run:
// - the time from the tab being shown to the first frame drawn, and to the first frame that
//   draws the populated page (the hero's headline, the six statistics with values, the next
//   move's button, no loader still making its content), for the first showing of the process
//   apart from later showings (the tab switched away and back: a new page, a new load);
// - the longest wait of a main-thread watchdog while each showing ran, and the number of waits
//   over 50 ms;
// - the process's peak resident and anonymous memory.
//
// The dashboard store is left as the start-up's preparation leaves it: the page loads the
// stored report of the current scope when it comes on screen.

#include "../common/OpenedAccount.h"
#include "../common/ProcessMemory.h"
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

// The window: the profile destination in a loader, as the main view's tab loader holds it, or an
// empty tab while another is selected.
constexpr const char* profileWindowSource = R"(
import QtQuick
import OXAPoker

Window {
    id: root
    width: 1000
    height: 700
    visible: true
    color: AppTheme.background
    property QtObject account: null
    property bool profileShown: false

    Loader {
        anchors.fill: parent
        sourceComponent: profileShown ? profileTab : otherTab
    }
    Component {
        id: profileTab
        PlayerProfileDestinationView { account: root.account }
    }
    Component {
        id: otherTab
        Item {}
    }
}
)";

// The populated page: the hero's headline, six statistics with values and the next move's
// button shown, no loader still making its content.
bool showsPopulatedProfile(QQuickWindow& window) {
    QQuickItem* root = window.contentItem();
    QQuickItem* headline = findShownItem(root, QStringLiteral("heroHeadline"));
    if (!headline || headline->property("text").toString().isEmpty()) return false;
    for (const char* id : {"vpip", "pfr", "three_bet", "cbet", "fold_to_cbet", "wtsd"}) {
        QQuickItem* tile = findShownItem(root, QStringLiteral("statisticTile_") + QLatin1String(id));
        QQuickItem* value = tile ? findShownItem(tile, QStringLiteral("statisticValue")) : nullptr;
        if (!value || value->property("text").toString().isEmpty()) return false;
    }
    return findShownItem(root, QStringLiteral("profile.next_move")) && !isStillMaking(root);
}

struct Showing {
    double firstFrameMilliseconds = 0;
    double populatedMilliseconds = 0;
    double longestBlockMilliseconds = 0;
    int blocksOverLimit = 0;
    bool populated = false;
};

Showing showProfile(OpenedAccount& account, const MainThreadWatchdog& watchdog) {
    QQuickWindow& window = account.window();
    Showing showing;
    std::optional<Clock::time_point> firstFrame;
    std::optional<Clock::time_point> populated;
    const QMetaObject::Connection frames = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] {
        const Clock::time_point now = Clock::now();
        if (!firstFrame) firstFrame = now;
        if (!populated && showsPopulatedProfile(window)) populated = now;
    });
    const Clock::time_point shown = Clock::now();
    window.setProperty("profileShown", true);
    OpenedAccount::runUntil(showingTimeoutMilliseconds, [&] { return populated.has_value(); });
    const Clock::time_point ended = populated.value_or(Clock::now());
    QObject::disconnect(frames);

    showing.populated = populated.has_value();
    showing.firstFrameMilliseconds = firstFrame ? millisecondsBetween(shown, *firstFrame) : 0;
    showing.populatedMilliseconds = millisecondsBetween(shown, ended);
    const auto blocks = watchdog.blocksBetween(shown, ended, blockLimitMilliseconds);
    showing.longestBlockMilliseconds = blocks.longestMilliseconds;
    showing.blocksOverLimit = blocks.overLimit;
    return showing;
}

void BM_ProfileTab(benchmark::State& state) {
    const int hands = static_cast<int>(state.range(0));
    const auto analysed = bench::analysedAccountOrSkip(state, hands);
    if (!analysed) return;
    const AnonymousMemoryPeak anonymous;
    std::optional<OpenedAccount> account;
    try {
        account.emplace(*analysed);
        account->start(profileWindowSource);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    const MainThreadWatchdog watchdog;
    std::vector<Showing> showings;
    for (auto _ : state) {
        showings.push_back(showProfile(*account, watchdog));
        for (int later = 0; later < laterShowings && showings.back().populated; ++later) {
            account->window().setProperty("profileShown", false);
            OpenedAccount::runUntil(500, [] { return false; });
            showings.push_back(showProfile(*account, watchdog));
        }
    }
    if (std::any_of(showings.begin(), showings.end(), [](const Showing& showing) { return !showing.populated; })) {
        state.SkipWithError("a showing did not draw the populated profile in time");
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
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytesOfProcess();
    state.counters["peak_anon_MB"] = anonymous.megabytes();
}
BENCHMARK(BM_ProfileTab)->Arg(100'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa

int main(int argc, char** argv) { return oxa::bench::runWindowBenchmarks(argc, argv); }
