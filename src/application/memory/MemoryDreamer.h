#pragma once

#include "application/memory/MemoryDreamOutcome.h"
#include "application/memory/MemorySynthesisProviding.h"
#include "application/repositories/UserMemoryRepository.h"
#include "support/Clock.h"
#include "support/Date.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace oxa {

// One dreaming pass: asks the provider for proposals and applies those the rules accept to
// the user-memory store. It owns every rule of acceptance: the confidence floor, the stricter
// bar for keyed memories, duplicates, dismissed memories, the per-category cap with eviction,
// and the protection of what the player stated. Started on the main thread, where the provider
// and `shouldApply` are asked; the store is read and written on a worker, one step at a time.
struct MemoryDreamer {
    struct Config {
        double confidenceFloor = 0.45;
        double structuredKeyHysteresis = 0.75;
        int64_t perCategoryCap = 12;
    };

    std::shared_ptr<UserMemoryRepository> repository;
    std::shared_ptr<MemorySynthesisProviding> provider;
    Config config; // the defaults are what the application uses
    std::function<Date()> now = [] { return SystemClock().now(); };
    // Asked before anything is written and again before each proposal: false once the run
    // has gone stale.
    std::function<bool()> shouldApply = [] { return true; };

    // Fails with the provider's error or a read's; a failed write only skips its proposal.
    // The dreamer must outlive the returned task.
    QCoro::Task<MemoryDreamOutcome> run(MemorySynthesisInput input) const;

    // The longest remembered text, in user-perceived characters after trimming: what a
    // proposal carries beyond it is cut.
    static constexpr size_t textLimit = 1000;
    // Unchanged when its trimmed form fits `textLimit`; otherwise the trimmed form cut to it.
    static std::string bounded(const std::string& text);
};

} // namespace oxa
