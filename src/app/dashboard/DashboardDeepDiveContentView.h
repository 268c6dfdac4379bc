#pragma once

#include "application/coach/contract/OxaElement.h"
#include "application/command/AppCommand.h"
#include "application/leakdeepdive/LeakDeepDivePageModels.h"
#include "application/leakdeepdive/LeakDeepDivePresenters.h"
#include "application/leakdeepdive/LeakDeepDiveSnapshot.h"
#include "application/leakdeepdive/LeakWorkflowState.h"
#include "application/sessionreview/LeakSessionOccurrence.h"
#include "domain/hand/GameFormat.h"
#include "domain/help/HelpTooltipContent.h"
#include "domain/leak/LeakSpec.h"
#include "support/Json.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace oxa {

// Which of its three forms the deep-dive page shows.
enum class DashboardDeepDiveState { finished, error, loading };
std::string_view rawValue(DashboardDeepDiveState state);

// How the coach sees one element of the page: its id, what it is and does, whether it can be
// pressed now, and what it tells about itself.
struct DashboardDeepDiveElement {
    std::string id;
    OxaElementRole role = OxaElementRole::button;
    std::string label;
    std::optional<AppCommand> command;
    bool isAvailable = true;
    Json facts = Json::object();

    friend bool operator==(const DashboardDeepDiveElement&, const DashboardDeepDiveElement&) = default;
};

// The dashboard's leak deep-dive page: all its inputs, set by the router for one rendering.
// It chooses its form, builds the presenter context and the page model for the finished form,
// runs the callback of a pressed button and describes each button to the coach. It owns
// the snapshot it reads (shared, never changed), so a press after the rendering sees the
// rendering's values. Main thread only.
struct DashboardDeepDiveContentView {
    std::shared_ptr<const LeakDeepDiveSnapshot> snapshot;
    std::optional<std::string> leakDisplayName;
    std::optional<std::string> leakType;
    std::optional<GameFormat> selectedFormat;
    std::optional<LeakDeepDiveOrdinal> activeLeakOrdinal;
    std::optional<LeakSpec> leakSpec;
    std::optional<LeakWorkflowState> workflow;
    std::optional<HelpTooltipContent> helpHero;
    std::optional<HelpTooltipContent> helpEvidence;
    std::optional<HelpTooltipContent> helpPlan;
    std::optional<HelpTooltipContent> helpPatterns;
    std::optional<HelpTooltipContent> helpPokerPositions;
    std::optional<HelpTooltipContent> helpPotTypes;
    std::function<void()> primaryAction;
    std::function<void(const std::string& leakID)> onLearnLesson;
    std::optional<std::string> errorMessage;
    std::function<void()> onRetry;
    std::function<void()> onBackToDashboard;
    std::function<void()> onReviewLatestSpot;
    std::function<void(const LeakSessionOccurrence&)> onReviewSessionSpot;

    // First match: all of snapshot, workflow, name, type and format present; an error message;
    // else loading.
    DashboardDeepDiveState state() const;
    // The context of the finished page; none in the other forms.
    std::optional<LeakDeepDivePresenterContext> presenterContext() const;
    // The finished page's model; none in the other forms.
    std::optional<LeakDeepDiveHomeModel> homeModel() const;

    // What pressing a button does, by its kind.
    void handleAction(const LeakDeepDiveActionModel& action) const;
    // The coach element a button stands for; none without a snapshot, for awaitRetest, and for
    // reviewLatest without a latest hand.
    std::optional<DashboardDeepDiveElement> element(const LeakDeepDiveActionModel& action) const;

    // The cards' own elements.
    static DashboardDeepDiveElement heroElement(const LeakDeepDiveHeroModel& hero,
                                                const std::optional<std::string>& leakDisplayName);
    static DashboardDeepDiveElement evidenceElement(const LeakDeepDiveEvidenceModel& evidence);
    static DashboardDeepDiveElement planElement(const LeakDeepDivePlanModel& plan);
    static DashboardDeepDiveElement patternsElement();
    // A session row's element, derived from its button's.
    static DashboardDeepDiveElement rowElement(const LeakDeepDiveEvidenceSessionRowModel& row,
                                               const DashboardDeepDiveElement& button);
};

// What QML draws: {"state", "title" (loading and error), "hasRetry", "model" (the home model,
// finished only), "leakDisplayName", "elements": {hero, evidence, plan, patterns, "actions":
// {action id: element}, "rows": {row id: element}}}. An element is in the one form of a coach
// element (OxaElementJson): {oxaID, oxaLabel, oxaRole, oxaCommand, oxaPolicy, oxaAvailable,
// oxaFacts}.
Json dashboardDeepDivePageJson(const DashboardDeepDiveContentView& view);
// The same with the view's home model already presented: a large leak's model takes a while.
Json dashboardDeepDivePageJson(const DashboardDeepDiveContentView& view,
                               const std::optional<LeakDeepDiveHomeModel>& model);
Json dashboardDeepDiveElementJson(const DashboardDeepDiveElement& element);

// The action of the home model with the id, or none.
std::optional<LeakDeepDiveActionModel> findLeakDeepDiveAction(const LeakDeepDiveHomeModel& model, std::string_view id);

} // namespace oxa
