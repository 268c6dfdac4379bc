/*
 * Feeds the leak deep-dive page and runs what its controls ask for. An update builds a view from
 * the open controller, the dashboard snapshot and the catalogue, reduces it to comparable inputs,
 * and only for changed inputs prepares model, JSON and QML form, in place or on a worker. A
 * running number, raised by each new preparation and by hiding, decides whether a worker's result
 * may still be shown. Button presses go through the model and view stored with the shown page. A
 * refresh from a published dashboard snapshot passes the open controller a newer leak, or looks
 * the leak up in the repository.
 */
#include "app/dashboard/DashboardDeepDiveDestination.h"

#include "app/appmodel/AppModel.h"
#include "app/commandcenter/AppActivities.h"
#include "app/commandcenter/AppCommandCenter.h"
#include "app/context/AccountCommandPerforming.h"
#include "app/context/AuthenticatedAppContext.h"
#include "app/container/ServiceContainer.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/appmodel/DashboardStore.h"
#include "application/appmodel/DetachedTask.h"
#include "application/leakanalysis/BackgroundWork.h"
#include "application/leakdeepdive/LeakDeepDiveCopy.h"
#include "application/leakdeepdive/LeakWorkflowProvider.h"
#include "application/settings/AppSettings.h"
#include "support/Log.h"

#include <QtConcurrent/QtConcurrentRun>

namespace oxa {
namespace {

auto deepDiveLog() { return log::category("DashboardDeepDive"); }

// Runs the command to its end and, when it completed, shows the toast.
QCoro::Task<void> performThenToast(QCoro::Task<CommandResult> running, QPointer<AppFeedbackCenter> center,
                                   UXToastModel toast) {
    const CommandResult result = co_await std::move(running);
    // The feedback center may be destroyed while the command runs, so the pointer is tested after
    // the wait. A failed command shows nothing here.
    if (result.isSuccess() && center) center->show(std::move(toast));
}

// Sets the leak and loads it; the controller may be gone by the time the task runs.
QCoro::Task<void> reloadDeepDive(QPointer<LeakDeepDiveController> controller, Leak leak,
                                 std::function<QCoro::Task<void>(LeakDeepDiveController&, bool)> load) {
    // An empty load callback, as in a context without services, ends the task before the leak is
    // replaced, so the controller never holds a new leak that nobody loads.
    if (!controller || !load) co_return;
    controller->setLeak(std::move(leak));
    auto loading = load(*controller, false);
    co_await std::move(loading);
}

} // namespace

DashboardDeepDiveDependencies dashboardDeepDiveDependencies(const AuthenticatedAppContext& context) {
    DashboardDeepDiveDependencies dependencies;
    dependencies.appModel = context.appModel.get();
    dependencies.activities = context.activities.get();
    // Each part of the context may be absent; its callbacks then stay empty, and the destination
    // tests them before a call.
    if (const std::shared_ptr<AccountCommandPerforming> commands = context.commands)
        dependencies.perform = [commands](const AppCommand& command) { commands->perform(command); };
    if (const std::shared_ptr<AppCommandCenter> center = context.commandCenter) {
        dependencies.performAwaited = [weak = std::weak_ptr<AppCommandCenter>(center)](
                                          AppCommand command) -> QCoro::Task<CommandResult> {
            // Only a weak reference is stored, so these dependencies do not keep the command
            // center alive. Once locked, the strong pointer is a local of the coroutine and holds
            // the center until the awaited command has ended. If the center is already gone, the
            // caller gets a failed result instead of a call into a dead object.
            const std::shared_ptr<AppCommandCenter> performer = weak.lock();
            if (!performer) co_return CommandResult::failed("The account is closed.");
            auto running = performer->perform(std::move(command));
            co_return co_await std::move(running);
        };
    }
    if (const std::shared_ptr<ServiceContainer> services = context.services) {
        dependencies.leakCatalog = services->leakCatalog;
        // This callback and the load callback share ownership of the container, which therefore
        // lives at least as long as any copy of them.
        dependencies.helpTooltip = [services](const HelpTopicID& topic) { return services->helpCatalog.tooltip(topic); };
        dependencies.load = [services](LeakDeepDiveController& controller, bool force) {
            return controller.load(services, force);
        };
        // Carries its own repository handle, because refresh copies this callback into a worker
        // closure where the destination must not be touched.
        dependencies.fetchLeak = [repository = services->leakRepository](const std::string& leakID,
                                                                         const AnalysisScope& scope) {
            return repository->fetchLeak(leakID, scope);
        };
    }
    // The struct's default is false, so a destination given hand-filled dependencies prepares its
    // finished page in place.
    dependencies.preparesPageInBackground = true;
    return dependencies;
}

DashboardDeepDiveDestination::DashboardDeepDiveDestination(DashboardDeepDiveDependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies)) {}

