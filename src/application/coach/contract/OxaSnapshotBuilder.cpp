/*
 * Numbers screen snapshots by comparing the full content of each build with the content kept from
 * the last new version, and estimates a snapshot's size in tokens.
 */
#include "application/coach/contract/OxaSnapshotBuilder.h"

#include "application/coach/contract/OxaContractCoding.h"

#include <limits>

namespace oxa {

bool OxaSnapshotInputs::isDeliveryOnly() const {
    return activity && activity->personalization == OxaActivityPersonalization::deliveryOnly;
}

OxaScreenSnapshot OxaSnapshotBuilder::build(const OxaSnapshotInputs& inputs, OxaParticipationState participation) {
    Fingerprint fingerprint{inputs, registry_.version(), registry_.snapshotElements(), participation};
    if (!lastFingerprint_ || *lastFingerprint_ != fingerprint) {
        // Only the latest content is remembered: builds of A, A, B, A are numbered 1, 1, 2, 3.
        ++version_;
        lastFingerprint_ = fingerprint;
    }
    // The elements can be moved out because lastFingerprint_ holds its own copy by now.
    return OxaScreenSnapshot(version_, fingerprint.registryVersion, inputs.route, inputs.activity, inputs.hero,
                             inputs.commands, std::move(fingerprint.elements), inputs.facts, participation);
}

void OxaSnapshotBuilder::reset() {
    version_ = 0;
    lastFingerprint_.reset();
}

int64_t OxaSnapshotBuilder::estimatedTokens(const OxaScreenSnapshot& snapshot) {
    try {
        return OxaContractCoding::estimatedTokens(snapshot);
    } catch (const JsonEncodingError&) {
        return std::numeric_limits<int64_t>::max();
    }
}

} // namespace oxa
