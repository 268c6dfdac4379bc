#pragma once

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "app/settings/OxaMemoryViewModel.h"
#include "app/settings/SettingsDisplayNameDraft.h"
#include "app/settings/SettingsScreenController.h"
#include "application/coach/voice/OxaMicrophoneChoices.h"
#include "application/import/ImportModel.h"
#include "application/importsetup/ImportSetupEnvironment.h"
#include "application/privacy/PrivacyPreferencesStore.h"
#include "application/settings/AppSettings.h"
#include "application/settings/LocalDataDeletion.h"
#include "application/settings/SettingsScreenElements.h"
#include "application/settings/SettingsScreenPresenter.h"
#endif

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

struct AppCommand;
class SessionStore;
class TextSize;

// What the Settings screen reaches of the signed-in account. Every pointer but `screen` and
// `settings` may be missing: the screen then shows what it can (no e-mail, the default privacy
// switches, an unavailable microphone picker) and leaves the rest undone.
struct SettingsScreenBodyServices {
    QPointer<SettingsScreenController> screen;
    std::shared_ptr<AppSettings> settings;
    QPointer<SessionStore> sessionStore;
    // Who is signed in, when it does not come from `sessionStore`.
    std::function<SettingsAccountPresenterInput()> account;
    std::shared_ptr<PrivacyPreferencesStore> privacy;
    // The audio input devices; none until the voice side provides them.
    std::shared_ptr<OxaMicrophoneCatalog> microphones;
    // The account context's deletion of the account folder.
    std::shared_ptr<LocalDataDeleting> localDataDeletion;
    std::shared_ptr<DisplayNameSaving> displayNames;
    QPointer<AppFeedbackCenter> feedbackCenter;
    // The memory section's view model, made on the section's first appearance.
    std::function<OxaMemoryViewModel*(QObject* parent)> makeMemoryViewModel;
    // Removes the folder auto-import notice of the active poker account.
    std::function<void()> dismissImportNotice;
    // What the account's import setup runs with; none while the account cannot import, and
    // then the import setup's answers do nothing.
    std::function<std::optional<ImportSetupEnvironment>()> importEnvironment;
    // An answered import setup stored hands (1 or more): the coach's import-complete moment
    // (with the files it could not import) and the post-import memory signal.
    std::function<void(const DirectoryScanSummary& summary)> importCompleted;
    // Names the poker account waiting for its name and imports into it (the command centre's
    // continuation of an account addition); without it the naming sheet's answer does nothing.
    std::function<void(std::string name)> namePendingAccount;
    // Confirms the removal of the poker account the removal confirmation asks about.
    std::function<void(const PokerIdentity&)> confirmPokerAccountRemoval;
    // Hands a command to the command centre and returns at once; the design system's command
    // port when not given.
    std::function<void(const AppCommand&)> perform;
    std::string appVersion;
};

