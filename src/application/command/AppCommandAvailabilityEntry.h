#pragma once

#include "application/command/AppCommand.h"
#include "application/command/AppCommandDescriptor.h"
#include "application/command/CommandAvailability.h"
#include "application/command/CommandChoice.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

struct AppState;

// One command of the table judged against the current state for the coach's view of the
// screen: whether it can run now and, for a command whose argument is picked from a list, which
// values are on offer. Availability is decided by the rules that guard execution, on a sample
// (probe) command made from the state; when no sample can be made a reason is chosen by the
// activity the command's row declares, else by name.
struct AppCommandAvailabilityEntry {
    const AppCommandDescriptor* descriptor = nullptr;
    CommandAvailability availability;
    std::vector<CommandChoice> choices;

    // One entry per descriptor, in table order: always 69. Judged for the party that would ask:
    // for the coach, a command it may not run is never available, and a switch counts as
    // available when the coach may turn it off.
    static std::vector<AppCommandAvailabilityEntry> entries(const AppState& state,
                                                            AppCommandOrigin origin = AppCommandOrigin::player);
    // The values a command's picked argument may take now; empty for the other commands.
    static std::vector<CommandChoice> choicesFor(std::string_view commandName, const AppState& state);
    // The id of the open activity the command targets, or none.
    static std::optional<std::string> activityID(std::string_view commandName, const AppState& state);
    // The command made from sample values of the state; none when a value is missing or the
    // sample does not decode.
    static std::optional<AppCommand> probeCommand(const AppCommandDescriptor& descriptor, const AppState& state,
                                                  AppCommandOrigin origin = AppCommandOrigin::player);
    static CommandAvailability fallbackAvailability(const AppCommandDescriptor& descriptor, const AppState& state);

    friend bool operator==(const AppCommandAvailabilityEntry&, const AppCommandAvailabilityEntry&) = default;
};

} // namespace oxa
