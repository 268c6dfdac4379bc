#pragma once

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "app/appmodel/AppModel.h"
#include "app/commandcenter/AppActivities.h"
#include "app/dashboard/DashboardDeepDiveContentView.h"
#include "application/command/CommandResult.h"
#include "application/leakanalysis/LeakCatalogService.h"
#endif

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace oxa {

struct AuthenticatedAppContext;

// What the deep-dive destination works with.
struct DashboardDeepDiveDependencies {
    QPointer<AppModel> appModel;
    QPointer<AppActivities> activities;
    std::optional<LeakCatalogService> leakCatalog;
    std::function<std::optional<HelpTooltipContent>(const HelpTopicID&)> helpTooltip;
    // Hands a command to the command center; returns at once.
    std::function<void(const AppCommand&)> perform;
    // The same, for the one command whose result the page shows (start a drill).
    std::function<QCoro::Task<CommandResult>(AppCommand)> performAwaited;
    // Loads the open deep dive with the account's services.
    std::function<QCoro::Task<void>(LeakDeepDiveController&, bool force)> load;
    // A stored leak of a scope; run on a worker thread, may throw.
    std::function<std::optional<Leak>(const std::string& leakID, const AnalysisScope& scope)> fetchLeak;
};

// The destination's dependencies in a signed-in account.
DashboardDeepDiveDependencies dashboardDeepDiveDependencies(const AuthenticatedAppContext& context);

// The router's side of the leak deep-dive page: builds the page's inputs from the open deep
// dive, the dashboard snapshot and the catalogues, hands QML the page in its JSON form while it
// shows, turns the page's callbacks into app commands, reloads and toasts, and keeps the open
// deep dive in step with each published dashboard snapshot. Keeps no state of the leak's own.
// Main thread only.
class DashboardDeepDiveDestination final : public QObject {
    Q_OBJECT
    // See dashboardDeepDivePageJson; null while the page is not shown.
    Q_PROPERTY(QVariant page READ page NOTIFY pageChanged)

public:
    explicit DashboardDeepDiveDestination(DashboardDeepDiveDependencies dependencies, QObject* parent = nullptr);

    QVariant page() const { return page_; }
    // The page's inputs as they are now.
    DashboardDeepDiveContentView contentView();

    // Follows the page's inputs while `shown`; drops the page otherwise.
    void update(bool shown);
    // The deep-dive refresh, for a published dashboard snapshot.
    void refresh(const DashboardSnapshot& snapshot);

    // The page's controls: a button by its action id, the way back, a forced reload.
    Q_INVOKABLE void pressAction(const QString& actionID);
    Q_INVOKABLE void backToDashboard();
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void pageChanged();

private:
    // Sets the controller's leak and loads it unforced, in a task of its own.
    void reload(QPointer<LeakDeepDiveController> controller, Leak leak);
    void showToast(UXToastModel toast);

    DashboardDeepDiveDependencies dependencies_;
    QVariant page_;
    std::optional<Json> pageJson_;
    std::optional<LeakDeepDiveHomeModel> shownModel_;
    DashboardDeepDiveContentView shownView_;
};

} // namespace oxa
