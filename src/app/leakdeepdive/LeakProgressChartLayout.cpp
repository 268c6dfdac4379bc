/*
 * Places the parts of the leak progress chart for QML. `layout` turns the QML values into C++
 * ones, `chartFromJson` builds the model, and `layoutJson` asks LeakProgressChartGeometry for each
 * position and collects them in view structs that are encoded as JSON and go back as a map.
 * Nothing is kept between calls, so a change of size or of a measured width needs a new call. Text
 * widths come from the caller and are matched to ticks, markers and callouts by index.
 */
#include "app/leakdeepdive/LeakProgressChartLayout.h"

#include "app/dashboard/cards/DashboardCards.h"
#include "app/screenmodel/QtText.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/leakdeepdive/LeakProgressChartGeometry.h"
#include "support/JsonFields.h"

#include <algorithm>

namespace oxa {
namespace {

// A missing field or one that is not a number reads as 0, so an incomplete chart still gives a
// model: {"x": "3"} yields 0.0, as the value is a string.
double chartNumber(const Json& json, const char* key) {
    const auto found = json.find(key);
    return found != json.end() && found->is_number() ? found->get<double>() : 0.0;
}

// Answers a reference into `json`, so `json` must outlive its use. The static empty array gives a
// missing or wrongly typed field something lasting to refer to, and loops over it simply do
// nothing.
const Json& chartArray(const Json& json, const char* key) {
    static const Json empty = Json::array();
    const auto found = json.find(key);
    return found != json.end() && found->is_array() ? *found : empty;
}

// Only the position is taken over. The tick's second field stays empty, because the layout returns
// positions and never the tick's text.
std::vector<LeakProgressChartTick> chartTicks(const Json& json, const char* key) {
    std::vector<LeakProgressChartTick> ticks;
    for (const Json& tick : chartArray(json, key)) ticks.push_back({chartNumber(tick, "position"), {}});
    return ticks;
}

} // namespace

LeakProgressChartLayout* LeakProgressChartLayout::create(QQmlEngine*, QJSEngine*) { return new LeakProgressChartLayout; }

// A value that is not an object gives an empty model, with no points, markers or ticks. Of each
// marker only `x` is kept, since the label widths reach the geometry separately.
LeakProgressChartModel LeakProgressChartLayout::chartFromJson(const Json& json) {
    LeakProgressChartModel chart;
    if (!json.is_object()) return chart;
    for (const Json& point : chartArray(json, "points"))
        chart.points.push_back({chartNumber(point, "x"), chartNumber(point, "y"), chartNumber(point, "bandLow"),
                                chartNumber(point, "bandHigh"), point.value("isSinceStart", false)});
    for (const Json& marker : chartArray(json, "markers")) chart.markers.push_back({chartNumber(marker, "x"), {}, {}});
    chart.yTicks = chartTicks(json, "yTicks");
    chart.xTicks = chartTicks(json, "xTicks");
    chart.targetLow = chartNumber(json, "targetLow");
    chart.targetHigh = chartNumber(json, "targetHigh");
    chart.targetLine = chartNumber(json, "targetLine");
    for (const Json& label : chartArray(json, "labels"))
        chart.labels.push_back({static_cast<int64_t>(chartNumber(label, "pointIndex")), label.value("text", "")});
    for (const Json& figure : chartArray(json, "figures"))
        chart.figures.push_back({chartNumber(figure, "x"), chartNumber(figure, "y"), figure.value("text", ""),
                                 figure.value("isSinceStart", false)});
    return chart;
}

// Goes from left to right and keeps a label only if it clears both the last one kept and the final
// one. With lefts {0, 45, 60, 200} and rights {40, 85, 100, 240}, the second is hidden because 45
// is less than 40 + 8. The third is then measured against 40 too, not against the hidden 85, and
// shows.
std::vector<bool> LeakProgressChartLayout::shownXTicks(const std::vector<double>& lefts,
                                                      const std::vector<double>& rights) {
    constexpr double gap = 8;
    const size_t count = std::min(lefts.size(), rights.size());
    std::vector<bool> shown(count, false);
    // front() and back() below need at least one element.
    if (count == 0) return shown;
    shown.front() = true;
    shown.back() = true;
    double lastRight = rights.front();
    for (size_t index = 1; index + 1 < count; ++index) {
        // The final label is never moved or hidden, so each inner label must also end 8 before its
        // left edge, not just start 8 after the previous one.
        if (lefts[index] < lastRight + gap || rights[index] + gap > lefts.back()) continue;
        shown[index] = true;
        lastRight = rights[index];
    }
    // Two labels only, and too close for both: the latest session's date stays.
    if (count >= 2 && lefts.back() < rights.front() + gap) shown.front() = false;
    return shown;
}

namespace {

// The chart's geometry as the chart view reads it.
struct ChartPointView {
    double x = 0;
    double y = 0;
    double bandLowY = 0;
    double bandHighY = 0;
};
// The names listed here become the JSON keys, so renaming a field changes what the chart view has
// to read.
OXA_JSON_ENCODER(ChartPointView, x, y, bandLowY, bandHighY)

struct ChartMarkerView {
    double x = 0;
    double labelX = 0;
    double labelY = 0;
    int64_t row = 0;
};
OXA_JSON_ENCODER(ChartMarkerView, x, labelX, labelY, row)

struct ChartXTickView {
    // For "leading" the text starts 80 left of `x`, for "trailing" it ends 80 right of `x`, and
    // for "centre" its middle is at `x`.
    double x = 0;
    std::string align;
    bool shown = true;
};
OXA_JSON_ENCODER(ChartXTickView, x, align, shown)

struct ChartFigureView {
    double x = 0;
    double y = 0;
};
OXA_JSON_ENCODER(ChartFigureView, x, y)

// A callout's text where it is drawn: its left edge and centre, and whether it is drawn in the
// verdict's tone (its session or figure is since the episode's start).
struct ChartCalloutView {
    std::string text;
    double left = 0;
    double y = 0;
    double width = 0;
    bool sinceStart = false;
};
OXA_JSON_ENCODER(ChartCalloutView, text, left, y, width, sinceStart)

struct ChartLayoutView {
    int64_t rows = 1;
    double labelBand = 0;
    double plotHeight = 0;
    double xLabelY = 0;
    double targetHighY = 0;
    double targetLowY = 0;
    double targetLineY = 0;
    double targetLabelY = 0;
    std::vector<ChartPointView> points;
    std::vector<ChartMarkerView> markers;
    std::vector<double> yTicks;
    std::vector<ChartXTickView> xTicks;
    std::vector<ChartFigureView> figures;
    std::vector<ChartCalloutView> callouts;
};
OXA_JSON_ENCODER(ChartLayoutView, rows, labelBand, plotHeight, xLabelY, targetHighY, targetLowY, targetLineY,
                 targetLabelY, points, markers, yTicks, xTicks, figures, callouts)

} // namespace

Json LeakProgressChartLayout::layoutJson(const LeakProgressChartModel& chart, double width, double height,
                                         const std::map<int64_t, double>& labelWidths,
                                         const std::vector<double>& xTickWidths,
                                         const std::vector<double>& calloutWidths, double targetLabelWidth) {
    // The geometry is made once and used for every position below, so points, target band and
    // labels share one scale. `make` and `markerLabels` must get the same label widths, as the row
    // count and each label's row both rest on them.
    const auto plot = LeakProgressChartGeometry::make(chart, width, height, labelWidths);
    ChartLayoutView view;
    view.rows = plot.labelRows;
    view.labelBand = plot.labelBand();
    view.plotHeight = plot.plotHeight();
    view.xLabelY = plot.xLabelY();
    view.targetHighY = plot.yPosition(chart.targetHigh);
    view.targetLowY = plot.yPosition(chart.targetLow);
    view.targetLineY = plot.yPosition(chart.targetLine);
    view.targetLabelY = plot.targetLabelCentreY(chart);
    for (const LeakProgressChartPoint& point : chart.points)
        view.points.push_back({plot.xPosition(point.x), plot.yPosition(point.y), plot.yPosition(point.bandLow),
                               plot.yPosition(point.bandHigh)});
    // Read by marker index below, so it has to hold one entry per marker in the same order.
    const auto labels = plot.markerLabels(chart, labelWidths);
    for (size_t index = 0; index < chart.markers.size(); ++index)
        view.markers.push_back({plot.xPosition(chart.markers[index].x), labels[index].centreX, labels[index].centreY,
                                labels[index].row});
    for (const LeakProgressChartTick& tick : chart.yTicks) view.yTicks.push_back(plot.yPosition(tick.position));
    // The first x label starts at the gutter, the last (of two or more) ends at the plot's edge.
    std::vector<double> lefts, rights;
    for (size_t index = 0; index < chart.xTicks.size(); ++index) {
        // A tick without a measured width counts as 0 wide.
        const double labelWidth = index < xTickWidths.size() ? xTickWidths[index] : 0.0;
        // A single tick is handled here and never as the trailing one.
        if (index == 0) {
            view.xTicks.push_back({LeakProgressChartGeometry::yLabelGutter + 80, "leading", true});
            lefts.push_back(LeakProgressChartGeometry::yLabelGutter);
            rights.push_back(LeakProgressChartGeometry::yLabelGutter + labelWidth);
        } else if (index + 1 == chart.xTicks.size()) {
            // With a width of 600 and a label 50 wide, `x` is 520 and the text covers 550 to 600.
            view.xTicks.push_back({width - 80, "trailing", true});
            lefts.push_back(width - labelWidth);
            rights.push_back(width);
        } else {
            // Inner labels sit on their tick: a centre of 300 and a width of 50 cover 275 to 325.
            const double centre = plot.xPosition(chart.xTicks[index].position);
            view.xTicks.push_back({centre, "centre", true});
            lefts.push_back(centre - labelWidth / 2);
            rights.push_back(centre + labelWidth / 2);
        }
    }
    // Either way there is one flag per tick, since `lefts` and `rights` grew together with
    // `view.xTicks`. The loop below relies on that.
    const std::vector<bool> shown =
        xTickWidths.empty() ? std::vector<bool>(view.xTicks.size(), true) : shownXTicks(lefts, rights);
    for (size_t index = 0; index < view.xTicks.size(); ++index) view.xTicks[index].shown = shown[index];
    for (const LeakProgressChartFigure& figure : chart.figures)
        view.figures.push_back({plot.xPosition(figure.x), plot.yPosition(figure.y)});
    // A callout's index counts within its own list, so `isFigure` decides whether it points into
    // the figures or the labels. A label has no tone flag itself and takes that of the point it
    // belongs to.
    for (const auto& callout : plot.callouts(chart, calloutWidths, targetLabelWidth)) {
        if (callout.isFigure) {
            const LeakProgressChartFigure& figure = chart.figures[callout.index];
            view.callouts.push_back({figure.text, callout.left, callout.centreY, callout.width, figure.isSinceStart});
        } else {
            const LeakProgressChartLabel& label = chart.labels[callout.index];
            view.callouts.push_back({label.text, callout.left, callout.centreY, callout.width,
                                     chart.points[static_cast<size_t>(label.pointIndex)].isSinceStart});
        }
    }
    return view;
}

QVariantMap LeakProgressChartLayout::layout(const QVariant& chart, double width, double height,
                                            const QVariant& labelWidths, const QVariant& xTickWidths,
                                            const QVariant& calloutWidths, double targetLabelWidth) const {
    std::map<int64_t, double> widths;
    const QVariantMap measured = labelWidths.toMap();
    // The keys arrive as text: "2" becomes marker 2, and a key that is not a whole number is
    // skipped.
    for (auto it = measured.cbegin(); it != measured.cend(); ++it) {
        bool isIndex = false;
        const int index = it.key().toInt(&isIndex);
        if (isIndex) widths[index] = it.value().toDouble();
    }
    std::vector<double> tickWidths;
    // An unset value gives an empty list, which `layoutJson` takes as nothing measured.
    for (const QVariant& tickWidth : xTickWidths.toList()) tickWidths.push_back(tickWidth.toDouble());
    std::vector<double> textWidths;
    for (const QVariant& textWidth : calloutWidths.toList()) textWidths.push_back(textWidth.toDouble());
    return variantFromJson(layoutJson(chartFromJson(jsonFromVariant(chart)), width, height, widths, tickWidths,
                                      textWidths, targetLabelWidth))
        .toMap();
}

double LeakProgressChartLayout::plotHeight(int markerLabelRows) const {
    return LeakProgressChartGeometry::plotHeightForRows(markerLabelRows);
}

// "neutral" has no branch of its own and gets the default text colour, as does an unknown tone.
QString LeakProgressChartLayout::accentToneToken(const QString& tone) const {
    if (tone == QStringLiteral("positive")) return QStringLiteral("accent");
    if (tone == QStringLiteral("warning")) return QStringLiteral("warning");
    if (tone == QStringLiteral("negative")) return QStringLiteral("danger");
    if (tone == QStringLiteral("information")) return QStringLiteral("info");
    return QStringLiteral("textPrimary");
}

QString LeakProgressChartLayout::progressToneToken(const QString& tone) const {
    return qString(DashboardCards::leakProgressToneToken(tone.toStdString()));
}

} // namespace oxa