// The Settings screen's side in C++: on every change of what it shows it rebuilds the screen
// model with the presenter, and it carries out what the sections raise. Buttons and switches
// that have an app command run it through the command centre without waiting for its result,
// so the menus, the coach and the screen share one road; the coach draft's microphone and
// shortcut go to the tab view model. Main thread only.
class SettingsScreenBody : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant screenModel READ screenModel NOTIFY changed)
    Q_PROPERTY(QObject* displayName READ displayName CONSTANT)
    Q_PROPERTY(bool liveModeEnabled READ liveModeEnabled NOTIFY changed)
    Q_PROPERTY(bool hotkeyEnabled READ hotkeyEnabled NOTIFY changed)
    Q_PROPERTY(QVariant hotkeyShortcut READ hotkeyShortcut NOTIFY changed)
    Q_PROPERTY(QVariantList microphoneOptions READ microphoneOptions NOTIFY changed)
    Q_PROPERTY(QString selectedMicrophoneID READ selectedMicrophoneID NOTIFY changed)
    Q_PROPERTY(bool microphonesAvailable READ microphonesAvailable CONSTANT)
    Q_PROPERTY(bool memoryLearningEnabled READ memoryLearningEnabled NOTIFY changed)
    Q_PROPERTY(bool crashReportingEnabled READ crashReportingEnabled NOTIFY changed)
    Q_PROPERTY(bool usageAnalyticsEnabled READ usageAnalyticsEnabled NOTIFY changed)
    Q_PROPERTY(bool isDeleteConfirmationPresented READ isDeleteConfirmationPresented WRITE
                   setDeleteConfirmationPresented NOTIFY changed)
    Q_PROPERTY(QVariant deleteConfirmation READ deleteConfirmation CONSTANT)
    Q_PROPERTY(bool isFeedbackComposerPresented READ isFeedbackComposerPresented WRITE setFeedbackComposerPresented
                   NOTIFY changed)
    Q_PROPERTY(QVariant removalConfirmation READ removalConfirmation NOTIFY changed)
    // While the screen-name answer waits on it: the confirmation that the account of the name
    // would watch the added folder instead of its own ({title, message, confirmTitle,
    // cancelTitle, isDestructive}); else null.
    Q_PROPERTY(QVariant folderReplacementConfirmation READ folderReplacementConfirmation NOTIFY changed)
    Q_PROPERTY(QVariant memory READ memory NOTIFY memoryChanged)
    Q_PROPERTY(int memoryRevision READ memoryRevision WRITE setMemoryRevision NOTIFY memoryRevisionChanged)
    Q_PROPERTY(QString routeSection READ routeSection WRITE setRouteSection NOTIFY routeSectionChanged)
    Q_PROPERTY(QVariantList pokerAccounts READ pokerAccounts NOTIFY changed)
    Q_PROPERTY(QString selectedAccountID READ selectedAccountID NOTIFY changed)
    // The account's import setup (the sources section's panel and the naming sheet show it).
    Q_PROPERTY(QObject* importSetup READ importSetupObject CONSTANT)
    // The labels a new account's name must not repeat: the stored accounts on the site of the
    // account waiting for its name, in stored order.
    Q_PROPERTY(QStringList pendingAccountLabels READ pendingAccountLabels NOTIFY changed)

