#pragma once

#include "application/leakdeepdive/LeakProgressChartModel.h"
#include "application/leakdeepdive/LeakProgressMarkerLayout.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace oxa {

// Where the progress chart's parts sit in a plot `width` × `height` points, so that the chart
// view only binds: a gutter of 32 for the y labels, 5 of margin either side of the points, a
// label band of 22 per marker row above and 24 for the x labels below. Nothing divides by zero
// or turns negative however small the plot.
struct LeakProgressChartGeometry {
    static constexpr double yLabelGutter = 32;
    static constexpr double pointInset = 5;
    static constexpr double markerRowHeight = 22;
    static constexpr double xLabelBand = 24;
    static constexpr double markerGap = 8;
    static constexpr double basePlotHeight = 240;

    double width = 0;
    double height = 0;
    int64_t labelRows = 1; // at least 1

    // Plot geometry for the measured marker label widths (by marker index; a missing one is 0).
    static LeakProgressChartGeometry make(const LeakProgressChartModel& model, double width, double height,
                                          const std::map<int64_t, double>& labelWidths);
    // The plot's fixed height for the rows the chart last asked for.
    static double plotHeightForRows(int64_t markerLabelRows);

    double plotWidth() const;  // max(1, width − 42)
    double labelBand() const;  // labelRows × 22
    double plotHeight() const; // max(1, height − band − 24)
    double xPosition(double x) const;
    double yPosition(double y) const;
    double xLabelY() const; // band + plot height + 12

    struct MarkerLabel {
        double centreX = 0;
        double centreY = 0;
        int64_t row = 0;
    };
    // The labels' placements (min left 32, max right the width, gap 8) and their centres.
    static std::vector<LeakProgressMarkerLayout::Placement>
    markerPlacements(const LeakProgressChartModel& model, double width, const std::map<int64_t, double>& labelWidths);
    std::vector<MarkerLabel> markerLabels(const LeakProgressChartModel& model,
                                          const std::map<int64_t, double>& labelWidths) const;

    struct PointLabel {
        double centreX = 0;
        double centreY = 0;
        bool alignTrailing = false; // the last point's label ends at its dot
    };
    // One per callout whose point exists; a callout pointing past the points has no place.
    std::vector<PointLabel> pointLabels(const LeakProgressChartModel& model) const;
};

} // namespace oxa