// Builds the view anew from the current state and stores nothing. It is filled in stages: back,
// learn, help and, with a controller, retry are there without a snapshot, while names, workflow
// and the review callbacks need both a snapshot and the catalogue. The callbacks capture this
// destination, so a view must not be used after it is gone.
DashboardDeepDiveContentView DashboardDeepDiveDestination::contentView() {
    DashboardDeepDiveContentView view;
    view.onBackToDashboard = [this] {
        if (dependencies_.perform) dependencies_.perform(AppCommand::GoBack{});
    };
    LeakDeepDiveController* controller = dependencies_.activities ? dependencies_.activities->deepDive() : nullptr;
    AppModel* model = dependencies_.appModel;
    DashboardStore* store = model ? model->dashboardStore() : nullptr;
    const std::shared_ptr<const DashboardSnapshot> dashboard = store ? store->snapshot() : nullptr;

    if (controller) {
        view.snapshot = controller->snapshot();
        view.errorMessage = controller->errorMessage();
        // The callback is kept in the stored view and can outlive the controller, so it holds a
        // guarded pointer and does nothing once the deep dive has closed. The true it passes makes
        // this a forced load, unlike the one refresh starts.
        QPointer<LeakDeepDiveController> retrying(controller);
        view.onRetry = [this, retrying] {
            if (retrying && dependencies_.load) startDetached(dependencies_.load(*retrying, true));
        };
    }
    if (dashboard) view.selectedFormat = dashboard->gameFormat;

    // Help is the page's whether or not a snapshot is there.
    if (dependencies_.helpTooltip) {
        const auto& help = dependencies_.helpTooltip;
        view.helpHero = help("leak-deep-dive-header");
        view.helpEvidence = help("leak-session-occurrence");
        view.helpPlan = help("leak-resolution-progress");
        view.helpPatterns = help("leak-pattern-snapshot");
        view.helpPokerPositions = help("poker-positions");
        view.helpPotTypes = help("pot-types");
    }
    view.onLearnLesson = [this](const std::string& leakID) {
        if (dependencies_.perform) dependencies_.perform(AppCommand::OpenLessonForLeak{leakID});
    };

    // The callbacks below share this very snapshot, so a press acts on the leak the page was built
    // from even if the controller has since loaded another.
    const std::shared_ptr<const LeakDeepDiveSnapshot> snapshot = view.snapshot;
    if (!snapshot || !dependencies_.leakCatalog) return view;
    const LeakCatalogService& catalog = *dependencies_.leakCatalog;
    const std::string leakID = snapshot->leak.leakId;
    view.leakDisplayName = catalog.displayName(leakID);
    view.leakSpec = catalog.spec(leakID);
    view.leakType = LeakDeepDiveCopy::categoryLabel(view.leakSpec);
    // A named list lets the conditional below yield a reference in both branches; a temporary
    // empty list would make it copy the dashboard's leaks.
    static const std::vector<PrioritizedLeak> noLeaks;
    view.activeLeakOrdinal = LeakDeepDiveOrdinalPresenter::ordinal(
        snapshot->leak, view.selectedFormat, dashboard ? dashboard->focusPlan.prioritizedLeaks : noLeaks);
    // The provider refers to the catalogue by reference, which is sound because it lives only for
    // this call; it must not be captured by a callback.
    const LeakWorkflowProvider workflows{[&catalog](std::string_view id) { return catalog.spec(id); }};
    view.workflow = workflows.workflow(snapshot->leak, dashboard.get());

    switch (view.workflow->primaryAction) {
    case LeakPrimaryAction::review:
        // The target is worked out at the press: a hand opens at its decision point, a session
        // opens its review for this leak, and with neither a toast says that there is nothing to
        // open.
        view.primaryAction = [this, snapshot] {
            const LeakDeepDiveReviewTarget target = LeakDeepDiveReviewTarget::make(*snapshot);
            if (const auto* hand = target.as<LeakDeepDiveReviewTarget::Hand>()) {
                if (dependencies_.perform)
                    dependencies_.perform(AppCommand::OpenHand{hand->handID.string(), hand->decisionPointIndex});
            } else if (const auto* session = target.as<LeakDeepDiveReviewTarget::Session>()) {
                if (dependencies_.perform)
                    dependencies_.perform(AppCommand::OpenSessionReview{snapshot->leak.leakId, session->sessionID.string()});
            } else {
                showToast(UXToastModel{Uuid::random(), UXFeedbackTone::info,
                                       std::string(LeakDeepDiveCopy::sessionReviewUnavailableTitle),
                                       std::string(LeakDeepDiveCopy::sessionReviewUnavailableMessage), 3.0});
            }
        };
        break;
    // Set but empty on purpose of the flag: the inputs record a primary action here, whereas a
    // disabled train action below leaves the callback unset and records none.
    case LeakPrimaryAction::awaitRetest: view.primaryAction = [] {}; break;
    case LeakPrimaryAction::train:
        if (view.workflow->primaryActionEnabled) {
            view.primaryAction = [this, leakID, name = *view.leakDisplayName] {
                if (!dependencies_.performAwaited) return;
                // The center is looked up at the press and passed as a guarded pointer, since the
                // drill command may finish after it is gone.
                QPointer<AppFeedbackCenter> center = dependencies_.appModel ? dependencies_.appModel->feedbackCenter() : nullptr;
                performThenToast(dependencies_.performAwaited(AppCommand::StartDrill{leakID}), center,
                                 UXToastModel{Uuid::random(), UXFeedbackTone::success, "Drill started", name, 3.0});
            };
        }
        break;
    }
    // The inputs have no flag for this callback: it depends on the snapshot alone, and the
    // snapshot is compared already.
    if (snapshot->latestReviewHandId) {
        view.onReviewLatestSpot = [this, hand = *snapshot->latestReviewHandId,
                                   decision = snapshot->latestReviewDecisionPointIndex] {
            if (dependencies_.perform) dependencies_.perform(AppCommand::OpenHand{hand.string(), decision});
        };
    }
    view.onReviewSessionSpot = [this, leakID](const LeakSessionOccurrence& occurrence) {
        if (dependencies_.perform) dependencies_.perform(AppCommand::OpenSessionReview{leakID, occurrence.id.string()});
    };
    return view;
}

