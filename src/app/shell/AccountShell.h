#pragma once

#ifndef Q_MOC_RUN
#include "app/context/AuthenticatedAppContext.h"
#include "application/admin/AdminServing.h"
#include "application/errorreporting/ErrorReporting.h"
#include "application/importsetup/FileSystemLocationPicking.h"
#include "application/importsetup/ImportSetupEnvironment.h"
#include "application/privacy/PrivacyPreferencesStore.h"
#include "application/settings/LocalDataDeletion.h"
#include "application/telemetry/TelemetryReporting.h"
#endif

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <string>

namespace oxa {

class DashboardTabViewModel;
class DataImportWorkflowViewModel;
class OnboardingFlowViewModel;
class OxaCoachViewModel;
class SessionStore;
class SettingsScreenBody;
class SettingsScreenController;

// What the account's screens reach of the process: the privacy switches, the reporters, the
// deletion of the account's local data, the window's location picker, the version shown in
// the Settings footer and the service's admin endpoints (which live as long as the process).
// Any of them may be missing; the screens then do without.
struct AccountScreenServices {
    std::shared_ptr<PrivacyPreferencesStore> privacy;
    std::shared_ptr<TelemetryReporting> telemetry;
    std::shared_ptr<ErrorReporting> errors;
    std::shared_ptr<LocalDataDeleting> localDataDeletion;
    std::shared_ptr<FileSystemLocationPicking> locationPicker;
    std::string appVersion;
    AdminServing* adminService = nullptr;
};

// The signed-in screens' view of one account context: the app model and dashboard store they
// read, the session as the navigation bar reads it (`user`, `isAdmin`, `signOut()`), and the
// shell's actions, every navigation going through the context's command performer. It also
// carries the account's two reactions to process events while the main view is on screen: the
// application becoming active, and the preparation for quitting (the account's work stops,
// "app_terminated_cleanly" is tracked, telemetry is flushed). One per context; main thread.
class AccountShell final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* appModel READ appModelObject CONSTANT)
    Q_PROPERTY(QObject* dashboardStore READ dashboardStoreObject CONSTANT)
    Q_PROPERTY(QVariant user READ user NOTIFY sessionChanged)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY sessionChanged)
    // Set by the signed-in content while the main view (not onboarding, loading or the failure
    // screen) is on screen.
    Q_PROPERTY(bool mainViewShown READ mainViewShown WRITE setMainViewShown NOTIFY mainViewShownChanged)
    // The Settings tab's body, and the import setup its sources section shows.
    Q_PROPERTY(QObject* settingsBody READ settingsBodyObject CONSTANT)
    Q_PROPERTY(QObject* importSetup READ importSetupObject CONSTANT)
    // The Dashboard tab's view model.
    Q_PROPERTY(QObject* dashboardTab READ dashboardTabObject CONSTANT)
    Q_PROPERTY(QObject* playTab READ playTabObject CONSTANT)
    Q_PROPERTY(QObject* learnTab READ learnTabObject CONSTANT)
    // The notice that this run's sign-in is not kept after the application closes, until the
    // player dismisses it; else null.
    Q_PROPERTY(QVariant sessionNotKeptNotice READ sessionNotKeptNotice NOTIFY sessionChanged)
    // The folder auto-import notice of the active poker account, or null.
    Q_PROPERTY(QVariant importNotice READ importNotice NOTIFY importNoticeChanged)
    // The active poker account's files that stand refused, a line each ("table.txt: " and why),
    // as the dashboard's latest scan read them.
    Q_PROPERTY(QStringList refusedFiles READ refusedFiles NOTIFY refusedFilesChanged)
    // The onboarding flow (an OnboardingFlowViewModel) while the route's overlay is the
    // onboarding, else null. A new overlay gets a new flow.
    Q_PROPERTY(QObject* onboarding READ onboardingObject NOTIFY onboardingChanged)
    // The account's coach as its views read it; null for a context without a coach.
    Q_PROPERTY(QObject* coach READ coachObject CONSTANT)
    // The current screen's short name for the coach pill ("Dashboard", "Drill", ...).
    Q_PROPERTY(QString screenContextLabel READ screenContextLabel NOTIFY screenContextLabelChanged)

