/*
 * Builds profile snapshots and converts them to and from JSON text. Constructors derive what must
 * agree, such as the style title from its kind and a dimension's confidence from its sample sizes.
 * Decoding bypasses those constructors and fills the fields one by one, so the handwritten readers
 * restore the same relations and fill gaps in older documents. Encoding a snapshot passes through
 * its own to_json, which fixes the date form.
 */
#include "domain/profile/PlayerProfileSnapshot.h"

#include "support/JsonFields.h"

#include <algorithm>
#include <cmath>

namespace oxa {

// The title is not a parameter: it comes from the kind, as it does when a descriptor is decoded.
PlayerStyleDescriptor::PlayerStyleDescriptor(PlayerStyleReadKind kind, std::string summary, std::string currentAdvice,
                                             bool adviceIsActionable)
    : kind(kind),
      title(kind.displayName()),
      summary(std::move(summary)),
      currentAdvice(std::move(currentAdvice)),
      adviceIsActionable(adviceIsActionable) {}

double PlayerProfileDimensionEvidence::confidence() const {
    // Without a minimum there is nothing to fall short of, so confidence is full; this also keeps
    // zero out of the division.
    if (minimumSample <= 0) return 1;
    const double ratio = static_cast<double>(sampleSize) / static_cast<double>(minimumSample);
    // Held between 0.15 and 1: 150 of 300 gives 0.5, 30 of 300 gives 0.15 rather than 0.1, and 600
    // of 300 gives 1.
    return std::min(std::max(ratio, 0.15), 1.0);
}

// Rebuilds a sample out of 300 from a bare confidence: 0.5 becomes 150 of 300, which confidence()
// turns back into 0.5. Values under 0.15 do not survive that round trip, because confidence()
// raises them to its floor.
std::optional<PlayerProfileDimensionEvidence> PlayerProfileDimensionEvidence::fromLegacyConfidence(double confidence) {
    const double scaled = std::round(confidence * 300); // halves away from zero
    // The bounds are the limits of int64_t, -2^63 and 2^63. The upper one is excluded because 2^63
    // itself does not fit, and converting an out-of-range double to an integer is undefined
    // behaviour.
    if (!std::isfinite(scaled) || scaled < -9223372036854775808.0 || scaled >= 9223372036854775808.0)
        return std::nullopt;
    return PlayerProfileDimensionEvidence{static_cast<int64_t>(scaled), 300};
}

// Confidence is computed from the two sample counts through a temporary evidence value, so it does
// not depend on the evidence member being initialised first.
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

// A grade's standing overrides the scores. Without a grade the scores are compared with no
// tolerance, so 49.9 against a target of 50 is below, and only equal scores count as inside.
GradingStanding PlayerProfileDimension::standing() const {
    if (grade) return grade->standing;
    if (currentScore < targetScore) return GradingStanding::below;
    if (currentScore > targetScore) return GradingStanding::above;
    return GradingStanding::inside;
}

// The schema version is not a parameter: a snapshot built here gets the current one, and a
// different version can come in through decoding.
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

// Nothing is caught here, so callers must be ready for decoding errors such as the one thrown for
// an unusable confidence.
PlayerProfileSnapshot PlayerProfileSnapshot::decodeJSON(std::string_view text) {
    return json::decode<PlayerProfileSnapshot>(json::parse(text));
}

// MARK: JSON

OXA_JSON_ENCODER(PlayerStyleDescriptor, kind, title, summary, currentAdvice, adviceIsActionable)

void from_json(const Json& json, PlayerStyleDescriptor& value) {
    // The title is required even when the kind is stored; the kind decides the title shown.
    const auto storedTitle = json::required<std::string>(json, "title");
    // Documents without a kind have it worked out from the stored title. That title is then
    // replaced by the kind's display name, so older wording does not persist.
    const auto kind = json::optional<PlayerStyleReadKind>(json, "kind");
    value.kind = kind ? *kind : PlayerStyleReadKind::fromTitle(storedTitle);
    value.title = value.kind.displayName();
    value.summary = json::required<std::string>(json, "summary");
    value.currentAdvice = json::required<std::string>(json, "currentAdvice");
    // Advice stored without this flag counts as actionable.
    value.adviceIsActionable = json::optional<bool>(json, "adviceIsActionable").value_or(true);
}

// These types need no special handling in either direction. The dimension further down gets only a
// generated encoder, because its reader has to rebuild evidence for older documents.
OXA_JSON_CODERS(PlayerProfileDimensionEvidence, sampleSize, minimumSample)
OXA_JSON_CODERS(PlayerProfileSignal, id, label, valueText, tone)
OXA_JSON_CODERS(PlayerProfileStatGrade, stat, value, rangeLow, rangeHigh, sample, standing, confidence)
OXA_JSON_CODERS(PlayerProfileAreaGrade, standing, gap, closeness, isStrength, isSoftSpot, breakdownProgress,
                leakPriorityMultiplier, rangeLow, rangeHigh, confidence, stats, gaugeScore)
OXA_JSON_ENCODER(PlayerProfileDimension, id, title, summary, currentScore, targetScore, confidence, evidence, insight,
                 supportingSignals, grade)

void from_json(const Json& json, PlayerProfileDimension& value) {
    value.id = json::required<PlayerProfileDimensionID>(json, "id");
    value.title = json::required<std::string>(json, "title");
    value.summary = json::required<std::string>(json, "summary");
    value.currentScore = json::required<double>(json, "currentScore");
    value.targetScore = json::required<double>(json, "targetScore");
    // Both are read as optional, since which of them is present selects one of the three cases
    // below.
    const auto confidence = json::optional<double>(json, "confidence");
    const auto evidence = json::optional<PlayerProfileDimensionEvidence>(json, "evidence");
    // Documents from before the evidence was stored carry a confidence only, or neither.
    if (evidence) {
        value.evidence = *evidence;
        // A stored confidence wins over the one the sample would give; the sample is used only
        // when none was stored.
        value.confidence = confidence ? *confidence : evidence->confidence();
    } else if (confidence) {
        const auto legacy = PlayerProfileDimensionEvidence::fromLegacyConfidence(*confidence);
        if (!legacy)
            throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "confidence",
                                    "The stored confidence cannot stand for an evidence sample.");
        value.evidence = *legacy;
        // Kept as stored instead of being recomputed: 0.1 stays 0.1, although its sample of 30 out
        // of 300 would yield 0.15.
        value.confidence = *confidence;
    } else {
        // With neither value stored, the dimension gets the lowest confidence; 45 of 300 is
        // exactly 0.15, so the two fields agree.
        value.evidence = PlayerProfileDimensionEvidence{45, 300};
        value.confidence = 0.15;
    }
    value.insight = json::required<std::string>(json, "insight");
    value.supportingSignals = json::required<std::vector<PlayerProfileSignal>>(json, "supportingSignals");
    // May be absent, in which case standing() falls back to comparing the scores.
    value.grade = json::optional<PlayerProfileAreaGrade>(json, "grade");
}

