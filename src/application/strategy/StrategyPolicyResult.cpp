/*
 * Maps the enums of a policy answer to the strings they are stored under, and merges the
 * recommended and acceptable actions into one list. Each enum has one table that serves both
 * writing and reading, so the two directions cannot drift apart. Reading follows two rules: source
 * and curation status fall back to `unknown` on an unlisted string, while the text functions of
 * confidence and reason code give nullopt.
 */
#include "application/strategy/StrategyPolicyResult.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

#include <algorithm>

namespace oxa {
namespace {

// The strings are the stored form and need not follow the enumerators: legacyChartPack is written
// as "chart_pack". If a string changes here, records holding the old one read back as `unknown`
// without an error.
constexpr raw::Table<StrategyPolicySource, 5> sourceValues{{
    {StrategyPolicySource::policyPack, "policy_pack"},
    {StrategyPolicySource::staticSpec, "static_spec"},
    {StrategyPolicySource::legacyChartPack, "chart_pack"},
    {StrategyPolicySource::legacyHeuristic, "heuristic"},
    {StrategyPolicySource::unknown, "unknown"},
}};

constexpr raw::Table<StrategyPolicyConfidence, 4> confidenceValues{{
    {StrategyPolicyConfidence::configured, "configured"},
    {StrategyPolicyConfidence::high, "high"},
    {StrategyPolicyConfidence::medium, "medium"},
    {StrategyPolicyConfidence::low, "low"},
}};

constexpr raw::Table<StrategyPolicyCurationStatus, 5> curationValues{{
    {StrategyPolicyCurationStatus::internalBaseline, "internal_baseline"},
    {StrategyPolicyCurationStatus::externalReviewRequired, "external_review_required"},
    {StrategyPolicyCurationStatus::solverVerified, "solver_verified"},
    {StrategyPolicyCurationStatus::staticSpec, "static_spec"},
    {StrategyPolicyCurationStatus::unknown, "unknown"},
}};

// shortStackCallOff is stored as "short_stack_calloff", so a string cannot be derived from its
// enumerator by rule.
constexpr raw::Table<StrategyReasonCode, 13> reasonValues{{
    {StrategyReasonCode::staticAction, "static_action"},
    {StrategyReasonCode::unopenedEntry, "unopened_entry"},
    {StrategyReasonCode::facingOpen, "facing_open"},
    {StrategyReasonCode::facingAllIn, "facing_all_in"},
    {StrategyReasonCode::valueThreeBet, "value_three_bet"},
    {StrategyReasonCode::clearFold, "clear_fold"},
    {StrategyReasonCode::shortStackOpen, "short_stack_open"},
    {StrategyReasonCode::shortStackPressure, "short_stack_pressure"},
    {StrategyReasonCode::shortStackFold, "short_stack_fold"},
    {StrategyReasonCode::shortStackCallOff, "short_stack_calloff"},
    {StrategyReasonCode::bigBlindDefend, "big_blind_defend"},
    {StrategyReasonCode::latePositionSteal, "late_position_steal"},
    {StrategyReasonCode::threeBetShoveFold, "three_bet_shove_fold"},
}};

} // namespace

std::string_view rawValue(StrategyPolicySource source) { return raw::valueOf(sourceValues, source); }
StrategyPolicySource strategyPolicySourceFromRaw(std::string_view text) {
    return raw::caseOf(sourceValues, text).value_or(StrategyPolicySource::unknown);
}
// An unknown string reads as `unknown`, so the coders are written by hand.
void to_json(Json& json, const StrategyPolicySource& source) { json = rawValue(source); }
void from_json(const Json& json, StrategyPolicySource& source) {
    // An unlisted source does not stop a record from loading, but its text is lost: writing the
    // value back stores "unknown".
    source = strategyPolicySourceFromRaw(json::asString(json));
}

std::string_view rawValue(StrategyPolicyConfidence confidence) { return raw::valueOf(confidenceValues, confidence); }
// There is no neutral level to fall back on, so the caller has to handle nullopt.
std::optional<StrategyPolicyConfidence> strategyPolicyConfidenceFromRaw(std::string_view text) {
    return raw::caseOf(confidenceValues, text);
}
OXA_RAW_VALUE_CODERS(StrategyPolicyConfidence, confidenceValues, "StrategyPolicyConfidence")

std::string_view rawValue(StrategyPolicyCurationStatus status) { return raw::valueOf(curationValues, status); }
StrategyPolicyCurationStatus strategyPolicyCurationStatusFromRaw(std::string_view text) {
    return raw::caseOf(curationValues, text).value_or(StrategyPolicyCurationStatus::unknown);
}
// An unknown string reads as `unknown`, so the coders are written by hand.
void to_json(Json& json, const StrategyPolicyCurationStatus& status) { json = rawValue(status); }
void from_json(const Json& json, StrategyPolicyCurationStatus& status) {
    status = strategyPolicyCurationStatusFromRaw(json::asString(json));
}

std::string_view rawValue(StrategyReasonCode code) { return raw::valueOf(reasonValues, code); }
std::optional<StrategyReasonCode> strategyReasonCodeFromRaw(std::string_view text) {
    return raw::caseOf(reasonValues, text);
}
OXA_RAW_VALUE_CODERS(StrategyReasonCode, reasonValues, "StrategyReasonCode")

StrategyPolicyProvenance StrategyPolicyProvenance::staticSpecification() {
    // Filled by position, so this list depends on the field order of StrategyPolicyProvenance.
    return {"Leak specification", StrategyPolicyCurationStatus::staticSpec,
            std::string("Configured in the shipped leak definition.")};
}

// A field added to the struct belongs in this list too; the defaulted == would compare it even if
// it were not stored.
OXA_JSON_CODERS(StrategyPolicyProvenance, sourceName, curationStatus, note)

std::vector<ActionType> StrategyPolicyResult::correctActions() const {
    std::vector<ActionType> actions;
    // The list is searched instead of using a set because the order matters: recommended raise
    // with acceptable call, raise, call gives raise, call.
    const auto add = [&actions](ActionType action) {
        if (std::find(actions.begin(), actions.end(), action) == actions.end()) actions.push_back(action);
    };
    // Added first so that the recommendation leads the list. Without one the acceptable actions
    // keep their own order, and with neither the list is empty.
    if (recommendedAction) add(*recommendedAction);
    for (const ActionType action : acceptableActions) add(action);
    return actions;
}

} // namespace oxa
