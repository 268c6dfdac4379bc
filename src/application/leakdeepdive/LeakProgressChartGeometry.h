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
    // A callout's line, and the room kept between two texts of the plot.
    static constexpr double calloutHeight = 16;
    static constexpr double calloutGap = 4;
    // Half the side of a session's dot.
    static constexpr double dotRadius = 5;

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

    // The target label's centre: under its line, unless it would run into the dates under the
    // plot, then over it. Its left edge is the gutter plus 8.
    double targetLabelCentreY(const LeakProgressChartModel& model) const;
    static constexpr double targetLabelLeft = yLabelGutter + 8;

    struct Callout {
        double anchorX = 0; // the dot or figure marker it stands on
        double anchorY = 0;
        double left = 0; // the text's left edge
        double centreY = 0;
        double width = 0;
        bool alignTrailing = false; // the text ends at its anchor
        bool isFigure = false;
        size_t index = 0; // into the model's labels, or its figures
    };
    // One per callout that has a place (a session callout pointing past the points has none): the
    // session callouts, then the figures, in the model's order. `widths` are their measured widths
    // in that order (a missing one counts as 0), `targetLabelWidth` the target label's. Each goes
    // beside its anchor, after it or (where it would not fit) before it, above it or below, at the
    // first place inside the plot that keeps clear of the target label, of the markers' dashed
    // lines (a callout that would end on one ends 10 before it), of the figures' markers,
    // of the callouts placed before it and of every session's dot but its own (its own too where
    // a place allows); the plot's band keeps it off the marker labels above and the dates below.
    std::vector<Callout> callouts(const LeakProgressChartModel& model, const std::vector<double>& widths,
                                  double targetLabelWidth) const;
};

} // namespace oxa
