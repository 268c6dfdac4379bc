#include "domain/grading/GradingPolicy.h"

namespace oxa {

double GradingPolicy::DisplayScale::gaugeScale() const {
    const double reach = gaugeReachBandWidths > 1 ? gaugeReachBandWidths : 1;
    const double points = pointsPerBandWidthOutside > 1 ? pointsPerBandWidthOutside : 1;
    return bandLow / reach / points;
}

double GradingPolicy::shift(LeakSeverity severity) const {
    switch (severity) {
    case LeakSeverity::low: return leakShift.low;
    case LeakSeverity::medium: return leakShift.medium;
    case LeakSeverity::high: return leakShift.high;
    }
    return leakShift.low;
}

void to_json(Json& json, const GradingPolicy::DisplayScale& value) {
    json = Json::object();
    json["bandLow"] = value.bandLow;
    json["bandHigh"] = value.bandHigh;
    json["pointsPerBandWidthOutside"] = value.pointsPerBandWidthOutside;
    json["minimumBandWidth"] = value.minimumBandWidth;
    json["gaugeReachBandWidths"] = value.gaugeReachBandWidths;
}

void from_json(const Json& json, GradingPolicy::DisplayScale& value) {
    value.bandLow = json::required<double>(json, "bandLow");
    value.bandHigh = json::required<double>(json, "bandHigh");
    value.pointsPerBandWidthOutside = json::required<double>(json, "pointsPerBandWidthOutside");
    value.minimumBandWidth = json::required<double>(json, "minimumBandWidth");
    value.gaugeReachBandWidths = json::required<double>(json, "gaugeReachBandWidths");
}

void to_json(Json& json, const GradingPolicy::Standing& value) {
    json = Json::object();
    json["strengthMaxGap"] = value.strengthMaxGap;
    json["closeGap"] = value.closeGap;
    json["softSpotMinGap"] = value.softSpotMinGap;
    json["farGap"] = value.farGap;
}

void from_json(const Json& json, GradingPolicy::Standing& value) {
    value.strengthMaxGap = json::required<double>(json, "strengthMaxGap");
    value.closeGap = json::required<double>(json, "closeGap");
    value.softSpotMinGap = json::required<double>(json, "softSpotMinGap");
    value.farGap = json::required<double>(json, "farGap");
}

void to_json(Json& json, const GradingPolicy::LeakShift& value) {
    json = Json::object();
    json["low"] = value.low;
    json["medium"] = value.medium;
    json["high"] = value.high;
}

void from_json(const Json& json, GradingPolicy::LeakShift& value) {
    value.low = json::required<double>(json, "low");
    value.medium = json::required<double>(json, "medium");
    value.high = json::required<double>(json, "high");
}

void to_json(Json& json, const GradingPolicy::Style& value) {
    json = Json::object();
    json["minimumGradedAreas"] = value.minimumGradedAreas;
    json["balancedMinimumAreas"] = value.balancedMinimumAreas;
}

void from_json(const Json& json, GradingPolicy::Style& value) {
    value.minimumGradedAreas = json::required<int64_t>(json, "minimumGradedAreas");
    value.balancedMinimumAreas = json::required<int64_t>(json, "balancedMinimumAreas");
}

void to_json(Json& json, const GradingPolicy::Status& value) {
    json = Json::object();
    json["stableMaxGap"] = value.stableMaxGap;
    json["evolvingMaxGap"] = value.evolvingMaxGap;
}

void from_json(const Json& json, GradingPolicy::Status& value) {
    value.stableMaxGap = json::required<double>(json, "stableMaxGap");
    value.evolvingMaxGap = json::required<double>(json, "evolvingMaxGap");
}

void to_json(Json& json, const GradingPolicy::Maturity& value) {
    json = Json::object();
    json["evolvingFromHands"] = value.evolvingFromHands;
    json["matureFromHands"] = value.matureFromHands;
    json["fullProgressHands"] = value.fullProgressHands;
}

void from_json(const Json& json, GradingPolicy::Maturity& value) {
    value.evolvingFromHands = json::required<int64_t>(json, "evolvingFromHands");
    value.matureFromHands = json::required<int64_t>(json, "matureFromHands");
    value.fullProgressHands = json::required<int64_t>(json, "fullProgressHands");
}

void to_json(Json& json, const GradingPolicy::ReadConfidence& value) {
    json = Json::object();
    json["developingFromHands"] = value.developingFromHands;
    json["confidentFromHands"] = value.confidentFromHands;
}

void from_json(const Json& json, GradingPolicy::ReadConfidence& value) {
    value.developingFromHands = json::required<int64_t>(json, "developingFromHands");
    value.confidentFromHands = json::required<int64_t>(json, "confidentFromHands");
}

void to_json(Json& json, const GradingPolicy::RecentChange& value) {
    json = Json::object();
    json["minimumMovement"] = value.minimumMovement;
    json["lookbackDays"] = value.lookbackDays;
}

void from_json(const Json& json, GradingPolicy::RecentChange& value) {
    value.minimumMovement = json::required<double>(json, "minimumMovement");
    value.lookbackDays = json::required<int64_t>(json, "lookbackDays");
}

void to_json(Json& json, const GradingPolicy::Prioritizer& value) {
    json = Json::object();
    json["baseMultiplier"] = value.baseMultiplier;
    json["maximumBoost"] = value.maximumBoost;
    json["fullBoostExtraGap"] = value.fullBoostExtraGap;
}

void from_json(const Json& json, GradingPolicy::Prioritizer& value) {
    value.baseMultiplier = json::required<double>(json, "baseMultiplier");
    value.maximumBoost = json::required<double>(json, "maximumBoost");
    value.fullBoostExtraGap = json::required<double>(json, "fullBoostExtraGap");
}

void to_json(Json& json, const GradingPolicy::Stakes& value) {
    json = Json::object();
    json["highFromBigBlind"] = value.highFromBigBlind;
}

void from_json(const Json& json, GradingPolicy::Stakes& value) {
    value.highFromBigBlind = json::required<double>(json, "highFromBigBlind");
}

void to_json(Json& json, const GradingPolicy::Dashboard& value) {
    json = Json::object();
    json["fullBreakdownGap"] = value.fullBreakdownGap;
}

void from_json(const Json& json, GradingPolicy::Dashboard& value) {
    value.fullBreakdownGap = json::required<double>(json, "fullBreakdownGap");
}

void to_json(Json& json, const GradingPolicy::Sampling& value) {
    json = Json::object();
    json["seatEvidenceZ"] = value.seatEvidenceZ;
}

void from_json(const Json& json, GradingPolicy::Sampling& value) {
    value.seatEvidenceZ = json::required<double>(json, "seatEvidenceZ");
}

void to_json(Json& json, const GradingPolicy::Populations& value) {
    json = Json::object();
    json["tournamentStealMaxOpenBB"] = value.tournamentStealMaxOpenBB;
}

void from_json(const Json& json, GradingPolicy::Populations& value) {
    value.tournamentStealMaxOpenBB = json::required<double>(json, "tournamentStealMaxOpenBB");
}

void to_json(Json& json, const GradingPolicy::Progress& value) {
    json = Json::object();
    json["improvingProbability"] = value.improvingProbability;
    json["gettingWorseProbability"] = value.gettingWorseProbability;
    json["fixedProbability"] = value.fixedProbability;
    json["returnProbability"] = value.returnProbability;
    json["recentWindowMinimums"] = value.recentWindowMinimums;
    json["gapResamples"] = value.gapResamples;
}

void from_json(const Json& json, GradingPolicy::Progress& value) {
    value.improvingProbability = json::required<double>(json, "improvingProbability");
    value.gettingWorseProbability = json::required<double>(json, "gettingWorseProbability");
    value.fixedProbability = json::required<double>(json, "fixedProbability");
    value.returnProbability = json::required<double>(json, "returnProbability");
    value.recentWindowMinimums = json::required<double>(json, "recentWindowMinimums");
    value.gapResamples = json::required<int64_t>(json, "gapResamples");
}

void to_json(Json& json, const GradingPolicy& value) {
    json = Json::object();
    json["displayScale"] = value.displayScale;
    json["standing"] = value.standing;
    json["leakShift"] = value.leakShift;
    json["style"] = value.style;
    json["status"] = value.status;
    json["maturity"] = value.maturity;
    json["readConfidence"] = value.readConfidence;
    json["recentChange"] = value.recentChange;
    json["prioritizer"] = value.prioritizer;
    json["stakes"] = value.stakes;
    json["dashboard"] = value.dashboard;
    json["sampling"] = value.sampling;
    json["populations"] = value.populations;
    json["progress"] = value.progress;
}

void from_json(const Json& json, GradingPolicy& value) {
    value.displayScale = json::required<GradingPolicy::DisplayScale>(json, "displayScale");
    value.standing = json::required<GradingPolicy::Standing>(json, "standing");
    value.leakShift = json::required<GradingPolicy::LeakShift>(json, "leakShift");
    value.style = json::required<GradingPolicy::Style>(json, "style");
    value.status = json::required<GradingPolicy::Status>(json, "status");
    value.maturity = json::required<GradingPolicy::Maturity>(json, "maturity");
    value.readConfidence = json::required<GradingPolicy::ReadConfidence>(json, "readConfidence");
    value.recentChange = json::required<GradingPolicy::RecentChange>(json, "recentChange");
    value.prioritizer = json::required<GradingPolicy::Prioritizer>(json, "prioritizer");
    value.stakes = json::required<GradingPolicy::Stakes>(json, "stakes");
    value.dashboard = json::required<GradingPolicy::Dashboard>(json, "dashboard");
    value.sampling = json::required<GradingPolicy::Sampling>(json, "sampling");
    value.populations = json::required<GradingPolicy::Populations>(json, "populations");
    value.progress = json::required<GradingPolicy::Progress>(json, "progress");
}

} // namespace oxa
