#include "domain/profile/PlayerProfileSnapshot.h"

#include <algorithm>
#include <cmath>

namespace oxa {

namespace {

// The snapshot format fixes dates as numbers whatever date strategy the caller has set.
Json dateNumber(Date date) { return date.secondsSinceReferenceDate; }

std::optional<Date> optionalDate(const Json& json, std::string_view key) { return json::optional<Date>(json, key); }

} // namespace

PlayerStyleDescriptor::PlayerStyleDescriptor(PlayerStyleReadKind kind, std::string summary, std::string currentAdvice,
                                             bool adviceIsActionable)
    : kind(kind),
      title(kind.displayName()),
      summary(std::move(summary)),
      currentAdvice(std::move(currentAdvice)),
      adviceIsActionable(adviceIsActionable) {}

double PlayerProfileDimensionEvidence::confidence() const {
    if (minimumSample <= 0) return 1;
    const double ratio = static_cast<double>(sampleSize) / static_cast<double>(minimumSample);
    return std::min(std::max(ratio, 0.15), 1.0);
}

std::optional<PlayerProfileDimensionEvidence> PlayerProfileDimensionEvidence::fromLegacyConfidence(double confidence) {
    const double scaled = std::round(confidence * 300); // halves away from zero
    if (!std::isfinite(scaled) || scaled < -9223372036854775808.0 || scaled >= 9223372036854775808.0)
        return std::nullopt;
    return PlayerProfileDimensionEvidence{static_cast<int64_t>(scaled), 300};
}

PlayerProfileDimension::PlayerProfileDimension(PlayerProfileDimensionID id, std::string title, std::string summary,
                                               double currentScore, double targetScore, int64_t sampleSize,
                                               int64_t minimumSample, std::string insight,
                                               std::vector<PlayerProfileSignal> supportingSignals,
                                               std::optional<PlayerProfileAreaGrade> grade)
    : id(id),
      title(std::move(title)),
      summary(std::move(summary)),
      currentScore(currentScore),
      targetScore(targetScore),
      confidence(PlayerProfileDimensionEvidence{sampleSize, minimumSample}.confidence()),
      evidence{sampleSize, minimumSample},
      insight(std::move(insight)),
      supportingSignals(std::move(supportingSignals)),
      grade(std::move(grade)) {}

GradingStanding PlayerProfileDimension::standing() const {
    if (grade) return grade->standing;
    if (currentScore < targetScore) return GradingStanding::below;
    if (currentScore > targetScore) return GradingStanding::above;
    return GradingStanding::inside;
}

PlayerProfileSnapshot::PlayerProfileSnapshot(Uuid id, std::string heroUsername, GameFormat gameFormat, Date generatedAt,
                                             std::optional<Date> latestHandAt, int64_t handsAnalyzed,
                                             int64_t importedSessionCount, PlayerProfileMaturity maturity,
                                             double maturityProgress, std::string statusText,
                                             PlayerStyleDescriptor style, std::vector<PlayerProfileDimension> dimensions,
                                             std::vector<PlayerProfileStrength> strengths,
                                             std::vector<PlayerProfileBreakdown> breakdowns,
                                             PlayerProfileReadConfidence readConfidence,
                                             std::optional<int64_t> styleReadHandCountdown)
    : id(id),
      schemaVersion(currentSchemaVersion),
      heroUsername(std::move(heroUsername)),
      gameFormat(gameFormat),
      generatedAt(generatedAt),
      latestHandAt(latestHandAt),
      handsAnalyzed(handsAnalyzed),
      importedSessionCount(importedSessionCount),
      maturity(maturity),
      maturityProgress(maturityProgress),
      statusText(std::move(statusText)),
      style(std::move(style)),
      dimensions(std::move(dimensions)),
      strengths(std::move(strengths)),
      breakdowns(std::move(breakdowns)),
      readConfidence(readConfidence),
      styleReadHandCountdown(styleReadHandCountdown) {}

std::string PlayerProfileSnapshot::encodedJSON() const { return json::dump(Json(*this)); }

PlayerProfileSnapshot PlayerProfileSnapshot::decodeJSON(std::string_view text) {
    return json::decode<PlayerProfileSnapshot>(json::parse(text));
}

// MARK: JSON

void to_json(Json& json, const PlayerStyleDescriptor& value) {
    json = Json::object();
    json["kind"] = value.kind;
    json["title"] = value.title;
    json["summary"] = value.summary;
    json["currentAdvice"] = value.currentAdvice;
    json["adviceIsActionable"] = value.adviceIsActionable;
}

void from_json(const Json& json, PlayerStyleDescriptor& value) {
    // The title is required even when the kind is stored; the kind decides the title shown.
    const auto storedTitle = json::required<std::string>(json, "title");
    const auto kind = json::optional<PlayerStyleReadKind>(json, "kind");
    value.kind = kind ? *kind : PlayerStyleReadKind::fromTitle(storedTitle);
    value.title = value.kind.displayName();
    value.summary = json::required<std::string>(json, "summary");
    value.currentAdvice = json::required<std::string>(json, "currentAdvice");
    value.adviceIsActionable = json::optional<bool>(json, "adviceIsActionable").value_or(true);
}

void to_json(Json& json, const PlayerProfileDimensionEvidence& value) {
    json = Json::object();
    json["sampleSize"] = value.sampleSize;
    json["minimumSample"] = value.minimumSample;
}

void from_json(const Json& json, PlayerProfileDimensionEvidence& value) {
    value.sampleSize = json::required<int64_t>(json, "sampleSize");
    value.minimumSample = json::required<int64_t>(json, "minimumSample");
}

void to_json(Json& json, const PlayerProfileSignal& value) {
    json = Json::object();
    json["id"] = value.id;
    json["label"] = value.label;
    json["valueText"] = value.valueText;
    json["tone"] = value.tone;
}

void from_json(const Json& json, PlayerProfileSignal& value) {
    value.id = json::required<std::string>(json, "id");
    value.label = json::required<std::string>(json, "label");
    value.valueText = json::required<std::string>(json, "valueText");
    value.tone = json::required<PlayerProfileTone>(json, "tone");
}

void to_json(Json& json, const PlayerProfileStatGrade& value) {
    json = Json::object();
    json["stat"] = value.stat;
    json["value"] = value.value;
    json["rangeLow"] = value.rangeLow;
    json["rangeHigh"] = value.rangeHigh;
    json["sample"] = value.sample;
    json["standing"] = value.standing;
    json["confidence"] = value.confidence;
}

void from_json(const Json& json, PlayerProfileStatGrade& value) {
    value.stat = json::required<GradingStat>(json, "stat");
    value.value = json::required<double>(json, "value");
    value.rangeLow = json::required<double>(json, "rangeLow");
    value.rangeHigh = json::required<double>(json, "rangeHigh");
    value.sample = json::required<int64_t>(json, "sample");
    value.standing = json::required<GradingStanding>(json, "standing");
    value.confidence = json::required<GradingConfidence>(json, "confidence");
}

void to_json(Json& json, const PlayerProfileAreaGrade& value) {
    json = Json::object();
    json["standing"] = value.standing;
    json["gap"] = value.gap;
    json["closeness"] = value.closeness;
    json["isStrength"] = value.isStrength;
    json["isSoftSpot"] = value.isSoftSpot;
    json["breakdownProgress"] = value.breakdownProgress;
    json["leakPriorityMultiplier"] = value.leakPriorityMultiplier;
    json["rangeLow"] = value.rangeLow;
    json["rangeHigh"] = value.rangeHigh;
    json["confidence"] = value.confidence;
    json["stats"] = json::encode(value.stats);
    json::putOptional(json, "gaugeScore", value.gaugeScore);
}

void from_json(const Json& json, PlayerProfileAreaGrade& value) {
    value.standing = json::required<GradingStanding>(json, "standing");
    value.gap = json::required<double>(json, "gap");
    value.closeness = json::required<PlayerProfileCloseness>(json, "closeness");
    value.isStrength = json::required<bool>(json, "isStrength");
    value.isSoftSpot = json::required<bool>(json, "isSoftSpot");
    value.breakdownProgress = json::required<double>(json, "breakdownProgress");
    value.leakPriorityMultiplier = json::required<double>(json, "leakPriorityMultiplier");
    value.rangeLow = json::required<double>(json, "rangeLow");
    value.rangeHigh = json::required<double>(json, "rangeHigh");
    value.confidence = json::required<GradingConfidence>(json, "confidence");
    value.stats = json::required<std::vector<PlayerProfileStatGrade>>(json, "stats");
    value.gaugeScore = json::optional<double>(json, "gaugeScore");
}

void to_json(Json& json, const PlayerProfileDimension& value) {
    json = Json::object();
    json["id"] = value.id;
    json["title"] = value.title;
    json["summary"] = value.summary;
    json["currentScore"] = value.currentScore;
    json["targetScore"] = value.targetScore;
    json["confidence"] = value.confidence;
    json["evidence"] = value.evidence;
    json["insight"] = value.insight;
    json["supportingSignals"] = json::encode(value.supportingSignals);
    json::putOptional(json, "grade", value.grade);
}

void from_json(const Json& json, PlayerProfileDimension& value) {
    value.id = json::required<PlayerProfileDimensionID>(json, "id");
    value.title = json::required<std::string>(json, "title");
    value.summary = json::required<std::string>(json, "summary");
    value.currentScore = json::required<double>(json, "currentScore");
    value.targetScore = json::required<double>(json, "targetScore");
    const auto confidence = json::optional<double>(json, "confidence");
    const auto evidence = json::optional<PlayerProfileDimensionEvidence>(json, "evidence");
    // Documents from before the evidence was stored carry a confidence only, or neither.
    if (evidence) {
        value.evidence = *evidence;
        value.confidence = confidence ? *confidence : evidence->confidence();
    } else if (confidence) {
        const auto legacy = PlayerProfileDimensionEvidence::fromLegacyConfidence(*confidence);
        if (!legacy)
            throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "confidence",
                                    "The stored confidence cannot stand for an evidence sample.");
        value.evidence = *legacy;
        value.confidence = *confidence;
    } else {
        value.evidence = PlayerProfileDimensionEvidence{45, 300};
        value.confidence = 0.15;
    }
    value.insight = json::required<std::string>(json, "insight");
    value.supportingSignals = json::required<std::vector<PlayerProfileSignal>>(json, "supportingSignals");
    value.grade = json::optional<PlayerProfileAreaGrade>(json, "grade");
}

