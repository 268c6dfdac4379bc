#pragma once

#include "domain/hand/HandAction.h"
#include "domain/hand/ParsedHand.h"
#include "domain/table/ReplayTableState.h"
#include "support/Uuid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One step of a replay: the whole table after it, so any step can be shown on its own.
struct ReplaySnapshot {
    Uuid id;
    int64_t index = 0;
    ReplayTableState tableState;
    // The hand action this step shows; none for the initial, street and summary steps.
    std::optional<HandAction> action;
    // Position of `action` in the hand's actions; none exactly when `action` is none.
    std::optional<int64_t> actionIndex;
    std::string actionLabel;
};

// A stored hand cut into steps. A built timeline holds at least one snapshot and the snapshot
// at position i has index i.
struct ReplayTimeline {
    ParsedHand hand;
    std::vector<ReplaySnapshot> snapshots;

    // The step to open at for a decision: the one just before the step of that action (the
    // table as the player faced it); 0 without an index or when no step carries it.
    int64_t decisionStepIndex(std::optional<int64_t> actionIndex) const;
    std::string stakesLabel() const;
};

} // namespace oxa