public:
    explicit SettingsScreenBody(SettingsScreenBodyServices services, QObject* parent = nullptr);
    ~SettingsScreenBody() override;

    // The presenter's model with every control's coach element (settingsScreenJson).
    QVariant screenModel() const;
    SettingsScreenModel makeScreenModel() const;
    SettingsControlStates controlStates() const;
    QObject* displayName() const { return displayName_; }
    bool liveModeEnabled() const;
    bool hotkeyEnabled() const;
    QVariant hotkeyShortcut() const;
    QVariantList microphoneOptions() const;
    QString selectedMicrophoneID() const;
    bool microphonesAvailable() const { return services_.microphones != nullptr; }
    bool memoryLearningEnabled() const;
    bool crashReportingEnabled() const;
    bool usageAnalyticsEnabled() const;
    bool isDeleteConfirmationPresented() const;
    void setDeleteConfirmationPresented(bool presented);
    bool isFeedbackComposerPresented() const;
    void setFeedbackComposerPresented(bool presented);
    QVariant deleteConfirmation() const;
    QVariant removalConfirmation() const;
    QVariant folderReplacementConfirmation() const;
    QVariant memory() const;
    int memoryRevision() const { return memoryRevision_; }
    void setMemoryRevision(int revision);
    QString routeSection() const { return routeSection_; }
    void setRouteSection(const QString& section);
    // The sources section's account list: {id, label, site, folder}, the draft's account with
    // the draft's folder.
    QVariantList pokerAccounts() const;
    QString selectedAccountID() const;
    QObject* importSetupObject() const;
    QStringList pendingAccountLabels() const;

    // The screen came on screen: both drafts, the microphone choices and the display name are
    // reloaded; edits that were not committed are dropped.
    Q_INVOKABLE void loadOnAppear();
    // A row, link or button of a section: the app command of the action's name.
    Q_INVOKABLE void performAction(const QString& action);
    Q_INVOKABLE void setTextSize(const QString& size);
    Q_INVOKABLE void setLiveModeEnabled(bool enabled);
    Q_INVOKABLE void setHotkeyEnabled(bool enabled);
    Q_INVOKABLE void setHotkeyShortcut(const QVariant& shortcut);
    // An option id of `microphoneOptions`.
    Q_INVOKABLE void selectMicrophone(const QString& optionID);
    Q_INVOKABLE void setMemoryLearningEnabled(bool enabled);
    Q_INVOKABLE void setCrashReportingEnabled(bool enabled);
    Q_INVOKABLE void setUsageAnalyticsEnabled(bool enabled);
    Q_INVOKABLE void openImportHelp();
    // The sources section's account list: choosing an account (its id), and the scan,
    // import-one-file, add-account, remove-folder and remove-account commands by name.
    Q_INVOKABLE void selectPokerAccount(const QString& accountID);
    Q_INVOKABLE void runPokerAccountCommand(const QString& command);
    Q_INVOKABLE void dismissImportNotice();
    // The import setup's questions. Yes to the detected screen name: the draft takes it and the
    // account is prepared and imported into; a result the player has moved on from (another
    // draft or active account by then) is dropped. When the name is a stored account's that
    // watches another folder than the one added, nothing is imported yet: the folder
    // replacement is asked first.
    Q_INVOKABLE void continuePendingHeroSwitch();
    // The answers to the folder replacement: the account watches the added folder (and its
    // hands are imported), or it keeps its own and nothing is imported.
    Q_INVOKABLE void confirmFolderReplacement();
    Q_INVOKABLE void keepCurrentFolder();
    // No to either question: everything pending is cancelled and the draft is the stored one.
    Q_INVOKABLE void cancelPendingHeroSwitch();
    // The account (its id) the hands of a pending import go to.
    Q_INVOKABLE void continuePendingDestination(const QString& accountID);
    // The naming sheet: the new account's name (trimmed by the sheet), or closing it.
    Q_INVOKABLE void addPendingAccount(const QString& name);
    Q_INVOKABLE void cancelPendingNewAccount();
    // The delete confirmation's destructive button; one deletion at a time.
    Q_INVOKABLE void confirmDeleteLocalData();
    Q_INVOKABLE void confirmAccountRemoval();
    Q_INVOKABLE void dismissAccountRemoval();
    Q_INVOKABLE void loadMemory();
    Q_INVOKABLE void dismissMemory(const QString& memoryID);
    Q_INVOKABLE void clearMemory();

    // The tasks behind the import setup's answers.
    QCoro::Task<void> answerHeroSwitch(bool replacesFolder = false);
    QCoro::Task<void> answerDestination(PokerIdentity destination);

Q_SIGNALS:
    void changed();
    void memoryChanged();
    void memoryRevisionChanged();
    void routeSectionChanged();

private:
    void perform(const AppCommand& command);
    DataImportWorkflowViewModel* importSetup() const;
    // The account's import environment; none (and `undone` logged) while it cannot import.
    std::optional<ImportSetupEnvironment> importEnvironment(std::string_view undone) const;
    // Commits an answered import's result; true when it was committed.
    bool commitAnswer(const ImportWorkflowResult& result, const std::optional<ImportSetupContext>& requested,
                      const std::optional<PokerIdentityID>& requestedIdentityID);
    void refreshMicrophoneOptions();
    OxaMemoryViewModel* memoryViewModel();

    // The folder an added source's screen name would take from its stored account.
    struct FolderReplacement {
        std::string label;
        std::filesystem::path currentFolder;
        std::filesystem::path newFolder;
    };
    // The replacement the screen-name answer would make, if any (see continuePendingHeroSwitch).
    std::optional<FolderReplacement> folderReplacementOfAnswer(const ImportSetupEnvironment& environment) const;

    SettingsScreenBodyServices services_;
    std::optional<FolderReplacement> folderReplacement_;
    SettingsDisplayNameDraft* displayName_;
    TextSize* textSize_;
    std::vector<OxaMicrophoneOption> microphoneOptions_;
    OxaMemoryViewModel* memory_ = nullptr;
    int memoryRevision_ = 0;
    QString routeSection_;
    ChangeSignal::Subscription settingsSubscription_ = 0;
    ChangeSignal::Subscription activeAccountSubscription_ = 0;
    Subscription crashReportingSubscription_;
    Subscription usageAnalyticsSubscription_;
};

} // namespace oxa