OXA_JSON_CODERS(PlayerProfileStrength, id, title, detail, bullets)
OXA_JSON_CODERS(PlayerProfileBreakdown, id, title, detail, bullets)
OXA_JSON_DEFAULTED(PlayerProfileSnapshot, schemaVersion, gameFormat, importedSessionCount, strengths, breakdowns,
                   readConfidence)
OXA_JSON_FIELDS(PlayerProfileSnapshot, id, schemaVersion, heroUsername, gameFormat, generatedAt, latestHandAt,
                handsAnalyzed, importedSessionCount, maturity, maturityProgress, statusText, style, dimensions,
                strengths, breakdowns, readConfidence, styleReadHandCountdown)

// The snapshot's dates are numbers whatever date form the caller's encoder writes.
void to_json(Json& json, const PlayerProfileSnapshot& value) {
    // Has to be a named variable: it then lives until the function returns and covers the encoding
    // below, whereas an unnamed temporary would be gone before it started.
    ScopedDateEncoding numbers(DateEncodingStrategy::secondsSinceReferenceDate);
    json::encodeFields(json, value);
}

void from_json(const Json& json, PlayerProfileSnapshot& value) {
    // Must run before the version check, whose 0 would otherwise be open to overwriting by the
    // field decoding.
    json::decodeFields(json, value);
    // A snapshot stored before it carried its schema version is version 0, not the current one.
    if (!json::find(json, "schemaVersion")) value.schemaVersion = 0;
}

} // namespace oxa
