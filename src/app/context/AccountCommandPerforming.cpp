/*
 * Turns commands to open a tab, a help topic or a leak, or to go back, into calls on the route
 * store; a command of another kind is only logged.
 */
#include "app/context/AccountCommandPerforming.h"

#include "application/navigation/AppRouteStore.h"
#include "support/Log.h"

namespace oxa {

RouteCommandPerformer::RouteCommandPerformer(AppRouteStore* routeStore) : routeStore_(routeStore) {}

void RouteCommandPerformer::perform(const AppCommand& command) {
    // Without a route store the command is dropped, and not even logged.
    if (!routeStore_) return;
    if (const auto* open = std::get_if<AppCommand::OpenRoute>(&command.value)) {
        routeStore_->navigate(AppRoute::forTab(open->tab));
    } else if (const auto* help = std::get_if<AppCommand::OpenHelpTopic>(&command.value)) {
        routeStore_->openHelpCenter(help->topicID.value_or("overview"));
    } else if (const auto* leak = std::get_if<AppCommand::OpenLeak>(&command.value)) {
        AppRoute route = AppRoute::forTab(AppTab::dashboard);
        // The detail is set before navigating, so dashboard and deep dive arrive as one route.
        route.detail = AppRoute::Detail::leakDeepDive(leak->leakID);
        routeStore_->navigate(route);
    } else if (std::holds_alternative<AppCommand::GoBack>(command.value)) {
        routeStore_->goBack();
    } else {
        log::category("AppCommands")->info("The command {} is not available yet", command.name());
    }
}

} // namespace oxa
