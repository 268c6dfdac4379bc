/*
 * Both fakes note each recorded call under a mutex, because an analysis may run on another thread,
 * and only then throw if `failing` is set. A test can therefore make a collaborator fail and still
 * see that it was called.
 */
#pragma once

// Recording stand-ins for the player profile service and the coach's observation source.

#include "application/leakanalysis/PlayerProfileMaintaining.h"
#include "application/leakanalysis/PostImportObservationSource.h"
#include "application/leakanalysis/LeakAnalysisFakes.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace oxa::testing {

class RecordingProfileService final : public PlayerProfileMaintaining {
public:
    struct Call {
        std::string operation;
        AnalysisScope scope;
        size_t handCount = 0;
        // Lets a test compare the thread that did the work with its own.
        std::thread::id thread;
    };

    void loadProfileReport(const AnalysisScope& scope) override {
        note({"loadProfileReport", scope, 0, std::this_thread::get_id()});
        if (failing) throw InjectedFailure("profile failed");
    }
    PlayerProfileReport rebuildProfileSnapshot(const AnalysisScope& scope, const std::vector<ParsedHand>& hands) override {
        // Keeps only the number of hands, which is enough to tell which hands a rebuild was given
        // by their count.
        note({"rebuildProfileSnapshot", scope, hands.size(), std::this_thread::get_id()});
        if (failing) throw InjectedFailure("profile failed");
        return PlayerProfileReport{};
    }
    // Returns a copy, so the caller can go through it without holding the lock.
    std::vector<Call> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // Not guarded by the mutex, so set it before an analysis starts.
    bool failing = false;

private:
    void note(Call call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

class RecordingObservationSource final : public PostImportObservationSource {
public:
    void record(const OxaPostImportObservationContext& context) override {
        {
            // The inner block releases the mutex before the possible throw below.
            std::lock_guard lock(mutex_);
            contexts_.push_back(context);
        }
        if (failing) throw InjectedFailure("observations failed");
    }
    std::vector<OxaPostImportObservationContext> contexts() const {
        std::lock_guard lock(mutex_);
        return contexts_;
    }
    bool failing = false;

private:
    mutable std::mutex mutex_;
    std::vector<OxaPostImportObservationContext> contexts_;
};

} // namespace oxa::testing
