#pragma once

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "application/leakdeepdive/LeakProgressChartModel.h"
#include "support/Json.h"
#endif

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <map>
#include <vector>

class QQmlEngine;
class QJSEngine;

namespace oxa {

// Where the leak progress chart's parts go, for its QML: the chart geometry over a chart model
// in its JSON form, at a plot size, with the measured marker label widths. One singleton; the
// view only binds to what it returns.
class LeakProgressChartLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static LeakProgressChartLayout* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // {rows, labelBand, plotHeight, xLabelY, targetHighY, targetLowY, targetLineY, targetLabelY,
    //  points: [{x, y, bandLowY, bandHighY}], markers: [{x, labelX, labelY, row}],
    //  yTicks: [y], xTicks: [{x, align: "leading"|"centre"|"trailing", shown}], figures: [{x, y}],
    //  callouts: [{text, left, y, width, sinceStart}]}. Label widths are keyed by marker index;
    //  `xTickWidths` are the measured widths of the x labels in order (none measured: all shown);
    //  `calloutWidths` those of the callouts, the session callouts' then the figures'.
    Q_INVOKABLE QVariantMap layout(const QVariant& chart, double width, double height, const QVariant& labelWidths,
                                   const QVariant& xTickWidths = QVariant(), const QVariant& calloutWidths = QVariant(),
                                   double targetLabelWidth = 0) const;
    // The plot's fixed height for a number of marker label rows: 240 + 22 per extra row.
    Q_INVOKABLE double plotHeight(int markerLabelRows) const;
    // The theme token of an accent tone ("neutral", "positive", "warning", "negative",
    // "information") and of a leak progress tone ("positive", "negative", "neutral", "early").
    Q_INVOKABLE QString accentToneToken(const QString& tone) const;
    Q_INVOKABLE QString progressToneToken(const QString& tone) const;

    // The same from C++: the chart model as far as the geometry reads it.
    static LeakProgressChartModel chartFromJson(const Json& json);
    static Json layoutJson(const LeakProgressChartModel& chart, double width, double height,
                           const std::map<int64_t, double>& labelWidths, const std::vector<double>& xTickWidths = {},
                           const std::vector<double>& calloutWidths = {}, double targetLabelWidth = 0);
    // Which x labels show: the first and the last always, any other only where it keeps 8 points
    // clear of the labels shown beside it, so that close sessions' dates never print over
    // each other. `lefts` and `rights` are each label's extent.
    static std::vector<bool> shownXTicks(const std::vector<double>& lefts, const std::vector<double>& rights);
};

} // namespace oxa
