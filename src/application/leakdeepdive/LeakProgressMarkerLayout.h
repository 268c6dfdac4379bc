#pragma once

#include <cstdint>
#include <vector>

namespace oxa {

// Where the labels of the chart's dated markers go: a left edge inside the room and a row,
// further rows taking the labels that would come closer than the gap. Pure.
namespace LeakProgressMarkerLayout {

struct Placement {
    double left = 0;
    int64_t row = 0; // 0 for the top row of the label band

    friend bool operator==(const Placement&, const Placement&) = default;
};

// One placement per centre, in input order. A centre without a width counts as 0 wide; a
// width without a centre is ignored.
std::vector<Placement> placements(const std::vector<double>& centres, const std::vector<double>& widths,
                                  double minLeft, double maxRight, double gap);
// The highest row + 1; 0 for none.
int64_t rowCount(const std::vector<Placement>& placements);

} // namespace LeakProgressMarkerLayout

} // namespace oxa
