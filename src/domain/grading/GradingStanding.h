#pragma once

#include "support/Json.h"

#include <optional>
#include <string_view>

namespace oxa {

// How far a band, a source or a grade is trusted.
enum class GradingConfidence { low, medium, high };
std::string_view rawValue(GradingConfidence value);
std::optional<GradingConfidence> gradingConfidenceFromRaw(std::string_view raw);
void to_json(Json& json, const GradingConfidence& value);
void from_json(const Json& json, GradingConfidence& value);

// Where a graded value or area lies against its population range.
enum class GradingStanding { below, inside, above };
std::string_view rawValue(GradingStanding value);
std::optional<GradingStanding> gradingStandingFromRaw(std::string_view raw);
void to_json(Json& json, const GradingStanding& value);
void from_json(const Json& json, GradingStanding& value);

// The standing an archetype condition asks of an area.
enum class GradingStandingRequirement { below, inside, above, notBelow, notAbove };
std::string_view rawValue(GradingStandingRequirement value);
std::optional<GradingStandingRequirement> gradingStandingRequirementFromRaw(std::string_view raw);
void to_json(Json& json, const GradingStandingRequirement& value);
void from_json(const Json& json, GradingStandingRequirement& value);

bool admits(GradingStandingRequirement requirement, GradingStanding standing);

} // namespace oxa
