#include "app/dashboard/DashboardDeepDiveContentView.h"

#include "app/dashboard/DashboardHomePageContent.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "application/leakdeepdive/LeakDeepDiveCopy.h"

namespace oxa {

std::string_view rawValue(DashboardDeepDiveState state) {
    switch (state) {
    case DashboardDeepDiveState::finished: return "finished";
    case DashboardDeepDiveState::error: return "error";
    case DashboardDeepDiveState::loading: return "loading";
    }
    return "loading";
}

DashboardDeepDiveState DashboardDeepDiveContentView::state() const {
    if (snapshot && workflow && leakDisplayName && leakType && selectedFormat) return DashboardDeepDiveState::finished;
    if (errorMessage) return DashboardDeepDiveState::error;
    return DashboardDeepDiveState::loading;
}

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

std::optional<LeakDeepDiveHomeModel> DashboardDeepDiveContentView::homeModel() const {
    const std::optional<LeakDeepDivePresenterContext> context = presenterContext();
    if (!context) return std::nullopt;
    return LeakDeepDivePresenter::present(*snapshot, *context);
}

void DashboardDeepDiveContentView::handleAction(const LeakDeepDiveActionModel& action) const {
    const LeakDeepDiveActionKind& kind = action.kind;
    if (const auto* review = kind.as<LeakDeepDiveActionKind::ReviewSession>()) {
        if (!snapshot || !onReviewSessionSpot) return;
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

std::optional<DashboardDeepDiveElement>
DashboardDeepDiveContentView::element(const LeakDeepDiveActionModel& action) const {
    if (!snapshot) return std::nullopt;
    DashboardDeepDiveElement element;
    element.role = "button";
    element.label = action.title;
    element.isAvailable = action.isEnabled;
    const std::string& leakID = snapshot->leak.leakId;
    const LeakDeepDiveActionKind& kind = action.kind;
    if (const auto* review = kind.as<LeakDeepDiveActionKind::ReviewSession>()) {
        element.id = DashboardOxaElementID::sessionReview(review->sessionID.string());
        element.command = AppCommand::OpenSessionReview{leakID, review->sessionID.string()};
    } else if (const auto* learn = kind.as<LeakDeepDiveActionKind::LearnLesson>()) {
        element.id = LeakOxaElementID::learnLesson;
        element.command = AppCommand::OpenLessonForLeak{learn->leakID};
        element.isAvailable = action.isEnabled && static_cast<bool>(onLearnLesson);
    } else if (kind.as<LeakDeepDiveActionKind::StartDrill>()) {
        element.id = LeakOxaElementID::train;
        element.command = AppCommand::StartDrill{leakID};
        element.isAvailable = action.isEnabled && static_cast<bool>(primaryAction);
    } else if (kind.as<LeakDeepDiveActionKind::ReviewLatest>()) {
        if (!snapshot->latestReviewHandId) return std::nullopt;
        element.id = LeakOxaElementID::reviewLatest;
        element.command = AppCommand::OpenHand{snapshot->latestReviewHandId->string(),
                                               snapshot->latestReviewDecisionPointIndex};
    } else {
        return std::nullopt; // awaitRetest
    }
    return element;
}

DashboardDeepDiveElement DashboardDeepDiveContentView::heroElement(const LeakDeepDiveHeroModel& hero,
                                                                   const std::optional<std::string>& leakDisplayName) {
    const std::string name = leakDisplayName ? *leakDisplayName : "this leak";
    Json badges = Json::array();
    for (const LeakDeepDiveHeroPillModel& pill : hero.pills) badges.push_back(pill.text);
    return DashboardDeepDiveElement{std::string(LeakOxaElementID::heroCard), "card",
                                    LeakDeepDiveCopy::heroElementLabel(name), std::nullopt, true,
                                    Json{{"name", name}, {"summary", hero.body}, {"badges", std::move(badges)}}};
}

DashboardDeepDiveElement DashboardDeepDiveContentView::evidenceElement(const LeakDeepDiveEvidenceModel& evidence) {
    return DashboardDeepDiveElement{std::string(LeakOxaElementID::evidenceCard), "card", evidence.title, std::nullopt,
                                    true, Json{{"sessions", static_cast<int64_t>(evidence.sessionRows.size())}}};
}

DashboardDeepDiveElement DashboardDeepDiveContentView::planElement(const LeakDeepDivePlanModel& plan) {
    Json steps = Json::array();
    for (const LeakDeepDivePlanStepModel& step : plan.steps) steps.push_back(step.title);
    return DashboardDeepDiveElement{std::string(LeakOxaElementID::planCard), "card", plan.title, std::nullopt, true,
                                    Json{{"steps", std::move(steps)}}};
}

DashboardDeepDiveElement DashboardDeepDiveContentView::patternsElement() {
    return DashboardDeepDiveElement{std::string(LeakOxaElementID::patternsCard), "card", "Pattern snapshot",
                                    std::nullopt, true, Json::object()};
}

DashboardDeepDiveElement DashboardDeepDiveContentView::rowElement(const LeakDeepDiveEvidenceSessionRowModel& row,
                                                                  const DashboardDeepDiveElement& button) {
    return DashboardDeepDiveElement{button.id, "card", row.title + " \u00B7 " + row.subtitle, button.command,
                                    button.isAvailable, Json{{"title", row.title}, {"detail", row.subtitle}}};
}

Json dashboardDeepDiveElementJson(const DashboardDeepDiveElement& element) {
    Json json{{"id", element.id},
              {"role", element.role},
              {"label", element.label},
              {"available", element.isAvailable},
              {"facts", element.facts}};
    if (element.command) json["command"] = dashboardCommandJson(*element.command);
    return json;
}

namespace {

// Every button of the page, each once.
std::vector<LeakDeepDiveActionModel> deepDivePageActions(const LeakDeepDiveHomeModel& model) {
    std::vector<LeakDeepDiveActionModel> actions;
    for (const auto* action : {&model.hero.primaryAction, &model.hero.secondaryAction, &model.evidence.primaryAction,
                               &model.plan.learnAction, &model.plan.primaryAction})
        if (*action) actions.push_back(**action);
    for (const LeakDeepDiveEvidenceSessionRowModel& row : model.evidence.sessionRows)
        if (row.action) actions.push_back(*row.action);
    return actions;
}

} // namespace

std::optional<LeakDeepDiveActionModel> findLeakDeepDiveAction(const LeakDeepDiveHomeModel& model, std::string_view id) {
    for (LeakDeepDiveActionModel& action : deepDivePageActions(model))
        if (action.id == id) return std::move(action);
    return std::nullopt;
}

Json dashboardDeepDivePageJson(const DashboardDeepDiveContentView& view) {
    return dashboardDeepDivePageJson(view, view.homeModel());
}

Json dashboardDeepDivePageJson(const DashboardDeepDiveContentView& view,
                               const std::optional<LeakDeepDiveHomeModel>& model) {
    const DashboardDeepDiveState state = view.state();
    Json json{{"state", std::string(rawValue(state))}};
    namespace Copy = LeakDeepDiveCopy;
    json["copy"] = Json{{"headerLabel", Copy::headerLabel},
                        {"backToDashboardTitle", Copy::backToDashboardTitle},
                        {"retryTitle", Copy::retryTitle},
                        {"evidenceSessionsHeading", Copy::evidenceSessionsHeading},
                        {"evidenceSessionsItemName", Copy::evidenceSessionsItemName}};
    json["hasRetry"] = state == DashboardDeepDiveState::error && static_cast<bool>(view.onRetry);
    if (state == DashboardDeepDiveState::loading) json["title"] = std::string(LeakDeepDiveCopy::loadingTitle);
    if (state == DashboardDeepDiveState::error) json["title"] = *view.errorMessage;
    if (!model) return json;

    json["model"] = *model;
    json["leakDisplayName"] = view.leakDisplayName ? Json(*view.leakDisplayName) : Json();
    Json actions = Json::object();
    for (const LeakDeepDiveActionModel& action : deepDivePageActions(*model))
        if (const auto element = view.element(action)) actions[action.id] = dashboardDeepDiveElementJson(*element);
    Json rows = Json::object();
    for (const LeakDeepDiveEvidenceSessionRowModel& row : model->evidence.sessionRows) {
        if (!row.action) continue;
        if (const auto button = view.element(*row.action))
            rows[row.id.string()] = dashboardDeepDiveElementJson(DashboardDeepDiveContentView::rowElement(row, *button));
    }
    json["elements"] = Json{
        {"hero", dashboardDeepDiveElementJson(DashboardDeepDiveContentView::heroElement(model->hero, view.leakDisplayName))},
        {"evidence", dashboardDeepDiveElementJson(DashboardDeepDiveContentView::evidenceElement(model->evidence))},
        {"plan", dashboardDeepDiveElementJson(DashboardDeepDiveContentView::planElement(model->plan))},
        {"patterns", dashboardDeepDiveElementJson(DashboardDeepDiveContentView::patternsElement())},
        {"actions", std::move(actions)},
        {"rows", std::move(rows)},
    };
    return json;
}

} // namespace oxa
