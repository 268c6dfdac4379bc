/*
 * Runs every route change through show(), which stores the route, raises the version and only then
 * emits, so a listener reads the new state. setRoute and navigate first drop a route equal to the
 * current one, while goBack falls through overlay, history and tab root in that order.
 */
#include "application/navigation/AppRouteStore.h"

#include <cstdlib>
#include <limits>
#include <utility>

namespace oxa {

int64_t NavigationSupersession::advance() {
    // Signed overflow would be undefined, and a wrapped value could match one that a waiting
    // navigation still remembers.
    if (generation_ == std::numeric_limits<int64_t>::max()) std::abort();
    return ++generation_;
}

AppRouteStore::AppRouteStore(AppRoute route, QObject* parent) : QObject(parent), route_(std::move(route)) {}

void AppRouteStore::show(AppRoute route) {
    route_ = std::move(route);
    ++version_;
    Q_EMIT changed();
}

void AppRouteStore::setRoute(const AppRoute& route) {
    if (route == route_) return;
    show(route);
}

void AppRouteStore::navigate(const AppRoute& route) {
    if (route == route_) return;
    // The old tab's entries go, but the route being left is still pushed, so the first step back
    // from the new tab leads to it.
    if (route.tab != route_.tab) history_.clear();
    history_.push_back(route_);
    show(route);
}

bool AppRouteStore::goBack() {
    if (const auto withoutOverlay = route_.dismissingOverlay()) {
        setRoute(*withoutOverlay);
        return true;
    }
    if (!history_.empty()) {
        // Shown even when equal to the current route: the history entry is used up either way.
        AppRoute previous = std::move(history_.back());
        history_.pop_back();
        show(std::move(previous));
        return true;
    }
    if (!route_.isTabRoot()) {
        setRoute(AppRoute::forTab(route_.tab));
        return true;
    }
    return false;
}

void AppRouteStore::replaceDetail(const AppRoute::Detail& detail) { setRoute(route_.replacingDetail(detail)); }

void AppRouteStore::openHelpCenter(const std::string& topicID) {
    setRoute(route_.presentingOverlay(AppRoute::Overlay::helpCenter(topicID)));
}

void AppRouteStore::restart(const AppRoute& route) {
    // Raised even when the route is equal and setRoute emits nothing.
    navigations_.advance();
    history_.clear();
    setRoute(route);
}

} // namespace oxa
