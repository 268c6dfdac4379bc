// What a player waits for around the drill screen, on the analysed 100,000-hand account of
// scripts/bench-accounts opened as the application opens it, with the real dashboard tab in an
// offscreen window drawn by the software renderer:
// - BM_DrillScreen: "start_drill" of the dashboard's first trainable leak, performed through the
//   account's command center as the dashboard's Train button does: the time to the drill's
//   activation (generation of its questions), and from there to the first frame that draws the
//   first question's table (the screen's own cost beyond generation); the first start apart from
//   a later one (the drill left and started again). Then the drill is played to its summary and
//   Done pressed through the command center, and each one-second tick of the screen is timed on
//   the GUI thread (the drill's timer moved, the screen model rebuilt and the bindings updated).
//   The longest block of the window's thread over the whole drill, the blocks over 50 ms, and
//   the process's peak resident and anonymous memory.

#include "../common/LoopTasks.h"
#include "../common/OpenedAccount.h"
#include "../common/ProcessMemory.h"
#include "app/commandcenter/AppCommandCenter.h"
#include "app/dashboard/DashboardTabViewModel.h"
#include "app/shell/AccountShell.h"
#include "support/HugePageHeap.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>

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

constexpr double drillBlockLimitMilliseconds = 50;
constexpr int drillTicksPerQuestion = 3;

constexpr const char* drillWindowSource = R"(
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

QQuickItem* findShownDrillItem(QQuickItem* under, const QString& name) {
    for (QQuickItem* child : under->childItems()) {
        if (!child->isVisible()) continue;
        if (child->objectName() == name) return child;
        if (QQuickItem* found = findShownDrillItem(child, name)) return found;
    }
    return nullptr;
}

struct DrillStart {
    double generationMilliseconds = 0;
    double tableAfterGenerationMilliseconds = 0;
};

class DrillDriver {
public:
    explicit DrillDriver(OpenedAccount& account) : account_(account) {}

    AppCommandCenter& center() { return *account_.shell()->context().commandCenter; }
    QQuickWindow& window() { return account_.window(); }
    DashboardTabViewModel& tab() { return *qobject_cast<DashboardTabViewModel*>(account_.shell()->dashboardTabObject()); }

    // The dashboard's first snapshot, and the first leak it can drill.
    std::string trainableLeak() {
        DashboardStore& store = *account_.shell()->context().dashboardStore;
        if (!OpenedAccount::runUntil(showingTimeoutMilliseconds, [&] { return store.snapshot() && !store.isLoading(); }))
            throw std::runtime_error("the dashboard did not publish its snapshot");
        for (const PrioritizedLeak& entry : store.snapshot()->prioritizedLeaks()) {
            const auto& availability = store.snapshot()->drillAvailabilityByLeakID;
            const auto found = availability.find(entry.leak.leakId);
            if (found != availability.end() && found->second.isTrainable) return entry.leak.leakId;
        }
        throw std::runtime_error("the dashboard lists no trainable leak");
    }

    DrillStart start(const std::string& leakID) {
        std::optional<Clock::time_point> activated;
        std::optional<Clock::time_point> drawn;
        const QMetaObject::Connection opened = QObject::connect(&center().activities(), &AppActivities::changed, [&] {
            if (!activated && center().activities().drill()) activated = Clock::now();
        });
        const QMetaObject::Connection frames = QObject::connect(&window(), &QQuickWindow::frameSwapped, [&] {
            if (drawn || !activated) return;
            if (findShownDrillItem(window().contentItem(), QStringLiteral("drillSpotTable"))) drawn = Clock::now();
        });
        const Clock::time_point asked = Clock::now();
        bench::detach(performIgnoring(AppCommand{AppCommand::StartDrill{leakID}}));
        OpenedAccount::runUntil(showingTimeoutMilliseconds, [&] { return drawn.has_value(); });
        QObject::disconnect(opened);
        QObject::disconnect(frames);
        if (!drawn) throw std::runtime_error("the drill's first table was not drawn");
        return {millisecondsBetween(asked, *activated), millisecondsBetween(*activated, *drawn)};
    }

