#pragma once

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "application/navigation/AppRoute.h"
#endif

#include <QObject>

#include <cstdint>
#include <vector>

namespace oxa {

// The account's navigation generation: a navigation that waits remembers the value it was
// given and gives up when, after a wait, the value has moved on.
class NavigationSupersession {
public:
    int64_t generation() const { return generation_; }
    // Raises the generation by one; running past the largest value stops the process.
    int64_t advance();

private:
    int64_t generation_ = 0;
};

// Where the player is in the signed-in window: the current route, a counter of its changes and
// the back history, oldest first. One per account context; main thread only. `changed` is
// emitted once for every change of the route.
class AppRouteStore final : public QObject {
    Q_OBJECT

public:
    explicit AppRouteStore(AppRoute route, QObject* parent = nullptr);

    const AppRoute& route() const { return route_; }
    // Rises by one on every change of the route made here.
    int64_t version() const { return version_; }
    const std::vector<AppRoute>& history() const { return history_; }
    NavigationSupersession& navigations() { return navigations_; }
    const NavigationSupersession& navigations() const { return navigations_; }

    // Replaces the route without touching the history; an equal route changes nothing.
    void setRoute(const AppRoute& route);
    // Moves forward, remembering the current route; a new tab starts the history again.
    void navigate(const AppRoute& route);
    // Closes the overlay, else returns to the last route of the history, else to the tab's
    // root; false when there was nowhere to go.
    bool goBack();
    // The same tab and overlay with another detail, without a history entry.
    void replaceDetail(const AppRoute::Detail& detail);
    // The Help Center over the current tab and detail, without a history entry.
    void openHelpCenter(const std::string& topicID);
    // Empties the back history; the route stays.
    void clearHistory() { history_.clear(); }
    // Supersedes every navigation under way, forgets the history and shows the route: how the
    // application puts the player somewhere new.
    void restart(const AppRoute& route);

Q_SIGNALS:
    void changed();

private:
    void show(AppRoute route);

    AppRoute route_;
    int64_t version_ = 0;
    std::vector<AppRoute> history_;
    NavigationSupersession navigations_;
};

} // namespace oxa
