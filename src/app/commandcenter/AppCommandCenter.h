#pragma once

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "app/appmodel/AppModel.h"
#include "app/commandcenter/AppActivities.h"
#include "app/container/ServiceContainer.h"
#include "application/coach/contract/OxaAssistantControls.h"
#include "application/coach/perception/OxaReadToolSources.h"
#include "application/command/AppCommand.h"
#include "application/command/AppCommandEnvironment.h"
#include "application/command/AppState.h"
#include "application/command/CommandResult.h"
#include "application/command/OperationOutcomeJournal.h"
#include "application/drill/DrillReadinessPresenter.h"
#include "application/importsetup/ImportSetupEnvironment.h"
#include "application/presentation/UXFeedback.h"
#include "application/telemetry/TelemetryReporting.h"
#include "support/Clock.h"
#endif

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace oxa {

// The one executor of the signed-in account's app commands: every screen and the coach's tool
// calls go through `perform`, which judges the command against a fresh app state, runs it on
// the main thread, journals the outcome of coach commands (those with an operation id) and
// answers with a sentence for the player. It never throws and never answers with success for
// work it did not do.
//
// It also keeps navigation and the open activities in step: every route change it makes is
// followed by closing the activities the new route does not show, and a change of the active
// poker account supersedes pending navigations and returns to the tab's root.
//
// A command the account cannot carry out now (an activity that is not open, a lesson or practice
// hand that is over) is refused: by the availability rules where the app state says so, else
// with the failure sentence of the step that could not be taken.
class StoredProfileReportCache;

class AppCommandCenter final : public QObject {
    Q_OBJECT

public:
    using DispatchObserver =
        std::function<void(const AppCommand&, const CommandResult&, const std::optional<std::string>& operationID,
                           AppCommandOrigin origin)>;
    using ImportSetupEnvironmentFactory = std::function<ImportSetupEnvironment()>;

    // `modelServices` are the app model's view of the same account services. The route store
    // is the app model's. The activities and the app model must outlive the center.
    AppCommandCenter(AppActivities& activities, AppModel& appModel, std::shared_ptr<ServiceContainer> services,
                     std::shared_ptr<AppModelServices> modelServices, std::shared_ptr<OperationOutcomeJournal> journal,
                     AppCommandEnvironment environment, QObject* parent = nullptr);
    ~AppCommandCenter() override;

    AppRouteStore& routeStore() const { return appModel_.routeStore(); }
    AppActivities& activities() const { return activities_; }
    AppModel& appModel() const { return appModel_; }
    const std::shared_ptr<ServiceContainer>& services() const { return services_; }
    OperationOutcomeJournal& journal() const { return *journal_; }
    const AppCommandEnvironment& environment() const { return environment_; }
    // The scope's stored profile report as the coach's facts read it.
    StoredProfileReportCache& profileReports() const { return *profileReports_; }
    const std::optional<CommandResult>& lastResult() const { return lastResult_; }

    OxaAssistantControls& assistantControls() const { return *assistantControls_; }
    // None puts the no-op controls back.
    void setAssistantControls(std::shared_ptr<OxaAssistantControls> controls);
    void setOnCommandDispatched(DispatchObserver observer) { onCommandDispatched_ = std::move(observer); }
    // Usage events the commands report (the help centre opening, the import pickers).
    void setTelemetryReporter(std::shared_ptr<TelemetryReporting> telemetry) { telemetry_ = std::move(telemetry); }
    // Builds the collaborators of one import-setup operation; without it the import commands
    // stop after the picker with their failure sentences.
    void setImportSetupEnvironmentFactory(ImportSetupEnvironmentFactory factory) {
        makeImportSetupEnvironment_ = std::move(factory);
    }
    // The time the drills read (their decision timers); the system's by default.
    void setClock(std::shared_ptr<const Clock> clock) { clock_ = std::move(clock); }

    // Runs one command. An operation id marks a coach command: it is journaled and judged by
    // the coach's policy. A press the coach asks for on a screen element carries no operation
    // id but comes with the coach's origin, so the coach's policy holds for it all the same.
    QCoro::Task<CommandResult> perform(AppCommand command, std::optional<std::string> operationID = std::nullopt,
                                       AppCommandOrigin origin = AppCommandOrigin::player);

    // What the coach's read tools may look at in this account: its repositories and services,
    // with the Academy access, the analysis scope and the dashboard read at each use (the center
    // is held weakly there).
    OxaReadToolSources makeReadToolSources() const;

    // The app state the availability rules and the coach read, built from the live stores.
    AppState appState() const;
    // Closes the activities the route does not show.
    void dismissActivities(const AppRoute& route);
    // Makes the replay the open one (pausing the one it replaces) and mirrors its playback step
    // into the route while the route shows this replay's hand.
    void installReplay(ReplayActivity* replay);
    // The leak a newly opened replay belongs to: (leak id, display name).
    std::optional<std::pair<std::string, std::string>> currentLeakContext() const;
    std::optional<GuidedReviewSession> activeGuidedReviewSession() const;

    // Watches the settings' active poker account; each later change of it calls
    // `resetForPokerIdentityChange`.
    void observeActivePokerIdentity();
    // Supersedes every navigation in flight, returns the current tab to its root with an empty
    // history and closes what that route does not show.
    void resetForPokerIdentityChange();

    // The Settings tab at a section; from another tab the history starts again.
    void openSettingsSection(SettingsSection section);
    // The Settings screen's confirmation of a removal that "remove_poker_account" asked for.
    void confirmPokerAccountRemoval(const PokerIdentityID& id);
    // The Settings screen's naming of the poker account an account addition found without a
    // screen name: the account is added under that name and its hands are imported. Without an
    // account waiting for its name, or while the account cannot import, nothing happens; the
    // import panel and the coach's moment tell the player how it went.
    QCoro::Task<void> namePendingAccount(std::string name);
    // The Learn tab's review of a lesson: a new attempt, prerequisites bypassed. Not a command;
    // the tab shows a failure's text itself.
    CommandResult reviewLesson(const std::string& lessonID);

Q_SIGNALS:
    void lastResultChanged();

private:
    QCoro::Task<CommandResult> execute(AppCommand command, int64_t generation, AppCommandOrigin origin);
    bool isCurrent(int64_t generation) const;
    void resetToTabRoot(AppTab tab);
    void report(const std::function<void(TelemetryReporting&)>& event) const;

    CommandResult openRoute(AppTab tab);
    CommandResult goBackCommand();
    CommandResult exitActivity();
    QCoro::Task<CommandResult> setAnalysisFormat(GameFormat format, int64_t generation);
    QCoro::Task<CommandResult> syncNow();
    CommandResult openHelpTopic(const std::optional<std::string>& topicID);
    // A leak by its catalogue id: from the dashboard's focus plan, else from the current scope's
    // stored leaks; none when neither has it or the read fails.
    QCoro::Task<std::optional<Leak>> resolveLeak(std::string leakID) const;
    QCoro::Task<CommandResult> openLeak(std::string leakID, int64_t generation);
    // The session review's bodies, beside its screen (SessionReviewCommandBodies.cpp).
    QCoro::Task<CommandResult> openSessionReview(AppCommand::OpenSessionReview command, int64_t generation);
    // Opens the review of the snapshot's occurrence whose id or session id reads `sessionID`
    // (upper-case text), from the leak `leakID`; the failure sentence when it cannot.
    std::optional<std::string_view> presentSessionReview(const LeakDeepDiveSnapshot& snapshot,
                                                         const std::string& leakID, const std::string& sessionID);
    // A step back that lands on a review route whose review was closed (a replay opened from it
    // closes it) opens that review again from the open deep dive; when it cannot, the step goes
    // back once more.
    void restoreReviewRoute();
    // The guided review's bodies (GuidedReviewCommandBodies.cpp).
    QCoro::Task<CommandResult> beginGuidedReview(std::string leakID, int64_t generation);
    QCoro::Task<CommandResult> nextEvidenceHand(int64_t generation);
    CommandResult explainMarkedDecision();
    // The practice bodies, beside the practice session (PracticeCommandBodies.cpp).
    CommandResult startPractice(const AppCommand::StartPractice& command);
    // "deal_next_hand" and "choose_play_action"; none for any other command.
    std::optional<CommandResult> practiceControlResult(const AppCommand& command);
    // The hand replay's bodies, beside the replay activity (ReplayCommandBodies.cpp).
    QCoro::Task<CommandResult> openHand(AppCommand::OpenHand command, int64_t generation);
    void showReplayToast(UXFeedbackTone tone, std::string title, std::string message);
    // The five playback commands; none for any other command.
    std::optional<CommandResult> replayControlResult(const AppCommand& command);
    // The lesson bodies, beside the lesson controller (LessonCommandBodies.cpp).
    bool isAdminSession() const;
    AcademyLessonAccess lessonAccess() const;
    CommandResult openStartedLesson(const AcademyLessonStartResult& result, AcademyLessonEntryContext entryContext);
    CommandResult openLesson(const std::optional<std::string>& lessonID, AcademyLessonEntrySource source);
    CommandResult openLessonForLeak(const std::string& leakID);
    CommandResult continueToNextLesson();
    CommandResult expandChapter(const std::string& chapterID);
    // The lesson commands; none for any other command.
    std::optional<CommandResult> lessonCommandResult(const AppCommand& command);
    // Reports the abandonment and closes the open lesson unless `route` shows it.
    void closeLessonUnlessShown(const AppRoute& route);
    // The drill's bodies, beside the drill activity (DrillCommandBodies.cpp).
    QCoro::Task<CommandResult> startDrill(std::string leakID, int64_t generation);
    QCoro::Task<CommandResult> awaitRetest(std::string leakID, int64_t generation);
    // The drill flow's activation of one start: opens the drill activity while `generation` and
    // `scope` still hold.
    DrillFlowViewModel::Activation drillActivation(int64_t generation, AnalysisScope scope, Leak leak,
                                                   std::shared_ptr<std::optional<DrillSession>> slot);
    void openDrillActivity(const DrillSession& session, int64_t generation, std::optional<AnalysisScope> scope,
                           const Leak& leak, const std::shared_ptr<std::optional<DrillSession>>& slot);
    CommandResult presentDrillReadinessNotice(const DrillReadinessNotice& notice);
    // The six commands that play the open drill; none for any other command.
    std::optional<CommandResult> drillStepResult(const AppCommand& command);
    // Answers once the drill's save is over; a failed save keeps the drill open at its summary.
    QCoro::Task<CommandResult> finishDrill();
    // Abandons and closes the open drill unless `route` shows it.
    void closeDrillUnlessShown(const AppRoute& route);
    QCoro::Task<CommandResult> signOut();
    CommandResult manageAccount();
    CommandResult selectPokerAccount(const std::string& accountID);
    CommandResult removePokerAccount();
    CommandResult removePokerAccountFolder();
    CommandResult revealDataFolder();
    CommandResult applyOxaDraftSwitch(bool enabled, bool quickVoice);
    // The memory commands' bodies live in AppCommandCenterMemory.cpp. They apply in the order
    // given: each one's storage work starts once the one before it has applied.
    QCoro::Task<CommandResult> saveNote(std::string text);
    QCoro::Task<CommandResult> bookmarkHand(std::string handID, std::optional<std::string> note);
    QCoro::Task<CommandResult> dismissMemory(std::string memoryID, AppCommandOrigin origin);
    QCoro::Task<CommandResult> clearMemory(AppCommandOrigin origin);

    QCoro::Task<CommandResult> chooseHandHistoryFolder();
    QCoro::Task<CommandResult> scanHandHistoryFolder();
    QCoro::Task<CommandResult> importHandHistoryFile();
    QCoro::Task<CommandResult> addPokerAccount();
    ImportSetupContext draftImportContext() const;
    // The question the import setup waits on, as the answer, with Settings' import section
    // shown where it is asked; else the failure.
    CommandResult pendingQuestionResult(std::string_view fallback);
    CommandResult finishImport(const ImportWorkflowResult& result, bool isSingleFile,
                               std::string (*successText)(int64_t hands) = nullptr);
    CommandResult finishAccountImport(const std::optional<ImportWorkflowResult>& result);
    bool commitImportResult(const ImportWorkflowResult& result, const std::optional<ImportSetupContext>& context,
                            const std::optional<PokerIdentityID>& identityID);

    AppActivities& activities_;
    AppModel& appModel_;
    std::shared_ptr<ServiceContainer> services_;
    std::shared_ptr<AppModelServices> modelServices_;
    std::shared_ptr<OperationOutcomeJournal> journal_;
    AppCommandEnvironment environment_;
    std::shared_ptr<OxaAssistantControls> assistantControls_;
    std::shared_ptr<TelemetryReporting> telemetry_;
    ImportSetupEnvironmentFactory makeImportSetupEnvironment_;
    std::shared_ptr<const Clock> clock_ = std::make_shared<SystemClock>();
    DispatchObserver onCommandDispatched_;
    std::optional<CommandResult> lastResult_;
    std::optional<ChangeSignal::Subscription> accountObserver_;
    std::optional<PokerIdentityID> observedPokerIdentityID_;
    StoredProfileReportCache* profileReports_ = nullptr; // a child of the center
    // Finished once the memory command given last is over (see AppCommandCenterMemory.cpp).
    QFuture<void> lastMemoryCommand_ = QtFuture::makeReadyFuture();
};

} // namespace oxa
