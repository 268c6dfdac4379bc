#pragma once

// Time that moves only when a test moves it: a clock and a sleeper in one, so a test walks a
// timeline of minutes in no time and every wait ends exactly at its deadline.

#include "application/coach/contract/OxaSleeping.h"
#include "application/leakanalysis/TaskRunner.h"
#include "application/session/SessionTask.h"
#include "support/Clock.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <vector>

namespace oxa::testing {

class VirtualClock final : public Clock, public OxaSleeping {
public:
    explicit VirtualClock(Date start = Date{}) : now_(start) { ensureCoreApplication(); }

    Date now() const override { return now_; }

    QCoro::Task<void> sleep(double seconds, OxaCancellation cancellation) override {
        if (!(seconds > 0) || cancellation.isCancelled()) co_return;
        auto task = std::make_shared<SessionTask>();
        sleepers_.push_back({now_.addingSeconds(seconds), task});
        const auto listener = cancellation.onCancel([task] { task->finish(); });
        co_await task;
    }

    // Seconds since the start.
    double elapsed() const { return now_.secondsSinceReferenceDate - start_.secondsSinceReferenceDate; }

    // Moves time to `seconds` after the start, ending each sleep at its own deadline, in order,
    // and letting what it wakes run before time moves on.
    void advanceTo(double seconds) {
        const Date end = start_.addingSeconds(seconds);
        settle();
        while (true) {
            std::erase_if(sleepers_, [](const Sleeper& s) { return s.task->isFinished(); });
            const auto next = std::min_element(sleepers_.begin(), sleepers_.end(),
                                               [](const Sleeper& a, const Sleeper& b) { return a.deadline < b.deadline; });
            if (next == sleepers_.end() || next->deadline > end) break;
            now_ = std::max(now_, next->deadline);
            next->task->finish();
            settle();
        }
        now_ = std::max(now_, end);
        settle();
    }

    // Runs what the event loop holds, including what that work posts in turn.
    static void settle() {
        for (int round = 0; round < 8; ++round) QCoreApplication::processEvents();
    }

private:
    struct Sleeper {
        Date deadline;
        std::shared_ptr<SessionTask> task;
    };
    Date now_;
    Date start_ = now_;
    std::vector<Sleeper> sleepers_;
};

} // namespace oxa::testing
