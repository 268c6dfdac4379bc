// The session review as a player waits for it over a large account: the analysed 100,000-hand
// account of scripts/bench-accounts opened as the application opens it (see OpenedAccount), the
// real DashboardTabView over the account shell's dashboard tab in an offscreen window, the leak
// with the most evidence spots opened (its deep dive finished), then its session with the most
// hands reviewed as its "Review session" press reviews it (the open_session_review command
// through the account's command center).
//
// Measured, in one fresh process per run:
// - from the press to the first frame that draws the review's populated hand list, for the first
//   review of the process apart from later ones (closed back to the deep dive, then the same
//   press again: a new page, a new load);
// - from a row's open_hand (the review's first marked hand, at its decision) to the first frame
//   that draws the replay, and from its "Back to Review" to the review's populated list again;
// - the longest wait of a main-thread watchdog during each review, and the waits over 50 ms;
// - the reviewed session's size, and the process's peak resident and anonymous memory.

#include "../common/DashboardTabWindow.h"
#include "../common/LoopTasks.h"
#include "../common/OpenedAccount.h"
#include "../common/ProcessMemory.h"
#include "app/commandcenter/AppCommandCenter.h"
#include "app/container/ServiceContainer.h"
#include "app/shell/AccountShell.h"
#include "application/sessionreview/SessionReviewPresenter.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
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

constexpr int laterReviews = 4;
constexpr double blockLimitMilliseconds = 50;

QCoro::Task<void> commandRun(QCoro::Task<CommandResult> running) { co_await std::move(running); }

// The review's list drawn with its rows: the load is over and a row shows.
bool showsPopulatedReview(QQuickWindow& window) {
    QQuickItem* view = findShownItem(window.contentItem(), QStringLiteral("dashboardSessionReview"));
    QQuickItem* list = view ? findShownItem(view, QStringLiteral("handList")) : nullptr;
    QQuickItem* content = list ? list->property("contentItem").value<QQuickItem*>() : nullptr;
    if (!content) return false;
    for (QQuickItem* row : content->childItems())
        if (row->isVisible() && findShownItem(row, QStringLiteral("handRowTitle"))) return true;
    return false;
}

bool showsReplay(QQuickWindow& window) {
    QQuickItem* view = findShownItem(window.contentItem(), QStringLiteral("handReplayView"));
    return view && findShownItem(view, QStringLiteral("replayStepCounter")) && !isStillMaking(view);
}

bool showsFinishedDeepDive(QQuickWindow& window) {
    QQuickItem* view = findShownItem(window.contentItem(), QStringLiteral("leakDeepDiveView"));
    return view && findShownItem(view, QStringLiteral("leak.evidence.card")) && !isStillMaking(view);
}

bool showsHomePage(QQuickWindow& window) {
    QQuickItem* root = window.contentItem();
    return findShownItem(root, QStringLiteral("dashboard.priority_leak.card")) && !isStillMaking(root);
}

// Runs the command and waits for the first frame that `shows` holds; its time from the command.
struct Wait {
    double milliseconds = 0;
    double longestBlockMilliseconds = 0;
    int blocksOverLimit = 0;
    bool shown = false;
};

template <typename Shows>
Wait waitFor(OpenedAccount& account, const MainThreadWatchdog& watchdog, AppCommand command, Shows shows) {
    QQuickWindow& window = account.window();
    std::optional<Clock::time_point> drawn;
    const QMetaObject::Connection frames = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] {
        if (!drawn && shows(window)) drawn = Clock::now();
    });
    const Clock::time_point pressed = Clock::now();
    bench::detach(commandRun(account.shell()->context().commandCenter->perform(std::move(command))));
    OpenedAccount::runUntil(showingTimeoutMilliseconds, [&] { return drawn.has_value(); });
    QObject::disconnect(frames);
    Wait wait;
    wait.shown = drawn.has_value();
    const Clock::time_point ended = drawn.value_or(Clock::now());
    wait.milliseconds = millisecondsBetween(pressed, ended);
    const auto blocks = watchdog.blocksBetween(pressed, ended, blockLimitMilliseconds);
    wait.longestBlockMilliseconds = blocks.longestMilliseconds;
    wait.blocksOverLimit = blocks.overLimit;
    return wait;
}

