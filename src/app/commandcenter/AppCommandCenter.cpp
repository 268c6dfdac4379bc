/*
 * Runs application commands, whether the player or the coach asks for them, and turns each outcome
 * into a `CommandResult`. `perform` answers repeated operations from the journal, checks
 * availability, settles the navigation generation and hands the command to `execute`, which picks
 * its body. Bodies change the route store first and then let `dismissActivities` close the slots
 * that the new route does not show. A body that waits may resume after the center is destroyed or
 * after a newer navigation, so it must test its `QPointer`, and where it navigates the generation,
 * before it touches members again.
 */
#include "app/commandcenter/AppCommandCenter.h"

#include "app/commandcenter/StoredProfileReportCache.h"
#include "app/container/ServiceContainer.h"
#include "app/shell/PokerAccountRemoval.h"

#include "app/design/AppFeedbackCenter.h"
#include "application/command/AppCommandAvailability.h"
#include "application/command/AppCommandDescriptor.h"
#include "application/command/AppCommandMessages.h"
#include "application/leakanalysis/BackgroundWork.h"
#include "application/memory/MemoryDreamTrigger.h"
#include "application/practice/PlaySessionFacts.h"
#include "application/presentation/PlatformWording.h"
#include "support/Log.h"
#include "support/Overloaded.h"
#include "support/Text.h"

#include <QPointer>

#include <algorithm>
#include <filesystem>
#include <type_traits>
#include <variant>