void to_json(Json& json, const PlayerProfileStrength& value) {
    json = Json::object();
    json["id"] = value.id;
    json["title"] = value.title;
    json["detail"] = value.detail;
    json["bullets"] = value.bullets;
}

void from_json(const Json& json, PlayerProfileStrength& value) {
    value.id = json::required<std::string>(json, "id");
    value.title = json::required<std::string>(json, "title");
    value.detail = json::required<std::string>(json, "detail");
    value.bullets = json::required<std::vector<std::string>>(json, "bullets");
}

void to_json(Json& json, const PlayerProfileBreakdown& value) {
    json = Json::object();
    json["id"] = value.id;
    json["title"] = value.title;
    json["detail"] = value.detail;
    json["bullets"] = value.bullets;
}

void from_json(const Json& json, PlayerProfileBreakdown& value) {
    value.id = json::required<std::string>(json, "id");
    value.title = json::required<std::string>(json, "title");
    value.detail = json::required<std::string>(json, "detail");
    value.bullets = json::required<std::vector<std::string>>(json, "bullets");
}

void to_json(Json& json, const PlayerProfileSnapshot& value) {
    json = Json::object();
    json["id"] = value.id;
    json["schemaVersion"] = value.schemaVersion;
    json["heroUsername"] = value.heroUsername;
    json["gameFormat"] = value.gameFormat;
    json["generatedAt"] = dateNumber(value.generatedAt);
    if (value.latestHandAt) json["latestHandAt"] = dateNumber(*value.latestHandAt);
    json["handsAnalyzed"] = value.handsAnalyzed;
    json["importedSessionCount"] = value.importedSessionCount;
    json["maturity"] = value.maturity;
    json["maturityProgress"] = value.maturityProgress;
    json["statusText"] = value.statusText;
    json["style"] = value.style;
    json["dimensions"] = json::encode(value.dimensions);
    json["strengths"] = json::encode(value.strengths);
    json["breakdowns"] = json::encode(value.breakdowns);
    json["readConfidence"] = value.readConfidence;
    json::putOptional(json, "styleReadHandCountdown", value.styleReadHandCountdown);
}

