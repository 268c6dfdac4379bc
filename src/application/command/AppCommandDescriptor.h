#pragma once

#include "application/command/AppCommand.h"
#include "application/command/AppCommandArgumentReader.h"
#include "application/command/CommandArgumentSchema.h"
#include "application/command/CommandPolicy.h"
#include "application/command/CommandScopeKind.h"

#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// One command as the coach learns of it and as a named command is decoded: its name, the
// sentence for the coach, its argument schema, scope kind and coach policy, and the function
// that reads its arguments into the command (validating the keys first). The ordered table of
// 69 descriptors is the one source of the manifest, the availability entries and decoding.
// The open activity a command acts on, as its row declares it; `none` for the commands that
// need no open activity (or act on whichever the route shows, like "exit_activity").
enum class CommandActivity { none, lesson, drill, replay, practice, guidedReview };

struct AppCommandDescriptor {
    std::string name;
    std::string description;
    CommandArgumentSchema argumentSchema;
    CommandScopeKind scopeKind = CommandScopeKind::none;
    CommandPolicy policy = CommandPolicy::oxaAllowed;
    AppCommand (*decode)(const AppCommandArgumentReader& reader) = nullptr;
    CommandActivity activity = CommandActivity::none;

    // The table, in the order of the commands (first "open_route", last "stop_speaking").
    // Built once, on first use, from any thread; read-only afterwards.
    static const std::vector<AppCommandDescriptor>& all();
    // The descriptor of that exact name (case-sensitive, untrimmed), or none.
    static const AppCommandDescriptor* byName(std::string_view name);
};

} // namespace oxa
