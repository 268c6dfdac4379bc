#include "domain/leak/LeakProgress.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<LeakProgressVerdict, 5> verdictTable{{
    {LeakProgressVerdict::tooEarly, "too_early"},
    {LeakProgressVerdict::improving, "improving"},
    {LeakProgressVerdict::gettingWorse, "getting_worse"},
    {LeakProgressVerdict::holding, "holding"},
    {LeakProgressVerdict::fixed, "fixed"},
}};
} // namespace

std::string_view rawValue(LeakProgressVerdict verdict) { return raw::valueOf(verdictTable, verdict); }
std::optional<LeakProgressVerdict> leakProgressVerdictFromRaw(std::string_view text) {
    return raw::caseOf(verdictTable, text);
}
void to_json(Json& json, const LeakProgressVerdict& verdict) { json = std::string(rawValue(verdict)); }
void from_json(const Json& json, LeakProgressVerdict& verdict) {
    verdict = raw::decode(verdictTable, json, "LeakProgressVerdict");
}

void to_json(Json& json, const LeakProgressMeasurement& measurement) {
    json = Json::object();
    json["value"] = measurement.value;
    json["sampleSize"] = measurement.sampleSize;
    json["eventCount"] = measurement.eventCount;
}

void from_json(const Json& json, LeakProgressMeasurement& measurement) {
    measurement.value = json::required<double>(json, "value");
    measurement.sampleSize = json::required<int64_t>(json, "sampleSize");
    measurement.eventCount = json::required<int64_t>(json, "eventCount");
}

void to_json(Json& json, const LeakProgressCheck& check) {
    json = Json::object();
    json["checkedAt"] = check.checkedAt;
    json::putOptional(json, "throughHandAt", check.throughHandAt);
    json["verdict"] = check.verdict;
    json["measurement"] = check.measurement;
    json["targetBounds"] = check.targetBounds;
    json["towardProbability"] = check.towardProbability;
    json["awayProbability"] = check.awayProbability;
    json["insideProbability"] = check.insideProbability;
    json["remainingSample"] = check.remainingSample;
    json::putOptional(json, "sampleSinceStart", check.sampleSinceStart);
}

void from_json(const Json& json, LeakProgressCheck& check) {
    check.checkedAt = json::required<Date>(json, "checkedAt");
    check.throughHandAt = json::optional<Date>(json, "throughHandAt");
    check.verdict = json::required<LeakProgressVerdict>(json, "verdict");
    check.measurement = json::required<LeakProgressMeasurement>(json, "measurement");
    check.targetBounds = json::required<LeakTargetBounds>(json, "targetBounds");
    check.towardProbability = json::required<double>(json, "towardProbability");
    check.awayProbability = json::required<double>(json, "awayProbability");
    check.insideProbability = json::required<double>(json, "insideProbability");
    check.remainingSample = json::required<int64_t>(json, "remainingSample");
    check.sampleSinceStart = json::optional<int64_t>(json, "sampleSinceStart");
}

void to_json(Json& json, const LeakProgressEpisode& episode) {
    json = Json::object();
    json["baselineDate"] = episode.baselineDate;
    json["baseline"] = episode.baseline;
    json::putOptional(json, "fixedAt", episode.fixedAt);
    json::putOptional(json, "returnedAt", episode.returnedAt);
    json["checks"] = json::encode(episode.checks);
}

void from_json(const Json& json, LeakProgressEpisode& episode) {
    episode.baselineDate = json::required<Date>(json, "baselineDate");
    episode.baseline = json::required<LeakProgressMeasurement>(json, "baseline");
    episode.fixedAt = json::optional<Date>(json, "fixedAt");
    episode.returnedAt = json::optional<Date>(json, "returnedAt");
    episode.checks = json::required<std::vector<LeakProgressCheck>>(json, "checks");
}

std::optional<LeakProgressEpisode> LeakProgress::latestEpisode() const {
    if (episodes.empty()) return std::nullopt;
    return episodes.back();
}

std::optional<LeakProgressCheck> LeakProgress::latestCheck() const {
    if (episodes.empty() || episodes.back().checks.empty()) return std::nullopt;
    return episodes.back().checks.back();
}

LeakProgressVerdict LeakProgress::latestVerdict() const {
    if (episodes.empty() || episodes.back().checks.empty()) return LeakProgressVerdict::tooEarly;
    return episodes.back().checks.back().verdict;
}

void to_json(Json& json, const LeakProgress& progress) {
    json = Json::object();
    json["episodes"] = json::encode(progress.episodes);
}

void from_json(const Json& json, LeakProgress& progress) {
    progress.episodes = json::required<std::vector<LeakProgressEpisode>>(json, "episodes");
}

} // namespace oxa