DashboardDeepDiveDestination::PageInputs
DashboardDeepDiveDestination::PageInputs::of(const DashboardDeepDiveContentView& view) {
    // Callbacks cannot be compared with one another, so those that can be absent count only as
    // present or not. Anything new that changes the page has to be copied here too, or update will
    // take the changed view for the old one and skip it.
    PageInputs inputs;
    inputs.state = view.state();
    inputs.snapshot = view.snapshot;
    inputs.errorMessage = view.errorMessage;
    inputs.hasRetry = static_cast<bool>(view.onRetry);
    inputs.leakDisplayName = view.leakDisplayName;
    inputs.leakType = view.leakType;
    inputs.selectedFormat = view.selectedFormat;
    inputs.activeLeakOrdinal = view.activeLeakOrdinal;
    inputs.workflow = view.workflow;
    inputs.hasPrimaryAction = static_cast<bool>(view.primaryAction);
    inputs.hasLearnLesson = static_cast<bool>(view.onLearnLesson);
    inputs.help = {view.helpHero,    view.helpEvidence,       view.helpPlan,
                   view.helpPatterns, view.helpPokerPositions, view.helpPotTypes};
    return inputs;
}

DashboardDeepDiveDestination::PreparedPage
DashboardDeepDiveDestination::preparePage(const DashboardDeepDiveContentView& view,
                                          const std::shared_ptr<const Json>& shown) {
    // Reads nothing but its arguments, which is what allows it to run on a worker while the main
    // thread goes on.
    PreparedPage prepared;
    prepared.model = view.homeModel();
    auto json = std::make_shared<const Json>(dashboardDeepDivePageJson(view, prepared.model));
    // The texts are compared by content, and on a match the old pointer is handed back with the
    // variant left null. This saves the conversion and lets showPrepared recognise an unchanged
    // page by comparing pointers.
    if (shown && *shown == *json) {
        prepared.json = shown;
        return prepared;
    }
    prepared.variant = variantFromJson(*json);
    prepared.json = std::move(json);
    return prepared;
}

