#pragma once

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "app/appmodel/AppModel.h"
#include "app/commandcenter/AppActivities.h"
#include "app/dashboard/DashboardDeepDiveDestination.h"
#include "app/dashboard/DashboardTabRouter.h"
#include "app/drill/DrillViewModel.h"
#include "app/replay/HandReplayViewModel.h"
#include "app/sessionreview/DashboardSessionReviewViewModel.h"
#include "application/command/AppCommand.h"
#include "application/dashboard/DashboardAcademySource.h"
#include "application/dashboard/DashboardHomeComposer.h"
#include "application/dashboard/DashboardSourceState.h"
#include "domain/profile/PlayerProfileReport.h"
#endif

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace oxa {

struct AuthenticatedAppContext;
class PlayerProfileViewModel;

// What the dashboard tab works with. Without an app model or a composer the tab shows nothing;
// without a loader its source stays empty.
struct DashboardTabDependencies {
    QPointer<AppModel> appModel;
    // The home composer over the account's leak and help catalogues.
    std::optional<DashboardHomeComposer> composer;
    // What the appearance's analytics refresh runs with; the app model's current ones when unset.
    std::shared_ptr<AppModelServices> refreshServices;
    QPointer<AppActivities> activities;
    // Hands a command to the account's command center; returns at once.
    std::function<void(const AppCommand&)> perform;
    // The profile report of a scope; run on a worker thread, may throw.
    std::function<PlayerProfileReport(const AnalysisScope&)> loadProfile;
    // The learner's Academy overview and lesson completion dates; run on a worker, may throw.
    std::function<DashboardAcademySource()> loadAcademy;
    std::function<Date()> now;
    // The session review page's hands; run on a worker, may throw. Without it the page stays
    // loading.
    DashboardSessionReviewViewModel::LoadHands loadSessionHands;
    // The leak deep-dive page's; its app model and activities are the tab's when unset.
    DashboardDeepDiveDependencies deepDive;
};

// The tab's dependencies in a signed-in account: its app model, activities and services, its
// commands through the account's performer, the profile from the account's profile service.
DashboardTabDependencies dashboardTabDependencies(const AuthenticatedAppContext& context);

// The dashboard tab: chooses the page on every published change (the store's snapshot,
// loading flag and error, the settings behind the scope and setup state, the route, the
// activities) and, for the home page, composes its model and hands it to QML in its JSON form.
// When it comes on screen it reloads the profile and the Academy source and asks the app model
// for an analytics refresh, which builds the snapshot off the main thread; the page shows its
// loading state until the store publishes a snapshot of the current scope. A later refresh of
// that scope (new hands) keeps the figures shown, and the style read, until the new ones are
// ready. Every action is an
// app command handed on; the tab never changes the route itself. Main thread only.
class DashboardTabViewModel final : public QObject {
    Q_OBJECT
    // "home", "leakDeepDive", "sessionReview", "drill", "replay" or "none".
    Q_PROPERTY(QString page READ page NOTIFY changed)
    Q_PROPERTY(bool allowsVerticalScroll READ allowsVerticalScroll NOTIFY changed)
    // The app model's import notice while the route-driven home page shows it; else null.
    Q_PROPERTY(QVariant importNotice READ importNotice NOTIFY changed)
    // The home page's content (see `dashboardHomePageJson`); null while another page shows.
    Q_PROPERTY(QVariant home READ home NOTIFY homeChanged)
    // The open replay's screen model while the replay page shows; a new one for every replay.
    Q_PROPERTY(oxa::HandReplayViewModel* replay READ replay NOTIFY replayChanged)
    // The open session review's page model while its page shows; a new one for every occurrence.
    Q_PROPERTY(oxa::DashboardSessionReviewViewModel* sessionReview READ sessionReview NOTIFY sessionReviewChanged)
    // The leak deep-dive page: its `page` while it shows, and its controls.
    Q_PROPERTY(oxa::DashboardDeepDiveDestination* deepDive READ deepDive CONSTANT)
    // The open drill's screen model while the drill page shows; a new one for every drill.
    Q_PROPERTY(oxa::DrillViewModel* drill READ drill NOTIFY drillChanged)
    // The drill page's status card without an open drill (see `drillStatusCardJson`).
    Q_PROPERTY(QVariant drillStatus READ drillStatus NOTIFY drillChanged)

public:
    explicit DashboardTabViewModel(DashboardTabDependencies dependencies, QObject* parent = nullptr);
    ~DashboardTabViewModel() override;

    QString page() const;
    bool allowsVerticalScroll() const { return page_.allowsVerticalScroll; }
    QVariant importNotice() const { return importNotice_; }
    QVariant home() const { return home_; }
    HandReplayViewModel* replay() const { return replay_; }
    DashboardDeepDiveDestination* deepDive() const { return deepDive_; }
    DashboardSessionReviewViewModel* sessionReview() const { return sessionReview_; }
    DrillViewModel* drill() const { return drill_; }
    QVariant drillStatus() const { return drillStatus_; }
    const DashboardTabPage& currentPage() const { return page_; }
    const DashboardSourceState<DashboardAcademySource>& academyState() const { return academyState_; }
    int64_t academyLoadID() const { return academyLoadID_; }

    // The tab came on screen: profile refresh, Academy load, then an analytics refresh.
    Q_INVOKABLE void appear();
    // A command as the page hands it: {name, arguments}. Anything else is logged and dropped.
    Q_INVOKABLE void perform(const QVariant& command);
    Q_INVOKABLE void dismissImportNotice();
    // The clock moved on: the home page's texts relative to now ("Last scan: 1 min. ago") are
    // written again. The tab's clock calls it every 30 seconds.
    void tick();
    const QTimer& clock() const { return clock_; }

Q_SIGNALS:
    // The page, its scrolling or the import notice changed.
    void changed();
    void homeChanged();
    void replayChanged();
    void sessionReviewChanged();
    void drillChanged();

private:
    void update();
    // Hands the home page's content to QML when it differs from what it shows.
    void showHome(std::optional<Json> home);
    // Follows the open replay: a screen model for it while its page shows, none otherwise.
    void showReplay();
    // Follows the open session review: one page model per occurrence while its page shows.
    void showSessionReview();
    // Follows the open deep dive's loads while its page shows.
    void showDeepDive();
    // Follows the open drill and the drill flow while the drill page shows.
    void showDrill();
    void snapshotPublished();
    void refreshProfile(const DashboardSnapshot* snapshot);
    // The profile as the home page shows it: while the scope's report is read again, the one
    // read before, so the style card keeps its read until the new one is ready.
    DashboardSourceState<PlayerProfileReport> shownProfileState();
    void loadAcademy();

    DashboardTabDependencies dependencies_;
    DashboardTabPage page_;
    QVariant importNotice_;
    QVariant home_;
    HandReplayViewModel* replay_ = nullptr;
    DashboardDeepDiveDestination* deepDive_ = nullptr;
    DashboardSessionReviewViewModel* sessionReview_ = nullptr;
    QPointer<LeakDeepDiveController> watchedDeepDive_;
    DrillViewModel* drill_ = nullptr;
    QVariant drillStatus_;
    std::optional<Json> homeJson_;

    DashboardSourceState<DashboardAcademySource> academyState_ = DashboardSourceState<DashboardAcademySource>::loading();
    int64_t academyLoadID_ = 0;
    // The profile content the home page shows, loaded by the tab itself.
    PlayerProfileViewModel* profile_ = nullptr;
    // The last report the profile load finished with, its scope and its load.
    struct ShownProfile {
        AnalysisScope scope;
        int64_t loadGeneration = 0;
        std::shared_ptr<const PlayerProfileReport> report;
    };
    std::optional<ShownProfile> shownProfile_;
    QTimer clock_;
};

} // namespace oxa
