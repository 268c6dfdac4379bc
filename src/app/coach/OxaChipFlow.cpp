/*
 * Breaks chips into rows greedily in one pass: order is kept, and a chip joins the current row
 * unless the gap and its width would overflow it.
 */
#include "app/coach/OxaChipFlow.h"

namespace oxa::OxaChipFlow {

std::vector<std::vector<int>> rows(const std::vector<double>& widths, double containerWidth, double spacing) {
    std::vector<std::vector<int>> result;
    std::vector<int> line;
    double lineWidth = 0;
    for (int index = 0; index < static_cast<int>(widths.size()); ++index) {
        const double width = widths[static_cast<size_t>(index)];
        if (line.empty()) {
            line = {index};
            lineWidth = width;
            continue;
        }
        // With container 100 and spacing 10, widths 40, 50, 30 give 100, which fits, then 140, so
        // the rows are {0, 1} and {2}.
        const double candidate = lineWidth + spacing + width;
        if (candidate > containerWidth) {
            result.push_back(std::move(line));
            line = {index};
            lineWidth = width;
        } else {
            line.push_back(index);
            lineWidth = candidate;
        }
    }
    if (!line.empty()) result.push_back(std::move(line));
    return result;
}

} // namespace oxa::OxaChipFlow
