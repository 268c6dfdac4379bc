/*
 * Places marker labels greedily from left to right: the labels are sorted by centre, pushed inside
 * the room, then put in the first row with enough space. An index order is sorted instead of the
 * input, so each result can be written back at its label's own position.
 */
#include "application/leakdeepdive/LeakProgressMarkerLayout.h"

#include <algorithm>
#include <numeric>

namespace oxa::LeakProgressMarkerLayout {

std::vector<Placement> placements(const std::vector<double>& centres, const std::vector<double>& widths,
                                  double minLeft, double maxRight, double gap) {
    std::vector<size_t> order(centres.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return centres[a] < centres[b]; });

    std::vector<Placement> result(centres.size());
    std::vector<double> rowRightEdges;
    for (const size_t index : order) {
        const double width = index < widths.size() ? widths[index] : 0;
        double left = centres[index] - width / 2;
        // The left limit is applied last, so a label wider than the room starts at minLeft and
        // runs over on the right.
        if (left > maxRight - width) left = maxRight - width;
        if (left < minLeft) left = minLeft;
        size_t row = 0;
        while (row < rowRightEdges.size() && !(rowRightEdges[row] + gap <= left)) ++row;
        if (row == rowRightEdges.size()) rowRightEdges.push_back(0);
        // With gap 2, lefts 6, 10 and 16 and widths of 8 take rows 0, 1 and 0: 14 + 2 is past 10
        // but not past 16.
        rowRightEdges[row] = left + width;
        result[index] = Placement{left, static_cast<int64_t>(row)};
    }
    return result;
}

int64_t rowCount(const std::vector<Placement>& placements) {
    int64_t highest = -1;
    for (const Placement& placement : placements) highest = std::max(highest, placement.row);
    return highest + 1;
}

} // namespace oxa::LeakProgressMarkerLayout