struct Review {
    Wait populated;
    Wait replay;
    Wait backToReview;
};

Review review(OpenedAccount& account, const MainThreadWatchdog& watchdog, const std::string& leakID,
              const LeakSessionOccurrence& occurrence) {
    Review done;
    done.populated = waitFor(account, watchdog, AppCommand::OpenSessionReview{leakID, occurrence.id.string()},
                             showsPopulatedReview);
    if (!done.populated.shown) return done;
    const LeakSessionEvidenceMarker& marker = occurrence.evidenceMarkers.front();
    done.replay = waitFor(account, watchdog, AppCommand::OpenHand{marker.handId.string(), marker.decisionPointIndex},
                          showsReplay);
    ReplayActivity* replay = account.shell()->context().activities->replay();
    if (!done.replay.shown || !replay) return done;
    done.backToReview = waitFor(account, watchdog, AppCommand::ExitActivity{replay->id().string()}, showsPopulatedReview);
    // Closed, back to the deep dive beneath.
    bench::detach(commandRun(account.shell()->context().commandCenter->perform(AppCommand::GoBack{})));
    OpenedAccount::runUntil(showingTimeoutMilliseconds, [&] { return showsFinishedDeepDive(account.window()); });
    return done;
}

void BM_SessionReviewPage(benchmark::State& state) {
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
    if (!waitFor(*account, watchdog, AppCommand::OpenLeak{*leakID}, showsFinishedDeepDive).shown) {
        state.SkipWithError("the deep dive did not show");
        return;
    }
    // The session with the most hands that has evidence to review.
    const LeakDeepDiveController* deepDive = account->shell()->context().activities->deepDive();
    std::optional<LeakSessionOccurrence> largest;
    for (const LeakSessionOccurrence& occurrence : deepDive->snapshot()->sessions)
        if (!occurrence.evidenceMarkers.empty() && (!largest || occurrence.handsPlayed > largest->handsPlayed))
            largest = occurrence;
    if (!largest) {
        state.SkipWithError("the leak has no session to review");
        return;
    }

    std::vector<Review> reviews;
    for (auto _ : state) {
        reviews.push_back(review(*account, watchdog, *leakID, *largest));
        for (int later = 0; later < laterReviews && reviews.back().backToReview.shown; ++later)
            reviews.push_back(review(*account, watchdog, *leakID, *largest));
    }
    if (std::any_of(reviews.begin(), reviews.end(), [](const Review& one) { return !one.backToReview.shown; })) {
        state.SkipWithError("a review, its replay or the way back did not draw in time");
        return;
    }
    std::vector<double> laterPopulated, replays, backs;
    double longest = 0;
    int overLimit = 0;
    for (size_t index = 0; index < reviews.size(); ++index) {
        const Review& one = reviews[index];
        if (index > 0) laterPopulated.push_back(one.populated.milliseconds);
        replays.push_back(one.replay.milliseconds);
        backs.push_back(one.backToReview.milliseconds);
        for (const Wait* wait : {&one.populated, &one.replay, &one.backToReview}) {
            longest = std::max(longest, wait->longestBlockMilliseconds);
            overLimit += wait->blocksOverLimit;
        }
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[values.size() / 2];
    };
    state.counters["session_hands"] = static_cast<double>(largest->handsPlayed);
    state.counters["first_populated_ms"] = reviews.front().populated.milliseconds;
    state.counters["later_populated_median_ms"] = median(laterPopulated);
    state.counters["first_replay_ms"] = reviews.front().replay.milliseconds;
    state.counters["replay_median_ms"] = median(replays);
    state.counters["back_to_review_median_ms"] = median(backs);
    state.counters["longest_block_ms"] = longest;
    state.counters["blocks_over_50ms"] = overLimit;
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytesOfProcess();
    state.counters["peak_anon_MB"] = anonymous.megabytes();
}
BENCHMARK(BM_SessionReviewPage)->Arg(100'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa

int main(int argc, char** argv) { return oxa::bench::runWindowBenchmarks(argc, argv); }
