// What a player waits for around a hand replay, on the analysed 100,000-hand account of
// scripts/bench-accounts opened as the application opens it, with the real dashboard tab in an
// offscreen window drawn by the software renderer:
// - BM_ReplayOpen: from "open_hand" of the stored hand with the most actions (performed through
//   the account's command center, as the deep dive's and the coach's buttons do) to the first
//   frame that draws the replay's table, the first opening of the process apart from later ones
//   (the replay left and opened again); each step's frame (a step forward pressed through the
//   command center to the next frame drawn); whether playing at 2x draws every step; the
//   longest block of the window's thread over the whole run and the blocks over 50 ms; the
//   process's peak resident and anonymous memory.
// - BM_TableSceneBuildAndFit: building a nine-seat scene and fitting it to a container.

#include "../common/LoopTasks.h"
#include "../common/OpenedAccount.h"
#include "../common/ProcessMemory.h"
#include "app/commandcenter/AppCommandCenter.h"
#include "app/dashboard/DashboardTabViewModel.h"
#include "app/shell/AccountShell.h"
#include "application/table/TableSceneBuilder.h"
#include "support/HugePageHeap.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <numeric>
#include <set>

Q_IMPORT_QML_PLUGIN(OXAPokerPlugin)

namespace oxa {
namespace {

using bench::AnonymousMemoryPeak;
using bench::Clock;
using bench::MainThreadWatchdog;
using bench::OpenedAccount;
using bench::accountsRoot;
using bench::millisecondsBetween;
using bench::showingTimeoutMilliseconds;
namespace fs = std::filesystem;

constexpr int laterOpenings = 3;
constexpr double replayBlockLimitMilliseconds = 50;

constexpr const char* replayWindowSource = R"(
import QtQuick
import OXAPoker

Window {
    width: 1440
    height: 900
    visible: true
    color: AppTheme.background
    property QtObject account: null
    DashboardTabView { anchors.fill: parent; viewModel: account ? account.dashboardTab : null }
}
)";

// The id of the stored hand with the most actions, read from the analysed state without
// writing to it.
std::string longestHandID(const fs::path& database) {
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(database.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(connection);
        throw std::runtime_error("the analysed database cannot be read");
    }
    sqlite3_stmt* statement = nullptr;
    std::string id;
    if (sqlite3_prepare_v2(connection, "SELECT id FROM hand ORDER BY json_array_length(actionsJSON) DESC LIMIT 1", -1,
                           &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        id = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    if (id.empty()) throw std::runtime_error("the analysed account holds no hand");
    return id;
}

QQuickItem* findShownReplayItem(QQuickItem* under, const QString& name) {
    for (QQuickItem* child : under->childItems()) {
        if (!child->isVisible()) continue;
        if (child->objectName() == name) return child;
        if (QQuickItem* found = findShownReplayItem(child, name)) return found;
    }
    return nullptr;
}

// The replay's table is on screen and its step counter shows the given step.
bool showsReplayAt(QQuickWindow& window, int64_t step) {
    QQuickItem* root = window.contentItem();
    QQuickItem* table = findShownReplayItem(root, QStringLiteral("tableCanvas"));
    QQuickItem* counter = findShownReplayItem(root, QStringLiteral("replayStepCounter"));
    return table && counter && counter->property("text").toString().startsWith(QStringLiteral("Step %1 /").arg(step));
}

struct ReplayRun {
    double firstOpenMilliseconds = 0;
    double laterOpenMilliseconds = 0;
    double meanStepMilliseconds = 0;
    double longestStepMilliseconds = 0;
    int steps = 0;
    int droppedAtDoubleSpeed = 0;
};

class ReplayDriver {
public:
    ReplayDriver(OpenedAccount& account, std::string handID) : account_(account), handID_(std::move(handID)) {}

    AppCommandCenter& center() { return *account_.shell()->context().commandCenter; }
    QQuickWindow& window() { return account_.window(); }

    // Waits for the dashboard's first snapshot, which the replay page needs.
    bool waitForDashboard() {
        DashboardStore& store = *account_.shell()->context().dashboardStore;
        return OpenedAccount::runUntil(showingTimeoutMilliseconds, [&] { return store.snapshot() && !store.isLoading(); });
    }

    // From the command to the first frame that draws the replay's table at its first step.
    double open() {
        std::optional<Clock::time_point> drawn;
        const QMetaObject::Connection frames = QObject::connect(&window(), &QQuickWindow::frameSwapped, [&] {
            if (!drawn && showsReplayAt(window(), 0)) drawn = Clock::now();
        });
        const Clock::time_point asked = Clock::now();
        bench::detach(performIgnoring(AppCommand{AppCommand::OpenHand{handID_, std::nullopt}}));
        OpenedAccount::runUntil(showingTimeoutMilliseconds, [&] { return drawn.has_value(); });
        QObject::disconnect(frames);
        if (!drawn) throw std::runtime_error("the replay was not drawn");
        return millisecondsBetween(asked, *drawn);
    }

    void leave() {
        ReplayActivity* replay = center().activities().replay();
        if (replay) bench::detach(performIgnoring(AppCommand{AppCommand::ExitActivity{replay->id().string()}}));
        OpenedAccount::runUntil(2000, [&] { return center().activities().replay() == nullptr; });
        OpenedAccount::runUntil(300, [] { return false; });
    }

    // Every step forward, from the command to the frame that shows it.
    std::vector<double> stepThrough() {
        std::vector<double> steps;
        ReplayActivity* replay = center().activities().replay();
        const int64_t last = replay->playback().state().lastIndex;
        for (int64_t step = 1; step <= last; ++step) {
            std::optional<Clock::time_point> drawn;
            const QMetaObject::Connection frames = QObject::connect(&window(), &QQuickWindow::frameSwapped, [&] {
                if (!drawn && showsReplayAt(window(), step)) drawn = Clock::now();
            });
            const Clock::time_point asked = Clock::now();
            bench::detach(performIgnoring(
                AppCommand{AppCommand::ReplayStep{replay->id().string(), ReplayStepDirection::next}}));
            OpenedAccount::runUntil(5000, [&] { return drawn.has_value(); });
            QObject::disconnect(frames);
            if (!drawn) throw std::runtime_error("a step was not drawn");
            steps.push_back(millisecondsBetween(asked, *drawn));
        }
        return steps;
    }

    // Plays from the first step at 2x; the number of steps never drawn on a frame.
    int dropsAtDoubleSpeed() {
        ReplayActivity* replay = center().activities().replay();
        const std::string id = replay->id().string();
        const int64_t last = replay->playback().state().lastIndex;
        bench::detach(performIgnoring(AppCommand{AppCommand::ReplaySeek{id, 0}}));
        bench::detach(performIgnoring(AppCommand{AppCommand::ReplaySetSpeed{id, ReplayPlaybackSpeed::x2_0}}));
        OpenedAccount::runUntil(500, [] { return false; });
        std::set<int64_t> drawnSteps;
        const QMetaObject::Connection frames = QObject::connect(&window(), &QQuickWindow::frameSwapped, [&] {
            for (int64_t step = 0; step <= last; ++step)
                if (showsReplayAt(window(), step)) drawnSteps.insert(step);
        });
        bench::detach(performIgnoring(AppCommand{AppCommand::ReplayPlay{id}}));
        OpenedAccount::runUntil(showingTimeoutMilliseconds, [&] {
            return !replay->playback().state().isPlaying && replay->playback().state().currentIndex == last;
        });
        OpenedAccount::runUntil(300, [] { return false; });
        QObject::disconnect(frames);
        return static_cast<int>(last + 1) - static_cast<int>(drawnSteps.size());
    }

private:
    QCoro::Task<void> performIgnoring(AppCommand command) {
        std::shared_ptr<AppCommandCenter> held = account_.shell()->context().commandCenter;
        co_await held->perform(std::move(command));
    }

    OpenedAccount& account_;
    std::string handID_;
};

void BM_ReplayOpen(benchmark::State& state) {
    const int hands = static_cast<int>(state.range(0));
    const auto analysed = bench::analysedAccountOrSkip(state, hands);
    if (!analysed) return;
    const AnonymousMemoryPeak anonymous;
    std::optional<OpenedAccount> account;
    ReplayRun run;
    Clock::time_point began;
    try {
        const std::string handID = longestHandID(*analysed / "db.sqlite");
        account.emplace(*analysed);
        account->start(replayWindowSource);
        ReplayDriver driver(*account, handID);
        if (!driver.waitForDashboard()) throw std::runtime_error("the dashboard did not publish its snapshot");
        const MainThreadWatchdog watchdog;
        began = Clock::now();
        for (auto _ : state) {
            run.firstOpenMilliseconds = driver.open();
            std::vector<double> later;
            for (int opening = 0; opening < laterOpenings; ++opening) {
                driver.leave();
                later.push_back(driver.open());
            }
            run.laterOpenMilliseconds =
                std::accumulate(later.begin(), later.end(), 0.0) / static_cast<double>(later.size());
            const std::vector<double> steps = driver.stepThrough();
            run.steps = static_cast<int>(steps.size());
            run.meanStepMilliseconds = std::accumulate(steps.begin(), steps.end(), 0.0) / std::max<double>(1, steps.size());
            run.longestStepMilliseconds = steps.empty() ? 0 : *std::max_element(steps.begin(), steps.end());
            run.droppedAtDoubleSpeed = driver.dropsAtDoubleSpeed();
        }
        const auto blocks = watchdog.blocksBetween(began, Clock::now(), replayBlockLimitMilliseconds);
        state.counters["longest_block_ms"] = blocks.longestMilliseconds;
        state.counters["blocks_over_50ms"] = blocks.overLimit;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    state.counters["first_open_ms"] = run.firstOpenMilliseconds;
    state.counters["later_open_ms"] = run.laterOpenMilliseconds;
    state.counters["steps"] = run.steps;
    state.counters["step_frame_mean_ms"] = run.meanStepMilliseconds;
    state.counters["step_frame_max_ms"] = run.longestStepMilliseconds;
    state.counters["dropped_at_2x"] = run.droppedAtDoubleSpeed;
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytesOfProcess();
    state.counters["peak_anon_MB"] = anonymous.megabytes();
}
BENCHMARK(BM_ReplayOpen)->Arg(100'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// A nine-seat table in the middle of a hand: every seat taken, bets, a board and known cards.
TableSceneState nineSeatScene() {
    TableSceneState state;
    state.tableSize = 9;
    state.heroSeat = 1;
    state.dealerSeat = 9;
    state.street = Street::flop;
    state.pot = 1234.5;
    state.board = {{Rank::ace, Suit::spades}, {Rank::ten, Suit::hearts}, {Rank::two, Suit::clubs}};
    for (int64_t seat = 1; seat <= 9; ++seat) {
        Player player;
        player.seat = seat;
        player.username = fmt::format("Player {}", seat);
        player.stack = 1000 + 10 * static_cast<double>(seat);
        if (seat % 3 == 0) player.currentBet = 20 * static_cast<double>(seat);
        if (seat % 3 == 0) player.lastAction = seat == 9 ? ActionType::allIn : ActionType::call;
        if (seat == 1) player.holeCards = std::vector<Card>{{Rank::king, Suit::spades}, {Rank::king, Suit::hearts}};
        state.seats.emplace(seat, TableSceneState::Seat{player, false});
    }
    return state;
}

void BM_TableSceneBuildAndFit(benchmark::State& state) {
    const TableSceneState scene = nineSeatScene();
    const TablePresentation presentation = TableStageEmphasis::replay(scene);
    for (auto _ : state) {
        const TableScene built = buildTableScene(scene, presentation);
        benchmark::DoNotOptimize(built.fitLayout(900, 560));
    }
}
BENCHMARK(BM_TableSceneBuildAndFit)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace oxa

int main(int argc, char** argv) { return oxa::bench::runWindowBenchmarks(argc, argv); }
