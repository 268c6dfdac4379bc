#pragma once

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "app/design/AppFeedbackCenter.h"
#include "application/appmodel/AppModelServices.h"
#include "application/appmodel/DashboardStore.h"
#include "application/autoimport/HandHistoryAutoImportController.h"
#include "application/coach/live/OxaLiveConsentQuestion.h"
#include "application/coach/layer/OxaProactiveMoment.h"
#include "application/coach/contract/OxaSleeping.h"
#include "application/memory/MemoryDreamScheduler.h"
#include "application/memory/MemoryDreamTrigger.h"
#include "application/memory/MemorySynthesisInput.h"
#include "application/command/AppCommand.h"
#include "application/errorreporting/ErrorReporting.h"
#include "application/navigation/AppRouteStore.h"
#include "application/onboarding/OnboardingDestination.h"
#include "application/presentation/UXFeedback.h"
#include "application/session/SessionStore.h"
#include "application/telemetry/TelemetryReporting.h"
#include "application/settings/AppSettings.h"
#include "support/Date.h"
#endif

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The model of one signed-in account, on the main thread: its stores (settings, dashboard,
// session, toasts, route), what start-up decided, the automatic-import notice of the active
// poker account, the coach's proactive moment and live-consent question, and the account's
// background work: one auto-import controller per watched folder and the analytics refresh.
//
// Stale work never publishes. `accountWorkGeneration` rises when the account's work stops and
// cuts off every scan and refresh begun before; every analytics refresh raises
// `analyticsRefreshGeneration` and carries a guard that also checks the active poker account,
// the chosen game format and the hero name it began with; the dashboard store keeps its own
// generation. Coroutines check that the model still exists after every wait.
class AppModel final : public QObject {
    Q_OBJECT
    // What the account's screens read: the route's tab ("dashboard", "settings", ...) and
    // overlay ("", "helpCenter" or "onboarding"), the start-up outcome, the proactive moment
    // ({id, title, message, primaryActionTitle} or null) and the live-consent question
    // ({title, message, acceptTitle, declineTitle} or null).
    Q_PROPERTY(QString currentTab READ currentTabName NOTIFY changed)
    Q_PROPERTY(QString routeOverlay READ routeOverlayName NOTIFY changed)
    // The help centre overlay's topic; "overview" when it names none.
    Q_PROPERTY(QString helpTopicID READ helpTopicIDText NOTIFY changed)
    Q_PROPERTY(bool hasStartupDestination READ hasStartupDestination NOTIFY changed)
    Q_PROPERTY(bool hasStartupError READ hasStartupError NOTIFY changed)
    Q_PROPERTY(QString startupErrorMessage READ startupErrorMessageText NOTIFY changed)
    Q_PROPERTY(QVariant activeOxaProactiveMoment READ activeOxaProactiveMomentValue NOTIFY changed)
    Q_PROPERTY(QVariant oxaLiveConsentPrompt READ oxaLiveConsentPromptValue NOTIFY changed)
    Q_PROPERTY(QObject* feedbackCenter READ feedbackCenterObject CONSTANT)

public:
    using WatcherFactory = HandHistoryAutoImportController::WatcherFactory;

    struct ResolvedDefaultScope {
        std::optional<AnalysisScope> scope;
        bool commitsSelection = false; // formed for an active poker account
    };

    // `feedbackCenter` may be null: the model then makes its own.
    AppModel(std::shared_ptr<AppSettings> settings, DashboardStore* dashboardStore, SessionStore* sessionStore,
             AppFeedbackCenter* feedbackCenter, std::shared_ptr<TelemetryReporting> telemetryReporter,
             std::shared_ptr<ErrorReporting> errorReporter, WatcherFactory watcherFactory,
             uint64_t autoImportDebounceNanoseconds, QObject* parent = nullptr);
    ~AppModel() override;

    const std::shared_ptr<AppSettings>& settings() const { return settings_; }
    DashboardStore* dashboardStore() const { return dashboardStore_; }
    SessionStore* sessionStore() const { return sessionStore_; }
    AppFeedbackCenter* feedbackCenter() const { return feedbackCenter_; }
    AppRouteStore& routeStore() { return *routeStore_; }
    const std::optional<UXInlineFeedbackModel>& importAutomationNotice() const { return importAutomationNotice_; }
    const std::map<std::string, UXInlineFeedbackModel>& importAutomationNotices() const {
        return importAutomationNotices_;
    }
    const std::optional<OxaProactiveMoment>& activeOxaProactiveMoment() const { return activeOxaProactiveMoment_; }
    const std::optional<AppRoute>& startupDestination() const { return startupDestination_; }
    const std::optional<std::string>& startupErrorMessage() const { return startupErrorMessage_; }
    int64_t memoryRevision() const { return memoryRevision_; }
    const std::optional<OxaLiveConsentPrompt>& oxaLiveConsentPrompt() const { return oxaLiveConsentPrompt_; }
    bool isPreparingStartup() const { return isPreparingStartup_; }
    int64_t accountWorkGeneration() const { return accountWorkGeneration_; }
    int64_t memoryEditGeneration() const { return memoryEditGeneration_; }
    const Date& memoryInputStart() const { return memoryInputStart_; }
    const std::map<std::string, std::unique_ptr<HandHistoryAutoImportController>>& autoImportControllers() const {
        return autoImportControllers_;
    }
    std::shared_ptr<AppModelServices> currentServices() const { return currentServices_.lock(); }
    const std::shared_ptr<TelemetryReporting>& telemetryReporter() const { return telemetryReporter_; }
    const std::shared_ptr<ErrorReporting>& errorReporter() const { return errorReporter_; }

    QObject* feedbackCenterObject() const;
    QString currentTabName() const;
    QString routeOverlayName() const;
    QString helpTopicIDText() const;
    bool hasStartupDestination() const { return startupDestination_.has_value(); }
    bool hasStartupError() const { return startupErrorMessage_.has_value(); }
    QString startupErrorMessageText() const;
    QVariant activeOxaProactiveMomentValue() const;
    QVariant oxaLiveConsentPromptValue() const;

    // --- analytics
    GameFormat effectiveGameFormat() const;
    // The dashboard for the chosen scope, or the default one; none when nothing was published.
    // Never throws.
    QCoro::Task<std::shared_ptr<const DashboardSnapshot>> refreshAnalytics(std::shared_ptr<AppModelServices> services,
                                                                   bool forceAnalysisRefresh);
    // False (with a toast) when the choice could not be stored.
    bool setAnalysisGameFormat(GameFormat format);
    void completeOnboarding(const OnboardingDestination& destination);
    // The refresh an automatic import asks for; none once the work it began under has stopped,
    // the session has ended or the folder's poker account is not the active one.
    // The dashboard after an automatic import. A scan that stored no hand leaves the dashboard's
    // figures as they were (refreshing them would only blank them, "Loading this track", for
    // the time the same answer takes to come back); only its import facts are read again, so
    // the footer tells the scan's time and a file that could not be imported.
    QCoro::Task<std::optional<DashboardSnapshot>> handleImportedSnapshot(
        std::shared_ptr<AppModelServices> services, HandHistoryAutoImportConfiguration configuration,
        int64_t accountWorkGeneration, int handsImported);
    QCoro::Task<ResolvedDefaultScope> resolveDefaultScope(std::shared_ptr<AppModelServices> services);

    // --- coach prompts and notices
    // Replaces the moment shown; an import's is not shown on the dashboard's home.
    void presentProactiveMoment(OxaProactiveMoment moment);
    // The dashboard's home, with no overlay over it.
    bool showsDashboardHome() const;
    std::optional<AppCommand> acceptProactiveMoment();
    // The player set the moment aside: it goes, and nothing runs.
    Q_INVOKABLE void dismissProactiveMoment();
    OxaLiveConsentQuestion& oxaLiveConsent();
    void dismissImportAutomationNotice();

    // --- memory dreaming
    // Schedules a dream for the trigger when the account has a synthesis provider; otherwise
    // records that it was skipped. The services are held weakly from then on.
    void signalMemoryDream(std::shared_ptr<AppModelServices> services, MemoryDreamTrigger trigger);
    // A diagnostic breadcrumb of category "memory.dream" with "trigger" and the properties.
    void recordMemoryDreamEvent(const std::string& message, const std::string& trigger,
                                const std::map<std::string, std::string>& properties);
    // The window of memory inputs starts again; a dream in flight no longer applies, and the
    // coach's active turn is cancelled unless the reset is a command of that turn's own (the
    // coach's origin while the coach acts). `player` stands for every other reset: the
    // player's, in Settings or anywhere, and the app's own.
    void resetMemoryInputs(AppCommandOrigin origin);
    // The hero's memory was changed by a command of `origin` or in Settings (a forgotten or
    // cleared memory): the inputs start again, dreams signalled before now are refused for the
    // hero, trimmed (a blank hero bars none), and screens reload.
    void recordUserEditedMemory(const std::string& heroUsername, AppCommandOrigin origin);
    // While it lives, a change of the settings resets the memory inputs as made by `origin`:
    // a command's body changes them before it first waits. Any other change is the player's.
    class SettingsChangeOrigin {
    public:
        SettingsChangeOrigin(AppModel& model, AppCommandOrigin origin);
        ~SettingsChangeOrigin();
        SettingsChangeOrigin(const SettingsChangeOrigin&) = delete;
        SettingsChangeOrigin& operator=(const SettingsChangeOrigin&) = delete;

    private:
        QPointer<AppModel> model_;
        AppCommandOrigin previous_;
    };
    // Something the coach remembers was added (a note, a bookmark): screens reload.
    void noteMemoryChanged();
    // A dream may start: the coach (when there is one) is not thinking, acting, speaking, live
    // or capturing the voice.
    bool isMemoryDreamReady() const;
    // What a dream of the current scope sends; throws when the memories cannot be read.
    MemorySynthesisInput makeMemorySynthesisInput(const std::string& heroUsername,
                                                  const std::optional<AnalysisScope>& scope,
                                                  const AppModelServices& services) const;
    // Made on first use with the timing, clock and sleeper configured before.
    MemoryDreamScheduler& memoryDreamScheduler();
    // Tests shorten the waits and drive the clock; only before the scheduler is first used.
    void configureMemoryDreaming(MemoryDreamScheduler::Timing timing, std::shared_ptr<const Clock> clock,
                                 std::shared_ptr<OxaSleeping> sleeper);
    // The scheduler's operation: one dream, or the reason it was skipped, in the log.
    QCoro::Task<void> runMemoryDream(MemoryDreamTrigger trigger, Date signalAt, OxaCancellation cancellation);
    // The coach's recent conversation lines for a dream; the coach integration installs it.
    std::function<std::vector<std::string>()> recentOxaChatProvider;
    const std::map<std::string, Date>& memoryForgetBarrierByHero() const { return memoryForgetBarrierByHero_; }

    // --- automatic import
    void syncAutoImportControllers();
    QCoro::Task<void> runLaunchScans();
    QCoro::Task<HandHistoryAutoImportScanOutcome> performAutoImportScan(HandHistoryAutoImportConfiguration configuration,
                                                                        HandHistoryAutoImportTrigger trigger);
    void applyAutoImportNotice(const std::optional<HandHistoryAutoImportNotice>& notice, const std::string& key);

    // --- account lifecycle
    void stopAccountWork();
    void reconcileWithSession();
    QCoro::Task<void> prepareStartup(std::shared_ptr<AppModelServices> services);
    // The start-up failure screen's retry: the preparation again with the services it had;
    // nothing when they are gone.
    QCoro::Task<void> retryStartupPreparation();
    void applyStartupDestination(bool onboardingNotNeeded);

Q_SIGNALS:
    // Any published value of the model or of a store it holds changed.
    void changed();
    // A scan of the active poker account's folder that ran by itself (or from the dashboard)
    // stored new hands: what an import card shown elsewhere reads next.
    void autoImportStoredHands(const oxa::DirectoryScanSummary& summary);

private:
    struct AnalyticsRefreshGuard {
        QPointer<AppModel> model;
        int64_t analyticsRefreshGeneration;
        int64_t accountWorkGeneration;
        std::optional<PokerIdentityID> activePokerIdentityID;
        std::optional<GameFormat> explicitAnalysisGameFormat;
        std::optional<std::string> heroUsername;
        bool operator()() const;
    };
    // The settings' values whose changes the model reacts to, as last seen.
    struct SettingsSeen {
        std::optional<std::string> importHero;
        std::optional<std::filesystem::path> handHistoryDirectory;
        std::vector<PokerImportSource> pokerImportSources;
        bool oxaMemoryDreamingEnabled;
        std::optional<GameFormat> explicitAnalysisGameFormat;
        std::string activeHeroUsername;
        std::optional<PokerIdentityID> activePokerIdentityID;
    };

    AnalyticsRefreshGuard makeAnalyticsRefreshGuard();
    QCoro::Task<std::shared_ptr<const DashboardSnapshot>> refreshDashboard(std::shared_ptr<AppModelServices> services,
                                                                   std::optional<AnalysisScope> scope,
                                                                   bool commitsSelection, bool forceAnalysisRefresh,
                                                                   AnalyticsRefreshGuard guard);
    void settleAnalysisGameFormat(const AnalysisScope& scope, const DashboardSnapshot& snapshot);
    QCoro::Task<ImportWorkflowOutput<DashboardSnapshot>> runAutoImport(std::shared_ptr<AppModelServices> services,
                                                                       HandHistoryAutoImportConfiguration configuration,
                                                                       int64_t generation);
    QCoro::Task<int> countActiveIdentitySessions(std::shared_ptr<AppModelServices> services, PokerIdentity identity);
    bool isAuthenticated() const;
    bool isStillCurrent(int64_t generation) const;
    std::string activeAutoImportKey() const;
    void capture(const std::exception& error, ErrorReportContext context);
    // What a dream began with; it applies only while all of it still holds.
    struct MemoryDreamStart {
        int64_t memoryEditGeneration;
        int64_t accountWorkGeneration;
        std::optional<AnalysisScope> scope;
        std::string heroUsername;
        Date signalAt;
        OxaCancellation cancellation;
    };
    bool memoryDreamCanApply(const MemoryDreamStart& start) const;
    bool hasSessionAccessToken() const;
    void failMemoryDream(const std::exception_ptr& failure, MemoryDreamTrigger trigger);
    void resetRouteStore();
    void showRoute(const AppRoute& route);
    SettingsSeen seeSettings() const;
    void settingsDidChange();
    void sessionDidChange();
    void handleActiveIdentityChange(AppCommandOrigin origin);
    void scheduleAutoImportSync();

    std::shared_ptr<AppSettings> settings_;
    QPointer<DashboardStore> dashboardStore_;
    QPointer<SessionStore> sessionStore_;
    QPointer<AppFeedbackCenter> feedbackCenter_;
    std::shared_ptr<TelemetryReporting> telemetryReporter_;
    std::shared_ptr<ErrorReporting> errorReporter_;
    AppRouteStore* routeStore_;
    std::optional<UXInlineFeedbackModel> importAutomationNotice_;
    std::optional<OxaProactiveMoment> activeOxaProactiveMoment_;
    std::optional<AppRoute> startupDestination_;
    std::optional<std::string> startupErrorMessage_;
    int64_t memoryRevision_ = 0;
    std::optional<OxaLiveConsentPrompt> oxaLiveConsentPrompt_;
    std::unique_ptr<OxaLiveConsentQuestion> oxaLiveConsent_;
    WatcherFactory watcherFactory_;
    uint64_t autoImportDebounceNanoseconds_;
    bool isPreparingStartup_ = false;
    std::weak_ptr<AppModelServices> currentServices_;
    std::map<std::string, std::unique_ptr<HandHistoryAutoImportController>> autoImportControllers_;
    int64_t analyticsRefreshGeneration_ = 0;
    std::map<std::string, UXInlineFeedbackModel> importAutomationNotices_;
    int64_t accountWorkGeneration_ = 0;
    int64_t memoryEditGeneration_ = 0;
    Date memoryInputStart_;
    std::map<std::string, Date> memoryForgetBarrierByHero_;
    AppCommandOrigin settingsChangeOrigin_ = AppCommandOrigin::player;
    MemoryDreamScheduler::Timing memoryDreamTiming_;
    std::shared_ptr<const Clock> memoryDreamClock_ = std::make_shared<SystemClock>();
    std::shared_ptr<OxaSleeping> memoryDreamSleeper_ = std::make_shared<OxaTaskSleeper>();
    std::unique_ptr<MemoryDreamScheduler> memoryDreamScheduler_;

    ChangeSignal::Subscription settingsSubscription_ = 0;
    ChangeSignal::Subscription importSourcesSubscription_ = 0;
    SettingsSeen seen_;
    std::optional<SessionPhase> seenPhase_;
};

} // namespace oxa