void DashboardDeepDiveDestination::showPrepared(DashboardDeepDiveContentView view, PreparedPage prepared) {
    // View and model are replaced even when the JSON is the same, so that later presses reach the
    // newest callbacks.
    shownView_ = std::move(view);
    shownModel_ = std::move(prepared.model);
    // The pointer test is enough because the JSON on show cannot change between the start of a
    // preparation and its display: whatever changes it raises the number first, and the older
    // preparation is then dropped.
    if (prepared.json == pageJson_) return;
    page_ = std::move(prepared.variant);
    pageJson_ = std::move(prepared.json);
    Q_EMIT pageChanged();
}

void DashboardDeepDiveDestination::update(bool shown) {
    if (!shown) {
        // Raising the number makes a worker that is still running deliver into nothing; otherwise
        // its page would appear after the page was hidden. Forgetting the inputs lets the next
        // showing build the page again even if nothing has changed.
        ++preparation_;
        requestedInputs_.reset();
        shownView_ = {};
        shownModel_.reset();
        // Nothing was on show, so no change is signalled.
        if (!pageJson_) return;
        page_ = QVariant();
        pageJson_.reset();
        Q_EMIT pageChanged();
        return;
    }
    DashboardDeepDiveContentView view = contentView();
    PageInputs inputs = PageInputs::of(view);
    // Every published change reaches here several times; the page made from the same inputs
    // is the same page.
    if (requestedInputs_ == inputs) return;
    // Recorded before the work starts, so a repeat of the same inputs does not start a second
    // worker while the first is running.
    requestedInputs_ = std::move(inputs);
    // For example, one update takes number 1 and goes to a worker, then new inputs take number 2.
    // When the first result arrives, 1 no longer equals 2 and it is dropped, whichever worker
    // finishes first.
    const int64_t preparation = ++preparation_;
    if (view.state() != DashboardDeepDiveState::finished || !dependencies_.preparesPageInBackground) {
        PreparedPage prepared = preparePage(view, pageJson_);
        showPrepared(std::move(view), std::move(prepared));
        return;
    }
    // The worker gets a copy of the inputs; the callbacks in it are never called there.
    // Handed back by pointer: a future's result is copied on the way. A continuation runs at
    // once when the work is already done; the page is shown from the event loop either way.
    QFuture<std::shared_ptr<PreparedPage>> preparing = QtConcurrent::run([view, shown = pageJson_] {
        return std::make_shared<PreparedPage>(preparePage(view, shown));
    });
    // The view is moved only now, after the worker's closure has taken its copy; the callbacks in
    // this one are the ones that will be run.
    auto show = [this, preparation, view = std::move(view)](std::shared_ptr<PreparedPage> prepared) mutable {
        if (preparation != preparation_) return; // newer inputs came meanwhile
        showPrepared(std::move(view), std::move(*prepared));
    };
    // Naming this object as context brings the continuation to its thread and drops it if the
    // object is destroyed first; the queued call inside is bound to the object in the same way.
    std::move(preparing).then(this, [this, show = std::move(show)](std::shared_ptr<PreparedPage> prepared) mutable {
        QMetaObject::invokeMethod(
            this, [show = std::move(show), prepared = std::move(prepared)]() mutable { show(std::move(prepared)); },
            Qt::QueuedConnection);
    });
}

