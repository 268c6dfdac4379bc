#pragma once

// The stand-ins the Settings tab's tests share: a change reporter that keeps what it is told,
// and a local-data deletion slow enough for a second request to arrive while it runs.

#include "application/settings/LocalDataDeletion.h"
#include "application/settings/SettingChangeReporting.h"

#include <QCoro/QCoroTimer>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace oxa::testing {

class RecordingTelemetry final : public SettingChangeReporting {
public:
    std::vector<SettingChange> changes;
    void trackSettingChanged(const SettingChange& change) override { changes.push_back(change); }
};

class SlowDeletion final : public LocalDataDeleting {
public:
    int calls = 0;
    bool fails = false;
    QCoro::Task<void> deleteLocalData() override {
        ++calls;
        co_await QCoro::sleepFor(std::chrono::milliseconds(30));
        if (fails) throw std::runtime_error("disk on fire");
    }
};

} // namespace oxa::testing
