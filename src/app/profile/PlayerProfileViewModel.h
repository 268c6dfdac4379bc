#pragma once

#ifndef Q_MOC_RUN
#include "domain/identity/AnalysisScope.h"
#include "domain/profile/PlayerProfileReport.h"
#endif

#include <QCoro/QCoroTask>
#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace oxa {

// Holds the stored player-profile report of one analysis scope for the profile page and the
// dashboard tab. A load reads the report on the worker pool and publishes the outcome with a
// loading flag and a user-facing error sentence; the outcome of a load that a newer load or a
// reset has overtaken is dropped. Keeps nothing between runs and no cache: loading the same
// scope again reads the service again. Main thread only.
class PlayerProfileViewModel final : public QObject {
    Q_OBJECT

public:
    // The account's profile service read: the stored report of a scope. Runs on a worker
    // thread; may throw.
    using ReportLoading = std::function<PlayerProfileReport(const AnalysisScope&)>;

    explicit PlayerProfileViewModel(ReportLoading loadReport, QObject* parent = nullptr);

    const std::optional<AnalysisScope>& loadedScope() const { return loadedScope_; }
    const std::optional<PlayerProfileReport>& report() const { return report_; }
    bool isLoading() const { return isLoading_; }
    const std::optional<std::string>& errorMessage() const { return errorMessage_; }
    int64_t loadGeneration() const { return loadGeneration_; }

    // Starts a load of the scope and returns at once: the scope is published, the report and
    // the error cleared, the loading flag set.
    void load(const AnalysisScope& scope);
    // Forgets everything; a running load will publish nothing.
    void reset();

Q_SIGNALS:
    // Some published field changed.
    void changed();

private:
    // Publishes the read's outcome while the load is still the current one.
    QCoro::Task<> publish(QCoro::Task<PlayerProfileReport> reading, int64_t generation);

    ReportLoading loadReport_;
    std::optional<AnalysisScope> loadedScope_;
    std::optional<PlayerProfileReport> report_;
    bool isLoading_ = false;
    std::optional<std::string> errorMessage_;
    int64_t loadGeneration_ = 0;
};

} // namespace oxa
