#include "app/commandcenter/AppSnapshotSource.h"

#include "app/commandcenter/StoredProfileReportCache.h"
#include "application/command/AppCommandAvailabilityEntry.h"

#include <QTimer>

#include <memory>
#include <utility>

namespace oxa {

AppSnapshotSource::AppSnapshotSource(AppCommandCenter& center, QObject* parent)
    : QObject(parent), center_(&center), facts_(center) {
    // Only later changes count: the values current now are what the coach starts from.
    connect(&center.routeStore(), &AppRouteStore::changed, this, &AppSnapshotSource::bumpVersion);
    connect(&center.activities(), &AppActivities::changed, this, [this] {
        // Counted once the change has been applied, so the coach reads the new set; binding
        // reads what it is told of each activity now open.
        QTimer::singleShot(0, this, [this] {
            bindActivities();
            count();
        });
    });
    if (DashboardStore* dashboard = center.appModel().dashboardStore())
        connect(dashboard, &DashboardStore::snapshotChanged, this, &AppSnapshotSource::bumpVersion);
    // A profile report read after the coach was told of the profile's screen.
    connect(&center.profileReports(), &StoredProfileReportCache::changed, this, &AppSnapshotSource::bumpVersion);
    bindActivities();
}

template <class Controller, class Account>
void AppSnapshotSource::observeActivity(Controller* (AppActivities::*slot)() const, Account account) {
    Controller* controller = (center_->activities().*slot)();
    if (!controller) return;
    auto told = std::make_shared<decltype(account())>(account());
    ObservedActivity observed;
    // Read a turn of the event loop after the notification: by then the controller may have been
    // released, and the center with it.
    observed.retell = [this, watched = QPointer<Controller>(controller), slot, account, told] {
        // A controller whose slot already holds another (or none) is on its way out: the change
        // of the set covers it.
        if (!center_ || !watched || (center_->activities().*slot)() != watched.data()) return false;
        auto now = account();
        if (now == *told) return false;
        *told = std::move(now);
        return true;
    };
    // Notified as the change happens; looked at once the command or redraw has run to its end.
    observed.connection = connect(controller, &Controller::changed, this, [this] {
        QTimer::singleShot(0, this, &AppSnapshotSource::checkActivities);
    });
    observed_.push_back(std::move(observed));
}

void AppSnapshotSource::bindActivities() {
    for (const ObservedActivity& observed : observed_) disconnect(observed.connection);
    observed_.clear();
    // Bound a turn after the set changed: a center released meanwhile leaves nothing to watch.
    if (!center_) return;
    observeActivity(&AppActivities::lesson, [this] { return std::pair(facts_.lessonFacts(), facts_.lessonActivity()); });
    observeActivity(&AppActivities::drill, [this] { return std::pair(facts_.drillFacts(), facts_.drillActivity()); });
    observeActivity(&AppActivities::replay, [this] { return std::pair(facts_.replayFacts(), facts_.replayActivity()); });
    observeActivity(&AppActivities::play, [this] { return std::pair(facts_.playFacts(), facts_.playActivity()); });
    observeActivity(&AppActivities::deepDive, [this] {
        const LeakDeepDiveController* deepDive = center_->activities().deepDive();
        return deepDive ? std::optional(facts_.leakFacts(deepDive->leak().leakId)) : std::nullopt;
    });
    // The session review is a value set through its slot: the set's own change covers it.
}

void AppSnapshotSource::checkActivities() {
    bool moved = false;
    for (const ObservedActivity& observed : observed_) moved = observed.retell() || moved;
    if (moved) count();
}

void AppSnapshotSource::bumpVersion() {
    // Every count makes the coach read the whole snapshot again, so from here on it has been
    // told each open activity as it stands.
    for (const ObservedActivity& observed : observed_) observed.retell();
    count();
}

void AppSnapshotSource::count() {
    ++version_;
    Q_EMIT changed();
}

std::optional<OxaSnapshotHero> AppSnapshotSource::snapshotHero() const {
    const AppSettings& settings = *center_->appModel().settings();
    return OxaSnapshotHero::build(settings.activeHeroUsername(), settings.activePokerIdentity(),
                                  center_->appModel().effectiveGameFormat());
}

OxaCommandAvailability OxaCommandAvailabilityEntry::contractValue() const {
    std::optional<std::vector<OxaCommandChoice>> contractChoices;
    if (!choices.empty()) {
        contractChoices.emplace();
        contractChoices->reserve(choices.size());
        for (const CommandChoice& choice : choices) contractChoices->emplace_back(choice.id, choice.label);
    }
    return OxaCommandAvailability(name, available, available ? std::nullopt : reason, std::move(contractChoices));
}

std::vector<OxaCommandAvailabilityEntry> AppSnapshotSource::commandAvailability() const {
    std::vector<OxaCommandAvailabilityEntry> available;
    // The coach's view: judged as the coach would ask.
    for (const AppCommandAvailabilityEntry& entry :
         AppCommandAvailabilityEntry::entries(center_->appState(), AppCommandOrigin::oxa)) {
        if (!entry.availability.isAvailable()) continue;
        available.push_back({std::string(entry.descriptor->name), true, std::nullopt, entry.choices});
    }
    return available;
}

} // namespace oxa
