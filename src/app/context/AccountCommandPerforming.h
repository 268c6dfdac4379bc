#pragma once

#ifndef Q_MOC_RUN
#include "application/command/AppCommand.h"
#endif

#include <QPointer>

#include <functional>
#include <memory>

namespace oxa {

class AppRouteStore;

// Where the account's shell sends its app commands (the navigation bar, the menus, the help
// button, an accepted proactive moment). The account's command center is the real performer;
// the shell never writes the route itself.
class AccountCommandPerforming {
public:
    virtual ~AccountCommandPerforming() = default;
    // Starts the command and returns; its result is the performer's to show.
    virtual void perform(const AppCommand& command) = 0;
};

// The performer an account runs with until its command center is built: the navigation
// commands move the account's route store (a tab, a leak, the help centre, back); any other
// command is logged as not available here and does nothing.
class RouteCommandPerformer final : public AccountCommandPerforming {
public:
    explicit RouteCommandPerformer(AppRouteStore* routeStore);
    void perform(const AppCommand& command) override;

private:
    QPointer<AppRouteStore> routeStore_;
};

} // namespace oxa
