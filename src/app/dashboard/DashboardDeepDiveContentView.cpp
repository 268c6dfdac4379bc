/*
 * Turns the inputs of one rendering of the leak deep-dive page into the JSON that QML draws, the
 * elements the coach sees and the effect of a button press. The state gates the model: only a
 * finished view yields a presenter context, from which the home model is presented and then
 * written out with its elements. handleAction and element branch on the same action kinds, so a
 * kind added to one needs its counterpart in the other. Nothing here is cached or changes the
 * view; each call derives its answer from the view's fields again.
 */
#include "app/dashboard/DashboardDeepDiveContentView.h"

#include "app/dashboard/DashboardHomePageContent.h"
#include "app/screenmodel/ScreenModelFields.h"
#include "application/coach/contract/OxaElementJson.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "application/leakdeepdive/LeakDeepDiveCopy.h"

#include <map>

namespace oxa {

std::string_view rawValue(DashboardDeepDiveState state) {
    switch (state) {
    case DashboardDeepDiveState::finished: return "finished";
    case DashboardDeepDiveState::error: return "error";
    case DashboardDeepDiveState::loading: return "loading";
    }
    // The switch names each enumerator and has no default, so this line serves only a value
    // outside the enum.
    return "loading";
}

// The order decides mixed inputs. An error message beside a complete set of inputs still gives
// finished, so a loaded page is not replaced by the message. A snapshot without a workflow gives
// error if there is a message and loading if there is none.
DashboardDeepDiveState DashboardDeepDiveContentView::state() const {
    if (snapshot && workflow && leakDisplayName && leakType && selectedFormat) return DashboardDeepDiveState::finished;
    if (errorMessage) return DashboardDeepDiveState::error;
    return DashboardDeepDiveState::loading;
}

// The check on the state is what makes the dereferences below valid, because finished implies that
// the snapshot, name, type, format and workflow are all set. If state() is loosened, this method
// needs checks of its own. The ordinal, the leak spec and the help texts play no part in the state
// and are passed on even when absent.
std::optional<LeakDeepDivePresenterContext> DashboardDeepDiveContentView::presenterContext() const {
    if (state() != DashboardDeepDiveState::finished) return std::nullopt;
    LeakDeepDivePresenterContext context;
    context.leakDisplayName = *leakDisplayName;
    context.leakCategory = *leakType;
    context.selectedFormat = *selectedFormat;
    context.activeLeakOrdinal = activeLeakOrdinal;
    context.leakSpec = leakSpec;
    context.workflow = *workflow;
    // A workflow may call its action enabled; without the callback there is nothing to run.
    context.primaryActionEnabled = workflow->primaryActionEnabled && static_cast<bool>(primaryAction);
    context.helpHero = helpHero;
    context.helpEvidence = helpEvidence;
    context.helpPlan = helpPlan;
    context.helpPatterns = helpPatterns;
    context.helpPokerPositions = helpPokerPositions;
    context.helpPotTypes = helpPotTypes;
    // The lesson is found from the leak's own id, not the lesson's.
    if (leakSpec && leakSpec->academyLessonID) context.mappedAcademyLeakID = snapshot->leak.leakId;
    return context;
}

// A context exists only in the finished state, which also requires the snapshot, so the snapshot
// can be dereferenced without another check.
std::optional<LeakDeepDiveHomeModel> DashboardDeepDiveContentView::homeModel() const {
    const std::optional<LeakDeepDivePresenterContext> context = presenterContext();
    if (!context) return std::nullopt;
    return LeakDeepDivePresenter::present(*snapshot, *context);
}

// A press whose callback is not set does nothing. The action's isEnabled is not consulted here, so
// whether a disabled action may run is decided by the caller.
void DashboardDeepDiveContentView::handleAction(const LeakDeepDiveActionModel& action) const {
    const LeakDeepDiveActionKind& kind = action.kind;
    if (const auto* review = kind.as<LeakDeepDiveActionKind::ReviewSession>()) {
        if (!snapshot || !onReviewSessionSpot) return;
        // The action carries only the session's id, so the whole occurrence is looked up in the
        // snapshot. The first match is passed on and ends the search; an id that is not found
        // leaves the press without effect.
        for (const LeakSessionOccurrence& session : snapshot->sessions)
            if (session.id == review->sessionID) {
                onReviewSessionSpot(session);
                return;
            }
    } else if (const auto* learn = kind.as<LeakDeepDiveActionKind::LearnLesson>()) {
        if (onLearnLesson) onLearnLesson(learn->leakID);
    } else if (kind.as<LeakDeepDiveActionKind::StartDrill>()) {
        if (primaryAction) primaryAction();
    } else if (kind.as<LeakDeepDiveActionKind::ReviewLatest>()) {
        if (onReviewLatestSpot) onReviewLatestSpot();
    }
    // awaitRetest only tells the player to wait for new hands.
}

// The label and the availability start out from the action, then the branch for its kind sets the
// id and the command. Lesson and drill buttons are available only if their callback is set as
// well; the two review kinds keep the action's own isEnabled.
std::optional<DashboardDeepDiveElement>
DashboardDeepDiveContentView::element(const LeakDeepDiveActionModel& action) const {
    if (!snapshot) return std::nullopt;
    DashboardDeepDiveElement element;
    element.role = OxaElementRole::button;
    element.label = action.title;
    element.isAvailable = action.isEnabled;
    const std::string& leakID = snapshot->leak.leakId;
    const LeakDeepDiveActionKind& kind = action.kind;
    if (const auto* review = kind.as<LeakDeepDiveActionKind::ReviewSession>()) {
        element.id = DashboardOxaElementID::sessionReview(review->sessionID.string());
        element.command = AppCommand::OpenSessionReview{leakID, review->sessionID.string()};
    } else if (const auto* learn = kind.as<LeakDeepDiveActionKind::LearnLesson>()) {
        element.id = LeakOxaElementID::learnLesson;
        // The lesson command takes the leak id carried by the action, whereas the session review
        // and the drill take the snapshot's.
        element.command = AppCommand::OpenLessonForLeak{learn->leakID};
        element.isAvailable = action.isEnabled && static_cast<bool>(onLearnLesson);
    } else if (kind.as<LeakDeepDiveActionKind::StartDrill>()) {
        element.id = LeakOxaElementID::train;
        element.command = AppCommand::StartDrill{leakID};
        element.isAvailable = action.isEnabled && static_cast<bool>(primaryAction);
    } else if (kind.as<LeakDeepDiveActionKind::ReviewLatest>()) {
        // This check also guards the dereference in the command below, and it applies even when
        // the action itself is enabled.
        if (!snapshot->latestReviewHandId) return std::nullopt;
        // The evidence card's replay opens the same hand as the hero card's review; the registry
        // keeps one element per id, so it has an id of its own.
        element.id = action.id == LeakDeepDiveEvidencePresenter::replayActionID ? LeakOxaElementID::evidenceReplay
                                                                                 : LeakOxaElementID::reviewLatest;
        element.command = AppCommand::OpenHand{snapshot->latestReviewHandId->string(),
                                               snapshot->latestReviewDecisionPointIndex};
    } else {
        return std::nullopt; // awaitRetest
    }
    return element;
}

// Without a name both the label and the name fact use "this leak", while the page's own
// leakDisplayName field is null in that case. The card has no command: it only tells facts.
DashboardDeepDiveElement DashboardDeepDiveContentView::heroElement(const LeakDeepDiveHeroModel& hero,
                                                                   const std::optional<std::string>& leakDisplayName) {
    const std::string name = leakDisplayName ? *leakDisplayName : "this leak";
    Json badges = Json::array();
    for (const LeakDeepDiveHeroPillModel& pill : hero.pills) badges.push_back(pill.text);
    return DashboardDeepDiveElement{std::string(LeakOxaElementID::heroCard), OxaElementRole::card,
                                    LeakDeepDiveCopy::heroElementLabel(name), std::nullopt, true,
                                    Json{{"name", name}, {"summary", hero.body}, {"badges", std::move(badges)}}};
}

// The sessions fact counts all rows, including those without an action, which get no element of
// their own. With three rows of which one has no action, sessions is 3 while the page's rows map
// holds at most two entries.
DashboardDeepDiveElement DashboardDeepDiveContentView::evidenceElement(const LeakDeepDiveEvidenceModel& evidence) {
    return DashboardDeepDiveElement{std::string(LeakOxaElementID::evidenceCard), OxaElementRole::card, evidence.title,
                                    std::nullopt,
                                    true, Json{{"sessions", static_cast<int64_t>(evidence.sessionRows.size())}}};
}

DashboardDeepDiveElement DashboardDeepDiveContentView::planElement(const LeakDeepDivePlanModel& plan) {
    Json steps = Json::array();
    for (const LeakDeepDivePlanStepModel& step : plan.steps) steps.push_back(step.title);
    return DashboardDeepDiveElement{std::string(LeakOxaElementID::planCard), OxaElementRole::card, plan.title,
                                    std::nullopt, true,
                                    Json{{"steps", std::move(steps)}}};
}

// Needs no model: the label is fixed and the facts are an empty object.
DashboardDeepDiveElement DashboardDeepDiveContentView::patternsElement() {
    return DashboardDeepDiveElement{std::string(LeakOxaElementID::patternsCard), OxaElementRole::card, "Pattern snapshot",
                                    std::nullopt, true, Json::object()};
}

// The row takes over its button's id, command and availability, so both stand for the same press;
// only the role, label and facts are the row's own. A row with title "A" and subtitle "B" is
// labelled "A · B".
DashboardDeepDiveElement DashboardDeepDiveContentView::rowElement(const LeakDeepDiveEvidenceSessionRowModel& row,
                                                                  const DashboardDeepDiveElement& button) {
    return DashboardDeepDiveElement{button.id, OxaElementRole::card, row.title + " \u00B7 " + row.subtitle, button.command,
                                    button.isAvailable, Json{{"title", row.title}, {"detail", row.subtitle}}};
}

namespace {

struct DeepDiveCopyView {
    std::string headerLabel;
    std::string backToDashboardTitle;
    std::string retryTitle;
    std::string evidenceSessionsHeading;
    std::string evidenceSessionsItemName;
};
OXA_JSON_ENCODER(DeepDiveCopyView, headerLabel, backToDashboardTitle, retryTitle, evidenceSessionsHeading,
                 evidenceSessionsItemName)

// The page's cards' elements, each button's by its action id and each session row's by the row's.
struct DeepDiveElementsView {
    Json hero;
    Json evidence;
    Json plan;
    Json patterns;
    // Both maps are sorted by key, so they don't keep the order of the page; that order is found
    // in the model.
    std::map<std::string, Json> actions;
    std::map<std::string, Json> rows;
};
OXA_JSON_ENCODER(DeepDiveElementsView, hero, evidence, plan, patterns, actions, rows)

// The page: its state and copy; a title while loading or failed; the model and its elements
// once finished (the leak's name null when unknown).
struct DeepDivePageView {
    std::string state;
    DeepDiveCopyView copy;
    bool hasRetry = false;
    std::optional<std::string> title;
    std::optional<LeakDeepDiveHomeModel> model;
    // Two levels of absence: the outer optional is empty when the page has no model, the inner
    // value is null when there is a model but no name.
    std::optional<Nullable<std::string>> leakDisplayName;
    std::optional<DeepDiveElementsView> elements;
};
OXA_JSON_ENCODER(DeepDivePageView, state, copy, hasRetry, title, model, leakDisplayName, elements)

// Every button of the page, each once.
std::vector<LeakDeepDiveActionModel> deepDivePageActions(const LeakDeepDiveHomeModel& model) {
    std::vector<LeakDeepDiveActionModel> actions;
    // An initializer list can't hold references, so it holds addresses: one star reaches the
    // action that may be absent, two stars the action itself. The actions are copied, so the list
    // doesn't depend on the model's lifetime. Card actions come first, then those of the rows in
    // row order.
    for (const auto* action : {&model.hero.primaryAction, &model.hero.secondaryAction, &model.evidence.primaryAction,
                               &model.plan.learnAction, &model.plan.primaryAction})
        if (*action) actions.push_back(**action);
    for (const LeakDeepDiveEvidenceSessionRowModel& row : model.evidence.sessionRows)
        if (row.action) actions.push_back(*row.action);
    return actions;
}

} // namespace

// Cards, rows and buttons all pass through here and get the same policy.
Json dashboardDeepDiveElementJson(const DashboardDeepDiveElement& element) {
    return OxaElementJson{element.id, element.label, element.role, element.command, OxaElementPolicy::oxaAllowed,
                          element.isAvailable, element.facts}
        .json();
}

// Searches a temporary list of copies, so the match can be moved out without touching the model.
// If an id occurs twice, the first in the list's order wins.
std::optional<LeakDeepDiveActionModel> findLeakDeepDiveAction(const LeakDeepDiveHomeModel& model, std::string_view id) {
    for (LeakDeepDiveActionModel& action : deepDivePageActions(model))
        if (action.id == id) return std::move(action);
    return std::nullopt;
}

Json dashboardDeepDivePageJson(const DashboardDeepDiveContentView& view) {
    return dashboardDeepDivePageJson(view, view.homeModel());
}

// The state is read from the view but the model comes from the caller, so the model must be the
// one presented from this same view. Otherwise a page could be written as loading or failed and
// still carry a model and elements.
Json dashboardDeepDivePageJson(const DashboardDeepDiveContentView& view,
                               const std::optional<LeakDeepDiveHomeModel>& model) {
    const DashboardDeepDiveState state = view.state();
    namespace Copy = LeakDeepDiveCopy;
    DeepDivePageView page;
    page.state = std::string(rawValue(state));
    page.copy = DeepDiveCopyView{std::string(Copy::headerLabel), std::string(Copy::backToDashboardTitle),
                                 std::string(Copy::retryTitle), std::string(Copy::evidenceSessionsHeading),
                                 std::string(Copy::evidenceSessionsItemName)};
    // While loading this stays false even if onRetry is set.
    page.hasRetry = state == DashboardDeepDiveState::error && static_cast<bool>(view.onRetry);
    if (state == DashboardDeepDiveState::loading) page.title = std::string(LeakDeepDiveCopy::loadingTitle);
    // The dereference is valid because state() gives error only when errorMessage is set.
    if (state == DashboardDeepDiveState::error) page.title = *view.errorMessage;
    // A page without a model ends here with its state, copy, retry flag and title.
    if (!model) return page;

    page.model = *model;
    page.leakDisplayName = Nullable<std::string>(view.leakDisplayName);
    DeepDiveElementsView elements;
    elements.hero =
        dashboardDeepDiveElementJson(DashboardDeepDiveContentView::heroElement(model->hero, view.leakDisplayName));
    elements.evidence = dashboardDeepDiveElementJson(DashboardDeepDiveContentView::evidenceElement(model->evidence));
    elements.plan = dashboardDeepDiveElementJson(DashboardDeepDiveContentView::planElement(model->plan));
    elements.patterns = dashboardDeepDiveElementJson(DashboardDeepDiveContentView::patternsElement());
    // An action for which element() returns nothing, such as awaitRetest, has no entry, so a
    // button in the model may be missing from this map. If two actions share an id, the later one
    // overwrites the earlier.
    for (const LeakDeepDiveActionModel& action : deepDivePageActions(*model))
        if (const auto element = view.element(action)) elements.actions[action.id] = dashboardDeepDiveElementJson(*element);
    // A row's element is built from its button's, so a row without an action, or whose action has
    // no element, is left out. The key is the row's id, not the action's.
    for (const LeakDeepDiveEvidenceSessionRowModel& row : model->evidence.sessionRows) {
        if (!row.action) continue;
        if (const auto button = view.element(*row.action))
            elements.rows[row.id.string()] =
                dashboardDeepDiveElementJson(DashboardDeepDiveContentView::rowElement(row, *button));
    }
    page.elements = std::move(elements);
    return page;
}

} // namespace oxa
