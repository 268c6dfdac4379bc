/*
 * Turns the dashboard home model into the JSON its page reads, and leak actions into app commands.
 * The page function joins the model without its evidence spots, the format options, the priority
 * slot, the footer's form and the page's commands. Separate content builders first decide what a
 * card or placeholder shows, and the view structs and their encoders then write it out. Commands
 * also have a way back: the JSON written for one can be decoded into a command again. Nothing is
 * stored between calls; the input models are left unchanged.
 */
#include "app/dashboard/DashboardHomePageContent.h"

#include "app/screenmodel/ScreenModelFields.h"
#include "application/coach/contract/OxaElementJson.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "application/dashboard/DashboardHomeCopy.h"
#include "support/OxaJSONValue.h"
#include "application/dashboard/GameFormatScopeOption.h"


namespace oxa {
namespace {

Json factsJson(const std::vector<std::pair<std::string, std::string>>& facts) {
    // Starting from an object makes an empty list come out as {} rather than null. If a key occurs
    // twice, the later value wins.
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
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new enumerator is left out.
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

// The hero card as the page reads it: its commands, buttons, labels and coach elements.
struct DashboardHeroView {
    Json primaryCommand;
    Json reviewCommand;
    bool showsTrainButton = false;
    bool trainButtonEnabled = false;
    // Filled only when there is no train button, whose place the text takes.
    Nullable<std::string> trailingDetailText;
    bool showsEvidencePanel = false;
    std::string cardLabel;
    std::string trainLabel;
    std::string reviewLabel;
    Json element;
    Json trainElement;
    Json reviewElement;
};
// The list repeats the struct's fields, and their names are the keys the page reads: a field that
// is added or renamed above has to be changed here as well.
OXA_JSON_ENCODER(DashboardHeroView, primaryCommand, reviewCommand, showsTrainButton, trainButtonEnabled,
                 trailingDetailText, showsEvidencePanel, cardLabel, trainLabel, reviewLabel, element, trainElement,
                 reviewElement)

DashboardHeroView heroView(const DashboardLeakHeroCardContent& content) {
    // The values are given by position, so their order must follow the struct's. Swapping two
    // neighbouring labels or flags would still compile. The card's coach element carries the facts
    // and no command, while the two buttons carry their commands and no facts.
    return DashboardHeroView{
        dashboardCommandJson(content.primaryCommand),
        dashboardCommandJson(content.reviewCommand),
        content.showsTrainButton,
        content.trainButtonEnabled,
        content.trailingDetailText,
        content.showsEvidencePanel,
        content.cardLabel,
        content.trainLabel,
        content.reviewLabel,
        OxaElementJson{DashboardOxaElementID::priorityLeakCard, content.cardLabel, OxaElementRole::card, std::nullopt,
                       OxaElementPolicy::oxaAllowed, true, factsJson(content.facts)}
            .json(),
        OxaElementJson{DashboardOxaElementID::priorityLeakTrain, content.trainLabel, OxaElementRole::button,
                       content.primaryCommand, OxaElementPolicy::oxaAllowed, content.trainButtonEnabled}
            .json(),
        OxaElementJson{DashboardOxaElementID::priorityLeakReview, content.reviewLabel, OxaElementRole::button,
                       content.reviewCommand}
            .json()};
}

// The placeholder's buttons by name ("importAndPlay", "retry" or "none") and its coach element.
struct DashboardPlaceholderView {
    std::string actions;
    Json element;
};
OXA_JSON_ENCODER(DashboardPlaceholderView, actions, element)

// The priority slot: the hero card, or the placeholder that stands in for it.
struct DashboardPriorityView {
    // Goes with exactly one of the two fields below: "hero" with the hero, "placeholder" with the
    // placeholder.
    std::string form;
    std::optional<DashboardHeroView> hero;
    std::optional<DashboardPlaceholderView> placeholder;
};
OXA_JSON_ENCODER(DashboardPriorityView, form, hero, placeholder)

// The command the page hands the summary row for the style card's "View full profile"; every
// other control carries its command in its coach element.
struct DashboardPageCommands {
    Json viewFullProfile;
};
OXA_JSON_ENCODER(DashboardPageCommands, viewFullProfile)

struct DashboardFormatOptionFacts {
    std::string format;
    bool selected = false;
    bool hasImportedHands = false;
};
OXA_JSON_ENCODER(DashboardFormatOptionFacts, format, selected, hasImportedHands)

// An option of the format control: the option's form with its coach element, whose command the
// option runs.
struct DashboardFormatOptionView {
    GameFormatScopeOption option;
    Json element;
};
OXA_SCREEN_MODEL_EXTENDING(DashboardFormatOptionView, option, element)

// The page draws no evidence spot of a leak, and a leak of a large account holds thousands, which
// the window would convert on its own thread on every change of the page. So the leaks go to the
// view without them: each is written with its last spot alone (a set is never empty, and the
// copy shares the spots) and the key is then taken out.
Leak leakForWriting(Leak leak) {
    // The leak is taken by value, so the caller's keeps its spots. A leak with 3000 spots is
    // written with one, and that one is erased from the JSON afterwards.
    leak.evidenceSpots = LeakEvidenceSet({leak.evidenceSpots.lastSpot()});
    return leak;
}

void dropEvidenceSpots(Json& leak) { leak.erase("evidenceSpots"); }

Json modelJsonWithoutEvidence(const DashboardHomeModel& model) {
    // The changes are made to a copy. A populated state gives only read access to its value, so a
    // changed value has to be wrapped in a new populated state.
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
    // Asked only for a populated state: indexing a missing key of a JSON object inserts it, which
    // would add null entries to a loading or failed state. The path names the leak twice because
    // the hero model, itself under "leak", holds the leak record under the same key; a list row
    // holds the record directly.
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
    // A value outside the enumeration falls back to opening the leak, which starts nothing.
    return AppCommand::OpenLeak{leakID};
}

Json dashboardCommandJson(const AppCommand& command) { return oxaCommandJson(command); }

// Reads a command from JSON and answers bad input with nullopt rather than an exception from the
// decoder. Missing arguments and null arguments both count as none, so {"name": "X"} and {"name":
// "X", "arguments": null} are decoded alike; arguments of any other non-object kind are refused.
std::optional<AppCommand> dashboardCommandFromJson(const Json& json) {
    // The order matters: the object test has to come before the key test, and the key test before
    // the indexing, which on a constant JSON object needs the key to exist.
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) return std::nullopt;
    OxaJSONValue::Object arguments;
    if (const auto found = json.find("arguments"); found != json.end() && !found->is_null()) {
        if (!found->is_object()) return std::nullopt;
        for (const auto& [key, value] : found->items()) arguments[key] = OxaJSONValue::fromEncodedJSON(value);
    }
    try {
        return AppCommand::decodeJSON(json["name"].get<std::string>(), arguments);
    } catch (const std::exception&) {
        // The decoder reports by exception what it cannot turn into a command; here that becomes
        // the same empty answer as malformed JSON.
        return std::nullopt;
    }
}

DashboardLeakHeroCardContent DashboardLeakHeroCardContent::make(const DashboardLeakHeroModel& hero) {
    const LeakWorkflowState& workflow = hero.workflow;
    const std::string& leakID = hero.leak.leakId;
    // Only the two commands are given here, by position; the empty braces stand for the fields set
    // below. The review command opens the leak whatever the workflow says, while the primary one
    // follows the workflow's action.
    DashboardLeakHeroCardContent content{
        dashboardLeakCommand(workflow.primaryAction, leakID), AppCommand::OpenLeak{leakID}, {}, {}, {}, {}, {}, {}, {},
        {}};
    content.showsTrainButton = workflow.primaryAction == LeakPrimaryAction::train;
    // Enabled implies shown. With a review action the primary command opens the leak, no train
    // button is shown, and the train element is still written, but as disabled.
    content.trainButtonEnabled = content.showsTrainButton && workflow.primaryActionEnabled;
    if (!content.showsTrainButton) content.trailingDetailText = workflow.detailText;
    // The panel needs both its title and its context; with one of them missing it is left out.
    content.showsEvidencePanel = hero.evidenceTitle.has_value() && hero.evidenceContext.has_value();
    content.cardLabel = "Priority leak: " + hero.displayName;
    content.trainLabel = "Train " + hero.displayName;
    content.reviewLabel = "Review evidence for " + hero.displayName;
    // The progress badge, where there is one, takes precedence over the workflow's own status.
    const std::string status =
        hero.progress ? hero.progress->badgeText : std::string(displayName(workflow.displayStatus));
    // Without progress the text is empty but its key is still written, so the facts have the same
    // keys for every leak.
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
    // Forming and empty both offer import and play, since more hands are what they lack; an error
    // offers a retry. Populated is listed to complete the switch, as the page then shows the hero
    // card and does not ask for a placeholder.
    switch (state.kind()) {
    case UXPresentationStateKind::forming:
    case UXPresentationStateKind::empty: content.actions = DashboardPlaceholderActions::importAndPlay; break;
    case UXPresentationStateKind::error: content.actions = DashboardPlaceholderActions::retry; break;
    case UXPresentationStateKind::loading:
    case UXPresentationStateKind::populated: content.actions = DashboardPlaceholderActions::none; break;
    }
    // A state may have no content, and content may have no message; either gap becomes an empty
    // string, so that all three facts are present.
    const std::optional<UXPresentationStateContent> shown = state.content();
    content.facts = {
        {"state", std::string(name(state.kind()))},
        {"title", shown ? shown->title : ""},
        {"message", shown && shown->message ? *shown->message : ""},
    };
    return content;
}

DashboardFooterSlotForm dashboardFooterSlotForm(UXPresentationStateKind kind) {
    // Unlike the priority slot, the footer treats empty and forming differently: an empty footer
    // disappears, while a forming, loading or failed one shows its status.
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
    // Each option carries its own command to select its format, and its element is enabled even
    // when the format is already selected or has no imported hands; those two conditions are told
    // through the facts. The selector's id goes into each option's element id, so that options of
    // different selectors can be told apart.
    std::vector<DashboardFormatOptionView> options;
    for (const GameFormatScopeOption& option :
         GameFormatScopeOption::options(picker.availableGameFormats, picker.selectedGameFormat))
        options.push_back(DashboardFormatOptionView{
            option, OxaElementJson{formatOption(selectorID, option.format), option.accessibilityLabel(),
                                   OxaElementRole::chip, AppCommand::SetAnalysisFormat{option.format},
                                   OxaElementPolicy::oxaAllowed, true,
                                   DashboardFormatOptionFacts{std::string(rawValue(option.format)), option.isSelected,
                                                              option.hasImportedHands}}
                        .json()});
    // The vector is converted to a JSON array on return, in the order the options were given.
    return options;
}

namespace {

// The whole page as it is written, each field becoming a top-level key.
struct DashboardHomePage {
    Json model;
    Json formatOptions;
    DashboardPriorityView priority;
    std::string footerForm;
    DashboardPageCommands commands;
};
OXA_JSON_ENCODER(DashboardHomePage, model, formatOptions, priority, footerForm, commands)

} // namespace

Json dashboardHomePageJson(const DashboardHomeModel& model) {
    DashboardHomePage page;
    // The spots have to be left out here, before the encoding, since the other parts of the page
    // are written separately and do not touch the model's JSON.
    page.model = modelJsonWithoutEvidence(model);
    page.formatOptions = gameFormatScopeOptionsJson(model.header.scopePicker, DashboardOxaElementID::formatSelector);
    // The value is there only in a populated state, the same test that the model's JSON uses, so
    // the slot's form and the model cannot disagree.
    if (const DashboardPriorityEvidenceModel* evidence = model.priorityEvidence.value()) {
        page.priority.form = "hero";
        page.priority.hero = heroView(DashboardLeakHeroCardContent::make(evidence->leak));
    } else {
        const auto placeholder = DashboardPriorityPlaceholderContent::make(model.priorityEvidence);
        page.priority.form = "placeholder";
        // The placeholder uses the hero card's element id, so the slot is found under one id in
        // both forms. There is no leak to name, so the section's title serves as its label.
        page.priority.placeholder = DashboardPlaceholderView{
            std::string(placeholderActionsName(placeholder.actions)),
            OxaElementJson{DashboardOxaElementID::priorityLeakCard, std::string(DashboardHomeCopy::prioritySectionTitle),
                           OxaElementRole::card, std::nullopt, OxaElementPolicy::oxaAllowed, true,
                           factsJson(placeholder.facts)}
                .json()};
    }
    // The form is derived from the state's kind alone; the footer's content reaches the page
    // through the model.
    page.footerForm = std::string(footerFormName(dashboardFooterSlotForm(model.footer.kind())));
    page.commands = DashboardPageCommands{dashboardCommandJson(AppCommand::OpenRoute{AppTab::profile})};
    return page;
}

} // namespace oxa
