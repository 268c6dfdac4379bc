#pragma once

#include "application/replay/ReplayTimeline.h"

namespace oxa {

// Turns a stored hand into its replay timeline; never fails.
class HandReplayBuilding {
public:
    virtual ~HandReplayBuilding() = default;
    virtual ReplayTimeline buildTimeline(const ParsedHand& hand) const = 0;
};

} // namespace oxa
