#include "app/profile/PlayerProfileViewModel.h"

#include "application/appmodel/DetachedTask.h"
#include "application/leakanalysis/BackgroundWork.h"
#include "application/service/ServiceErrorMessages.h"

#include <QPointer>

namespace oxa {

PlayerProfileViewModel::PlayerProfileViewModel(ReportLoading loadReport, QObject* parent)
    : QObject(parent), loadReport_(std::move(loadReport)) {}

void PlayerProfileViewModel::load(const AnalysisScope& scope) {
    const int64_t generation = ++loadGeneration_;
    loadedScope_ = scope;
    report_.reset();
    isLoading_ = true;
    errorMessage_.reset();
    Q_EMIT changed();
    // The read is made here, outside any coroutine: no capturing lambda may live in a coroutine
    // frame across its suspension.
    ReportLoading loadReport = loadReport_;
    startDetached(publish(runInBackground([loadReport, scope]() -> PlayerProfileReport {
                              if (!loadReport) throw std::runtime_error("No profile service is available.");
                              return loadReport(scope);
                          }),
                          generation));
}

void PlayerProfileViewModel::reset() {
    ++loadGeneration_;
    report_.reset();
    loadedScope_.reset();
    isLoading_ = false;
    errorMessage_.reset();
    Q_EMIT changed();
}

QCoro::Task<> PlayerProfileViewModel::publish(QCoro::Task<PlayerProfileReport> reading, int64_t generation) {
    QPointer<PlayerProfileViewModel> self = this;
    std::optional<PlayerProfileReport> report;
    std::optional<std::string> error;
    try {
        report = co_await std::move(reading);
    } catch (const std::exception& failure) {
        error = userFacingServiceErrorMessage(failure);
    }
    // The page may be gone, or a newer load or a reset may own the fields now.
    if (!self || generation != self->loadGeneration_) co_return;
    self->report_ = std::move(report);
    self->isLoading_ = false;
    self->errorMessage_ = std::move(error);
    Q_EMIT self->changed();
}

} // namespace oxa
