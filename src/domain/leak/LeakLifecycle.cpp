/*
 * Translates the leak status enums to and from text through constant tables. Each enum has one
 * table of raw values, used for lookup in both directions, and one of display names, used only
 * from case to text. The JSON coders share the raw tables, so the text in JSON and the result of
 * rawValue come from the same rows. A new enum case needs a row in both of its tables and a higher
 * count in their types.
 */
#include "domain/leak/LeakLifecycle.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// Records already written hold these texts, so changing one leaves the old text without a matching
// row when it is read again.
constexpr raw::Table<LeakLifecycle, 4> lifecycleTable{{
    {LeakLifecycle::new_, "new"},
    {LeakLifecycle::recurring, "recurring"},
    {LeakLifecycle::improving, "improving"},
    {LeakLifecycle::resolved, "resolved"},
}};
// No lookup goes from a name back to a case, so this wording can change without affecting JSON.
constexpr raw::Table<LeakLifecycle, 4> lifecycleNames{{
    {LeakLifecycle::new_, "New"},
    {LeakLifecycle::recurring, "Recurring"},
    {LeakLifecycle::improving, "Improving"},
    {LeakLifecycle::resolved, "Resolved"},
}};
constexpr raw::Table<LeakFixState, 2> fixStateTable{{
    {LeakFixState::awareness, "awareness"},
    {LeakFixState::awaitingRetest, "awaiting_retest"},
}};
constexpr raw::Table<LeakFixState, 2> fixStateNames{{
    {LeakFixState::awareness, "Awareness"},
    {LeakFixState::awaitingRetest, "Awaiting Retest"},
}};
// Shares texts with the lifecycle and fix state tables: "improving" stands both here and in
// lifecycleTable, so a raw text alone does not tell which enum it came from.
constexpr raw::Table<LeakDisplayStatus, 6> displayStatusTable{{
    {LeakDisplayStatus::new_, "new"},
    {LeakDisplayStatus::recurring, "recurring"},
    {LeakDisplayStatus::training, "training"},
    {LeakDisplayStatus::awaitingRetest, "awaiting_retest"},
    {LeakDisplayStatus::improving, "improving"},
    {LeakDisplayStatus::resolved, "resolved"},
}};
constexpr raw::Table<LeakDisplayStatus, 6> displayStatusNames{{
    {LeakDisplayStatus::new_, "New"},
    {LeakDisplayStatus::recurring, "Recurring"},
    {LeakDisplayStatus::training, "Training"},
    {LeakDisplayStatus::awaitingRetest, "Await Retest"},
    {LeakDisplayStatus::improving, "Improving"},
    {LeakDisplayStatus::resolved, "Resolved"},
}};
// The retest text here is "await_retest", while fix state and display status use
// "awaiting_retest"; that longer form matches no row of this table.
constexpr raw::Table<LeakPrimaryAction, 3> primaryActionTable{{
    {LeakPrimaryAction::review, "review"},
    {LeakPrimaryAction::train, "train"},
    {LeakPrimaryAction::awaitRetest, "await_retest"},
}};
constexpr raw::Table<LeakPrimaryAction, 3> primaryActionNames{{
    {LeakPrimaryAction::review, "Review"},
    {LeakPrimaryAction::train, "Train"},
    {LeakPrimaryAction::awaitRetest, "Await Retest"},
}};
} // namespace

std::string_view rawValue(LeakLifecycle lifecycle) { return raw::valueOf(lifecycleTable, lifecycle); }
std::optional<LeakLifecycle> leakLifecycleFromRaw(std::string_view text) { return raw::caseOf(lifecycleTable, text); }
std::string_view displayName(LeakLifecycle lifecycle) { return raw::valueOf(lifecycleNames, lifecycle); }
OXA_RAW_VALUE_CODERS(LeakLifecycle, lifecycleTable, "LeakLifecycle")

std::string_view rawValue(LeakFixState state) { return raw::valueOf(fixStateTable, state); }
std::optional<LeakFixState> leakFixStateFromRaw(std::string_view text) { return raw::caseOf(fixStateTable, text); }
std::string_view displayName(LeakFixState state) { return raw::valueOf(fixStateNames, state); }
OXA_RAW_VALUE_CODERS(LeakFixState, fixStateTable, "LeakFixState")

std::string_view rawValue(LeakDisplayStatus status) { return raw::valueOf(displayStatusTable, status); }
std::optional<LeakDisplayStatus> leakDisplayStatusFromRaw(std::string_view text) {
    return raw::caseOf(displayStatusTable, text);
}
std::string_view displayName(LeakDisplayStatus status) { return raw::valueOf(displayStatusNames, status); }

std::string_view rawValue(LeakPrimaryAction action) { return raw::valueOf(primaryActionTable, action); }
std::optional<LeakPrimaryAction> leakPrimaryActionFromRaw(std::string_view text) {
    return raw::caseOf(primaryActionTable, text);
}
std::string_view displayName(LeakPrimaryAction action) { return raw::valueOf(primaryActionNames, action); }
OXA_RAW_VALUE_CODERS(LeakPrimaryAction, primaryActionTable, "LeakPrimaryAction")

} // namespace oxa
