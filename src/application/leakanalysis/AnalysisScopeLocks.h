#pragma once

#include "domain/identity/AnalysisScope.h"

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace oxa {

// Serialises the leak analyses of one scope: the merge reads the stored leaks once and then
// writes row by row, so two overlapping runs would race the leak table's unique indexes and
// lose each other's lifecycle and progress updates. A second analysis of a scope waits for the
// first; analyses of different scopes run side by side. The lock is re-entrant, so a use case
// holding its scope may call another that takes the same lock on the same thread.
class AnalysisScopeLocks {
public:
    using Lock = std::unique_lock<std::recursive_mutex>;
    // Told (on the waiting thread) when an analysis has to wait for another of its scope.
    using WaitObserver = std::function<void(const AnalysisScope&)>;

    explicit AnalysisScopeLocks(WaitObserver onWait = {}) : onWait_(std::move(onWait)) {}

    // Blocks until no other thread analyses the scope.
    Lock lock(const AnalysisScope& scope);

private:
    std::mutex tableMutex_;
    // One entry per scope seen; an account has a handful of scopes, so entries are kept.
    std::unordered_map<AnalysisScope, std::shared_ptr<std::recursive_mutex>> mutexes_;
    WaitObserver onWait_;
};

} // namespace oxa
