#include "app/leakdeepdive/LeakProgressChartLayout.h"

#include "app/dashboard/cards/DashboardCards.h"
#include "app/screenmodel/QtText.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/leakdeepdive/LeakProgressChartGeometry.h"

#include <algorithm>

namespace oxa {
namespace {

double chartNumber(const Json& json, const char* key) {
    const auto found = json.find(key);
    return found != json.end() && found->is_number() ? found->get<double>() : 0.0;
}

const Json& chartArray(const Json& json, const char* key) {
    static const Json empty = Json::array();
    const auto found = json.find(key);
    return found != json.end() && found->is_array() ? *found : empty;
}

std::vector<LeakProgressChartTick> chartTicks(const Json& json, const char* key) {
    std::vector<LeakProgressChartTick> ticks;
    for (const Json& tick : chartArray(json, key)) ticks.push_back({chartNumber(tick, "position"), {}});
    return ticks;
}

} // namespace

LeakProgressChartLayout* LeakProgressChartLayout::create(QQmlEngine*, QJSEngine*) { return new LeakProgressChartLayout; }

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
        chart.labels.push_back({static_cast<int64_t>(chartNumber(label, "pointIndex")), {}});
    return chart;
}

std::vector<bool> LeakProgressChartLayout::shownXTicks(const std::vector<double>& lefts,
                                                      const std::vector<double>& rights) {
    constexpr double gap = 8;
    const size_t count = std::min(lefts.size(), rights.size());
    std::vector<bool> shown(count, false);
    if (count == 0) return shown;
    shown.front() = true;
    shown.back() = true;
    double lastRight = rights.front();
    for (size_t index = 1; index + 1 < count; ++index) {
        if (lefts[index] < lastRight + gap || rights[index] + gap > lefts.back()) continue;
        shown[index] = true;
        lastRight = rights[index];
    }
    // Two labels only, and too close for both: the latest session's date stays.
    if (count >= 2 && lefts.back() < rights.front() + gap) shown.front() = false;
    return shown;
}

Json LeakProgressChartLayout::layoutJson(const LeakProgressChartModel& chart, double width, double height,
                                         const std::map<int64_t, double>& labelWidths,
                                         const std::vector<double>& xTickWidths) {
    const auto plot = LeakProgressChartGeometry::make(chart, width, height, labelWidths);
    Json json{{"rows", plot.labelRows},
              {"labelBand", plot.labelBand()},
              {"plotHeight", plot.plotHeight()},
              {"xLabelY", plot.xLabelY()},
              {"targetHighY", plot.yPosition(chart.targetHigh)},
              {"targetLowY", plot.yPosition(chart.targetLow)},
              {"targetLineY", plot.yPosition(chart.targetLine)}};
    Json points = Json::array();
    for (const LeakProgressChartPoint& point : chart.points)
        points.push_back({{"x", plot.xPosition(point.x)},
                          {"y", plot.yPosition(point.y)},
                          {"bandLowY", plot.yPosition(point.bandLow)},
                          {"bandHighY", plot.yPosition(point.bandHigh)}});
    json["points"] = std::move(points);
    Json markers = Json::array();
    const auto labels = plot.markerLabels(chart, labelWidths);
    for (size_t index = 0; index < chart.markers.size(); ++index)
        markers.push_back({{"x", plot.xPosition(chart.markers[index].x)},
                           {"labelX", labels[index].centreX},
                           {"labelY", labels[index].centreY},
                           {"row", labels[index].row}});
    json["markers"] = std::move(markers);
    Json yTicks = Json::array();
    for (const LeakProgressChartTick& tick : chart.yTicks) yTicks.push_back(plot.yPosition(tick.position));
    json["yTicks"] = std::move(yTicks);
    // The first x label starts at the gutter, the last (of two or more) ends at the plot's edge.
    Json xTicks = Json::array();
    std::vector<double> lefts, rights;
    for (size_t index = 0; index < chart.xTicks.size(); ++index) {
        const double labelWidth = index < xTickWidths.size() ? xTickWidths[index] : 0.0;
        if (index == 0) {
            xTicks.push_back({{"x", LeakProgressChartGeometry::yLabelGutter + 80}, {"align", "leading"}});
            lefts.push_back(LeakProgressChartGeometry::yLabelGutter);
            rights.push_back(LeakProgressChartGeometry::yLabelGutter + labelWidth);
        } else if (index + 1 == chart.xTicks.size()) {
            xTicks.push_back({{"x", width - 80}, {"align", "trailing"}});
            lefts.push_back(width - labelWidth);
            rights.push_back(width);
        } else {
            const double centre = plot.xPosition(chart.xTicks[index].position);
            xTicks.push_back({{"x", centre}, {"align", "centre"}});
            lefts.push_back(centre - labelWidth / 2);
            rights.push_back(centre + labelWidth / 2);
        }
    }
    const std::vector<bool> shown =
        xTickWidths.empty() ? std::vector<bool>(xTicks.size(), true) : shownXTicks(lefts, rights);
    for (size_t index = 0; index < xTicks.size(); ++index) xTicks[index]["shown"] = bool(shown[index]);
    json["xTicks"] = std::move(xTicks);
    Json pointLabels = Json::array();
    const int64_t count = static_cast<int64_t>(chart.points.size());
    size_t placed = 0;
    const auto places = plot.pointLabels(chart);
    for (size_t index = 0; index < chart.labels.size(); ++index) {
        const int64_t at = chart.labels[index].pointIndex;
        if (at < 0 || at >= count) continue; // a callout past the points has no place
        const auto& place = places[placed++];
        pointLabels.push_back(
            {{"index", index}, {"x", place.centreX}, {"y", place.centreY}, {"alignTrailing", place.alignTrailing}});
    }
    json["pointLabels"] = std::move(pointLabels);
    return json;
}

QVariantMap LeakProgressChartLayout::layout(const QVariant& chart, double width, double height,
                                            const QVariant& labelWidths, const QVariant& xTickWidths) const {
    std::map<int64_t, double> widths;
    const QVariantMap measured = labelWidths.toMap();
    for (auto it = measured.cbegin(); it != measured.cend(); ++it) {
        bool isIndex = false;
        const int index = it.key().toInt(&isIndex);
        if (isIndex) widths[index] = it.value().toDouble();
    }
    std::vector<double> tickWidths;
    for (const QVariant& tickWidth : xTickWidths.toList()) tickWidths.push_back(tickWidth.toDouble());
    return variantFromJson(layoutJson(chartFromJson(jsonFromVariant(chart)), width, height, widths, tickWidths))
        .toMap();
}

double LeakProgressChartLayout::plotHeight(int markerLabelRows) const {
    return LeakProgressChartGeometry::plotHeightForRows(markerLabelRows);
}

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
