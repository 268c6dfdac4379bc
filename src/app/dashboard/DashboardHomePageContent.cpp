#include "app/dashboard/DashboardHomePageContent.h"

#include "application/coach/contract/OxaScreenElementIDs.h"
#include "support/OxaJSONValue.h"
#include "application/dashboard/GameFormatScopeOption.h"

namespace oxa {
namespace {

Json factsJson(const std::vector<std::pair<std::string, std::string>>& facts) {
    Json json = Json::object();
    for (const auto& [key, value] : facts) json[key] = value;
    return json;
}

std::string_view placeholderActionsName(DashboardPlaceholderActions actions) {
    switch (actions) {
    case DashboardPlaceholderActions::importAndPlay: return "importAndPlay";
    case DashboardPlaceholderActions::retry: return "retry";
    case DashboardPlaceholderActions::none: return "none";
    }
    return "none";
}

std::string_view footerFormName(DashboardFooterSlotForm form) {
    switch (form) {
    case DashboardFooterSlotForm::strip: return "strip";
    case DashboardFooterSlotForm::none: return "none";
    case DashboardFooterSlotForm::status: return "status";
    }
    return "none";
}

Json heroJson(const DashboardLeakHeroCardContent& content) {
    Json json = Json::object();
    json["primaryCommand"] = dashboardCommandJson(content.primaryCommand);
    json["reviewCommand"] = dashboardCommandJson(content.reviewCommand);
    json["showsTrainButton"] = content.showsTrainButton;
    json["trainButtonEnabled"] = content.trainButtonEnabled;
    json["trailingDetailText"] = content.trailingDetailText ? Json(*content.trailingDetailText) : Json();
    json["showsEvidencePanel"] = content.showsEvidencePanel;
    json["cardLabel"] = content.cardLabel;
    json["trainLabel"] = content.trainLabel;
    json["reviewLabel"] = content.reviewLabel;
    json["facts"] = factsJson(content.facts);
    return json;
}

// The page draws no evidence spot of a leak, and a leak of a large account holds thousands, which
// the window would convert on its own thread on every change of the page. So the leaks go to the
// view without them: each is written with its last spot alone (a set is never empty, and the
// copy shares the spots) and the key is then taken out.
Leak leakForWriting(Leak leak) {
    leak.evidenceSpots = LeakEvidenceSet({leak.evidenceSpots.lastSpot()});
    return leak;
}

void dropEvidenceSpots(Json& leak) { leak.erase("evidenceSpots"); }

Json modelJsonWithoutEvidence(const DashboardHomeModel& model) {
    DashboardHomeModel written = model;
    if (const DashboardPriorityEvidenceModel* evidence = model.priorityEvidence.value()) {
        DashboardPriorityEvidenceModel priority = *evidence;
        priority.leak.leak = leakForWriting(priority.leak.leak);
        written.priorityEvidence = UXPresentationState<DashboardPriorityEvidenceModel>::populated(std::move(priority));
    }
    if (const DashboardLeakListModel* list = model.otherActiveLeaks.value()) {
        DashboardLeakListModel rows = *list;
        for (DashboardLeakRowModel& row : rows.rows) row.leak = leakForWriting(row.leak);
        written.otherActiveLeaks = UXPresentationState<DashboardLeakListModel>::populated(std::move(rows));
    }
    Json json = written;
    if (written.priorityEvidence.value()) dropEvidenceSpots(json["priorityEvidence"]["value"]["leak"]["leak"]);
    if (written.otherActiveLeaks.value())
        for (Json& row : json["otherActiveLeaks"]["value"]["rows"]) dropEvidenceSpots(row["leak"]);
    return json;
}

} // namespace

AppCommand dashboardLeakCommand(LeakPrimaryAction action, const std::string& leakID) {
    switch (action) {
    case LeakPrimaryAction::review: return AppCommand::OpenLeak{leakID};
    case LeakPrimaryAction::train: return AppCommand::StartDrill{leakID};
    case LeakPrimaryAction::awaitRetest: return AppCommand::AwaitRetest{leakID};
    }
    return AppCommand::OpenLeak{leakID};
}

Json dashboardCommandJson(const AppCommand& command) {
    return Json{{"name", std::string(command.name())}, {"arguments", toJson(command.argumentValues())}};
}

std::optional<AppCommand> dashboardCommandFromJson(const Json& json) {
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) return std::nullopt;
    OxaJSONValue::Object arguments;
    if (const auto found = json.find("arguments"); found != json.end() && !found->is_null()) {
        if (!found->is_object()) return std::nullopt;
        for (const auto& [key, value] : found->items()) arguments[key] = OxaJSONValue::fromEncodedJSON(value);
    }
    try {
        return AppCommand::decodeJSON(json["name"].get<std::string>(), arguments);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

DashboardLeakHeroCardContent DashboardLeakHeroCardContent::make(const DashboardLeakHeroModel& hero) {
    const LeakWorkflowState& workflow = hero.workflow;
    const std::string& leakID = hero.leak.leakId;
    DashboardLeakHeroCardContent content{
        dashboardLeakCommand(workflow.primaryAction, leakID), AppCommand::OpenLeak{leakID}, {}, {}, {}, {}, {}, {}, {},
        {}};
    content.showsTrainButton = workflow.primaryAction == LeakPrimaryAction::train;
    content.trainButtonEnabled = content.showsTrainButton && workflow.primaryActionEnabled;
    if (!content.showsTrainButton) content.trailingDetailText = workflow.detailText;
    content.showsEvidencePanel = hero.evidenceTitle.has_value() && hero.evidenceContext.has_value();
    content.cardLabel = "Priority leak: " + hero.displayName;
    content.trainLabel = "Train " + hero.displayName;
    content.reviewLabel = "Review evidence for " + hero.displayName;
    const std::string status =
        hero.progress ? hero.progress->badgeText : std::string(displayName(workflow.displayStatus));
    const std::string progress = hero.progress ? hero.progress->changeText + " " + hero.progress->sinceText : "";
    content.facts = {
        {"leakID", leakID},
        {"name", hero.displayName},
        {"category", hero.categoryLabel},
        {"summary", hero.summaryText},
        {"sample", hero.sampleText},
        {"current", hero.frequencyPercentText},
        {"target", hero.targetPercentText},
        {"status", status},
        {"progress", progress},
    };
    return content;
}

DashboardPriorityPlaceholderContent
DashboardPriorityPlaceholderContent::make(const UXPresentationState<DashboardPriorityEvidenceModel>& state) {
    DashboardPriorityPlaceholderContent content;
    switch (state.kind()) {
    case UXPresentationStateKind::forming:
    case UXPresentationStateKind::empty: content.actions = DashboardPlaceholderActions::importAndPlay; break;
    case UXPresentationStateKind::error: content.actions = DashboardPlaceholderActions::retry; break;
    case UXPresentationStateKind::loading:
    case UXPresentationStateKind::populated: content.actions = DashboardPlaceholderActions::none; break;
    }
    const std::optional<UXPresentationStateContent> shown = state.content();
    content.facts = {
        {"state", std::string(name(state.kind()))},
        {"title", shown ? shown->title : ""},
        {"message", shown && shown->message ? *shown->message : ""},
    };
    return content;
}

DashboardFooterSlotForm dashboardFooterSlotForm(UXPresentationStateKind kind) {
    switch (kind) {
    case UXPresentationStateKind::populated: return DashboardFooterSlotForm::strip;
    case UXPresentationStateKind::empty: return DashboardFooterSlotForm::none;
    case UXPresentationStateKind::forming:
    case UXPresentationStateKind::loading:
    case UXPresentationStateKind::error: return DashboardFooterSlotForm::status;
    }
    return DashboardFooterSlotForm::none;
}

Json gameFormatScopeOptionsJson(const GameFormatScopePickerModel& picker, std::string_view selectorID) {
    Json options = Json::array();
    for (const GameFormatScopeOption& option :
         GameFormatScopeOption::options(picker.availableGameFormats, picker.selectedGameFormat)) {
        Json json = option;
        json["elementID"] = formatOption(selectorID, option.format);
        json["oxaLabel"] = option.accessibilityLabel();
        json["command"] = dashboardCommandJson(AppCommand::SetAnalysisFormat{option.format});
        json["facts"] = Json{{"format", std::string(rawValue(option.format))},
                             {"selected", option.isSelected},
                             {"hasImportedHands", option.hasImportedHands}};
        options.push_back(std::move(json));
    }
    return options;
}

Json dashboardHomePageJson(const DashboardHomeModel& model) {
    Json json = Json::object();
    json["model"] = modelJsonWithoutEvidence(model);
    json["formatOptions"] = gameFormatScopeOptionsJson(model.header.scopePicker, DashboardOxaElementID::formatSelector);

    Json priority = Json::object();
    if (const DashboardPriorityEvidenceModel* evidence = model.priorityEvidence.value()) {
        priority["form"] = "hero";
        priority["hero"] = heroJson(DashboardLeakHeroCardContent::make(evidence->leak));
    } else {
        const auto placeholder = DashboardPriorityPlaceholderContent::make(model.priorityEvidence);
        priority["form"] = "placeholder";
        priority["placeholder"] = Json{{"actions", std::string(placeholderActionsName(placeholder.actions))},
                                       {"facts", factsJson(placeholder.facts)}};
    }
    json["priority"] = std::move(priority);
    // Each other active leak's two commands, by row id: its review opens it, its primary button
    // runs the command of its primary action.
    Json rowCommands = Json::object();
    if (const DashboardLeakListModel* list = model.otherActiveLeaks.value()) {
        for (const DashboardLeakRowModel& row : list->rows)
            rowCommands[row.id.string()] =
                Json{{"open", dashboardCommandJson(AppCommand::OpenLeak{row.leak.leakId})},
                     {"primary", dashboardCommandJson(dashboardLeakCommand(row.workflow.primaryAction, row.leak.leakId))}};
    }
    json["leakRowCommands"] = std::move(rowCommands);
    json["footerForm"] = std::string(footerFormName(dashboardFooterSlotForm(model.footer.kind())));
    // The fixed commands of the page's own buttons and of the sections' callbacks.
    json["commands"] = Json{
        {"openImportSetup", dashboardCommandJson(AppCommand::OpenImportSetup{})},
        {"openPlay", dashboardCommandJson(AppCommand::OpenRoute{AppTab::play})},
        {"syncNow", dashboardCommandJson(AppCommand::SyncNow{})},
        {"viewFullProfile", dashboardCommandJson(AppCommand::OpenRoute{AppTab::profile})},
    };
    return json;
}

} // namespace oxa
