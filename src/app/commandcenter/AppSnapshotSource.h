#pragma once

#ifndef Q_MOC_RUN
#include "app/commandcenter/AppCommandCenter.h"
#include "app/commandcenter/AppRouteFactsSource.h"
#include "application/coach/contract/OxaCommandAvailability.h"
#include "application/coach/contract/OxaSnapshotHero.h"
#include "application/command/CommandChoice.h"
#endif

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One command the coach may run right now, with the values its picked argument may take.
struct OxaCommandAvailabilityEntry {
    std::string name;
    bool available = true;
    std::optional<std::string> reason;
    std::vector<CommandChoice> choices;

    // The entry as the coach's screen snapshot carries it, within the contract's bounds: the
    // reason only for an unavailable command, no choices when the entry has none.
    OxaCommandAvailability contractValue() const;

    friend bool operator==(const OxaCommandAvailabilityEntry&, const OxaCommandAvailabilityEntry&) = default;
};

// Tells the coach when what it should see has changed, and supplies the hero and the commands
// it may run now. Every change of the route, of the set of open activities, of the
// dashboard's snapshot and of the profile report the facts hold raises `version` by one and
// emits `changed` once; the coach side
// debounces. A change of the set of activities is counted on the next turn of the event loop,
// after it has been applied. The open lesson, drill, replay, practice session and deep dive are
// watched too: a notification of one is looked at on the next turn of the event loop and counted
// only when what the coach is told of that activity (its facts and its activity state) differs
// from what it was told at the last count. The coach rebuilds its whole snapshot on every count,
// so a move that also moves the route (a replay's step, a lesson's step) counts once, and a
// redraw, a repeated command or a timer read that changes nothing counts not at all. Reads the
// command center's live objects on demand and keeps only that last account of each open
// activity. Main thread only.
class AppSnapshotSource final : public QObject {
    Q_OBJECT

public:
    // The account context releases the source before the center; a source the coach's layer
    // still holds after the center has gone counts nothing more of the activities.
    explicit AppSnapshotSource(AppCommandCenter& center, QObject* parent = nullptr);

    AppCommandCenter& center() const { return *center_; }
    int64_t version() const { return version_; }

    std::optional<OxaSnapshotHero> snapshotHero() const;
    // The commands the coach can run now, in the order of the command vocabulary; judged as the
    // coach asking, so what it may only point at is never on offer.
    std::vector<OxaCommandAvailabilityEntry> commandAvailability() const;

Q_SIGNALS:
    void changed();

private:
    // One open activity being watched.
    struct ObservedActivity {
        QMetaObject::Connection connection;
        // Reads what the coach is told of the activity now and keeps it; true when that differs
        // from what was kept before. False once the activity has left its slot.
        std::function<bool()> retell;
    };

    void bindActivities();
    // Watches the activity in one slot of the open activities, if any: `account` reads what the
    // coach is told of it.
    template <class Controller, class Account>
    void observeActivity(Controller* (AppActivities::*slot)() const, Account account);
    // Counts the open activities' notifications of the last turn that changed what the coach is told.
    void checkActivities();
    void bumpVersion();
    void count();

    // Guarded: the coach's layer can keep the source past the center, and the checks run a turn
    // of the event loop after what caused them.
    QPointer<AppCommandCenter> center_;
    AppRouteFactsSource facts_;
    std::vector<ObservedActivity> observed_;
    int64_t version_ = 0;
};

} // namespace oxa
