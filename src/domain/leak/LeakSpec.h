#pragma once

#include "domain/grading/GradingRulebook.h"
#include "domain/hand/GameFormat.h"
#include "domain/leak/LeakDrillConfig.h"
#include "domain/leak/LeakMetricConfig.h"
#include "domain/leak/LeakSeverity.h"
#include "domain/profile/PlayerProfileVocabulary.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

enum class LeakStatus { implemented, planned };
std::string_view rawValue(LeakStatus status);
std::optional<LeakStatus> leakStatusFromRaw(std::string_view raw);
void to_json(Json& json, const LeakStatus& status);
void from_json(const Json& json, LeakStatus& status);

enum class LeakTrainingMode { reviewOnly, staticAwareness, policyBacked };
std::string_view rawValue(LeakTrainingMode mode);
std::optional<LeakTrainingMode> leakTrainingModeFromRaw(std::string_view raw);
void to_json(Json& json, const LeakTrainingMode& mode);
void from_json(const Json& json, LeakTrainingMode& mode);
// Review-only leaks have no drills.
bool supportsDrills(LeakTrainingMode mode);

// The healthy range of a leak metric and the sample needed to judge it.
struct LeakThreshold {
    double minExpected = 0;
    double maxExpected = 0;
    int64_t minSample = 0;

    // Both bounds NaN: the catalogue entry gave none and the rulebook must supply them.
    static LeakThreshold missing();
    bool isMissing() const;
};

void to_json(Json& json, const LeakThreshold& threshold);
void from_json(const Json& json, LeakThreshold& threshold);

// A leak's link to the player-profile model: "dimension", "gapDirection", "failureMode".
struct LeakProfileMetadata {
    PlayerProfileDimensionID dimensionID = PlayerProfileDimensionID::aggression;
    PlayerProfileGapDirection gapDirection = PlayerProfileGapDirection::aboveTarget;
    std::optional<PlayerProfileFailureModeID> failureModeID;
};

void to_json(Json& json, const LeakProfileMetadata& metadata);
void from_json(const Json& json, LeakProfileMetadata& metadata);

// One entry of the leak catalogue "leaks.v1.json". The registry replaces `threshold`,
// `severityBands` and `followsGradedRange` after reading; the rest is fixed.
struct LeakSpec {
    std::string id;
    std::string displayName;
    std::string category;
    GameFormat gameFormat = GameFormat::cash;
    LeakStatus status = LeakStatus::implemented;
    std::string metricId;
    LeakTrainingMode trainingMode = LeakTrainingMode::reviewOnly;
    LeakThreshold threshold = LeakThreshold::missing();
    std::vector<LeakSeverityBand> severityBands;
    std::optional<GradingLeakThreshold::Baseline> followsGradedRange; // never in JSON
    std::optional<LeakMetricConfig> metricConfig;
    std::optional<LeakDrillConfig> drill;
    std::optional<LeakProfileMetadata> profile;
    std::optional<std::string> academyLessonID; // JSON key "academyLessonId"
    int64_t retestMinAdditionalSample = 0;

    bool isImplemented() const { return status == LeakStatus::implemented; }
    bool supportsDrills() const { return oxa::supportsDrills(trainingMode); }
};

// Written in declaration order; a missing threshold cannot be written (JSON has no NaN).
void to_json(Json& json, const LeakSpec& spec);
void from_json(const Json& json, LeakSpec& spec);

} // namespace oxa
