/*
 * Plays scripted timelines against a MemoryDreamScheduler on a virtual clock and compares the runs
 * it starts with expected ones, so hours of waiting take no real time. A row's steps go through
 * playTimeline, which moves the clock, drives the scheduler and returns what the run operation
 * recorded. The scheduler, the operation and the script share one clock, and the operation and the
 * ready callback also share locals of playTimeline. A separate test destroys a scheduler that
 * still has waits pending.
 */
#include "application/memory/MemoryDreamScheduler.h"

#include "VirtualClock.h"
#include "application/appmodel/DetachedTask.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace oxa {
namespace {

using testing::VirtualClock;
using DreamTrigger = MemoryDreamTrigger;

// One run as the operation saw it: its trigger, its signal's time and when it started, in
// seconds of the virtual timeline.
struct DreamRun {
    DreamTrigger trigger;
    double signalAt;
    double startedAt;
    bool cancelled = false;
    // Compares the times as exact doubles, so an expected row has to name the precise virtual
    // second of its signal and start.
    friend bool operator==(const DreamRun&, const DreamRun&) = default;
};
// GoogleTest prints a mismatching run through this operator, which makes a failed row readable.
std::ostream& operator<<(std::ostream& out, const DreamRun& run) {
    return out << rawValue(run.trigger) << " signalled " << run.signalAt << " started " << run.startedAt
               << (run.cancelled ? " cancelled" : "");
}

enum class TimelineAction { signal, runNow, invalidate, stop, startIdleLoop, ready, busy };

struct TimelineStep {
    double at;
    TimelineAction action;
    // Read by signal and runNow alone; the other actions ignore it.
    DreamTrigger trigger = DreamTrigger::afterOxaTurn;
};

struct TimelineRow {
    const char* name;
    std::vector<TimelineStep> steps;
    // Lies after the last step in every row, leaving time for due runs to start and for unwanted
    // ones to show up.
    double until;
    std::vector<DreamRun> expected;
    double runLength = 0; // how long each run takes
    MemoryDreamScheduler::Timing timing = {};
};

// The locals the lambdas capture by reference are declared before the scheduler, so they outlive
// it.
std::vector<DreamRun> playTimeline(const TimelineRow& row) {
    auto clock = std::make_shared<VirtualClock>();
    bool ready = true;
    std::vector<DreamRun> runs;
    MemoryDreamScheduler scheduler(
        row.timing, [&ready] { return ready; },
        [&runs, clock, length = row.runLength](DreamTrigger trigger, Date at, OxaCancellation cancellation) -> QCoro::Task<void> {
            runs.push_back({trigger, at.secondsSinceReferenceDate, clock->elapsed()});
            // An index stays valid when a later run makes the vector reallocate while this one is
            // suspended in its sleep; a reference would not.
            const size_t index = runs.size() - 1;
            co_await clock->sleep(length, cancellation);
            // Written after the sleep, so a run still asleep when the timeline ends reads as not
            // cancelled.
            runs[index].cancelled = cancellation.isCancelled();
        },
        clock, clock);
    for (const auto& step : row.steps) {
        // Waits that fall due by this time finish before the action. Steps with equal times act in
        // list order, so busy at 0 precedes a signal at 0.
        clock->advanceTo(step.at);
        const Date now = clock->now();
        switch (step.action) {
        case TimelineAction::signal: scheduler.schedule(step.trigger, now); break;
        // Detached so the script can go on during a run: an invalidate at 5 can then hit a run
        // that started at 0 and lasts 30.
        case TimelineAction::runNow: startDetached(scheduler.runNow(step.trigger, now)); break;
        case TimelineAction::invalidate: scheduler.invalidate(); break;
        case TimelineAction::stop: scheduler.stop(); break;
        case TimelineAction::startIdleLoop: scheduler.startIdleLoop(); break;
        case TimelineAction::ready: ready = true; break;
        case TimelineAction::busy: ready = false; break;
        }
    }
    clock->advanceTo(row.until);
    return runs;
}

TEST(MemoryDreamSchedulerTest, Timeline) {
    const auto chat = DreamTrigger::afterOxaTurn;
    const auto import = DreamTrigger::postImport;
    const auto drill = DreamTrigger::postDrill;
    const auto idle = DreamTrigger::idleFallback;
    // With the default timing a chat signal waits 3 s and an import or drill 20 s. Queued example:
    // the run of 3 to 33 collects a chat signal at 10 and an import at 12; they become one chat
    // signal dated 12, which starts at 33 + 3 = 36. Cooldown example: an import run ends at 50, so
    // the drill queued behind it is due at 70 and dropped.
    const std::vector<TimelineRow> rows{
        {"a burst of chat turns runs once, 3 s after the last, with its date",
         {{0, TimelineAction::signal, chat}, {1, TimelineAction::signal, chat}, {2, TimelineAction::signal, chat}}, 100, {{chat, 2, 5}}},
        {"a chat turn during an import's debounce takes over and ignores the cooldown",
         {{0, TimelineAction::runNow, import}, {100, TimelineAction::signal, import}, {110, TimelineAction::signal, chat}}, 400,
         {{import, 0, 0}, {chat, 110, 113}}},
        {"an import after a chat turn keeps the chat trigger and restarts the wait",
         {{0, TimelineAction::signal, chat}, {1, TimelineAction::signal, import}}, 100, {{chat, 1, 4}}},
        {"a drill due 120 s after a run is dropped; one due at 300 s runs",
         {{0, TimelineAction::runNow, import}, {100, TimelineAction::signal, drill}, {280, TimelineAction::signal, drill}}, 1000,
         {{import, 0, 0}, {drill, 280, 300}}},
        {"chat runs back to back are held by debounce only",
         {{0, TimelineAction::signal, chat}, {4, TimelineAction::signal, chat}}, 100, {{chat, 0, 3}, {chat, 4, 7}}},
        {"signals during a run fold into one queued signal, scheduled after it",
         {{0, TimelineAction::signal, chat}, {10, TimelineAction::signal, chat}, {12, TimelineAction::signal, import}}, 200,
         {{chat, 0, 3}, {chat, 12, 36}}, 30},
        {"an activity signal queued behind a run meets its cooldown",
         {{0, TimelineAction::signal, import}, {30, TimelineAction::signal, drill}}, 1000, {{import, 0, 20}}, 30},
        {"a due run waits for the coach and starts within a second of it being ready",
         {{0, TimelineAction::busy}, {0, TimelineAction::signal, chat}, {10, TimelineAction::ready}}, 100, {{chat, 0, 11}}},
        {"runNow while the coach is busy files the signal with a full debounce",
         {{0, TimelineAction::busy}, {0, TimelineAction::runNow, import}, {1, TimelineAction::ready}}, 100, {{import, 0, 20}}},
        {"invalidate cancels the wait and forgets the cooldown",
         {{0, TimelineAction::runNow, import}, {10, TimelineAction::signal, import}, {15, TimelineAction::invalidate}, {40, TimelineAction::signal, drill}},
         1000, {{import, 0, 0}, {drill, 40, 60}}},
        {"invalidate cancels a run under way",
         {{0, TimelineAction::runNow, import}, {5, TimelineAction::invalidate}}, 100, {{import, 0, 0, true}}, 30},
        {"the idle loop starts once and signals every interval; stop ends it",
         {{0, TimelineAction::startIdleLoop}, {1, TimelineAction::startIdleLoop}, {4000, TimelineAction::stop}}, 9000,
         {{idle, 1800, 1800}, {idle, 3600, 3600}}, 0, [] {
             MemoryDreamScheduler::Timing noCooldown;
             // Leaves the interval as the sole influence on the idle runs. The second start at 1
             // would show as an extra run at 1801, and a missed stop as one at 5400.
             noCooldown.activityCooldown = 0;
             return noCooldown;
         }()},
        {"an idle signal within the cooldown of an import is dropped",
         {{0, TimelineAction::startIdleLoop}, {1700, TimelineAction::runNow, import}}, 2000, {{import, 1700, 1700}}},
    };
    for (const auto& row : rows) EXPECT_EQ(playTimeline(row), row.expected) << row.name;
}

// The inner scope destroys the scheduler with a chat debounce and an idle wait pending. Advancing
// to 4000 passes both the 3 s and the 1800 s mark, so a wait that survived would raise the count.
TEST(MemoryDreamSchedulerTest, ReleasedSchedulerEndsItsWaits) {
    auto clock = std::make_shared<VirtualClock>();
    int runs = 0;
    {
        MemoryDreamScheduler scheduler(
            {}, [] { return true; },
            [&runs](DreamTrigger, Date, OxaCancellation) -> QCoro::Task<void> {
                ++runs;
                co_return;
            },
            clock, clock);
        scheduler.startIdleLoop();
        scheduler.schedule(DreamTrigger::afterOxaTurn, clock->now());
    }
    clock->advanceTo(4000);
    EXPECT_EQ(runs, 0);
}

} // namespace
} // namespace oxa