    void leave() {
        DrillActivityController* drill = center().activities().drill();
        if (drill) bench::detach(performIgnoring(AppCommand{AppCommand::ExitActivity{drill->activityID()}}));
        OpenedAccount::runUntil(2000, [&] { return center().activities().drill() == nullptr; });
        OpenedAccount::runUntil(300, [] { return false; });
    }

    // Every question answered with its first choice after a few ticks, Next pressed, then Done;
    // the ticks' costs on the GUI thread.
    std::vector<double> playThrough() {
        std::vector<double> ticks;
        DrillActivityController* drill = center().activities().drill();
        const std::string id = drill->activityID();
        while (!drill->attempt().progress().isComplete()) {
            OpenedAccount::runUntil(showingTimeoutMilliseconds, [&] { return drill->isSpotTableShown(); });
            DrillViewModel* screen = tab().drill();
            if (!screen) throw std::runtime_error("the drill screen is not shown");
            for (int tick = 0; tick < drillTicksPerQuestion; ++tick) {
                const Clock::time_point began = Clock::now();
                screen->tick();
                ticks.push_back(millisecondsBetween(began, Clock::now()));
                OpenedAccount::runUntil(50, [] { return false; });
            }
            const DrillScenario& question = *drill->attempt().progress().currentScenario();
            const auto choice = pokerChoiceIDFromActionType(question.availableActions.front());
            const std::string step = drill->currentStepID().value_or("");
            bench::detach(performIgnoring(AppCommand{AppCommand::SelectDrillChoice{id, step, *choice}}));
            OpenedAccount::runUntil(100, [] { return false; });
            bench::detach(performIgnoring(AppCommand{AppCommand::AdvanceDrill{id, step}}));
            OpenedAccount::runUntil(100, [] { return false; });
        }
        bench::detach(performIgnoring(AppCommand{AppCommand::FinishDrill{id}}));
        OpenedAccount::runUntil(2000, [&] { return center().activities().drill() == nullptr; });
        return ticks;
    }

private:
    QCoro::Task<void> performIgnoring(AppCommand command) {
        std::shared_ptr<AppCommandCenter> held = account_.shell()->context().commandCenter;
        co_await held->perform(std::move(command));
    }

    OpenedAccount& account_;
};

void BM_DrillScreen(benchmark::State& state) {
    const int hands = static_cast<int>(state.range(0));
    const auto analysed = bench::analysedAccountOrSkip(state, hands);
    if (!analysed) return;
    const AnonymousMemoryPeak anonymous;
    std::optional<OpenedAccount> account;
    DrillStart first;
    DrillStart later;
    std::vector<double> ticks;
    try {
        account.emplace(*analysed);
        account->start(drillWindowSource);
        DrillDriver driver(*account);
        const std::string leakID = driver.trainableLeak();
        const MainThreadWatchdog watchdog;
        const Clock::time_point began = Clock::now();
        for (auto _ : state) {
            first = driver.start(leakID);
            driver.leave();
            later = driver.start(leakID);
            ticks = driver.playThrough();
        }
        const auto blocks = watchdog.blocksBetween(began, Clock::now(), drillBlockLimitMilliseconds);
        state.counters["longest_block_ms"] = blocks.longestMilliseconds;
        state.counters["blocks_over_50ms"] = blocks.overLimit;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    state.counters["first_generation_ms"] = first.generationMilliseconds;
    state.counters["first_table_after_generation_ms"] = first.tableAfterGenerationMilliseconds;
    state.counters["later_generation_ms"] = later.generationMilliseconds;
    state.counters["later_table_after_generation_ms"] = later.tableAfterGenerationMilliseconds;
    state.counters["ticks"] = static_cast<double>(ticks.size());
    state.counters["tick_mean_ms"] =
        ticks.empty() ? 0 : std::accumulate(ticks.begin(), ticks.end(), 0.0) / static_cast<double>(ticks.size());
    state.counters["tick_max_ms"] = ticks.empty() ? 0 : *std::max_element(ticks.begin(), ticks.end());
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytesOfProcess();
    state.counters["peak_anon_MB"] = anonymous.megabytes();
}
BENCHMARK(BM_DrillScreen)->Arg(100'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa

int main(int argc, char** argv) { return oxa::bench::runWindowBenchmarks(argc, argv); }
