#include "domain/leak/LeakSpec.h"

#include "support/RawValues.h"

#include <cmath>
#include <limits>

namespace oxa {

namespace {
constexpr raw::Table<LeakStatus, 2> statusTable{{
    {LeakStatus::implemented, "implemented"},
    {LeakStatus::planned, "planned"},
}};
constexpr raw::Table<LeakTrainingMode, 3> trainingModeTable{{
    {LeakTrainingMode::reviewOnly, "review_only"},
    {LeakTrainingMode::staticAwareness, "static_awareness"},
    {LeakTrainingMode::policyBacked, "policy_backed"},
}};
} // namespace

std::string_view rawValue(LeakStatus status) { return raw::valueOf(statusTable, status); }
std::optional<LeakStatus> leakStatusFromRaw(std::string_view text) { return raw::caseOf(statusTable, text); }
void to_json(Json& json, const LeakStatus& status) { json = std::string(rawValue(status)); }
void from_json(const Json& json, LeakStatus& status) { status = raw::decode(statusTable, json, "LeakStatus"); }

std::string_view rawValue(LeakTrainingMode mode) { return raw::valueOf(trainingModeTable, mode); }
std::optional<LeakTrainingMode> leakTrainingModeFromRaw(std::string_view text) {
    return raw::caseOf(trainingModeTable, text);
}
void to_json(Json& json, const LeakTrainingMode& mode) { json = std::string(rawValue(mode)); }
void from_json(const Json& json, LeakTrainingMode& mode) {
    mode = raw::decode(trainingModeTable, json, "LeakTrainingMode");
}
bool supportsDrills(LeakTrainingMode mode) { return mode != LeakTrainingMode::reviewOnly; }

LeakThreshold LeakThreshold::missing() {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    return LeakThreshold{nan, nan, 0};
}

bool LeakThreshold::isMissing() const { return std::isnan(minExpected) && std::isnan(maxExpected); }

void to_json(Json& json, const LeakThreshold& threshold) {
    json = Json::object();
    json["minExpected"] = threshold.minExpected;
    json["maxExpected"] = threshold.maxExpected;
    json["minSample"] = threshold.minSample;
}

void from_json(const Json& json, LeakThreshold& threshold) {
    threshold.minExpected = json::required<double>(json, "minExpected");
    threshold.maxExpected = json::required<double>(json, "maxExpected");
    threshold.minSample = json::required<int64_t>(json, "minSample");
}

void to_json(Json& json, const LeakProfileMetadata& metadata) {
    json = Json::object();
    json["dimension"] = metadata.dimensionID;
    json["gapDirection"] = metadata.gapDirection;
    json::putOptional(json, "failureMode", metadata.failureModeID);
}

void from_json(const Json& json, LeakProfileMetadata& metadata) {
    metadata.dimensionID = json::required<PlayerProfileDimensionID>(json, "dimension");
    metadata.gapDirection = json::required<PlayerProfileGapDirection>(json, "gapDirection");
    metadata.failureModeID = json::optional<PlayerProfileFailureModeID>(json, "failureMode");
}

void to_json(Json& json, const LeakSpec& spec) {
    json = Json::object();
    json["id"] = spec.id;
    json["displayName"] = spec.displayName;
    json["category"] = spec.category;
    json["gameFormat"] = spec.gameFormat;
    json["status"] = spec.status;
    json["metricId"] = spec.metricId;
    json["trainingMode"] = spec.trainingMode;
    json["threshold"] = spec.threshold;
    json["severityBands"] = json::encode(spec.severityBands);
    json::putOptional(json, "metricConfig", spec.metricConfig);
    json::putOptional(json, "drill", spec.drill);
    json::putOptional(json, "profile", spec.profile);
    json::putOptional(json, "academyLessonId", spec.academyLessonID);
    json["retestMinAdditionalSample"] = spec.retestMinAdditionalSample;
}

void from_json(const Json& json, LeakSpec& spec) {
    // The order of reading decides which error a broken entry reports: the training mode is
    // read after the optional objects.
    spec.id = json::required<std::string>(json, "id");
    spec.displayName = json::required<std::string>(json, "displayName");
    spec.category = json::required<std::string>(json, "category");
    spec.gameFormat = json::required<GameFormat>(json, "gameFormat");
    spec.status = json::required<LeakStatus>(json, "status");
    spec.metricId = json::required<std::string>(json, "metricId");
    spec.threshold = json::optional<LeakThreshold>(json, "threshold").value_or(LeakThreshold::missing());
    spec.severityBands = json::optional<std::vector<LeakSeverityBand>>(json, "severityBands").value_or(
        std::vector<LeakSeverityBand>{});
    spec.metricConfig = json::optional<LeakMetricConfig>(json, "metricConfig");
    spec.drill = json::optional<LeakDrillConfig>(json, "drill");
    spec.profile = json::optional<LeakProfileMetadata>(json, "profile");
    spec.academyLessonID = json::optional<std::string>(json, "academyLessonId");
    spec.trainingMode = json::required<LeakTrainingMode>(json, "trainingMode");
    spec.retestMinAdditionalSample = json::optional<int64_t>(json, "retestMinAdditionalSample").value_or(0);
    spec.followsGradedRange.reset();
}

} // namespace oxa
