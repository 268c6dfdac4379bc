#pragma once

#include "application/leakdeepdive/LeakProgressTone.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Chart coordinates are fractions: x from 0 (the first kept session) to 1 (the last), y from
// 0 (the value 0) to 1 (the axis top). Only the views turn them into points.

// One session of the chart.
struct LeakProgressChartPoint {
    double x = 0;
    double y = 0;
    double bandLow = 0;
    double bandHigh = 0;
    bool isSinceStart = false; // began after the current episode's baseline

    friend bool operator==(const LeakProgressChartPoint&, const LeakProgressChartPoint&) = default;
};

// A dated event on the time axis.
struct LeakProgressChartMarker {
    double x = 0;
    std::string label;
    LeakProgressTone tone = LeakProgressTone::neutral;

    friend bool operator==(const LeakProgressChartMarker&, const LeakProgressChartMarker&) = default;
};

struct LeakProgressChartTick {
    double position = 0;
    std::string label;

    friend bool operator==(const LeakProgressChartTick&, const LeakProgressChartTick&) = default;
};

// A callout attached to one point, naming that session's own figure.
struct LeakProgressChartLabel {
    int64_t pointIndex = 0;
    std::string text;

    friend bool operator==(const LeakProgressChartLabel&, const LeakProgressChartLabel&) = default;
};

// A figure of the headline ("96.2% first found", "93.5% now · Aug 2"): a marker drawn at that
// figure, at the date of the spots it rests on, with its callout. A session's dot is drawn at its
// own value, so a figure of many sessions never stands on one.
struct LeakProgressChartFigure {
    double x = 0;
    double y = 0;
    std::string text;
    bool isSinceStart = false; // drawn in the verdict's tone

    friend bool operator==(const LeakProgressChartFigure&, const LeakProgressChartFigure&) = default;
};

struct LeakProgressChartModel {
    std::string beforeLegend;
    std::string sinceLegend;
    std::string targetLegend;
    std::string certaintyLegend;
    std::string footnote;
    std::vector<LeakProgressChartPoint> points;
    std::vector<LeakProgressChartMarker> markers;
    std::vector<LeakProgressChartTick> yTicks;
    std::vector<LeakProgressChartTick> xTicks;
    double targetLow = 0;
    double targetHigh = 0;
    double targetLine = 0;
    std::string targetLabel;
    std::vector<LeakProgressChartLabel> labels;
    std::vector<LeakProgressChartFigure> figures;
    LeakProgressTone tone = LeakProgressTone::neutral;

    friend bool operator==(const LeakProgressChartModel&, const LeakProgressChartModel&) = default;
};

struct LeakProgressThenNowModel {
    std::string title;
    std::string thenText;
    std::string nowText; // "—" without a current value
    std::string note;
    LeakProgressTone tone = LeakProgressTone::neutral;

    friend bool operator==(const LeakProgressThenNowModel&, const LeakProgressThenNowModel&) = default;
};

// The progress section of the deep-dive hero.
struct LeakDeepDiveProgressModel {
    std::string title;
    std::string subtitle;
    std::string badgeText;
    LeakProgressTone tone = LeakProgressTone::neutral;
    std::optional<LeakProgressChartModel> chart;
    LeakProgressThenNowModel thenNow;

    friend bool operator==(const LeakDeepDiveProgressModel&, const LeakDeepDiveProgressModel&) = default;
};

// Every field under its own name; absent optionals are left out.
void to_json(Json& json, const LeakProgressChartPoint& value);
void to_json(Json& json, const LeakProgressChartMarker& value);
void to_json(Json& json, const LeakProgressChartTick& value);
void to_json(Json& json, const LeakProgressChartLabel& value);
void to_json(Json& json, const LeakProgressChartFigure& value);
void to_json(Json& json, const LeakProgressChartModel& value);
void to_json(Json& json, const LeakProgressThenNowModel& value);
void to_json(Json& json, const LeakDeepDiveProgressModel& value);

} // namespace oxa
