#include "app/commandcenter/AppSnapshotSource.h"

#include "application/command/AppCommandAvailabilityEntry.h"

#include <QTimer>

namespace oxa {

AppSnapshotSource::AppSnapshotSource(AppCommandCenter& center, QObject* parent) : QObject(parent), center_(&center) {
    // Only later changes count: the values current now are what the coach starts from.
    connect(&center.routeStore(), &AppRouteStore::changed, this, &AppSnapshotSource::bumpVersion);
    connect(&center.activities(), &AppActivities::changed, this, [this] {
        // Counted once the change has been applied, so the coach reads the new set.
        QTimer::singleShot(0, this, [this] {
            bindActivities();
            bumpVersion();
        });
    });
    connect(&center.activities(), &AppActivities::drillChanged, this, &AppSnapshotSource::bumpVersion);
    if (DashboardStore* dashboard = center.appModel().dashboardStore())
        connect(dashboard, &DashboardStore::snapshotChanged, this, &AppSnapshotSource::bumpVersion);
    bindActivities();
}

void AppSnapshotSource::bindActivities() {
    // The open activity controllers (lesson, drill, replay, practice, deep dive) are observed
    // here once this application opens them; the session review is not observed.
}

void AppSnapshotSource::bumpVersion() {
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
