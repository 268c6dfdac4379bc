#pragma once

#include "application/coach/contract/OxaCommandAvailability.h"
#include "application/coach/contract/OxaParticipationState.h"
#include "application/coach/contract/OxaSnapshotActivity.h"
#include "application/coach/contract/OxaSnapshotElement.h"
#include "application/coach/contract/OxaSnapshotFacts.h"
#include "application/coach/contract/OxaSnapshotHero.h"
#include "application/coach/contract/OxaSnapshotRoute.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace oxa {

// The coach's structured view of the screen: where the app is, the open activity, whose data it
// shows, which commands can run now, the elements the coach may point at or press, the page's
// facts and how the player takes part. Every turn and live start carries one. Made only through
// its constructor, which keeps the first 48 elements; two snapshots that differ only in version
// are different.
class OxaScreenSnapshot {
public:
    OxaScreenSnapshot() = default;
    OxaScreenSnapshot(int64_t version, int64_t registryVersion, OxaSnapshotRoute route,
                      std::optional<OxaSnapshotActivity> activity, std::optional<OxaSnapshotHero> hero,
                      std::vector<OxaCommandAvailability> commands, std::vector<OxaSnapshotElement> elements,
                      OxaSnapshotFacts facts, OxaParticipationState participation);

    int64_t version() const { return version_; }
    int64_t registryVersion() const { return registryVersion_; }
    const OxaSnapshotRoute& route() const { return route_; }
    const std::optional<OxaSnapshotActivity>& activity() const { return activity_; }
    const std::optional<OxaSnapshotHero>& hero() const { return hero_; }
    const std::vector<OxaCommandAvailability>& commands() const { return commands_; }
    const std::vector<OxaSnapshotElement>& elements() const { return elements_; }
    const OxaSnapshotFacts& facts() const { return facts_; }
    OxaParticipationState participation() const { return participation_; }

    friend bool operator==(const OxaScreenSnapshot&, const OxaScreenSnapshot&) = default;
    // Decoding keeps what it reads: bounds are the sender's.
    friend void from_json(const Json& json, OxaScreenSnapshot& snapshot);

private:
    int64_t version_ = 0;
    int64_t registryVersion_ = 0;
    OxaSnapshotRoute route_;
    std::optional<OxaSnapshotActivity> activity_;
    std::optional<OxaSnapshotHero> hero_;
    std::vector<OxaCommandAvailability> commands_;
    std::vector<OxaSnapshotElement> elements_;
    OxaSnapshotFacts facts_;
    OxaParticipationState participation_ = OxaParticipationState::listen;
};

// Keyed by the field names; "activity" and "hero" only when present.
void to_json(Json& json, const OxaScreenSnapshot& snapshot);

} // namespace oxa
