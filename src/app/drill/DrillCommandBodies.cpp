// The drill's command bodies: starting a drill for a leak, the retest answer, opening the drill
// activity, and the commands that play, finish and leave it.

#include "app/commandcenter/AppCommandCenter.h"
#include "app/design/AppFeedbackCenter.h"
#include "application/command/AppCommandAvailability.h"
#include "application/appmodel/DetachedTask.h"
#include "application/coach/perception/RouteFactsBuilder.h"
#include "application/command/AppCommandMessages.h"
#include "application/drill/DrillSessionProgress.h"
#include "application/drill/DrillTrainingWorkflow.h"
#include "application/leakanalysis/BackgroundWork.h"
#include "application/leakanalysis/LeakEvidenceService.h"
#include "application/memory/MemoryDreamTrigger.h"
#include "application/service/ServiceErrorDetails.h"
#include "support/Log.h"
#include "support/Text.h"

#include <QPointer>

#include <fmt/format.h>

#include <cmath>

namespace oxa {

namespace {

namespace DrillMessages = AppCommandMessages;
using DrillCommand = AppCommand;

// The same limit goes to both availability checks, for a practice round and for an ordinary drill.
constexpr int drillStartQuestionLimit = 10;
constexpr double drillToastSeconds = 3.0;

CommandResult drillFailure(std::string_view reason) { return CommandResult::failed(std::string(reason)); }

// The table as the hero faced the question's decision, with no other player's cards shown.
std::optional<ReplayTableState> drillDecisionTable(const std::shared_ptr<HandReplaying>& replays, const Uuid& handID,
                                                   int64_t decisionPointIndex) {
    // A hand with no replay is an ordinary case and gives no table; exceptions are left to
    // loadDrillDecisionTable, which logs them.
    const std::optional<ReplayTimeline> timeline = replays->replay(handID);
    if (!timeline) return std::nullopt;
    return RouteFactsBuilder::decisionTable(decisionPointIndex, *timeline);
}

// Made outside any coroutine: this compiler destroys a capturing lambda made inside one twice.
QCoro::Task<std::optional<ReplayTableState>> drillTableInBackground(std::shared_ptr<HandReplaying> replays,
                                                                    Uuid handID, int64_t decisionPointIndex) {
    // The work owns what it uses: a shared pointer to the replay service and copies of the id and
    // index, so it does not depend on the caller staying alive.
    return runInBackground([replays = std::move(replays), handID, decisionPointIndex] {
        return drillDecisionTable(replays, handID, decisionPointIndex);
    });
}

// Off the main thread; a failure is no table.
QCoro::Task<std::optional<ReplayTableState>> loadDrillDecisionTable(std::shared_ptr<HandReplaying> replays, Uuid handID,
                                                                    int64_t decisionPointIndex) {
    auto loading = drillTableInBackground(std::move(replays), handID, decisionPointIndex);
    try {
        // The await stays inside the try so that an exception from the background work is caught
        // here. This is what lets the controller treat the loader as one that does not fail.
        co_return co_await std::move(loading);
    } catch (const std::exception& error) {
        log::category("AppCommands")->warn("A drill question's table could not be built: {}", error.what());
        co_return std::nullopt;
    }
}

DrillActivityController::DecisionTableLoader drillTableLoader(std::shared_ptr<HandReplaying> replays) {
    // The loader may be called once for each question, so it keeps its own shared pointer and
    // passes a copy to every load.
    return [replays = std::move(replays)](Uuid handID, int64_t decisionPointIndex) {
        return loadDrillDecisionTable(replays, handID, decisionPointIndex);
    };
}

QCoro::Task<DrillAvailability> drillAvailabilityInBackground(std::shared_ptr<DrillService> service, Leak leak,
                                                             AnalysisScope scope, bool isPractice) {
    // A practice round is checked by leak id within a scope, an ordinary drill by the leak itself.
    // Everything is moved or copied into the lambda because the work outlives this call.
    return runInBackground([service = std::move(service), leak = std::move(leak), scope = std::move(scope),
                            isPractice] {
        return isPractice ? service->practiceAvailabilityForLeakID(leak.leakId, scope, drillStartQuestionLimit)
                          : service->availability(leak, drillStartQuestionLimit, false);
    });
}

// Made outside any coroutine, as above.
DrillFlowViewModel::MomentPresenter drillMomentPresenter(QPointer<AppModel> model) {
    // Holds the model weakly: a moment that arrives after the model is gone is dropped.
    return [model](OxaProactiveMoment moment) {
        if (model) model->presentProactiveMoment(std::move(moment));
    };
}

// Builds the texts shown beside the drill. A cost of 3.24 becomes "3.2 bb/100", and a catalog
// entry asking for 40 further spots becomes "Retest after 40 fresh spots."
DrillContextInput makeDrillContext(const DrillSession& session, const Leak& leak, const LeakCatalogService& catalog) {
    DrillContextInput context;
    context.stateText = std::string(displayName(leak.displayStatus()));
    // An infinite or NaN cost would be printed as a word, so pressureText is then left as it was
    // constructed.
    if (std::isfinite(leak.estimatedCostBBPer100))
        context.pressureText = fmt::format("{:.1f} bb/100", leak.estimatedCostBBPer100);
    const auto spec = catalog.spec(session.leakId);
    // A leak without a catalog entry, or with a required sample of 0, gets the general sentence,
    // so the text never promises a retest after 0 spots.
    context.nextCheckText = spec && spec->retestMinAdditionalSample > 0
                                ? fmt::format("Retest after {} fresh spots.", spec->retestMinAdditionalSample)
                                : "New hands will check this again.";
    return context;
}

} // namespace

// Makes the callback that the drill flow is given to open the session it has prepared. It carries
// the generation, scope and leak of the command that asked, so openDrillActivity can refuse a
// session that comes too late. The slot is shared with startDrill, which reads it after the flow
// returns.
DrillFlowViewModel::Activation AppCommandCenter::drillActivation(int64_t generation, AnalysisScope scope, Leak leak,
                                                                  std::shared_ptr<std::optional<DrillSession>> slot) {
    return [self = QPointer<AppCommandCenter>(this), generation, scope = std::move(scope), leak = std::move(leak),
            slot = std::move(slot)](const DrillSession& session) {
        // Throwing, and not returning quietly, tells the caller that no drill was opened.
        if (!self) throw DrillTrainingError(DrillTrainingError::Case::cancelled);
        self->openDrillActivity(session, generation, scope, leak, slot);
    };
}

// Shows the notice as a toast when there is a feedback center, and returns its reason as a failed
// result either way. The toast may thus be missing, but the command still gets its answer.
CommandResult AppCommandCenter::presentDrillReadinessNotice(const DrillReadinessNotice& notice) {
    if (AppFeedbackCenter* feedback = appModel_.feedbackCenter())
        feedback->show(UXToastModel{Uuid::random(),
                                    notice.tone == DrillReadinessNotice::Tone::error ? UXFeedbackTone::error
                                                                                     : UXFeedbackTone::info,
                                    notice.title, notice.message, drillToastSeconds});
    return CommandResult::failed(notice.reason);
}

// Starts a drill in stages: resolve the leak, check that it can be trained, let the flow prepare a
// session and open it, then confirm that the drill is really on screen. After each await the
// center may be gone, a newer navigation may have replaced this one, or the analysis scope may
// have changed, so these are tested again before going on.
QCoro::Task<CommandResult> AppCommandCenter::startDrill(std::string rawLeakID, int64_t generation) {
    // A blank or whitespace-only id ends the command before any lookup.
    const std::optional<std::string> leakID = text::trimmedNonEmpty(rawLeakID);
    if (!leakID) co_return drillFailure(DrillMessages::noDrillToStart);
    QPointer<AppCommandCenter> self(this);
    const std::optional<Leak> leak = co_await resolveLeak(*leakID);
    // The pointer comes first in this test: isCurrent is a member call and must not run once the
    // center is gone.
    if (!self || !isCurrent(generation)) co_return drillFailure(DrillMessages::navigationCancelled);
    // Checked after the generation, so an outdated command does not raise a toast about a leak the
    // player has moved away from.
    if (!leak) co_return presentDrillReadinessNotice(DrillReadinessPresenter::leakUnavailableNotice());

    const AnalysisScope scope = analysisScope(*leak);
    // A leak is drilled only while its own scope is the one selected in the settings.
    if (appModel_.settings()->analysisScope() != scope) co_return drillFailure(AppCommandAvailability::otherScope);
    // A leak awaiting its retest gets a practice round. The flag selects the availability check,
    // is passed to the flow and decides the closing message.
    const bool isPractice = leak->fixState == LeakFixState::awaitingRetest;

    DrillAvailability availability;
    // Held across the check: the center, and the model with it, may be gone when it fails, and
    // the failure is still reported.
    const std::shared_ptr<ErrorReporting> errors = appModel_.errorReporter();
    try {
        auto checking = drillAvailabilityInBackground(services_->drillService, *leak, scope, isPractice);
        availability = co_await std::move(checking);
    } catch (const std::exception& error) {
        // Reported before the center is tested, through the pointer held above, so a failure is
        // recorded even when the command is no longer wanted.
        if (errors) errors->capture(error, ErrorReportContext{"dashboard.start_drill_guard", apiRequestID(error), {}, {}});
        if (!self || !isCurrent(generation)) co_return drillFailure(DrillMessages::navigationCancelled);
        co_return presentDrillReadinessNotice(DrillReadinessPresenter::preparationFailedNotice());
    }
    // Must come before the next line, which reads appModel_ through the center.
    if (!self) co_return drillFailure(DrillMessages::navigationCancelled);
    if (appModel_.settings()->analysisScope() != scope) co_return drillFailure(AppCommandAvailability::otherScope);
    if (!availability.isTrainable) {
        // The refresh runs on its own and is not awaited. It starts before the generation test, so
        // an outdated command still triggers it but shows no notice.
        startDetached(appModel_.refreshAnalytics(modelServices_, false));
        if (!isCurrent(generation)) co_return drillFailure(DrillMessages::navigationCancelled);
        co_return presentDrillReadinessNotice(DrillReadinessPresenter::notReadyNotice(*leak, availability));
    }
    if (!isCurrent(generation)) co_return drillFailure(DrillMessages::navigationCancelled);

    // Filled by openDrillActivity as its last step, so a session in it means that the opening ran
    // to its end.
    const auto slot = std::make_shared<std::optional<DrillSession>>();
    DrillFlowViewModel::Activation activation = drillActivation(generation, scope, *leak, slot);
    DrillFlowViewModel& flow = activities_.drillFlow();
    auto beginning = flow.beginDrill(leak->leakId, scope, isPractice, std::move(activation), services_,
                                     appModel_.telemetryReporter(), appModel_.errorReporter());
    // The activation may run during this await, so the drill can already be open when the wait
    // ends.
    std::optional<DrillSession> session = co_await std::move(beginning);
    if (!self) co_return drillFailure(DrillMessages::navigationCancelled);
    // The flow may return no session although the activation opened one; the slot then supplies
    // it, and the command is not reported as a failed preparation.
    if (!session) session = *slot;

    if (!session) {
        // With no session, a cancelled navigation or a changed scope explains the outcome better
        // than an error, so both are tested before an error toast is raised.
        if (!isCurrent(generation)) co_return drillFailure(DrillMessages::navigationCancelled);
        if (appModel_.settings()->analysisScope() != scope) co_return drillFailure(AppCommandAvailability::otherScope);
        // The flow's own message is preferred, with a general sentence when it has none. The same
        // text serves as toast message and as result.
        const std::string message =
            activities_.drillFlow().errorMessage().value_or(std::string(DrillMessages::drillPreparationFailed));
        presentDrillReadinessNotice({DrillReadinessNotice::Tone::error, std::string(DrillReadinessPresenter::notReadyTitle),
                                     message, message});
        co_return CommandResult::failed(message);
    }
    if (appModel_.settings()->analysisScope() != scope) co_return drillFailure(AppCommandAvailability::otherScope);
    // Having a session is not enough for success: the player may have left during the wait. The
    // open drill and the route on screen must both carry this session's id, otherwise the command
    // answers that the activity was closed.
    const DrillActivityController* open = activities_.drill();
    const std::string attemptID = session->id.string();
    const auto* shown = routeStore().route().detail.as<AppRoute::Detail::Drill>();
    if (!open || open->activityID() != attemptID || !shown || shown->attemptID != attemptID)
        co_return drillFailure(AppCommandAvailability::activityClosed);
    const std::string name = services_->leakCatalog.displayName(session->leakId);
    co_return CommandResult::completed(isPractice ? DrillMessages::startedPracticeRound(name)
                                                  : DrillMessages::startedDrill(name));
}

// Opens a prepared session as the current drill and navigates to it. Both refusals come before
// anything is changed, so a cancelled opening leaves the current drill and route untouched. The
// slot is written last, so an exception on the way leaves it empty.
void AppCommandCenter::openDrillActivity(const DrillSession& session, int64_t generation,
                                         std::optional<AnalysisScope> scope, const Leak& leak,
                                         const std::shared_ptr<std::optional<DrillSession>>& slot) {
    if (!isCurrent(generation)) throw DrillTrainingError(DrillTrainingError::Case::cancelled);
    if (appModel_.settings()->analysisScope() != scope) throw DrillTrainingError(DrillTrainingError::Case::cancelled);
    const std::string name = services_->leakCatalog.displayName(leak.leakId);
    DrillActivityController::Setup setup;
    setup.session = session;
    setup.leak = leak;
    setup.leakDisplayName = name;
    setup.drillContext = makeDrillContext(session, leak, services_->leakCatalog);
    setup.evaluateAnswer = evaluateDrillAnswer;
    setup.loadDecisionTable = drillTableLoader(services_->replayService);
    setup.clock = clock_;
    // The constructor throws for a session that cannot be started. It runs before setDrill, so the
    // drill already open is not replaced in that case.
    auto* drill = new DrillActivityController(std::move(setup));
    activities_.setDrill(drill);
    // The card the last drill left ("Review this pattern") speaks of that drill: it does not stay
    // over this one.
    if (const auto& moment = appModel_.activeOxaProactiveMoment();
        moment && moment->trigger == OxaProactiveMoment::Trigger::drillComplete)
        appModel_.dismissProactiveMoment();
    // Coming from another tab, the history is cleared and the plain dashboard route is set first.
    // The drill is then navigated to from the dashboard, so going back when it is finished does
    // not lead to the earlier tab.
    if (routeStore().route().tab != AppTab::dashboard) {
        routeStore().clearHistory();
        routeStore().setRoute(AppRoute::forTab(AppTab::dashboard));
    }
    AppRoute route = AppRoute::forTab(AppTab::dashboard);
    route.detail = AppRoute::Detail::drill(session.id.string());
    routeStore().navigate(route);
    // Called after the navigation, so it is given the route that shows the new drill.
    dismissActivities(routeStore().route());
    // The first question is narrated and marked shown once its table load completes.
    drill->loadSpotTable();
    *slot = session;
}

// Opens the leak's page and answers how its retest stands. It reads the leak from the page just
// opened, so the sentence matches what is shown. If the opening failed, or the center or the page
// is gone, the result of the opening is returned unchanged.
QCoro::Task<CommandResult> AppCommandCenter::awaitRetest(std::string leakID, int64_t generation) {
    QPointer<AppCommandCenter> self(this);
    const CommandResult opened = co_await openLeak(std::move(leakID), generation);
    if (!self || !opened.isSuccess()) co_return opened;
    const LeakDeepDiveController* deepDive = activities_.deepDive();
    if (!deepDive) co_return opened;
    const Leak& leak = deepDive->leak();
    // A leak in another state is still a completed command: the page did open, and only the
    // sentence differs.
    if (leak.fixState != LeakFixState::awaitingRetest)
        co_return CommandResult::completed(DrillMessages::notAwaitingRetest(services_->leakCatalog.displayName(leak.leakId)));
    co_return CommandResult::completed(DrillMessages::retestPending(leak.remainingRetestSample()));
}

// Handles the five commands that act on an open drill. An empty optional means the command is none
// of these, so the caller can try elsewhere; a drill step without an open drill is a failed result
// instead.
std::optional<CommandResult> AppCommandCenter::drillStepResult(const AppCommand& command) {
    const bool isDrillStep = command.is<DrillCommand::RevealDrillHint>() || command.is<DrillCommand::SelectDrillChoice>() ||
                             command.is<DrillCommand::AdvanceDrill>() || command.is<DrillCommand::PauseDrill>() ||
                             command.is<DrillCommand::ResumeDrill>();
    if (!isDrillStep) return std::nullopt;
    DrillActivityController* drill = activities_.drill();
    if (!drill) return drillFailure(AppCommandAvailability::drillRequired);
    if (command.is<DrillCommand::RevealDrillHint>()) return drill->revealHint();
    if (const auto* choice = command.as<DrillCommand::SelectDrillChoice>()) {
        // The all-in choice is given the action's raw name by hand; the other choices use their
        // own raw value as the action name.
        const auto action = actionTypeFromRaw(choice->choice == PokerChoiceID::allIn ? "allIn"
                                                                                       : rawValue(choice->choice));
        // A choice that matches no action is passed on as unknown, and the controller's answer
        // turns any refusal by the attempt into a failed result.
        return drill->answer(action.value_or(ActionType::unknown));
    }
    if (command.is<DrillCommand::AdvanceDrill>()) return drill->advance();
    if (command.is<DrillCommand::PauseDrill>()) return drill->pause();
    // Only the resume command is left here, because the test at the top admits five kinds and the
    // other four have returned. A new kind added to that test needs its own branch before this
    // line.
    return drill->resume();
}

// The drill is left only once it is stored: a failure is answered as one, with the drill still
// at its summary showing the error, so the player can press Done again.
QCoro::Task<CommandResult> AppCommandCenter::finishDrill() {
    DrillActivityController* drill = activities_.drill();
    if (!drill) co_return drillFailure(AppCommandAvailability::drillRequired);
    // Refuses a drill that is paused or has not reached its summary, so an unfinished session is
    // never sent to be stored.
    if (!drill->canFinish()) co_return drillFailure(DrillMessages::finishNeedsSummary);
    // The drilled leak's own scope is used when there is one, since the scope in the settings may
    // have changed while the drill was open.
    std::optional<AnalysisScope> scope;
    if (drill->leak()) {
        scope = analysisScope(*drill->leak());
    } else {
        scope = appModel_.settings()->analysisScope();
    }
    QPointer<AppCommandCenter> self(this);
    // The center and the drill can disappear independently during the save, so each has its own
    // weak pointer.
    const QPointer<DrillActivityController> finishing(drill);
    auto saving = activities_.drillFlow().completeDrill(drill->attempt().progress().session(), services_,
                                                        appModel_.dashboardStore(), scope, appModel_.telemetryReporter(),
                                                        appModel_.errorReporter(), drillMomentPresenter(&appModel_));
    const std::optional<std::string> failure = co_await std::move(saving);
    // Tested before the center, so a failed save is answered as a failure even if the center is
    // gone.
    if (failure) co_return CommandResult::failed(*failure);
    // The save succeeded, so the command is complete although there is no screen left to update.
    if (!self) co_return CommandResult::completed(std::string(DrillMessages::finishedDrill));
    if (auto services = appModel_.currentServices())
        appModel_.signalMemoryDream(std::move(services), MemoryDreamTrigger::postDrill);
    // Unless the player left it meanwhile (or a second Done already closed it).
    if (finishing && activities_.drill() == finishing.data()) {
        // Cleared before the route changes: closeDrillUnlessShown returns at once when no drill is
        // set, so a stored drill is not also counted as abandoned.
        activities_.setDrill(nullptr);
        routeStore().goBack();
        dismissActivities(routeStore().route());
    }
    co_return CommandResult::completed(std::string(DrillMessages::finishedDrill));
}

// Closes the open drill when the given route does not show it. The ids are compared, so a route to
// a different attempt closes it too, while a route to the same attempt keeps it running.
void AppCommandCenter::closeDrillUnlessShown(const AppRoute& route) {
    DrillActivityController* drill = activities_.drill();
    if (!drill) return;
    const auto* shown = route.detail.as<AppRoute::Detail::Drill>();
    if (shown && shown->attemptID == drill->activityID()) return;
    // The session is read from the drill, so this has to happen before the drill is cleared on the
    // next line.
    activities_.drillFlow().abandonDrill(drill->attempt().progress().session(), appModel_.telemetryReporter().get());
    activities_.setDrill(nullptr);
}

} // namespace oxa
