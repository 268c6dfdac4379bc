#pragma once

#include "domain/hand/ActionType.h"
#include "support/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// Which kind of source answered. The two legacy cases only arise from stored records.
enum class StrategyPolicySource { policyPack, staticSpec, legacyChartPack, legacyHeuristic, unknown };

std::string_view rawValue(StrategyPolicySource source);
// Any unlisted string reads as `unknown`.
StrategyPolicySource strategyPolicySourceFromRaw(std::string_view raw);
void to_json(Json& json, const StrategyPolicySource& source);
void from_json(const Json& json, StrategyPolicySource& source);

enum class StrategyPolicyConfidence { configured, high, medium, low };

std::string_view rawValue(StrategyPolicyConfidence confidence);
std::optional<StrategyPolicyConfidence> strategyPolicyConfidenceFromRaw(std::string_view raw);
// An unlisted string is a reading error.
void to_json(Json& json, const StrategyPolicyConfidence& confidence);
void from_json(const Json& json, StrategyPolicyConfidence& confidence);

enum class StrategyPolicyCurationStatus { internalBaseline, externalReviewRequired, solverVerified, staticSpec, unknown };

std::string_view rawValue(StrategyPolicyCurationStatus status);
// Any unlisted string reads as `unknown`.
StrategyPolicyCurationStatus strategyPolicyCurationStatusFromRaw(std::string_view raw);
void to_json(Json& json, const StrategyPolicyCurationStatus& status);
void from_json(const Json& json, StrategyPolicyCurationStatus& status);

// Why an action is recommended; the drill explanations turn these into sentences.
enum class StrategyReasonCode {
    staticAction,
    unopenedEntry,
    facingOpen,
    facingAllIn,
    valueThreeBet,
    clearFold,
    shortStackOpen,
    shortStackPressure,
    shortStackFold,
    shortStackCallOff,
    bigBlindDefend,
    latePositionSteal,
    threeBetShoveFold,
};

std::string_view rawValue(StrategyReasonCode code);
std::optional<StrategyReasonCode> strategyReasonCodeFromRaw(std::string_view raw);
// An unlisted string is a reading error.
void to_json(Json& json, const StrategyReasonCode& code);
void from_json(const Json& json, StrategyReasonCode& code);

// Who curated an answer.
struct StrategyPolicyProvenance {
    std::string sourceName;
    StrategyPolicyCurationStatus curationStatus = StrategyPolicyCurationStatus::unknown;
    std::optional<std::string> note;

    // The provenance of answers taken from a leak definition's own actions.
    static StrategyPolicyProvenance staticSpecification();

    friend bool operator==(const StrategyPolicyProvenance&, const StrategyPolicyProvenance&) = default;
};

void to_json(Json& json, const StrategyPolicyProvenance& provenance);
void from_json(const Json& json, StrategyPolicyProvenance& provenance);

// The strategy's answer for one decision.
struct StrategyPolicyResult {
    std::optional<ActionType> recommendedAction;
    std::vector<ActionType> acceptableActions;
    std::string policyId;
    std::string policyVersion;
    std::string family;
    StrategyPolicySource source = StrategyPolicySource::unknown;
    StrategyPolicyConfidence confidence = StrategyPolicyConfidence::configured;
    std::vector<StrategyReasonCode> reasonCodes;
    StrategyPolicyProvenance provenance;

    // The recommended action, then the acceptable ones, each action once at its first place.
    std::vector<ActionType> correctActions() const;

    friend bool operator==(const StrategyPolicyResult&, const StrategyPolicyResult&) = default;
};

} // namespace oxa
