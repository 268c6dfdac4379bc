#pragma once

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "application/dashboard/DashboardSnapshot.h"
#include "application/leakanalysis/DashboardRefreshWorkflow.h"
#endif

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Runs the dashboard refresh of one scope off the main thread: the workflow's `refresh`, or a
// test's stand-in.
using DashboardRefreshOperation = std::function<QCoro::Task<DashboardRefreshResult<DashboardSnapshot>>(
    std::optional<AnalysisScope> scope, bool forceAnalysisRefresh)>;

// The dashboard's current read model for the signed-in account. A refresh hands its scope to
// the refresh workflow and publishes what comes back, or the failure's sentence; one per
// account context, main thread only. `changed` is emitted once for every publication.
//
// Stale results never show: every refresh and every reset raises `refreshGeneration`, and a
// finished refresh publishes only while its generation is still the newest and its caller's
// `isCurrent` still agrees. A refresh overtaken by a newer one publishes nothing (loading stays
// on until the newest ends); one whose caller no longer agrees clears the store. Both end with
// a CancellationError.
class DashboardStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY changed)
    Q_PROPERTY(bool hasSnapshot READ hasSnapshot NOTIFY changed)

public:
    explicit DashboardStore(QObject* parent = nullptr);

    // Shared, never copied: the page composes from it and a refresh answers it.
    const std::shared_ptr<const DashboardSnapshot>& snapshot() const { return snapshot_; }
    const std::vector<ParsedHand>& recentHands() const { return recentHands_; }
    bool isLoading() const { return isLoading_; }
    const std::optional<std::string>& errorMessage() const { return errorMessage_; }
    const std::optional<std::string>& resolvedHeroUsername() const { return resolvedHeroUsername_; }
    const std::optional<AnalysisScope>& activeScope() const { return activeScope_; }
    // The failure's sentence, empty when none.
    QString errorMessageText() const { return errorMessage_ ? QString::fromStdString(*errorMessage_) : QString(); }
    bool hasSnapshot() const { return snapshot_ != nullptr; }

    // Answers the published snapshot; rethrows a published failure; throws CancellationError
    // when the result was dropped. `isCurrent` is asked on the main thread once the workflow
    // has finished.
    QCoro::Task<std::shared_ptr<const DashboardSnapshot>> refresh(DashboardRefreshOperation workflow, std::optional<AnalysisScope> scope,
                                           bool forceAnalysisRefresh, std::function<bool()> isCurrent);
    // The same over the service container's workflow, which the refresh keeps alive.
    QCoro::Task<std::shared_ptr<const DashboardSnapshot>> refresh(std::shared_ptr<DashboardRefreshWorkflow<DashboardSnapshot>> workflow,
                                           std::optional<AnalysisScope> scope, bool forceAnalysisRefresh,
                                           std::function<bool()> isCurrent);
    // Drops every refresh in flight and empties the store.
    void reset();
    // Puts `amended` (the shown snapshot with newer import facts, its figures unchanged) in the
    // place of `shown`, while `shown` is still the one published and no refresh is under way;
    // false otherwise. Only `changed` is emitted: nothing computed from the figures reloads.
    bool amendSnapshot(const std::shared_ptr<const DashboardSnapshot>& shown,
                       std::shared_ptr<const DashboardSnapshot> amended);

Q_SIGNALS:
    void changed();
    // A snapshot was published or the published one was dropped; `changed` follows, so a
    // listener of both can settle here and redraw once there.
    void snapshotChanged();

private:
    void clearPublished();

    std::shared_ptr<const DashboardSnapshot> snapshot_;
    std::vector<ParsedHand> recentHands_;
    bool isLoading_ = false;
    std::optional<std::string> errorMessage_;
    std::optional<std::string> resolvedHeroUsername_;
    std::optional<AnalysisScope> activeScope_;
    int64_t refreshGeneration_ = 0;

    // Expires with the store; a refresh that resumes after the store is gone touches nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace oxa
