/*
 * Turns the chart model's fractions into plot points and finds places for the texts drawn there.
 * The static make comes first: it lays the marker labels out at the given width, and the row count
 * that results fixes the label band, from which the vertical positions follow. Markers, dots,
 * target label and callouts then share the same xPosition and yPosition, so they stay aligned.
 * Callouts are placed last and greedily: each one avoids those before it, so the order of the
 * model's labels and figures affects the result.
 */
#include "application/leakdeepdive/LeakProgressChartGeometry.h"

#include <algorithm>
#include <optional>

namespace oxa {

std::vector<LeakProgressMarkerLayout::Placement>
LeakProgressChartGeometry::markerPlacements(const LeakProgressChartModel& model, double width,
                                            const std::map<int64_t, double>& labelWidths) {
    // Height 0 and one row are placeholders: xPosition reads the width alone, so the markers can
    // be laid out before the row count is known.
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
    // The rows depend on the width, and the label band on the rows, so this must run before a
    // vertical position is asked for. At least one row is kept, so the band never vanishes.
    const int64_t rows = LeakProgressMarkerLayout::rowCount(markerPlacements(model, width, labelWidths));
    return LeakProgressChartGeometry{width, height, std::max<int64_t>(1, rows)};
}

// Each further row adds just what the label band takes, so the drawing area keeps its size: one
// row gives 240 − 22 − 24 = 194, three rows give 284 − 66 − 24 = 194.
double LeakProgressChartGeometry::plotHeightForRows(int64_t markerLabelRows) {
    return basePlotHeight + markerRowHeight * static_cast<double>(std::max<int64_t>(1, markerLabelRows) - 1);
}

double LeakProgressChartGeometry::plotWidth() const { return std::max(1.0, width - yLabelGutter - 2 * pointInset); }
double LeakProgressChartGeometry::labelBand() const {
    return static_cast<double>(std::max<int64_t>(1, labelRows)) * markerRowHeight;
}
double LeakProgressChartGeometry::plotHeight() const { return std::max(1.0, height - labelBand() - xLabelBand); }
// At width 342 the plot is 300 wide, so x 0 lands on 37 and x 1 on 337. The inset equals a dot's
// radius, which keeps the last dot inside the width.
double LeakProgressChartGeometry::xPosition(double x) const { return x * plotWidth() + yLabelGutter + pointInset; }
// Screen y grows downwards, so the fraction is flipped: 1 lies at the lower edge of the label
// band, 0 at the plot's floor.
double LeakProgressChartGeometry::yPosition(double y) const { return (1 - y) * plotHeight() + labelBand(); }
double LeakProgressChartGeometry::xLabelY() const { return labelBand() + plotHeight() + 12; }

// Pass the same label widths as to make: the rows are worked out again here, and other widths
// could give more rows than labelRows reserved room for. Row 0 is centred at 11, row 1 at 33.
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

// With one label row and a plot height of 194 the dates are centred at 228, so a label under the
// line may be centred no lower than 204. A target at 0.2 has its line at 177.2 and the label under
// it at 191.2; at 0.1 the line is at 196.6 and the label moves up to 182.6.
double LeakProgressChartGeometry::targetLabelCentreY(const LeakProgressChartModel& model) const {
    const double line = yPosition(model.targetLine);
    const double under = line + 14;
    return under + calloutHeight <= xLabelY() - calloutHeight / 2 ? under : line - 14;
}

namespace {

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;

    // The comparisons are strict, so two boxes exactly the gap apart do not meet.
    bool meets(const Box& other, double gap) const {
        return left < other.right + gap && other.left < right + gap && top < other.bottom + gap &&
               other.top < bottom + gap;
    }
};

} // namespace

