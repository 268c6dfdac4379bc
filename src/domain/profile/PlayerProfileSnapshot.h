#pragma once

#include "domain/grading/GradingStanding.h"
#include "domain/grading/GradingStat.h"
#include "domain/hand/GameFormat.h"
#include "domain/profile/PlayerProfileVocabulary.h"
#include "support/Date.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One complete, stored reading of the player in one scope. The snapshot is persisted as JSON
// text; documents written by earlier versions still read (missing members take the
// defaults of the format). Dates are numbers of seconds since 2001-01-01.

// The style read; its title is always the display name of its kind.
struct PlayerStyleDescriptor {
    PlayerStyleReadKind kind;
    std::string title;
    std::string summary;
    std::string currentAdvice;
    bool adviceIsActionable = true;

    PlayerStyleDescriptor() = default;
    PlayerStyleDescriptor(PlayerStyleReadKind kind, std::string summary, std::string currentAdvice,
                          bool adviceIsActionable);

    friend bool operator==(const PlayerStyleDescriptor&, const PlayerStyleDescriptor&) = default;
};

// The sample behind an area.
struct PlayerProfileDimensionEvidence {
    int64_t sampleSize = 0;
    int64_t minimumSample = 0;

    bool isSufficient() const { return sampleSize >= minimumSample; }
    // sampleSize / minimumSample kept within 0.15 and 1; 1 without a minimum.
    double confidence() const;
    // The evidence that stands in for a stored confidence of a dimension saved without one:
    // round(confidence × 300) of 300; none when that product is not finite or does not fit.
    static std::optional<PlayerProfileDimensionEvidence> fromLegacyConfidence(double confidence);

    friend bool operator==(const PlayerProfileDimensionEvidence&, const PlayerProfileDimensionEvidence&) = default;
};

struct PlayerProfileSignal {
    std::string id;
    std::string label;
    std::string valueText;
    PlayerProfileTone tone = PlayerProfileTone::neutral;

    friend bool operator==(const PlayerProfileSignal&, const PlayerProfileSignal&) = default;
};

struct PlayerProfileStatGrade {
    GradingStat stat = GradingStat::vpip;
    double value = 0;
    double rangeLow = 0;
    double rangeHigh = 0;
    int64_t sample = 0;
    GradingStanding standing = GradingStanding::inside;
    GradingConfidence confidence = GradingConfidence::low;

    friend bool operator==(const PlayerProfileStatGrade&, const PlayerProfileStatGrade&) = default;
};

// The rulebook grade of one area.
struct PlayerProfileAreaGrade {
    GradingStanding standing = GradingStanding::inside;
    double gap = 0;
    PlayerProfileCloseness closeness = PlayerProfileCloseness::inside;
    bool isStrength = false;
    bool isSoftSpot = false;
    double breakdownProgress = 0;
    double leakPriorityMultiplier = 1;
    double rangeLow = 0;
    double rangeHigh = 0;
    GradingConfidence confidence = GradingConfidence::low;
    std::vector<PlayerProfileStatGrade> stats;
    std::optional<double> gaugeScore;

    // A strength reads as inside whatever its standing says.
    GradingStanding effectiveStanding() const { return isStrength ? GradingStanding::inside : standing; }

    friend bool operator==(const PlayerProfileAreaGrade&, const PlayerProfileAreaGrade&) = default;
};

// One graded area of play. Its confidence is set from the evidence when built.
struct PlayerProfileDimension {
    PlayerProfileDimensionID id = PlayerProfileDimensionID::aggression;
    std::string title;
    std::string summary;
    double currentScore = 0;
    double targetScore = 0;
    double confidence = 0;
    PlayerProfileDimensionEvidence evidence;
    std::string insight;
    std::vector<PlayerProfileSignal> supportingSignals;
    std::optional<PlayerProfileAreaGrade> grade;

    PlayerProfileDimension() = default;
    PlayerProfileDimension(PlayerProfileDimensionID id, std::string title, std::string summary, double currentScore,
                           double targetScore, int64_t sampleSize, int64_t minimumSample, std::string insight,
                           std::vector<PlayerProfileSignal> supportingSignals,
                           std::optional<PlayerProfileAreaGrade> grade);

