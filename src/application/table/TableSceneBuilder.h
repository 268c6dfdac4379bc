#pragma once

#include "application/table/TableScene.h"
#include "application/table/TableSceneState.h"

namespace oxa {

// The picture of a table: seat points pulled onto the drawn felt, four variants of decreasing
// seat detail (minimum scales 0.74/0.65/0.5/0 roomy, 0.82/0.72/0.64/0 dense) with their seat
// scenes, bet markers, dealer button and bounds, the pot and the board. Pure; never fails.
TableScene buildTableScene(const TableSceneState& state, const TablePresentation& presentation);

// The width and height reserved around a seat point.
TableSize tableSeatFootprint(TableLayoutProfile profile, TableSeatDetailLevel detail);

} // namespace oxa
