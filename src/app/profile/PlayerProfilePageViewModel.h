#pragma once

#ifndef Q_MOC_RUN
#include "app/appmodel/AppModel.h"
#include "app/profile/PlayerProfileDestination.h"
#include "app/profile/PlayerProfileViewModel.h"
#include "application/drill/DrillAvailability.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/profilescreen/PlayerProfilePresenter.h"
#include "domain/help/HelpTopicID.h"
#include "support/Date.h"
#include "support/Json.h"
#endif

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace oxa {

struct AuthenticatedAppContext;
struct DashboardSnapshot;

// What the profile page works with. Without an app model the page shows nothing.
struct PlayerProfilePageDependencies {
    QPointer<AppModel> appModel;
    std::optional<LeakCatalogService> leakCatalog;
    std::function<std::optional<HelpTooltipContent>(const HelpTopicID&)> tooltip;
    // Whether a leak can be drilled now; none leaves every availability absent.
    std::shared_ptr<DrillAvailabilityProviding> drillAvailability;
    PlayerProfileViewModel::ReportLoading loadReport;
    // What a format switch's analytics refresh runs with; the app model's current ones when unset.
    std::shared_ptr<AppModelServices> refreshServices;
    // Hands a command to the account's command center; returns at once.
    std::function<void(const AppCommand&)> perform;
    std::function<Date()> now;
};

// The profile destination's wiring in a signed-in account: the account's catalogues, drill
// availability and profile service, its commands through the account's performer.
PlayerProfilePageDependencies playerProfilePageDependencies(const AuthenticatedAppContext& context);

// The page's presenter inputs of one render, each kept only while it belongs to the current
// scope (two absent scopes are equal).
struct PlayerProfilePageInputs {
    std::optional<AnalysisScope> currentScope;
    GameFormat selectedFormat = GameFormat::cash;
    std::shared_ptr<const DashboardSnapshot> scopedSnapshot;
    const PlayerProfileReport* scopedReport = nullptr;
    bool isLoading = false;
    std::optional<std::string> errorMessage;
};

// The profile page: owns its PlayerProfileViewModel, decides when it loads (on appearance, on
// a scope change, on every snapshot the dashboard store publishes), gathers the presenter's
// inputs and context on every change and hands QML the screen model with the coach elements
// of its cards in one JSON form. Its three actions become app commands. Main thread only; one
// per page on screen.
class PlayerProfilePageViewModel final : public QObject {
    Q_OBJECT
    // {"screen": the screen model, "showsBack", "backLabel", "title", "formatOptions",
    //  "elements": the coach elements by card}; null without an app model.
    Q_PROPERTY(QVariant page READ page NOTIFY pageChanged)

public:
    explicit PlayerProfilePageViewModel(PlayerProfilePageDependencies dependencies, QObject* parent = nullptr);
    ~PlayerProfilePageViewModel() override;

    QVariant page() const { return page_; }
    const std::optional<Json>& pageJson() const { return pageJson_; }
    PlayerProfileViewModel& profile() { return *profile_; }
    // The current render's inputs and screen model.
    PlayerProfilePageInputs inputs() const;
    std::optional<PlayerProfileScreenModel> screenModel() const;

    // The page came on screen: it loads the current scope.
    Q_INVOKABLE void appear();
    // The scope control's choice: "cash" or "tournament".
    Q_INVOKABLE void selectGameFormat(const QString& format);
    // The next-move button: {leakId, kind}; dropped while the loaded scope is not the current one.
    Q_INVOKABLE void performNextMoveAction(const QVariant& action);
    Q_INVOKABLE void goBackToDashboard();

    // The next-move action of a focus item over a snapshot's plan: its stored leak, the
    // leak's spec and drill availability (a failure only drops the availability).
    PlayerProfileNextMoveActionModel resolveNextMoveAction(const PlayerFocusPresentationItem& item,
                                                           const DashboardSnapshot* snapshot) const;

Q_SIGNALS:
    void pageChanged();

private:
    void reloadProfile();
    void update();
    void perform(const PlayerProfileDestinationAction& action);

    PlayerProfilePageDependencies dependencies_;
    PlayerProfileViewModel* profile_ = nullptr;
    std::optional<AnalysisScope> watchedScope_;
    QVariant page_;
    std::optional<Json> pageJson_;
};

// The page's JSON form (see `page`), with the coach facts of every card.
Json playerProfilePageJson(const PlayerProfileScreenModel& model, bool showsBack);

// True when the history's last route is on the dashboard tab.
bool playerProfileReachedFromDashboard(const std::vector<AppRoute>& history);

} // namespace oxa