    // The grade's standing; without a grade, the score against the target (NaN: inside).
    GradingStanding standing() const;

    friend bool operator==(const PlayerProfileDimension&, const PlayerProfileDimension&) = default;
};

struct PlayerProfileStrength {
    std::string id;
    std::string title;
    std::string detail;
    std::vector<std::string> bullets;

    friend bool operator==(const PlayerProfileStrength&, const PlayerProfileStrength&) = default;
};

struct PlayerProfileBreakdown {
    std::string id;
    std::string title;
    std::string detail;
    std::vector<std::string> bullets;

    friend bool operator==(const PlayerProfileBreakdown&, const PlayerProfileBreakdown&) = default;
};

struct PlayerProfileSnapshot {
    static constexpr int64_t currentSchemaVersion = 11;

    Uuid id;
    int64_t schemaVersion = currentSchemaVersion;
    std::string heroUsername;
    GameFormat gameFormat = GameFormat::cash;
    Date generatedAt;
    std::optional<Date> latestHandAt;
    int64_t handsAnalyzed = 0;
    int64_t importedSessionCount = 0;
    PlayerProfileMaturity maturity = PlayerProfileMaturity::early;
    double maturityProgress = 0;
    std::string statusText;
    PlayerStyleDescriptor style;
    std::vector<PlayerProfileDimension> dimensions;
    std::vector<PlayerProfileStrength> strengths;
    std::vector<PlayerProfileBreakdown> breakdowns;
    PlayerProfileReadConfidence readConfidence = PlayerProfileReadConfidence::early;
    std::optional<int64_t> styleReadHandCountdown;

    PlayerProfileSnapshot() = default;
    // Every snapshot built now carries the current schema version.
    PlayerProfileSnapshot(Uuid id, std::string heroUsername, GameFormat gameFormat, Date generatedAt,
                          std::optional<Date> latestHandAt, int64_t handsAnalyzed, int64_t importedSessionCount,
                          PlayerProfileMaturity maturity, double maturityProgress, std::string statusText,
                          PlayerStyleDescriptor style, std::vector<PlayerProfileDimension> dimensions,
                          std::vector<PlayerProfileStrength> strengths, std::vector<PlayerProfileBreakdown> breakdowns,
                          PlayerProfileReadConfidence readConfidence, std::optional<int64_t> styleReadHandCountdown);

    // Compact JSON text; throws JsonEncodingError when a real number is not finite.
    std::string encodedJSON() const;
    // Throws JsonDecodingError for a document that does not read; nothing partial is kept.
    static PlayerProfileSnapshot decodeJSON(std::string_view text);

    friend bool operator==(const PlayerProfileSnapshot&, const PlayerProfileSnapshot&) = default;
};

void to_json(Json& json, const PlayerStyleDescriptor& value);
void from_json(const Json& json, PlayerStyleDescriptor& value);
void to_json(Json& json, const PlayerProfileDimensionEvidence& value);
void from_json(const Json& json, PlayerProfileDimensionEvidence& value);
void to_json(Json& json, const PlayerProfileSignal& value);
void from_json(const Json& json, PlayerProfileSignal& value);
void to_json(Json& json, const PlayerProfileStatGrade& value);
void from_json(const Json& json, PlayerProfileStatGrade& value);
void to_json(Json& json, const PlayerProfileAreaGrade& value);
void from_json(const Json& json, PlayerProfileAreaGrade& value);
void to_json(Json& json, const PlayerProfileDimension& value);
void from_json(const Json& json, PlayerProfileDimension& value);
void to_json(Json& json, const PlayerProfileStrength& value);
void from_json(const Json& json, PlayerProfileStrength& value);
void to_json(Json& json, const PlayerProfileBreakdown& value);
void from_json(const Json& json, PlayerProfileBreakdown& value);
void to_json(Json& json, const PlayerProfileSnapshot& value);
void from_json(const Json& json, PlayerProfileSnapshot& value);

} // namespace oxa
