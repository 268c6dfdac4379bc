#pragma once

#include "application/command/AppCommand.h"
#include "application/dashboard/DashboardHomeModel.h"
#include "support/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace oxa {

// What the dashboard home page decides beyond drawing its model: which command each control
// and callback stands for, which buttons a slot shows, and what the coach reads of the cards
// it builds. Pure; the QML draws the result and decides nothing.

// The command of a leak's primary action: review opens the leak, train starts a drill,
// awaitRetest waits for the retest; each with the leak's catalogue id.
AppCommand dashboardLeakCommand(LeakPrimaryAction action, const std::string& leakID);

// A command as QML hands it back: {"name", "arguments"}.
Json dashboardCommandJson(const AppCommand& command);
// The way back; none for anything that is not one known command with valid arguments.
std::optional<AppCommand> dashboardCommandFromJson(const Json& json);

// The priority leak hero card's choices.
struct DashboardLeakHeroCardContent {
    AppCommand primaryCommand;
    AppCommand reviewCommand;
    bool showsTrainButton = false;
    bool trainButtonEnabled = false;
    // The workflow's detail at the end of the actions row; shown only without a train button.
    std::optional<std::string> trailingDetailText;
    // Both the evidence title and its context are present.
    bool showsEvidencePanel = false;
    std::string cardLabel;
    std::string trainLabel;
    std::string reviewLabel;
    // The card's coach facts, in their order.
    std::vector<std::pair<std::string, std::string>> facts;

    static DashboardLeakHeroCardContent make(const DashboardLeakHeroModel& hero);
};

// The priority placeholder's buttons by the state's kind: "Import hands" and "Play against OXA"
// while forming or empty, "Retry" after an error, none while loading.
enum class DashboardPlaceholderActions { importAndPlay, retry, none };

struct DashboardPriorityPlaceholderContent {
    DashboardPlaceholderActions actions = DashboardPlaceholderActions::none;
    // "state", "title", "message"; an absent message is the empty string.
    std::vector<std::pair<std::string, std::string>> facts;

    static DashboardPriorityPlaceholderContent make(const UXPresentationState<DashboardPriorityEvidenceModel>& state);
};

// The footer slot: the strip when populated, nothing when empty, the status row otherwise.
enum class DashboardFooterSlotForm { strip, none, status };
DashboardFooterSlotForm dashboardFooterSlotForm(UXPresentationStateKind kind);

// The options of a game-format scope control, each with its coach element ("element": a chip
// under the selector's id with its coach label, facts and the command the option runs).
Json gameFormatScopeOptionsJson(const GameFormatScopePickerModel& picker, std::string_view selectorID);

// Everything the home page draws: {"model": the home model (its leaks without their evidence
// spots, which the page never draws), "formatOptions", "priority", "footerForm", "commands"}.
// The priority holds {"form": "hero" or "placeholder"} and that form's content with its coach
// elements; each option carries its coach element.
Json dashboardHomePageJson(const DashboardHomeModel& model);

} // namespace oxa