namespace oxa {

namespace {

using C = AppCommand;
namespace Messages = AppCommandMessages;

constexpr std::string_view operationStillRunning = "That command is still running.";

CommandResult failed(std::string_view reason) { return CommandResult::failed(std::string(reason)); }
CommandResult completed(std::string_view message) { return CommandResult::completed(std::string(message)); }

// True when `Case` is exactly one of `Group`. It lets one generic lambda in `execute` serve
// several command types while a type named in no lambda still fails to compile.
template <class Case, class... Group>
concept OneOf = (std::is_same_v<Case, Group> || ...);

// A body that answers at once, as a task like the bodies that wait.
QCoro::Task<CommandResult> answered(CommandResult result) { co_return result; }

// The answer of a body that serves a group of commands; it has none only for a command outside
// its group, which is refused as an activity no longer open.
CommandResult orRefused(std::optional<CommandResult> result) {
    return result ? std::move(*result) : failed(AppCommandAvailability::activityClosed);
}

// Commands that start a navigation of their own: each takes a new generation, so a navigation
// still waiting elsewhere gives up when it resumes.
bool isNavigating(const AppCommand& command) {
    // A command missing from this list runs under the generation already current. `OpenLeak`, for
    // example, takes a new generation in `perform` and so makes an older `OpenHand` stale, while
    // `SyncNow` takes none and leaves it valid. A new command that changes the screen belongs
    // here, otherwise an older navigation could resume and draw over it.
    return command.is<C::OpenRoute>() || command.is<C::ExitActivity>() || command.is<C::SetAnalysisFormat>() ||
           command.is<C::OpenLeak>() || command.is<C::OpenHand>() || command.is<C::OpenSessionReview>() ||
           command.is<C::StartDrill>() || command.is<C::AwaitRetest>() || command.is<C::OpenLesson>() ||
           command.is<C::OpenLessonForLeak>() || command.is<C::ContinueToNextLesson>() ||
           command.is<C::ExpandChapter>() || command.is<C::FinishDrill>() || command.is<C::StartPractice>() ||
           command.is<C::ExitPractice>() || command.is<C::BeginGuidedReview>() || command.is<C::NextEvidenceHand>() ||
           command.is<C::SelectPokerAccount>() || command.is<C::GoBack>() || command.is<C::OpenNextLesson>() ||
           command.is<C::SignOut>() || command.is<C::SendFeedback>() || command.is<C::DeleteLocalData>() ||
           command.is<C::OpenImportSetup>();
}

// The outcome on record for an operation the coach already issued; one still running is
// refused rather than started a second time.
std::optional<CommandResult> journaledResult(const OperationOutcomeJournal& journal, const std::string& operationID) {
    // No entry means the operation is new and may run. The states are matched as text: anything
    // other than "completed" or "failed", such as the "running" that `perform` writes, is answered
    // as still running. An entry stored without a result text answers with an empty message.
    const auto found = journal.entries().find(operationID);
    if (found == journal.entries().end()) return std::nullopt;
    const OperationOutcomeJournal::Entry& entry = found->second;
    if (entry.state == "completed") return CommandResult::completed(entry.result.value_or(""));
    if (entry.state == "failed") return CommandResult::failed(entry.result.value_or(""));
    return CommandResult::failed(std::string(operationStillRunning));
}

// Asks for the hand-history folder (or, adding an account, a folder or a file), reporting the
// picker's steps from the Settings context.
QCoro::Task<std::optional<std::filesystem::path>> pickHandHistoryLocation(
    std::shared_ptr<FileSystemLocationPicking> picker, std::shared_ptr<TelemetryReporting> telemetry,
    bool folderOrFile) {
    // The picker and the telemetry arrive as shared pointers by value, so they stay alive in this
    // coroutine even if the center that started it is destroyed while the dialog is open. The
    // picker must not be null; the telemetry may be. An empty answer means that the player
    // cancelled.
    constexpr auto context = TelemetrySetupContext::settings;
    if (telemetry) telemetry->trackHandHistoryDirectoryPickerOpened(context);
    std::optional<std::filesystem::path> location;
    if (folderOrFile) {
        location = co_await picker->chooseFolderOrFile(
            "Choose the folder where this account's hand histories are saved, or a single hand-history file", "Choose");
    } else {
        location = co_await picker->chooseDirectory("Choose your personal hand-history folder", "Select Folder");
    }
    if (telemetry) {
        if (location) {
            telemetry->trackHandHistoryDirectorySelected(context);
        } else {
            telemetry->trackHandHistoryDirectorySelectionCancelled(context);
        }
    }
    co_return location;
}

} // namespace

AppCommandCenter::AppCommandCenter(AppActivities& activities, AppModel& appModel,
                                   std::shared_ptr<ServiceContainer> services,
                                   std::shared_ptr<AppModelServices> modelServices,
                                   std::shared_ptr<OperationOutcomeJournal> journal, AppCommandEnvironment environment,
                                   QObject* parent)
    : QObject(parent), activities_(activities), appModel_(appModel), services_(std::move(services)),
      modelServices_(std::move(modelServices)), journal_(std::move(journal)), environment_(std::move(environment)),
      assistantControls_(std::make_shared<NoopOxaAssistantControls>()) {
    // The cache is given two functions, one that reads the stored report of a scope and one that
    // returns the version of the `player_profile_snapshot` table. Both captures read through
    // `services_` right here, so the container passed to the constructor must not be null.
    profileReports_ = new StoredProfileReportCache(
        [profiles = services_->playerProfileService](const AnalysisScope& scope) {
            return profiles->storedProfileReport(scope);
        },
        [database = services_->database.writer] { return database->tableVersion("player_profile_snapshot"); }, this);
}

AppCommandCenter::~AppCommandCenter() {
    // The subscribed callback captures a bare `this`, so it has to be removed before the center
    // goes; a later account change would otherwise call into a destroyed object. This also means
    // that the app model must outlive the center.
    if (accountObserver_) appModel_.settings()->activePokerIdentityIDChanged.unsubscribe(*accountObserver_);
}

void AppCommandCenter::setAssistantControls(std::shared_ptr<OxaAssistantControls> controls) {
    // Null becomes a do-nothing object, as in the constructor, so the coach's commands in
    // `execute` can call through this pointer without testing it.
    assistantControls_ = controls ? std::move(controls) : std::make_shared<NoopOxaAssistantControls>();
}

bool AppCommandCenter::isCurrent(int64_t generation) const {
    // Holds only while no navigation has taken a newer generation since `generation` was read. It
    // reads a member, so a resumed coroutine must test its `QPointer` first, as in `!self ||
    // !isCurrent(generation)`.
    return routeStore().navigations().generation() == generation;
}

void AppCommandCenter::report(const std::function<void(TelemetryReporting&)>& event) const {
    // Without telemetry the event is not even built. The callable runs before this returns, so
    // callers may capture their locals by reference, as `openHelpTopic` does with its topic.
    if (telemetry_) event(*telemetry_);
}

// --- performing

QCoro::Task<CommandResult> AppCommandCenter::perform(AppCommand command, std::optional<std::string> operationID,
                                                     AppCommandOrigin requestedOrigin) {
    // Turns null if the center is destroyed while the command waits, which a sign-out can cause.
    // After the wait no member may be used until this has been tested.
    QPointer<AppCommandCenter> self(this);
    // Kept alive here: the journal outlives a center released while the command waited.
    const std::shared_ptr<OperationOutcomeJournal> journal = journal_;
    if (operationID) {
        // The coach may repeat a call it never heard back from: the operation runs once, and a
        // repeat is answered with the outcome on record.
        if (auto answered = journaledResult(*journal, *operationID)) {
            // The repeat is published as the last result too, but the command body does not run
            // again and `onCommandDispatched_` is not called.
            lastResult_ = answered;
            Q_EMIT lastResultChanged();
            co_return *answered;
        }
        // Written before the availability check and before any wait, so a repeat that arrives
        // meanwhile finds "running" and is refused. A command that turns out to be unavailable is
        // completed as failed further down like any other.
        journal->record(*operationID, {std::string(command.name()), "running", std::nullopt, journal->now()});
    }

    // An operation id marks the call as the coach's and overrides the origin the caller asked for.
    // The resulting origin governs availability, the mark on settings changes and the memory
    // commands that take it.
    const AppCommandOrigin origin = operationID ? AppCommandOrigin::oxa : requestedOrigin;
    const CommandAvailability availability = command.availability(appState(), origin);
    std::optional<CommandResult> result;
    if (const auto reason = availability.reason()) {
        result = CommandResult::failed(*reason);
    } else {
        NavigationSupersession& navigations = routeStore().navigations();
        // The generation moves on only once the command is known to be available, so a refused
        // navigation does not cancel one that is still waiting.
        const int64_t generation = isNavigating(command) ? navigations.advance() : navigations.generation();
        // The lambda bounds the life of `changedBy`. A QCoro task starts running at once, so
        // `execute` has reached its first wait, or its end, when it returns here, and the mark is
        // then removed. Held across the `co_await` below, it would also claim settings changes
        // made by other code during the wait.
        QCoro::Task<CommandResult> running = [&] {
            // What the body changes in the settings before it first waits is the command's doing.
            const AppModel::SettingsChangeOrigin changedBy(appModel_, origin);
            return execute(command, generation, origin);
        }();
        result = co_await std::move(running);
    }

    // Uses the local journal pointer and comes before the test of `self`: if the center is gone,
    // the outcome must still be recorded, or the operation would stay "running" and its repeats
    // would be refused.
    if (operationID) journal->complete(*operationID, result->text(), !result->isSuccess());
    if (!self) co_return *result;
    lastResult_ = result;
    Q_EMIT lastResultChanged();
    // `execute` was given its own copy, so `command` is still whole here. The callback gets the
    // effective origin, not the requested one.
    if (onCommandDispatched_) onCommandDispatched_(command, *result, operationID, origin);
    co_return *result;
}

// A body wrapped in `answered` has already done its work when the visit returns, since the
// argument is evaluated before the task is made. The coroutine bodies have run as far as their
// first wait. Only the bodies that navigate after a wait are handed the generation; the immediate
// ones cannot be overtaken.
QCoro::Task<CommandResult> AppCommandCenter::execute(AppCommand command, int64_t generation, AppCommandOrigin origin) {
    // One body a command: a case without one does not compile. The bodies that answer at once
    // are wrapped as finished tasks; the others are member coroutines taking their arguments by
    // value, so nothing here is referenced once the visit returns.
    QCoro::Task<CommandResult> body = std::visit(
        Overloaded{
            // Navigation and analysis.
            [&](const C::OpenRoute& open) { return answered(openRoute(open.tab)); },
            [&](const C::GoBack&) { return answered(goBackCommand()); },
            [&]<class Case>
                requires OneOf<Case, C::ExitActivity, C::ExitPractice>
            (const Case&) { return answered(exitActivity()); },
            [&](const C::SetAnalysisFormat& format) { return setAnalysisFormat(format.format, generation); },
            [&](const C::SyncNow&) { return syncNow(); },
            [&](const C::OpenHelpTopic& help) { return answered(openHelpTopic(help.topicID)); },
            [&](const C::OpenDocs&) { return answered(openHelpTopic(std::nullopt)); },
            [&](const C::OpenLeak& leak) { return openLeak(leak.leakID, generation); },
            [&](const C::OpenSessionReview& review) { return openSessionReview(review, generation); },
            [&](const C::StartPractice& practice) { return answered(startPractice(practice)); },
            [&](const C::OpenHand& hand) { return openHand(hand, generation); },
            [&]<class Case>
                requires OneOf<Case, C::ReplayPlay, C::ReplayPause, C::ReplayStep, C::ReplaySeek, C::ReplaySetSpeed>
            (const Case&) { return answered(orRefused(replayControlResult(command))); },
            [&]<class Case>
                requires OneOf<Case, C::DealNextHand, C::ChoosePlayAction>
            (const Case&) { return answered(orRefused(practiceControlResult(command))); },
            [&](const C::StartDrill& drill) { return startDrill(drill.leakID, generation); },
            [&](const C::AwaitRetest& retest) { return awaitRetest(retest.leakID, generation); },
            [&](const C::FinishDrill&) { return finishDrill(); },
            [&]<class Case>
                requires OneOf<Case, C::RevealDrillHint, C::SelectDrillChoice, C::AdvanceDrill, C::PauseDrill,
                               C::ResumeDrill>
            (const Case&) { return answered(orRefused(drillStepResult(command))); },
            [&](const C::BeginGuidedReview& guided) { return beginGuidedReview(guided.leakID, generation); },
            [&](const C::NextEvidenceHand&) { return nextEvidenceHand(generation); },
            [&](const C::ExplainMarkedDecision&) { return answered(explainMarkedDecision()); },
            [&]<class Case>
                requires OneOf<Case, C::OpenLesson, C::OpenNextLesson, C::OpenLessonForLeak, C::ContinueToNextLesson,
                               C::ExpandChapter, C::RevealLessonHint, C::SelectLessonChoice, C::AdvanceLesson,
                               C::SubmitLessonAnswer>
            (const Case&) { return answered(orRefused(lessonCommandResult(command))); },

            // Account, folders and data.
            [&](const C::SignOut&) { return signOut(); },
            [&](const C::ManageAccount&) { return answered(manageAccount()); },
            [&](const C::SelectPokerAccount& select) { return answered(selectPokerAccount(select.accountID)); },
            [&](const C::AddPokerAccount&) { return addPokerAccount(); },
            [&](const C::RemovePokerAccount&) { return answered(removePokerAccount()); },
            [&](const C::RemovePokerAccountFolder&) { return answered(removePokerAccountFolder()); },
            [&](const C::ChooseHandHistoryFolder&) { return chooseHandHistoryFolder(); },
            [&](const C::ScanHandHistoryFolder&) { return scanHandHistoryFolder(); },
            [&](const C::ImportHandHistoryFile&) { return importHandHistoryFile(); },
            [&](const C::OpenImportSetup&) {
                openSettingsSection(SettingsSection::dataImport);
                return answered(completed(Messages::openedImportSetup));
            },
            [&](const C::RevealDataInFinder&) { return answered(revealDataFolder()); },
            [&](const C::DeleteLocalData&) {
                // Deletes nothing itself: it shows the section and raises the confirmation, and
                // the answer asks the player to confirm. The section comes first because moving to
                // Settings from another tab resets the route. `SendFeedback` below follows the
                // same order for its composer.
                openSettingsSection(SettingsSection::localData);
                activities_.settingsScreen().setDeleteConfirmationPresented(true);
                return answered(completed(Messages::confirmDeleteLocalData));
            },
            [&](const C::SendFeedback&) {
                openSettingsSection(SettingsSection::account);
                activities_.settingsScreen().setFeedbackComposerPresented(true);
                return answered(completed(Messages::openedFeedbackComposer));
            },
            [&](const C::OpenPrivacyPolicy&) {
                environment_.openURL(std::string(OXAPokerWebsite::privacyURL()));
                return answered(completed(Messages::openedPrivacyPolicy));
            },
            [&](const C::OpenTerms&) {
                environment_.openURL(std::string(OXAPokerWebsite::termsURL()));
                return answered(completed(Messages::openedTerms));
            },
            [&](const C::CheckForUpdates&) {
                environment_.checkForUpdates();
                return answered(completed(Messages::checkingForUpdates));
            },

            // Settings switches.
            [&](const C::SetLiveConversationEnabled& live) { return answered(applyOxaDraftSwitch(live.enabled, false)); },
            [&](const C::SetQuickVoiceHotkeyEnabled& hotkey) {
                return answered(applyOxaDraftSwitch(hotkey.enabled, true));
            },
            [&](const C::SetCrashReportingEnabled& crash) {
                environment_.setCrashReportingEnabled(crash.enabled);
                return answered(CommandResult::completed(Messages::crashReporting(crash.enabled)));
            },
            [&](const C::SetUsageAnalyticsEnabled& usage) {
                environment_.setUsageAnalyticsEnabled(usage.enabled);
                return answered(CommandResult::completed(Messages::usageAnalytics(usage.enabled)));
            },
            [&](const C::SetMemoryLearningEnabled& learning) {
                appModel_.settings()->setOxaMemoryDreamingEnabled(learning.enabled);
                return answered(CommandResult::completed(Messages::memoryLearning(learning.enabled)));
            },
            [&](const C::SetTextSize& size) {
                environment_.setTextSize(size.size);
                return answered(CommandResult::completed(Messages::textSizeSet(size.size)));
            },

            // Memory, always inside the current analysis scope.
            [&](const C::SaveNote& note) { return saveNote(note.text); },
            [&](const C::BookmarkHand& bookmark) { return bookmarkHand(bookmark.handID, bookmark.note); },
            [&](const C::DismissMemory& dismiss) { return dismissMemory(dismiss.memoryID, origin); },
            [&](const C::ClearMemory&) { return clearMemory(origin); },

            // The coach's own controls.
            [&](const C::SetParticipation& participation) {
                return answered(assistantControls_->setParticipation(participation.state));
            },
            [&](const C::Mute&) { return answered(assistantControls_->mute()); },
            [&](const C::Unmute&) { return answered(assistantControls_->unmute()); },
            [&](const C::StopSpeaking&) { return answered(assistantControls_->stopSpeaking()); },
        },
        command.value);
    co_return co_await std::move(body);
}

// The hand on screen decides first. If there is no replay, or its hand belongs to no guided
// review, the leak of the open deep dive is tried, which may lie beneath that replay.
std::optional<GuidedReviewSession> AppCommandCenter::activeGuidedReviewSession() const {
    if (const ReplayActivity* replay = activities_.replay())
        if (auto session = activities_.guidedReview().sessionShowingHandID(replay->timeline().hand.id)) return session;
    if (const LeakDeepDiveController* deepDive = activities_.deepDive())
        return activities_.guidedReview().sessionForLeakID(deepDive->leak().leakId);
    return std::nullopt;
}

// Gives the id and display name of the leak the player is working on, searching the replay, the
// session review, the drill and then the deep dive. The first two count only when they carry both
// values: a replay with an id but no name is passed over and the search goes on. The last two hold
// the leak itself, so its name comes from the catalog.
std::optional<std::pair<std::string, std::string>> AppCommandCenter::currentLeakContext() const {
    if (const ReplayActivity* replay = activities_.replay()) {
        const ReplayActivity::Origin& origin = replay->origin();
        if (origin.sourceLeakID && origin.sourceLeakName) return std::pair{*origin.sourceLeakID, *origin.sourceLeakName};
    }
    if (const auto& review = activities_.sessionReview(); review && review->sourceLeakID && review->sourceLeakName)
        return std::pair{*review->sourceLeakID, *review->sourceLeakName};
    const DrillActivityController* drill = activities_.drill();
    const Leak* leak = drill && drill->leak() ? &*drill->leak() : nullptr;
    if (!leak && activities_.deepDive()) leak = &activities_.deepDive()->leak();
    if (leak) return std::pair{leak->leakId, services_->leakCatalog.displayName(leak->leakId)};
    return std::nullopt;
}

// --- navigation bookkeeping

void AppCommandCenter::dismissActivities(const AppRoute& route) {
    using D = AppRoute::Detail;
    // Call this after the route has been set, with that new route, because what it shows decides
    // what survives. With a replay route, for example, the replay and the deep dive beneath it
    // stay, while a practice session and a session review are closed.
    if (!route.detail.as<D::Replay>() && activities_.replay()) activities_.setReplay(nullptr);
    closeDrillUnlessShown(route);
    // The deep dive also stays beneath a session review, a drill or a replay opened from it.
    if (activities_.deepDive() && !route.detail.as<D::LeakDeepDive>() && !route.detail.as<D::Review>() &&
        !route.detail.as<D::Drill>() && !route.detail.as<D::Replay>())
        activities_.setDeepDive(nullptr);
    if (!route.detail.as<D::PlaySession>() && activities_.play()) activities_.setPlay(nullptr);
    closeLessonUnlessShown(route);
    // What follows is skipped for a review route, so the closing of any further slot must stand
    // above this line. The slot is tested below because `setSessionReview` emits `changed` even
    // when it was already empty.
    if (route.detail.as<D::Review>()) return;
    // A session review survives only its own route.
    if (activities_.sessionReview()) activities_.setSessionReview(std::nullopt);
}

// Clearing the history matters as much as the new route: a later step back would otherwise lead to
// an activity that this call has just closed. The generation is not advanced here; that is left to
// `perform` or to `resetForPokerIdentityChange`.
void AppCommandCenter::resetToTabRoot(AppTab tab) {
    routeStore().clearHistory();
    routeStore().setRoute(AppRoute::forTab(tab));
    dismissActivities(routeStore().route());
}

// Coming from another tab this is a full reset, which clears the history and closes activities.
// Inside Settings only the detail is replaced, so moving between sections keeps the history.
void AppCommandCenter::openSettingsSection(SettingsSection section) {
    if (routeStore().route().tab != AppTab::settings) resetToTabRoot(AppTab::settings);
    routeStore().replaceDetail(AppRoute::Detail::settings(section));
}

void AppCommandCenter::observeActivePokerIdentity() {
    // A second call does nothing, so there is at most one subscription. The id remembered below
    // filters notifications: a signal that still reports account A after A is ignored, while A to
    // B resets the screens. The new id is stored before the reset, so a further signal for B
    // during the reset is ignored too.
    if (accountObserver_) return;
    AppSettings& settings = *appModel_.settings();
    observedPokerIdentityID_ = settings.activePokerIdentityID();
    accountObserver_ = settings.activePokerIdentityIDChanged.subscribe([this] {
        const auto current = appModel_.settings()->activePokerIdentityID();
        if (current == observedPokerIdentityID_) return;
        observedPokerIdentityID_ = current;
        resetForPokerIdentityChange();
    });
}

void AppCommandCenter::resetForPokerIdentityChange() {
    // Goes first, so that a navigation still waiting on the former account's data finds its
    // generation stale and gives up when it resumes, instead of showing that data under the new
    // account.
    routeStore().navigations().advance();
    // The onboarding commits the poker account its setup step imported into: it stays on screen,
    // over the reset tab, without ever leaving it.
    const std::optional<AppRoute::Overlay>& overlay = routeStore().route().overlay;
    if (overlay && std::holds_alternative<AppRoute::Overlay::Onboarding>(overlay->value)) {
        // The complete new route, overlay included, is built before the store is touched, so
        // nothing has to be read through `overlay` after `setRoute` has replaced the route it came
        // from.
        const AppRoute reset = AppRoute::forTab(routeStore().route().tab).presentingOverlay(overlay);
        routeStore().clearHistory();
        routeStore().setRoute(reset);
        dismissActivities(routeStore().route());
        return;
    }
    // Settings shows every account alike: an account chosen or added in one of its sections
    // leaves the player in that section, to see what came of it, instead of at the tab's top.
    const AppRoute current = routeStore().route();
    if (current.tab == AppTab::settings && current.detail.as<AppRoute::Detail::Settings>()) {
        routeStore().clearHistory();
        // Keeps the tab and the section but carries no overlay over. The history is cleared as in
        // the other cases, since its entries were made under the former account.
        routeStore().setRoute(AppRoute{AppTab::settings, current.detail, std::nullopt});
        dismissActivities(routeStore().route());
    } else {
        resetToTabRoot(current.tab);
    }
    // Reached from the Settings case and from the tab-root case. The onboarding case returns
    // earlier and leaves the drill flow as it is.
    activities_.drillFlow().reset();
}

// --- navigation and analysis

CommandResult AppCommandCenter::openRoute(AppTab tab) {
    // Choosing the tab already shown is not skipped: it returns to the top of that tab and closes
    // what was open in it.
    resetToTabRoot(tab);
    return CommandResult::completed(Messages::openedTab(tab));
}

CommandResult AppCommandCenter::goBackCommand() {
    // With no earlier screen the command is refused before anything is closed. Otherwise the
    // dismissal comes last and reads the route from the store again, so it judges by whatever
    // route the two calls before it have left.
    if (!routeStore().goBack()) return failed(AppCommandAvailability::noPreviousScreen);
    restoreReviewRoute();
    dismissActivities(routeStore().route());
    return completed(Messages::wentBack);
}

CommandResult AppCommandCenter::exitActivity() {
    // The refusal depends on whether the current route has an activity, not on the history as in
    // `goBackCommand`. `ExitPractice` is served here as well.
    if (!appState().routeActivityID()) return failed(AppCommandAvailability::noActivityOpen);
    routeStore().goBack();
    restoreReviewRoute();
    dismissActivities(routeStore().route());
    return completed(Messages::leftActivity);
}

QCoro::Task<CommandResult> AppCommandCenter::setAnalysisFormat(GameFormat format, int64_t generation) {
    // A refused format leaves the route untouched. An accepted one shows the dashboard before the
    // refresh is awaited, so the player does not stay on a screen of the former format while the
    // analysis loads.
    if (!appModel_.setAnalysisGameFormat(format)) co_return CommandResult::failed(Messages::analysisFormatSwitchFailed(format));
    resetToTabRoot(AppTab::dashboard);
    QPointer<AppCommandCenter> self(this);
    co_await appModel_.refreshAnalytics(modelServices_, false);
    // The format and the route stay; only the answer says that something newer took over.
    if (!self || !isCurrent(generation)) co_return failed(Messages::navigationCancelled);
    co_return CommandResult::completed(Messages::openedAnalysisFormat(format));
}

QCoro::Task<CommandResult> AppCommandCenter::syncNow() {
    // No member is used after this wait, so no `QPointer` is needed. The command takes no
    // generation either, and a navigation made meanwhile does not turn its answer into a failure.
    co_await appModel_.refreshAnalytics(modelServices_, true);
    co_return completed(Messages::refreshedAnalysis);
}

CommandResult AppCommandCenter::openHelpTopic(const std::optional<std::string>& topicID) {
    const std::string topic = topicID.value_or("overview");
    // Only an id the caller gave is looked up. Without one, as for `OpenDocs`, the topic is
    // "overview" and goes through unchecked. An unknown id is refused before telemetry is sent or
    // the help center opens.
    if (topicID && !services_->helpCatalog.topic(HelpTopicID(topic))) return failed(Messages::unknownHelpTopic);
    report([&](TelemetryReporting& telemetry) { telemetry.trackHelpOpened(topic); });
    routeStore().openHelpCenter(topic);
    return completed(Messages::openedHelpCenter);
}

QCoro::Task<std::optional<Leak>> AppCommandCenter::resolveLeak(std::string leakID) const {
    // Looks in the dashboard's snapshot first, which needs no wait, and reads the repository only
    // when the leak is not there.
    if (const auto& snapshot = appModel_.dashboardStore()->snapshot()) {
        for (const PrioritizedLeak& entry : snapshot->prioritizedLeaks())
            if (entry.leak.leakId == leakID) co_return entry.leak;
    }
    // The scope is read here and captured by value, so the background work does not touch the
    // settings. Without a scope there is nothing to search in and the leak counts as not found.
    const std::optional<AnalysisScope> scope = appModel_.settings()->analysisScope();
    if (!scope) co_return std::nullopt;
    // Made before it is awaited, so no argument temporary spans the suspension.
    auto reading = runInBackground([repository = services_->leakRepository, leakID = std::move(leakID),
                                    scope = *scope] { return repository->fetchLeak(leakID, scope); });
    try {
        co_return co_await std::move(reading);
    } catch (const std::exception& error) {
        // A failed read is logged and then looks like a missing leak to the caller; `openLeak`
        // answers both with the same message.
        log::category("AppCommands")->warn("A leak could not be read: {}", error.what());
        co_return std::nullopt;
    }
}

QCoro::Task<CommandResult> AppCommandCenter::openLeak(std::string leakID, int64_t generation) {
    const std::optional<std::string> trimmed = text::trimmedNonEmpty(leakID);
    if (!trimmed) co_return failed(Messages::noLeakToOpen);
    QPointer<AppCommandCenter> self(this);
    const std::optional<Leak> leak = co_await resolveLeak(*trimmed);
    // The order of the two tests matters, since `isCurrent` uses the center. Stopping here leaves
    // the route and the deep dive slot untouched, so a newer navigation is not disturbed.
    if (!self || !isCurrent(generation)) co_return failed(Messages::navigationCancelled);
    if (!leak) co_return failed(Messages::leakNotInLatestAnalysis);
    if (const auto& telemetry = appModel_.telemetryReporter()) telemetry->trackLeakOpened(leak->leakId);
    auto opened = std::make_unique<LeakDeepDiveController>(*leak);
    // The slot takes ownership in the next step and may delete the controller at any later
    // replacement. This pointer then turns null, which is why it is tested before and after the
    // load.
    QPointer<LeakDeepDiveController> controller(opened.get());
    activities_.setDeepDive(std::move(opened));
    // From another tab the history is emptied and the dashboard's root laid down first, so the
    // deep dive is opened on top of the dashboard and not on top of a screen of the tab just left.
    if (routeStore().route().tab != AppTab::dashboard) {
        routeStore().clearHistory();
        routeStore().setRoute(AppRoute::forTab(AppTab::dashboard));
    }
    AppRoute route = AppRoute::forTab(AppTab::dashboard);
    route.detail = AppRoute::Detail::leakDeepDive(leak->leakId);
    routeStore().navigate(route);
    // The slot was filled before the route changed, and this keeps it because the route now shows
    // a deep dive. Activities of the former screen that do not belong beside it are closed.
    dismissActivities(routeStore().route());
    if (controller) {
        // Made before it is awaited, so no argument temporary spans the suspension.
        auto loading = controller->load(services_, false);
        co_await std::move(loading);
    }
    if (!self || !isCurrent(generation)) co_return failed(Messages::navigationCancelled);
    // Even with the generation unchanged the slot may hold another controller by now. The loaded
    // one must be the one on screen, or the answer would name a leak the player is not looking at.
    if (!controller || activities_.deepDive() != controller.data()) co_return failed(Messages::leakReviewReplaced);
    // A load error becomes the command's answer, but the deep dive stays open.
    if (const auto& error = controller->errorMessage()) co_return CommandResult::failed(*error);
    co_return CommandResult::completed(Messages::opened(services_->leakCatalog.displayName(leak->leakId)));
}

// --- account, folders and data

QCoro::Task<CommandResult> AppCommandCenter::signOut() {
    // The environment's sign-out may tear the whole account context down, this center with it.
    const auto signOutAction = environment_.signOut;
    // Runs from the local copy, since `environment_` may be destroyed before the sign-out
    // finishes. Nothing after the wait uses a member. `perform` then finds its own pointer null
    // and still completes the journal.
    co_await signOutAction();
    co_return completed(Messages::signedOut);
}

CommandResult AppCommandCenter::manageAccount() {
    const auto url = environment_.accountManagementURL();
    if (!url) return failed(Messages::accountManagementOffline);
    environment_.openURL(*url);
    return completed(Messages::openedAccountManagement);
}

CommandResult AppCommandCenter::selectPokerAccount(const std::string& accountID) {
    AppSettings& settings = *appModel_.settings();
    const auto uuid = Uuid::parse(accountID);
    // An id that does not parse and a valid one that matches no account get the same answer.
    if (!uuid) return failed(Messages::pokerAccountNotConfigured);
    const auto& identities = settings.pokerIdentities();
    const auto found = std::find_if(identities.begin(), identities.end(),
                                    [&](const PokerIdentity& identity) { return identity.id.rawValue == *uuid; });
    if (found == identities.end()) return failed(Messages::pokerAccountNotConfigured);
    // Copied out of the list because selecting an account may change the list `found` points into,
    // and the label is still needed for the answer.
    const PokerIdentity identity = *found;
    // Choosing the active account succeeds without resetting anything, so an import question still
    // open for it is kept.
    if (settings.activePokerIdentityID() == identity.id)
        return CommandResult::completed(Messages::alreadySelectedAccount(identity.label));
    if (const auto error = settings.selectPokerIdentity(identity.id)) return CommandResult::failed(*error);
    // Once the switch has succeeded, what belonged to the former account is cleared: pending
    // import steps and the notice. The draft must be read after the switch, so that the import
    // form is filled for the account now selected.
    SettingsScreenController& screen = activities_.settingsScreen();
    screen.importWorkflow().reset();
    appModel_.dismissImportAutomationNotice();
    screen.viewModel().setImportSetupDraft(settings.importSetupDraft());
    return CommandResult::completed(Messages::switchedTo(identity.label));
}

CommandResult AppCommandCenter::removePokerAccount() {
    // Removes nothing: it marks the active account as pending removal in Settings and asks for
    // confirmation. The removal itself is done by `confirmPokerAccountRemoval`.
    const auto identity = appModel_.settings()->activePokerIdentity();
    if (!identity) return failed(Messages::addPokerAccountFirst);
    openSettingsSection(SettingsSection::dataImport);
    activities_.settingsScreen().setAccountPendingRemoval(identity);
    return CommandResult::completed(Messages::confirmRemoving(identity->label));
}

void AppCommandCenter::confirmPokerAccountRemoval(const PokerIdentityID& id) {
    SettingsScreenController& screen = activities_.settingsScreen();
    AppSettings& settings = *appModel_.settings();
    screen.setAccountPendingRemoval(std::nullopt);
    screen.importWorkflow().reset();
    // The notice shown is the selected account's, which is the one going.
    appModel_.dismissImportAutomationNotice();
    // Only the id is filled in; the other fields keep their defaults, so nothing may rely on a
    // label or folder in this object.
    PokerIdentity removed;
    removed.id = id;
    removePokerAccountOrToast(settings, appModel_.feedbackCenter(), removed);
    // Read after the removal, so the form follows the settings as they then stand and not the
    // account that was removed.
    screen.viewModel().setImportSetupDraft(settings.importSetupDraft());
}

CommandResult AppCommandCenter::removePokerAccountFolder() {
    AppSettings& settings = *appModel_.settings();
    if (!settings.activePokerIdentity()) return failed(Messages::addPokerAccountFirst);
    // Having no account and having an account without a folder are told apart, each with its own
    // answer, and neither disturbs the import workflow.
    if (!settings.handHistoryDirectory()) return failed(Messages::noFolderToRemove);
    SettingsScreenController& screen = activities_.settingsScreen();
    screen.importWorkflow().reset();
    appModel_.dismissImportAutomationNotice();
    // Its own failure shows on the Settings screen; the command's answer does not change.
    screen.viewModel().removeHandHistoryFolder();
    return completed(Messages::stoppedWatchingFolder);
}

CommandResult AppCommandCenter::revealDataFolder() {
    // The container's workspace decides when there is one; otherwise the root stored in the
    // settings is shown.
    const std::filesystem::path root =
        services_->workspace ? services_->workspace->rootURL : appModel_.settings()->workspaceRoot();
    environment_.revealInFinder(root);
    return completed(Messages::showedDataFolder);
}

CommandResult AppCommandCenter::applyOxaDraftSwitch(bool enabled, bool quickVoice) {
    SettingsTabViewModel& viewModel = activities_.settingsScreen().viewModel();
    // The draft is taken whole, one switch is changed and the whole is saved again, so the other
    // coach settings pass through unaltered. `quickVoice` chooses the field: true for the
    // shortcut, false for live conversation. The same flag picks the matching message at the end.
    OxaSettingsDraft draft = viewModel.oxaDraft();
    if (quickVoice) {
        draft.quickVoiceShortcut.isEnabled = enabled;
    } else {
        draft.liveModeEnabled = enabled;
    }
    viewModel.saveOxaDraft(draft);
    return CommandResult::completed(quickVoice ? Messages::quickVoiceHotkey(enabled)
                                               : Messages::liveConversation(enabled));
}

// --- hand-history import

ImportSetupContext AppCommandCenter::draftImportContext() const {
    // Reads the draft held by the Settings screen, not the stored settings, so it includes what
    // the form currently shows. The scan compares two of these to notice a change during its wait.
    return activities_.settingsScreen().viewModel().importSetupDraft().context();
}

CommandResult AppCommandCenter::pendingQuestionResult(std::string_view fallback) {
    // An import that returned no result has either stopped at a question or failed. A question
    // counts as success, with its text as the answer, because the import can go on once it is
    // answered; only without one is `fallback` reported as a failure.
    const auto question = activities_.settingsScreen().importWorkflow().currentQuestion();
    if (auto message = Messages::questionMessage(question)) {
        // The questions are asked in Settings' import section (the screen name and the new
        // account's name in sheets over it): it is shown, wherever the command was run from.
        openSettingsSection(SettingsSection::dataImport);
        return CommandResult::completed(std::move(*message));
    }
    return failed(fallback);
}

CommandResult AppCommandCenter::finishImport(const ImportWorkflowResult& result, bool isSingleFile,
                                             std::string (*successText)(int64_t hands)) {
    const int64_t hands = result.summary.handsImported;
    // The proactive moment and the memory signal need at least one imported hand. With 0 hands and
    // 2 failed files, neither is sent and the summary alone decides between success and failure.
    // With 1 hand and 2 failed files both steps are reached, and the moment carries the 2
    // failures.
    if (hands >= 1) {
        appModel_.presentProactiveMoment(
            OxaProactiveMoment::importComplete(static_cast<int>(hands), result.summary.failedFiles));
        if (auto services = appModel_.currentServices())
            appModel_.signalMemoryDream(std::move(services), MemoryDreamTrigger::postImport);
    }
    const auto message = Messages::importSummaryMessage(result.summary, isSingleFile, successText);
    return message.isFailure ? CommandResult::failed(message.message) : CommandResult::completed(message.message);
}

bool AppCommandCenter::commitImportResult(const ImportWorkflowResult& result,
                                          const std::optional<ImportSetupContext>& context,
                                          const std::optional<PokerIdentityID>& identityID) {
    // Applies the result together with the context and account it was obtained for. Callers must
    // stop when this returns false, because `finishImport` would announce hands that were not
    // accepted.
    SettingsScreenController& screen = activities_.settingsScreen();
    return screen.viewModel().applyImportResult(result, context, identityID, screen.importWorkflow());
}

QCoro::Task<CommandResult> AppCommandCenter::chooseHandHistoryFolder() {
    QPointer<AppCommandCenter> self(this);
    const auto folder = co_await pickHandHistoryLocation(environment_.fileSystemPicker, telemetry_, false);
    // A cancelled dialog and a center destroyed meanwhile end alike, before any import state is
    // touched.
    if (!self || !folder) co_return failed(Messages::noFolderChosen);
    // The factory may be unset, when the account cannot import; it has to be tested before it is
    // called below.
    if (!makeImportSetupEnvironment_) co_return failed(Messages::folderImportFailed);
    SettingsScreenController& screen = activities_.settingsScreen();
    appModel_.dismissImportAutomationNotice();
    const auto result =
        co_await screen.viewModel().chooseHandHistoryFolder(*folder, screen.importWorkflow(), makeImportSetupEnvironment_());
    if (!self) co_return failed(Messages::folderImportFailed);
    if (result) co_return finishImport(*result, false);
    // No result does not yet mean failure, as the workflow may be waiting for an answer from the
    // player.
    co_return pendingQuestionResult(Messages::folderImportFailed);
}

QCoro::Task<CommandResult> AppCommandCenter::scanHandHistoryFolder() {
    QPointer<AppCommandCenter> self(this);
    appModel_.dismissImportAutomationNotice();
    if (!makeImportSetupEnvironment_) co_return failed(Messages::savedFolderScanFailed);
    // The context, account and format are captured before the wait, so the scan works on one fixed
    // set of values whatever is changed in Settings meanwhile.
    const ImportSetupContext context = draftImportContext();
    const auto startingAccount = appModel_.settings()->activePokerIdentityID();
    const auto gameFormat = appModel_.settings()->explicitAnalysisGameFormat();
    const auto result = co_await activities_.settingsScreen().importWorkflow().scan(context, false, gameFormat,
                                                                                   makeImportSetupEnvironment_());
    if (!self) co_return failed(Messages::savedFolderScanFailed);
    if (!result) co_return pendingQuestionResult(Messages::savedFolderScanFailed);
    // The result belongs to the setup captured above. If the player starts on account A and
    // switches to B during the scan, the ids differ and the result is dropped instead of being
    // applied to B. An edited draft has the same effect.
    if (draftImportContext() != context || appModel_.settings()->activePokerIdentityID() != startingAccount)
        co_return failed(Messages::accountChangedWhileScanning);
    // When the result is not accepted, the workflow's own feedback is the more exact answer; the
    // general message is used only if there is none or its text is empty.
    if (!commitImportResult(*result, context, startingAccount)) {
        const auto& feedback = activities_.settingsScreen().importWorkflow().feedback();
        if (feedback && !feedback->message.empty()) co_return CommandResult::failed(feedback->message);
        co_return failed(Messages::savedFolderScanFailed);
    }
    co_return finishImport(*result, false, Messages::scannedFolder);
}

QCoro::Task<CommandResult> AppCommandCenter::importHandHistoryFile() {
    QPointer<AppCommandCenter> self(this);
    const auto picker = environment_.fileSystemPicker;
    report([](TelemetryReporting& t) { t.trackImportFilePickerOpened(TelemetrySetupContext::settings); });
    const auto file = co_await picker->chooseFile("Choose a hand-history file", "Import File");
    // Comes before the telemetry below because `report` reads a member. In
    // `pickHandHistoryLocation` the cancellation is reported even without a center, as that
    // function holds its own telemetry pointer.
    if (!self) co_return failed(Messages::noFileChosen);
    if (!file) {
        report([](TelemetryReporting& t) { t.trackImportFileSelectionCancelled(TelemetrySetupContext::settings); });
        co_return failed(Messages::noFileChosen);
    }
    report([](TelemetryReporting& t) { t.trackImportFileSelected(TelemetrySetupContext::settings); });
    appModel_.dismissImportAutomationNotice();
    if (!makeImportSetupEnvironment_) co_return failed(Messages::fileImportFailed);
    // Captured after the file dialog closes, not before it opens, so a change made while it was
    // open still counts for this import.
    const ImportSetupContext context = draftImportContext();
    const auto account = appModel_.settings()->activePokerIdentityID();
    const auto gameFormat = appModel_.settings()->explicitAnalysisGameFormat();
    const auto result = co_await activities_.settingsScreen().importWorkflow().importFile(
        *file, context, true, gameFormat, makeImportSetupEnvironment_());
    if (!self) co_return failed(Messages::fileImportFailed);
    if (!result) co_return pendingQuestionResult(Messages::fileImportFailed);
    if (!commitImportResult(*result, context, account)) co_return failed(Messages::fileImportFailed);
    co_return finishImport(*result, true);
}

QCoro::Task<CommandResult> AppCommandCenter::addPokerAccount() {
    QPointer<AppCommandCenter> self(this);
    // `AddPokerAccount` does not start a navigation of its own, so the current generation is read
    // here. Any navigating command issued while the dialog or the scan is waiting makes it stale.
    const int64_t generation = routeStore().navigations().generation();
    const auto location = co_await pickHandHistoryLocation(environment_.fileSystemPicker, telemetry_, true);
    if (!self || !location) co_return failed(Messages::noFolderOrFileChosen);
    appModel_.dismissImportAutomationNotice();
    if (!makeImportSetupEnvironment_) co_return failed(Messages::importFailed(false));
    std::error_code ignored;
    // The overload with an error code does not throw. If the path cannot be examined the test
    // gives false and the location is handled as a single file, leaving the import to report the
    // trouble.
    const ImportSetupSource source = std::filesystem::is_directory(*location, ignored)
                                         ? ImportSetupSource::directory(*location)
                                         : ImportSetupSource{ImportSetupSource::SingleFile{*location}};
    ImportSetupWorkflow& workflow = activities_.settingsScreen().importWorkflow();
    const auto outcome = co_await workflow.addAccount(source, appModel_.settings()->explicitAnalysisGameFormat(),
                                                      makeImportSetupEnvironment_());
    if (!self) co_return failed(Messages::navigationCancelled);
    // The player has moved on: the half-added account is cancelled and the form goes back to the
    // stored settings, so no question about a name appears over the newer screen.
    if (!isCurrent(generation)) {
        workflow.cancelPending();
        activities_.settingsScreen().viewModel().setImportSetupDraft(appModel_.settings()->importSetupDraft());
        co_return failed(Messages::navigationCancelled);
    }
    // The addition pauses here when the new account needs a name, and the command counts as
    // completed. `namePendingAccount` takes it up again with the player's answer.
    if (const auto* awaiting = std::get_if<ImportSetupWorkflow::AddAccountOutcome::AwaitingName>(&outcome.value)) {
        openSettingsSection(SettingsSection::dataImport);
        co_return CommandResult::completed(Messages::askedAccountName(awaiting->pending.site));
    }
    if (std::holds_alternative<ImportSetupWorkflow::AddAccountOutcome::SiteNotDetected>(outcome.value))
        co_return failed(Messages::siteNotDetected);
    // `std::get` throws for any other alternative, so it relies on the two outcomes above having
    // returned. A further outcome must be handled before this line.
    co_return finishAccountImport(std::get<ImportSetupWorkflow::AddAccountOutcome::Scanned>(outcome.value).result);
}

QCoro::Task<void> AppCommandCenter::namePendingAccount(std::string name) {
    SettingsScreenController& screen = activities_.settingsScreen();
    // Second half of `addPokerAccount`, which does nothing unless an account is waiting for its
    // name. The name is taken by value because this coroutine can outlive the caller's string.
    if (!screen.importSetup().pendingNewAccount()) co_return;
    if (!makeImportSetupEnvironment_) {
        log::category("AppCommands")->warn("The new poker account was not added: the account cannot import now");
        co_return;
    }
    QPointer<AppCommandCenter> self(this);
    const auto result = co_await screen.importWorkflow().nameNewAccount(
        std::move(name), appModel_.settings()->explicitAnalysisGameFormat(), makeImportSetupEnvironment_());
    // The answer is the panel's and the moment's to give.
    if (self) finishAccountImport(result);
}

CommandResult AppCommandCenter::finishAccountImport(const std::optional<ImportWorkflowResult>& result) {
    SettingsScreenController& screen = activities_.settingsScreen();
    ImportSetupWorkflow& workflow = screen.importWorkflow();
    // Without a result the import may still be alive, held up by a question about the screen name
    // or about where hands should go. That must be kept apart from a failure when the draft is
    // chosen below.
    const bool waiting = workflow.pendingHeroSwitch().has_value() || !workflow.pendingDestinations().empty();
    const auto requested = workflow.requestedContext();
    // While the import has succeeded or is waiting, the form shows the account being added, built
    // from the context the workflow was asked for; a missing screen name becomes empty text. After
    // a failure it returns to the stored settings, so no trace of the unfinished account stays in
    // it.
    if (requested && (result || waiting)) {
        screen.viewModel().setImportSetupDraft(ImportSetupDraft{requested->heroUsername.value_or(""),
                                                                requested->handHistoryDirectory,
                                                                requested->pokerIdentity, requested->site});
    } else {
        screen.viewModel().setImportSetupDraft(appModel_.settings()->importSetupDraft());
    }
    // The wording follows what was requested: a context with a folder gives the folder message,
    // while a context without one, or no context at all, gives the file message.
    const std::string_view fallback = requested && requested->handHistoryDirectory ? Messages::folderImportFailed
                                                                                   : Messages::fileImportFailed;
    if (!result) return pendingQuestionResult(fallback);
    // No context or account is passed, unlike after a scan, because the account is new and there
    // is no earlier selection to hold the result to.
    if (!commitImportResult(*result, std::nullopt, std::nullopt)) return failed(fallback);
    // A result that names no source is treated as a folder import.
    const bool isSingleFile =
        result->source && std::holds_alternative<ImportSetupSource::SingleFile>(result->source->value);
    return finishImport(*result, isSingleFile);
}

} // namespace oxa
