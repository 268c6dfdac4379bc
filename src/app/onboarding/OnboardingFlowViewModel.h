#pragma once

// The onboarding overlay's C++ side. The account shell publishes one as its `onboarding`
// property (null while the route has no onboarding overlay); every value below changes with
// `changed()`.
//
// QML reads:
//   copy                 every fixed text: flowTitle, flowTitleAccent, helpTitle, the intent
//                        cards {importIntent: {eyebrow, title, message, action, icon, intent},
//                        learnIntent: {...}}, the story example texts, the privacy texts
//                        (privacyIntro, crashReportsTitle/Detail, usageAnalyticsTitle/Detail,
//                        memoryLearningTitle/Detail, localDataNote, privacyPolicyTitle,
//                        termsTitle, privacyPolicyURL, termsURL), the survey's coach name
//   draft                {importSetup: {heroUsername, handHistoryDirectory, pokerIdentity, site},
//                        displayName, step, storyIndex, intent, statedProfile,
//                        memoryLearningEnabled}
//   step                 "intro", "intent", "setup", "privacy" or "profile"
//   storyIndex, storyPageCount, storyPage {index, icon, title, body, isCoachPage}, storyPages
//   visibleSteps         the step names the progress bar shows
//   progressPosition     1-based; progressFraction = position / count
//   stepLabel, stepTitle, stepDescription
//   footer               {leading: button, trailing: [button]}; a button is
//                        {action, title, style, icon, enabled}; pass `action` to
//                        performFooterAction
//   heroFeedback, finishFeedback   {tone, title, message, details, showsProgress} or null
//   importSetup          the setup step's DataImportWorkflowViewModel
//   canContinueSetup, isScanning
//   surveyQuestions      [{id, field, title, options: [{value, label, supportingText,
//                        isSelected}]}]
//   hasImportedData, profileIntro
//   comparisonPayoff     {kind ("match" or "mismatch"), icon, title, message, actionTitle} or null
//   crashReportingEnabled, usageAnalyticsEnabled, memoryLearningEnabled
//   helpTopicID, isHelpPresented (the flow's own help sheet over the onboarding; both writable:
//                        the help centre's selection, and false to dismiss it)
//
// QML calls: appear(); openHelp(); performFooterAction(action) or the footer actions by name
// (signOut, back, skipIntro, continueIntro, continueFromSetup, continueFromPrivacy, finish);
// choosePath(intent); the setup step's chooseHandHistoryFolder(), continuePendingHeroSwitch(),
// cancelPendingHeroSwitch(), continuePendingDestination(accountID), setHeroUsername(text),
// setDisplayName(text); the privacy step's setCrashReportingEnabled(on),
// setUsageAnalyticsEnabled(on), setMemoryLearningEnabled(on); the profile step's
// answer(questionID, value) and reviewLeak().

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "app/onboarding/OnboardingViewModel.h"
#include "application/command/AppCommand.h"
#include "application/importsetup/FileSystemLocationPicking.h"
#include "application/importsetup/ImportSetupEnvironment.h"
#include "application/onboarding/OnboardingCompletionWorkflow.h"
#include "application/onboarding/StatedProfileComparisonTelemetry.h"
#include "application/privacy/PrivacyPreferencesStore.h"
#include "application/settings/AppSettings.h"
#include "application/telemetry/TelemetryReporting.h"
#endif

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace oxa {

class AppModel;
class DataImportWorkflowViewModel;
class SessionStore;

// What the flow reaches of the account and the process. Any member may be missing: the flow
// then does without (no telemetry, no picker, no import, no sign-out).
struct OnboardingFlowServices {
    std::shared_ptr<AppSettings> settings;
    QPointer<AppModel> appModel;
    QPointer<SessionStore> sessionStore;
    std::shared_ptr<PrivacyPreferencesStore> privacy;
    std::shared_ptr<TelemetryReporting> telemetry;
    std::shared_ptr<FileSystemLocationPicking> locationPicker;
    // What the account's import setup runs with; none while the account cannot import.
    std::function<std::optional<ImportSetupEnvironment>()> importEnvironment;
    // A fresh completion workflow over the account's preferences, memories and leak catalogue.
    std::function<OnboardingCompletionWorkflow()> makeCompletionWorkflow;
    // Hands a command to the command centre and returns at once.
    std::function<void(const AppCommand&)> perform;
};

// The onboarding flow: owns the onboarding view model and the setup step's import setup, sends
// the flow's telemetry and carries out the screens' actions. Main thread only.
class OnboardingFlowViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the account shell while onboarding is shown.")
    Q_PROPERTY(QVariant copy READ copy CONSTANT)
    Q_PROPERTY(QVariant draft READ draftValue NOTIFY changed)
    Q_PROPERTY(QString step READ stepName NOTIFY changed)
    Q_PROPERTY(int storyIndex READ storyIndex NOTIFY changed)
    Q_PROPERTY(int storyPageCount READ storyPageCount CONSTANT)
    Q_PROPERTY(QVariant storyPage READ storyPage NOTIFY changed)
    Q_PROPERTY(QVariantList storyPages READ storyPages CONSTANT)
    Q_PROPERTY(QStringList visibleSteps READ visibleStepNames NOTIFY changed)
    Q_PROPERTY(int progressPosition READ progressPosition NOTIFY changed)
    Q_PROPERTY(double progressFraction READ progressFraction NOTIFY changed)
    Q_PROPERTY(QString stepLabel READ stepLabel NOTIFY changed)
    Q_PROPERTY(QString stepTitle READ stepTitle NOTIFY changed)
    Q_PROPERTY(QString stepDescription READ stepDescription NOTIFY changed)
    Q_PROPERTY(QVariant footer READ footer NOTIFY changed)
    Q_PROPERTY(QVariant heroFeedback READ heroFeedback NOTIFY changed)
    Q_PROPERTY(QVariant finishFeedback READ finishFeedback NOTIFY changed)
    Q_PROPERTY(QObject* importSetup READ importSetupObject CONSTANT)
    Q_PROPERTY(bool canContinueSetup READ canContinueSetup NOTIFY changed)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY changed)
    Q_PROPERTY(QVariantList surveyQuestions READ surveyQuestions NOTIFY changed)
    Q_PROPERTY(bool hasImportedData READ hasImportedData NOTIFY changed)
    Q_PROPERTY(QString profileIntro READ profileIntro NOTIFY changed)
    Q_PROPERTY(QVariant comparisonPayoff READ comparisonPayoff NOTIFY changed)
    Q_PROPERTY(bool crashReportingEnabled READ crashReportingEnabled NOTIFY changed)
    Q_PROPERTY(bool usageAnalyticsEnabled READ usageAnalyticsEnabled NOTIFY changed)
    Q_PROPERTY(bool memoryLearningEnabled READ memoryLearningEnabled NOTIFY changed)
    Q_PROPERTY(QString helpTopicID READ helpTopicID WRITE setHelpTopicID NOTIFY changed)
    Q_PROPERTY(bool isHelpPresented READ isHelpPresented WRITE setHelpPresented NOTIFY changed)

