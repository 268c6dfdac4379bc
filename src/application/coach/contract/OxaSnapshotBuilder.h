#pragma once

#include "application/coach/contract/OxaElementRegistry.h"
#include "application/coach/contract/OxaScreenSnapshot.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace oxa {

// What the application supplies for a screen snapshot; the builder adds the elements, the
// versions and the participation.
struct OxaSnapshotInputs {
    OxaSnapshotRoute route;
    std::optional<OxaSnapshotActivity> activity;
    std::optional<OxaSnapshotHero> hero;
    std::vector<OxaCommandAvailability> commands;
    OxaSnapshotFacts facts;

    // An activity on screen that only delivers authored content: the coach gets no personal data
    // with it.
    bool isDeliveryOnly() const;

    friend bool operator==(const OxaSnapshotInputs&, const OxaSnapshotInputs&) = default;
};

// Assembles and numbers the coach's screen snapshots, one builder per coach layer: the version
// rises only when something in the snapshot changed since the last new version. Main thread
// only; the registry outlives the builder.
class OxaSnapshotBuilder {
public:
    struct Fingerprint {
        OxaSnapshotInputs inputs;
        int64_t registryVersion = 0;
        std::vector<OxaSnapshotElement> elements;
        OxaParticipationState participation = OxaParticipationState::listen;

        friend bool operator==(const Fingerprint&, const Fingerprint&) = default;
    };

    explicit OxaSnapshotBuilder(const OxaElementRegistry& registry) : registry_(registry) {}

    int64_t version() const { return version_; }
    // The first build after construction or a reset is version 1.
    OxaScreenSnapshot build(const OxaSnapshotInputs& inputs, OxaParticipationState participation);
    void reset();

    // ceil(bytes / 4) of the snapshot's contract encoding; the largest integer when it cannot
    // be encoded.
    static int64_t estimatedTokens(const OxaScreenSnapshot& snapshot);

private:
    const OxaElementRegistry& registry_;
    int64_t version_ = 0;
    std::optional<Fingerprint> lastFingerprint_;
};

} // namespace oxa
