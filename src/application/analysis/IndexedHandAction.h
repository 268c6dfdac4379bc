#pragma once

#include "domain/hand/HandAction.h"

#include <cstdint>

namespace oxa {

// An action together with its place in the hand's full action list (every street, posts
// included), so actions taken from different filtered lists still compare by position.
struct IndexedHandAction {
    int64_t index = 0;
    HandAction action;
};

} // namespace oxa