public:
    explicit OnboardingFlowViewModel(OnboardingFlowServices services, QObject* parent = nullptr);
    ~OnboardingFlowViewModel() override;

    OnboardingViewModel& viewModel() { return viewModel_; }
    const OnboardingViewModel& viewModel() const { return viewModel_; }
    DataImportWorkflowViewModel& importWorkflow() const { return *importWorkflow_; }

    QVariant copy() const;
    QVariant draftValue() const;
    QString stepName() const;
    int storyIndex() const;
    int storyPageCount() const;
    QVariant storyPage() const;
    QVariantList storyPages() const;
    QStringList visibleStepNames() const;
    int progressPosition() const;
    double progressFraction() const;
    QString stepLabel() const;
    QString stepTitle() const;
    QString stepDescription() const;
    QVariant footer() const;
    QVariant heroFeedback() const;
    QVariant finishFeedback() const;
    QObject* importSetupObject() const;
    bool canContinueSetup() const;
    bool isScanning() const;
    QVariantList surveyQuestions() const;
    bool hasImportedData() const;
    QString profileIntro() const;
    QVariant comparisonPayoff() const;
    // The comparison card of a comparison, in the form `comparisonPayoff` gives; null when the
    // hands cannot say yet.
    static QVariant payoffOf(const StatedProfileComparison::Result& result);
    bool crashReportingEnabled() const;
    bool usageAnalyticsEnabled() const;
    bool memoryLearningEnabled() const;
    QString helpTopicID() const;
    // The help sheet's selected topic, as the help centre inside it moves it.
    void setHelpTopicID(const QString& topicID);
    bool isHelpPresented() const { return isHelpPresented_; }
    void setHelpPresented(bool presented);

    // The flow came on screen: the initial load once, "onboarding_started" once, then the
    // viewed step, story page and comparison when they are new.
    Q_INVOKABLE void appear();
    // The header's help button: the "getting-started" topic in the flow's help sheet.
    Q_INVOKABLE void openHelp();
    // A footer button by its `action`: "signOut", "back", "skipIntro", "continueIntro",
    // "continueSetup", "continuePrivacy" or "finish". Disabled buttons do nothing.
    Q_INVOKABLE void performFooterAction(const QString& action);
    Q_INVOKABLE void signOut();
    Q_INVOKABLE void back();
    Q_INVOKABLE void skipIntro();
    Q_INVOKABLE void continueIntro();
    Q_INVOKABLE void continueFromSetup();
    Q_INVOKABLE void continueFromPrivacy();
    Q_INVOKABLE void finish();
    // An intent card: "import_hands" or "learn".
    Q_INVOKABLE void choosePath(const QString& intent);

    // The setup step.
    Q_INVOKABLE void chooseHandHistoryFolder();
    Q_INVOKABLE void continuePendingHeroSwitch();
    Q_INVOKABLE void cancelPendingHeroSwitch();
    // The poker account (its id) the pending import goes to.
    Q_INVOKABLE void continuePendingDestination(const QString& accountID);
    Q_INVOKABLE void setHeroUsername(const QString& text);
    Q_INVOKABLE void setDisplayName(const QString& text);

    // The privacy step.
    Q_INVOKABLE void setCrashReportingEnabled(bool enabled);
    Q_INVOKABLE void setUsageAnalyticsEnabled(bool enabled);
    Q_INVOKABLE void setMemoryLearningEnabled(bool enabled);

    // The profile step: a question's id and the chosen option's value.
    Q_INVOKABLE void answer(const QString& questionID, const QString& value);
    // The comparison card's button: finishing with a review of the compared leak.
    Q_INVOKABLE void reviewLeak();

    // The tasks behind the setup step's actions, for the callers that await them.
    QCoro::Task<void> runChooseHandHistoryFolder();
    QCoro::Task<void> runContinuePendingHeroSwitch();
    QCoro::Task<void> runContinuePendingDestination(PokerIdentity destination);

