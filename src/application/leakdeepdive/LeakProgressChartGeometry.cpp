#include "application/leakdeepdive/LeakProgressChartGeometry.h"

#include <algorithm>

namespace oxa {

std::vector<LeakProgressMarkerLayout::Placement>
LeakProgressChartGeometry::markerPlacements(const LeakProgressChartModel& model, double width,
                                            const std::map<int64_t, double>& labelWidths) {
    const LeakProgressChartGeometry plot{width, 0, 1};
    std::vector<double> centres, widths;
    for (size_t index = 0; index < model.markers.size(); ++index) {
        centres.push_back(plot.xPosition(model.markers[index].x));
        const auto found = labelWidths.find(static_cast<int64_t>(index));
        widths.push_back(found == labelWidths.end() ? 0 : found->second);
    }
    return LeakProgressMarkerLayout::placements(centres, widths, yLabelGutter, width, markerGap);
}

LeakProgressChartGeometry LeakProgressChartGeometry::make(const LeakProgressChartModel& model, double width,
                                                          double height, const std::map<int64_t, double>& labelWidths) {
    const int64_t rows = LeakProgressMarkerLayout::rowCount(markerPlacements(model, width, labelWidths));
    return LeakProgressChartGeometry{width, height, std::max<int64_t>(1, rows)};
}

double LeakProgressChartGeometry::plotHeightForRows(int64_t markerLabelRows) {
    return basePlotHeight + markerRowHeight * static_cast<double>(std::max<int64_t>(1, markerLabelRows) - 1);
}

double LeakProgressChartGeometry::plotWidth() const { return std::max(1.0, width - yLabelGutter - 2 * pointInset); }
double LeakProgressChartGeometry::labelBand() const {
    return static_cast<double>(std::max<int64_t>(1, labelRows)) * markerRowHeight;
}
double LeakProgressChartGeometry::plotHeight() const { return std::max(1.0, height - labelBand() - xLabelBand); }
double LeakProgressChartGeometry::xPosition(double x) const { return x * plotWidth() + yLabelGutter + pointInset; }
double LeakProgressChartGeometry::yPosition(double y) const { return (1 - y) * plotHeight() + labelBand(); }
double LeakProgressChartGeometry::xLabelY() const { return labelBand() + plotHeight() + 12; }

std::vector<LeakProgressChartGeometry::MarkerLabel>
LeakProgressChartGeometry::markerLabels(const LeakProgressChartModel& model,
                                        const std::map<int64_t, double>& labelWidths) const {
    std::vector<MarkerLabel> labels;
    const auto placed = markerPlacements(model, width, labelWidths);
    for (size_t index = 0; index < placed.size(); ++index) {
        const auto found = labelWidths.find(static_cast<int64_t>(index));
        const double labelWidth = found == labelWidths.end() ? 0 : found->second;
        labels.push_back({placed[index].left + labelWidth / 2,
                          (static_cast<double>(placed[index].row) + 0.5) * markerRowHeight, placed[index].row});
    }
    return labels;
}

std::vector<LeakProgressChartGeometry::PointLabel>
LeakProgressChartGeometry::pointLabels(const LeakProgressChartModel& model) const {
    std::vector<PointLabel> labels;
    const int64_t count = static_cast<int64_t>(model.points.size());
    for (const LeakProgressChartLabel& label : model.labels) {
        if (label.pointIndex < 0 || label.pointIndex >= count) continue;
        const LeakProgressChartPoint& point = model.points[static_cast<size_t>(label.pointIndex)];
        const double px = xPosition(point.x), py = yPosition(point.y);
        const bool last = label.pointIndex == count - 1;
        labels.push_back({last ? px - 80 : px + 90, py - 14, last});
    }
    return labels;
}

} // namespace oxa
