#include "application/leakanalysis/AnalysisScopeLocks.h"

#include "support/Log.h"

namespace oxa {

AnalysisScopeLocks::Lock AnalysisScopeLocks::lock(const AnalysisScope& scope) {
    std::shared_ptr<std::recursive_mutex> mutex;
    {
        std::lock_guard guard(tableMutex_);
        auto& entry = mutexes_[scope];
        if (!entry) entry = std::make_shared<std::recursive_mutex>();
        mutex = entry;
    }
    // The table keeps the mutex alive for as long as the table lives.
    Lock lock(*mutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        log::category("LeakDetection")->info("Waiting for the running leak analysis of the same scope");
        if (onWait_) onWait_(scope);
        lock.lock();
    }
    return lock;
}

} // namespace oxa