Q_SIGNALS:
    void changed();

private:
    void publish();
    void track(const OnboardingTelemetryEvent& event);
    void trackStepViewedIfNeeded();
    void trackStoryViewedIfNeeded();
    void trackComparisonIfNeeded();
    void finishWith(OnboardingFinishRequest::Action action);
    std::optional<OnboardingCompletionWorkflow> completionWorkflow() const;
    std::optional<ImportSetupEnvironment> importEnvironment() const;
    void dismissImportNotice();
    // The hero name of the account's committed import setup.
    std::optional<std::string> committedHero() const;
    // "hero_set", "hero_changed" or "hero_cleared" when the committed hero differs from the one given.
    void trackHeroChangeSince(const std::optional<std::string>& earlierHero);
    void applyImportResult(const std::optional<ImportWorkflowResult>& result);
    StatedProfileComparison::Result currentComparison() const;

    OnboardingFlowServices services_;
    OnboardingViewModel viewModel_;
    DataImportWorkflowViewModel* importWorkflow_;
    QString helpTopicID_ = QStringLiteral("getting-started");
    bool isHelpPresented_ = false;
    bool hasTrackedOnboardingStart_ = false;
    std::optional<OnboardingStep> lastTrackedStep_;
    std::optional<int> lastTrackedStoryIndex_;
    StatedProfileComparisonTelemetry comparisonTelemetry_;
};

} // namespace oxa