void from_json(const Json& json, PlayerProfileSnapshot& value) {
    value.id = json::required<Uuid>(json, "id");
    value.schemaVersion = json::optional<int64_t>(json, "schemaVersion").value_or(0);
    value.heroUsername = json::required<std::string>(json, "heroUsername");
    value.gameFormat = json::optional<GameFormat>(json, "gameFormat").value_or(GameFormat::cash);
    value.generatedAt = json::required<Date>(json, "generatedAt");
    value.latestHandAt = optionalDate(json, "latestHandAt");
    value.handsAnalyzed = json::required<int64_t>(json, "handsAnalyzed");
    value.importedSessionCount = json::optional<int64_t>(json, "importedSessionCount").value_or(0);
    value.maturity = json::required<PlayerProfileMaturity>(json, "maturity");
    value.maturityProgress = json::required<double>(json, "maturityProgress");
    value.statusText = json::required<std::string>(json, "statusText");
    value.style = json::required<PlayerStyleDescriptor>(json, "style");
    value.dimensions = json::required<std::vector<PlayerProfileDimension>>(json, "dimensions");
    value.strengths =
        json::optional<std::vector<PlayerProfileStrength>>(json, "strengths").value_or(std::vector<PlayerProfileStrength>{});
    value.breakdowns = json::optional<std::vector<PlayerProfileBreakdown>>(json, "breakdowns")
                           .value_or(std::vector<PlayerProfileBreakdown>{});
    value.readConfidence = json::optional<PlayerProfileReadConfidence>(json, "readConfidence")
                               .value_or(PlayerProfileReadConfidence::early);
    value.styleReadHandCountdown = json::optional<int64_t>(json, "styleReadHandCountdown");
}

} // namespace oxa