public:
    AccountShell(AuthenticatedAppContext context, SessionStore& sessionStore, AccountScreenServices screens = {},
                 QObject* parent = nullptr);
    ~AccountShell() override;

    const AuthenticatedAppContext& context() const { return context_; }
    QObject* appModelObject() const;
    QObject* dashboardStoreObject() const;
    QVariant user() const;
    bool isAdmin() const;
    bool mainViewShown() const { return mainViewShown_; }
    void setMainViewShown(bool shown);
    SettingsScreenController& settingsScreen() const { return *settingsScreen_; }
    SettingsScreenBody& settingsBody() const { return *settingsBody_; }
    QObject* settingsBodyObject() const;
    DataImportWorkflowViewModel& importSetup() const { return *importSetup_; }
    QObject* importSetupObject() const;
    QObject* dashboardTabObject() const;
    QObject* playTabObject() const;
    QObject* learnTabObject() const { return learnTab_; }
    QVariant importNotice() const;
    QStringList refusedFiles() const { return refusedFiles_; }
    QVariant sessionNotKeptNotice() const;
    QObject* onboardingObject() const;
    QObject* coachObject() const;
    QString screenContextLabel() const;
    OnboardingFlowViewModel* onboarding() const { return onboarding_; }
    // What the account's import setup runs with: the account's scanner, repositories, import
    // workflow and dashboard, its steps and failures told to the telemetry and error reporters.
    // None without the account's services or either reporter: the import setup cannot run then.
    std::optional<ImportSetupEnvironment> importSetupEnvironment() const;
    const std::shared_ptr<FileSystemLocationPicking>& locationPicker() const { return screens_.locationPicker; }

    // A new profile page's view model, owned by `owner` (the page that shows it), so that a
    // page made anew starts empty and loads on appearance.
    Q_INVOKABLE QObject* makeProfilePage(QObject* owner);
    // A new admin console's view model (an AdminTabViewModel) owned by `owner`, the admin tab,
    // so that every visit starts empty; its success toasts go to the app model's toast centre.
    // Null without the admin service.
    Q_INVOKABLE QObject* makeAdminTab(QObject* owner);
    Q_INVOKABLE void signOut();
    Q_INVOKABLE void dismissSessionNotKeptNotice();
    Q_INVOKABLE void selectTab(const QString& tab);
    // "" opens the help centre's overview.
    Q_INVOKABLE void openHelp(const QString& topic);
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void acceptProactiveMoment();
    Q_INVOKABLE void dismissProactiveMoment();
    Q_INVOKABLE void retryStartupPreparation();
    // The live-voice consent alert's answers; nothing once the question holds no prompt.
    Q_INVOKABLE void acceptLiveConsent();
    Q_INVOKABLE void declineLiveConsent();

    void applicationBecameActive();
    void prepareForTermination();

Q_SIGNALS:
    void sessionChanged();
    void mainViewShownChanged();
    void importNoticeChanged();
    void refusedFilesChanged();
    void onboardingChanged();
    void screenContextLabelChanged();

private:
    void trackTabIfChanged();
    void buildSettingsScreen();
    void followAppModel();
    void followRefusedFiles();
    void followOnboardingOverlay();

    AuthenticatedAppContext context_;
    QPointer<SessionStore> sessionStore_;
    bool mainViewShown_ = false;
    bool sessionNotKeptNoticeDismissed_ = false;
    std::optional<std::string> trackedTab_;
    AccountScreenServices screens_;
    SettingsScreenController* settingsScreen_ = nullptr;
    SettingsScreenBody* settingsBody_ = nullptr;
    DataImportWorkflowViewModel* importSetup_ = nullptr;
    DashboardTabViewModel* dashboardTab_ = nullptr;
    QObject* playTab_ = nullptr;
    QObject* learnTab_ = nullptr;
    std::optional<UXInlineFeedbackModel> importNotice_;
    QStringList refusedFiles_;
    OnboardingFlowViewModel* onboarding_ = nullptr;
    OxaCoachViewModel* coach_ = nullptr;
};

} // namespace oxa