std::vector<LeakProgressChartGeometry::Callout>
LeakProgressChartGeometry::callouts(const LeakProgressChartModel& model, const std::vector<double>& widths,
                                    double targetLabelWidth) const {
    std::vector<Callout> anchored;
    const int64_t count = static_cast<int64_t>(model.points.size());
    for (size_t index = 0; index < model.labels.size(); ++index) {
        const int64_t at = model.labels[index].pointIndex;
        // A dropped label takes no slot in the list, and widths are matched by position in that
        // list, so the callouts after it move up by one.
        if (at < 0 || at >= count) continue;
        const LeakProgressChartPoint& point = model.points[static_cast<size_t>(at)];
        anchored.push_back({xPosition(point.x), yPosition(point.y), 0, 0, 0, false, false, index});
    }
    for (size_t index = 0; index < model.figures.size(); ++index)
        anchored.push_back({xPosition(model.figures[index].x), yPosition(model.figures[index].y), 0, 0, 0, false, true,
                            index});

    // What the callouts keep clear of: the target label, every figure's marker (a ring of 12) and
    // every session's dot (a square of 10) but the callout's own.
    std::vector<Box> taken;
    if (targetLabelWidth > 0) {
        const double centre = targetLabelCentreY(model);
        taken.push_back({targetLabelLeft, centre - calloutHeight / 2, targetLabelLeft + targetLabelWidth,
                         centre + calloutHeight / 2});
    }
    // A marker's dashed line runs down the whole plot: a text is drawn across it only where no
    // place keeps it clear of the other texts otherwise.
    std::vector<Box> lines;
    for (const LeakProgressChartMarker& marker : model.markers) {
        const double x = xPosition(marker.x);
        lines.push_back({x - 0.5, labelBand(), x + 0.5, labelBand() + plotHeight()});
    }
    // Runs parallel to the anchored callouts; session callouts get an empty box only to keep the
    // indexes equal, and isFigure is tested before a box is used.
    std::vector<Box> markers;
    for (const Callout& callout : anchored)
        markers.push_back(callout.isFigure ? Box{callout.anchorX - 6, callout.anchorY - 6, callout.anchorX + 6,
                                                 callout.anchorY + 6}
                                           : Box{});
    std::vector<Box> dots;
    for (const LeakProgressChartPoint& point : model.points) {
        const double x = xPosition(point.x), y = yPosition(point.y);
        dots.push_back({x - dotRadius, y - dotRadius, x + dotRadius, y + dotRadius});
    }
    const double top = labelBand() + calloutHeight / 2;
    // std::clamp needs its low bound no greater than its high one, so in a plot lower than one
    // text both limits become the same height.
    const double bottom = std::max(top, labelBand() + plotHeight() - calloutHeight / 2);
    const double rightmost = std::max(yLabelGutter, width);

    for (size_t which = 0; which < anchored.size(); ++which) {
        Callout& callout = anchored[which];
        callout.width = which < widths.size() ? std::max(0.0, widths[which]) : 0;
        const double w = callout.width;
        // At width 342, an anchor at 300 with a text of 60 would end at 370, so the side before
        // it, starting at 240, is tried first.
        const bool fitsAfter = callout.anchorX + 10 + w <= rightmost;
        const double after = callout.anchorX + 10, before = callout.anchorX - w;
        const double sides[2] = {fitsAfter ? after : before, fitsAfter ? before : after};
        std::vector<Callout> places;
        const auto addPlaces = [&](std::initializer_list<double> sidesTried) {
            // Nearest heights come first, and the sides given are tried at each height before
            // moving further away. A rise of 14 leaves 6 between the anchor and the 16-high text,
            // just beyond a dot's 5 and level with a figure marker's 6.
            for (const double rise : {-14.0, 14.0, -30.0, 30.0, -46.0, 46.0, -62.0, 62.0, -78.0, 78.0, -94.0, 94.0})
                for (const double side : sidesTried) {
                    Callout placed = callout;
                    // Clamping keeps the text inside the plot, so a place near an edge may slide
                    // back over its own anchor; the checks below therefore test the clamped box,
                    // not the intended one.
                    placed.left = std::clamp(side, yLabelGutter, std::max(yLabelGutter, rightmost - w));
                    placed.centreY = std::clamp(callout.anchorY + rise, top, bottom);
                    placed.alignTrailing = side != after;
                    places.push_back(placed);
                }
        };
        addPlaces({sides[0], sides[1]});
        // Then ending 10 before the anchor, off a marker's line through the anchor itself (a
        // drill at the axis's end beside the "now" figure there).
        addPlaces({before - 10});
        // A session callout's own dot is the one it names; a figure's is its marker.
        const std::optional<size_t> ownDot =
            callout.isFigure ? std::nullopt
                             : std::optional<size_t>(static_cast<size_t>(model.labels[callout.index].pointIndex));
        const auto boxOf = [&](const Callout& placed) {
            return Box{placed.left, placed.centreY - calloutHeight / 2, placed.left + w, placed.centreY + calloutHeight / 2};
        };
        // Texts need the gap of 4 between them, while figure markers may touch the box but not
        // overlap it. The callout's own marker is left out.
        const auto clearOfTexts = [&](const Callout& placed) {
            const Box box = boxOf(placed);
            if (std::any_of(taken.begin(), taken.end(), [&](const Box& other) { return box.meets(other, calloutGap); }))
                return false;
            for (size_t other = 0; other < markers.size(); ++other)
                if (other != which && anchored[other].isFigure && box.meets(markers[other], 0)) return false;
            return true;
        };
        const auto clearOfOtherDots = [&](const Callout& placed) {
            const Box box = boxOf(placed);
            // For a figure ownDot is empty and equals no index, so each session dot counts as an
            // obstacle.
            for (size_t dot = 0; dot < dots.size(); ++dot)
                if (dot != ownDot && box.meets(dots[dot], 0)) return false;
            return clearOfTexts(placed);
        };
        const auto clearOfEveryDot = [&](const Callout& placed) {
            return clearOfOtherDots(placed) && (!ownDot || !boxOf(placed).meets(dots[*ownDot], 0));
        };
        const auto clearOfLines = [&](const Callout& placed) {
            const Box box = boxOf(placed);
            return std::none_of(lines.begin(), lines.end(), [&](const Box& line) { return box.meets(line, calloutGap); });
        };
        // The returned check holds the one it wraps by reference, so wrap only a named check that
        // outlives the search.
        const auto andOffTheLines = [&](const auto& clear) {
            return [&](const Callout& placed) { return clear(placed) && clearOfLines(placed); };
        };
        // The first place clear of everything, its own dot too; else one that leaves only its own
        // dot under it; each first off the markers' lines, then across one; else one clear of the
        // other texts; nowhere clear: the first place.
        auto found = std::find_if(places.begin(), places.end(), andOffTheLines(clearOfEveryDot));
        if (found == places.end()) found = std::find_if(places.begin(), places.end(), andOffTheLines(clearOfOtherDots));
        if (found == places.end()) found = std::find_if(places.begin(), places.end(), clearOfEveryDot);
        if (found == places.end()) found = std::find_if(places.begin(), places.end(), clearOfOtherDots);
        if (found == places.end()) found = std::find_if(places.begin(), places.end(), andOffTheLines(clearOfTexts));
        if (found == places.end()) found = std::find_if(places.begin(), places.end(), clearOfTexts);
        callout = found != places.end() ? *found : places.front();
        // Reserved even when the fallback place overlaps something, so later callouts still steer
        // clear of it; earlier ones are never moved.
        taken.push_back({callout.left, callout.centreY - calloutHeight / 2, callout.left + w,
                         callout.centreY + calloutHeight / 2});
    }
    return anchored;
}

} // namespace oxa
