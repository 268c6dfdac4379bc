/*
 * Adds up elapsed time per stage name in one mutex-guarded list shared by the process. A Stage
 * adds its time when it is destroyed; totals copies the list and reset empties it.
 */
#include "support/StageTimes.h"

#include <algorithm>
#include <mutex>

namespace oxa::stage_times {
namespace {

struct Totals {
    std::mutex mutex;
    std::vector<std::pair<std::string, double>> milliseconds;
};

Totals& process() {
    static Totals totals;
    return totals;
}

} // namespace

Stage::~Stage() {
    // Read before the lock is taken, so waiting for the mutex isn't counted as stage time.
    const double elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    Totals& totals = process();
    const std::lock_guard lock(totals.mutex);
    const auto found = std::find_if(totals.milliseconds.begin(), totals.milliseconds.end(),
                                    [this](const auto& entry) { return entry.first == name_; });
    if (found != totals.milliseconds.end()) found->second += elapsed;
    else totals.milliseconds.emplace_back(std::string(name_), elapsed);
}

std::vector<std::pair<std::string, double>> totals() {
    Totals& totals = process();
    const std::lock_guard lock(totals.mutex);
    return totals.milliseconds;
}

void reset() {
    Totals& totals = process();
    const std::lock_guard lock(totals.mutex);
    // A Stage still running now adds its full time afterwards, including the part before the
    // reset.
    totals.milliseconds.clear();
}

} // namespace oxa::stage_times