void DashboardDeepDiveDestination::pressAction(const QString& actionID) {
    // The id is looked up in the model on show, not in a fresh one, so a press matches what the
    // player saw. Once the page is hidden there is no model, and any id ends in the warning.
    const auto action = shownModel_ ? findLeakDeepDiveAction(*shownModel_, actionID.toStdString()) : std::nullopt;
    if (!action) {
        deepDiveLog()->warn("A deep-dive button that the page does not show was pressed; nothing ran.");
        return;
    }
    // A disabled button sends nothing, whatever asked for the press.
    if (!action->isEnabled) return;
    shownView_.handleAction(*action);
}

void DashboardDeepDiveDestination::backToDashboard() {
    // Sent directly and not through the stored view, so the way back works while no page has been
    // prepared.
    if (dependencies_.perform) dependencies_.perform(AppCommand::GoBack{});
}

void DashboardDeepDiveDestination::retry() {
    // The callback is empty when the page was built without a controller and after the page is
    // hidden; the call then does nothing.
    if (shownView_.onRetry) shownView_.onRetry();
}

void DashboardDeepDiveDestination::showToast(UXToastModel toast) {
    if (AppModel* model = dependencies_.appModel)
        if (AppFeedbackCenter* center = model->feedbackCenter()) center->show(std::move(toast));
}

void DashboardDeepDiveDestination::reload(QPointer<LeakDeepDiveController> controller, Leak leak) {
    // The load callback is copied into the task, which may outlive this destination.
    startDetached(reloadDeepDive(std::move(controller), std::move(leak), dependencies_.load));
}

void DashboardDeepDiveDestination::refresh(const DashboardSnapshot& snapshot) {
    AppModel* model = dependencies_.appModel;
    if (!model) return;
    const auto* route = model->routeStore().route().detail.as<AppRoute::Detail::LeakDeepDive>();
    if (!route) return;
    const std::string id = route->leakID;
    LeakDeepDiveController* controller = dependencies_.activities ? dependencies_.activities->deepDive() : nullptr;
    // Route and controller can name different leaks, for instance while one follows the other;
    // refreshing then would put one leak's record on another's page.
    if (!controller || controller->leak().leakId != id) return;
    QPointer<LeakDeepDiveController> open(controller);

    for (const PrioritizedLeak& prioritized : snapshot.focusPlan.prioritizedLeaks) {
        if (prioritized.leak.leakId != id) continue;
        // The controller reloads only when the record differs from its last request's.
        reload(open, prioritized.leak);
        return;
    }
    // A snapshot of another scope says nothing about whether this leak still exists in the scope
    // now selected, so its absence there starts no lookup.
    if (!snapshot.scope || *snapshot.scope != model->settings()->analysisScope()) return;
    if (!dependencies_.fetchLeak) return;

    // The leak left the prioritized ones: it may still be stored for the scope.
    const AnalysisScope scope = *snapshot.scope;
    QPointer<DashboardDeepDiveDestination> self(this);
    // The lambda captures nothing and takes all it needs as parameters by value: these are kept in
    // the coroutine's frame, while captures would die with the lambda when refresh returns at the
    // first wait.
    auto lookUp = [](QPointer<DashboardDeepDiveDestination> self, QPointer<LeakDeepDiveController> open,
                     std::function<std::optional<Leak>(const std::string&, const AnalysisScope&)> fetch,
                     std::string id, AnalysisScope scope) -> QCoro::Task<void> {
        std::optional<Leak> leak;
        try {
            auto reading = runInBackground([fetch, id, scope] { return fetch(id, scope); });
            leak = co_await std::move(reading);
        } catch (const std::exception& error) {
            deepDiveLog()->warn("The open leak could not be read again: {}", error.what());
            // A read that threw is treated like a leak that is not stored, so the open page goes
            // to its unavailable message.
            leak.reset();
        }
        // The player may have changed account or format meanwhile.
        if (!self || !self->dependencies_.appModel) co_return;
        // A result read for the old scope is discarded, since the page now belongs to the new one.
        if (self->dependencies_.appModel->settings()->analysisScope() != scope) co_return;
        if (!open) co_return;
        if (leak) {
            self->reload(open, std::move(*leak));
        } else {
            open->showUnavailable(std::string(LeakDeepDiveCopy::leakUnavailableMessage));
        }
    };
    startDetached(lookUp(self, open, dependencies_.fetchLeak, id, scope));
}

} // namespace oxa
