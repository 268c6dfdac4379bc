#pragma once

#include <vector>

namespace oxa {

// How a row of chips wraps like words in a paragraph.
namespace OxaChipFlow {

// Rows of chip indices for chip widths in item order (0 for a chip not measured yet), the width
// available and the gap between chips. A candidate exactly as wide as the container still fits;
// a chip wider than the container sits alone on its row.
std::vector<std::vector<int>> rows(const std::vector<double>& widths, double containerWidth, double spacing);

} // namespace OxaChipFlow

} // namespace oxa
