#pragma once

#include "application/coach/contract/OxaElement.h"
#include "application/table/TableScene.h"
#include "application/table/TableSceneState.h"

#include <vector>

namespace oxa {

// The coach elements a laid-out poker table offers: each seat in ascending seat number with its
// stack (the hero's shown hole cards right after the hero's stack), the board cards while the
// board is shown, and the pot last. None can be pressed; each gives its facts when asked. The
// scene's state gives what the drawing does not keep: each player's last action, bet and stack
// as numbers, and the street.
namespace TableSceneOxaElements {
std::vector<OxaElement> elements(const TableScene& scene, const TableSceneState& state);
} // namespace TableSceneOxaElements

} // namespace oxa
