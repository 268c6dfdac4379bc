#pragma once

#ifndef Q_MOC_RUN
#include "application/command/AppCommand.h"
#endif

namespace oxa {

// Where the account's shell sends its app commands (the navigation bar, the menus, the help
// button, an accepted proactive moment). The account's command center is the real performer;
// the shell never writes the route itself.
class AccountCommandPerforming {
public:
    virtual ~AccountCommandPerforming() = default;
    // Starts the command and returns; its result is the performer's to show.
    virtual void perform(const AppCommand& command) = 0;
};

} // namespace oxa
