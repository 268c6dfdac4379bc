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

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    // The finished page (its presenters, JSON and QML form) is prepared on the worker pool, so
    // that a leak with thousands of spots never holds the window's thread; otherwise in place.
    bool preparesPageInBackground = false;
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

    // Follows the page's inputs while `shown`; drops the page otherwise. The loading and error
    // forms are shown at once; the finished page, when prepared in the background, once it is
    // ready, unless newer inputs came meanwhile. Inputs equal to the last ones change nothing.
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
    // What the page is made from: equal inputs make the same page. The snapshot counts by
    // address (a load makes a new one and never changes it); the leak's definition follows from
    // the snapshot's leak through the destination's own catalogue.
    struct PageInputs {
        DashboardDeepDiveState state = DashboardDeepDiveState::loading;
        std::shared_ptr<const LeakDeepDiveSnapshot> snapshot;
        std::optional<std::string> errorMessage;
        bool hasRetry = false;
        std::optional<std::string> leakDisplayName;
        std::optional<std::string> leakType;
        std::optional<GameFormat> selectedFormat;
        std::optional<LeakDeepDiveOrdinal> activeLeakOrdinal;
        std::optional<LeakWorkflowState> workflow;
        bool hasPrimaryAction = false;
        bool hasLearnLesson = false;
        std::vector<std::optional<HelpTooltipContent>> help;

        static PageInputs of(const DashboardDeepDiveContentView& view);
        friend bool operator==(const PageInputs&, const PageInputs&) = default;
    };
    // A page ready to show: its model, its JSON and the JSON's QML form (null when the JSON
    // equals the one shown).
    struct PreparedPage {
        std::optional<LeakDeepDiveHomeModel> model;
        std::shared_ptr<const Json> json;
        QVariant variant;
    };
    static PreparedPage preparePage(const DashboardDeepDiveContentView& view, const std::shared_ptr<const Json>& shown);
    void showPrepared(DashboardDeepDiveContentView view, PreparedPage prepared);
    // Sets the controller's leak and loads it unforced, in a task of its own.
    void reload(QPointer<LeakDeepDiveController> controller, Leak leak);
    void showToast(UXToastModel toast);

    DashboardDeepDiveDependencies dependencies_;
    QVariant page_;
    std::shared_ptr<const Json> pageJson_;
    std::optional<LeakDeepDiveHomeModel> shownModel_;
    DashboardDeepDiveContentView shownView_;
    // The inputs of the page shown or being prepared, and that preparation's number: a result
    // of an older one is dropped.
    std::optional<PageInputs> requestedInputs_;
    int64_t preparation_ = 0;
};

} // namespace oxa
