#include "domain/grading/GradingStanding.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<GradingConfidence, 3> confidenceTable{{
    {GradingConfidence::low, "low"},
    {GradingConfidence::medium, "medium"},
    {GradingConfidence::high, "high"},
}};
constexpr raw::Table<GradingStanding, 3> standingTable{{
    {GradingStanding::below, "below"},
    {GradingStanding::inside, "inside"},
    {GradingStanding::above, "above"},
}};
constexpr raw::Table<GradingStandingRequirement, 5> requirementTable{{
    {GradingStandingRequirement::below, "below"},
    {GradingStandingRequirement::inside, "inside"},
    {GradingStandingRequirement::above, "above"},
    {GradingStandingRequirement::notBelow, "not_below"},
    {GradingStandingRequirement::notAbove, "not_above"},
}};
} // namespace

std::string_view rawValue(GradingConfidence value) { return raw::valueOf(confidenceTable, value); }
std::optional<GradingConfidence> gradingConfidenceFromRaw(std::string_view text) {
    return raw::caseOf(confidenceTable, text);
}
void to_json(Json& json, const GradingConfidence& value) { json = std::string(rawValue(value)); }
void from_json(const Json& json, GradingConfidence& value) {
    value = raw::decode(confidenceTable, json, "GradingConfidence");
}

std::string_view rawValue(GradingStanding value) { return raw::valueOf(standingTable, value); }
std::optional<GradingStanding> gradingStandingFromRaw(std::string_view text) { return raw::caseOf(standingTable, text); }
void to_json(Json& json, const GradingStanding& value) { json = std::string(rawValue(value)); }
void from_json(const Json& json, GradingStanding& value) { value = raw::decode(standingTable, json, "GradingStanding"); }

std::string_view rawValue(GradingStandingRequirement value) { return raw::valueOf(requirementTable, value); }
std::optional<GradingStandingRequirement> gradingStandingRequirementFromRaw(std::string_view text) {
    return raw::caseOf(requirementTable, text);
}
void to_json(Json& json, const GradingStandingRequirement& value) { json = std::string(rawValue(value)); }
void from_json(const Json& json, GradingStandingRequirement& value) {
    value = raw::decode(requirementTable, json, "GradingStandingRequirement");
}

bool admits(GradingStandingRequirement requirement, GradingStanding standing) {
    switch (requirement) {
    case GradingStandingRequirement::below: return standing == GradingStanding::below;
    case GradingStandingRequirement::inside: return standing == GradingStanding::inside;
    case GradingStandingRequirement::above: return standing == GradingStanding::above;
    case GradingStandingRequirement::notBelow: return standing != GradingStanding::below;
    case GradingStandingRequirement::notAbove: return standing != GradingStanding::above;
    }
    return false;
}

} // namespace oxa
