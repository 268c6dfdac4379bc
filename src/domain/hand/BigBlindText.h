#pragma once

#include "support/NumberText.h"

#include <string>

namespace oxa {

// A big-blind amount as every line about a decision writes it: one decimal, a point, no
// grouping and "bb" directly behind ("7.5bb", "16.0bb"). One rule, so that one pot reads the
// same in a spot's headline, its opponent line and its explanation.
inline std::string bigBlindText(double amountBB) { return number::fixed(amountBB, 1) + "bb"; }

} // namespace oxa
