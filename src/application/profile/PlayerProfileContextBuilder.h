#pragma once

#include "domain/profile/PlayerProfileContext.h"
#include "domain/profile/PlayerProfileSnapshot.h"

#include <cstddef>

namespace oxa {

// Condenses a snapshot into the compact context other services read. Nothing is filtered or
// reordered: dimensions keep the snapshot's order, strengths and breakdowns their first titles.
struct PlayerProfileContextBuilder {
    static constexpr size_t topTitleCount = 3;

    PlayerProfileContext build(const PlayerProfileSnapshot& snapshot) const;
};

} // namespace oxa
