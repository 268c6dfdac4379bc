/*
 * Translates confidence, standing and standing requirement to and from their stored texts, and
 * decides whether a standing meets a requirement. Each enum has one table, used by its raw-value
 * lookups and handed to its JSON coder macro, so both work from the same spellings. Changing a
 * text in a table therefore changes what is read and written in stored data.
 */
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
// The first three texts equal those of the standings, but the types stay separate: "not_below" is
// a valid requirement and never a standing.
constexpr raw::Table<GradingStandingRequirement, 5> requirementTable{{
    {GradingStandingRequirement::below, "below"},
    {GradingStandingRequirement::inside, "inside"},
    {GradingStandingRequirement::above, "above"},
    {GradingStandingRequirement::notBelow, "not_below"},
    {GradingStandingRequirement::notAbove, "not_above"},
}};
} // namespace

std::string_view rawValue(GradingConfidence value) { return raw::valueOf(confidenceTable, value); }
// Returns an optional, so callers must handle text that matches no entry.
std::optional<GradingConfidence> gradingConfidenceFromRaw(std::string_view text) {
    return raw::caseOf(confidenceTable, text);
}
OXA_RAW_VALUE_CODERS(GradingConfidence, confidenceTable, "GradingConfidence")

std::string_view rawValue(GradingStanding value) { return raw::valueOf(standingTable, value); }
std::optional<GradingStanding> gradingStandingFromRaw(std::string_view text) { return raw::caseOf(standingTable, text); }
OXA_RAW_VALUE_CODERS(GradingStanding, standingTable, "GradingStanding")

std::string_view rawValue(GradingStandingRequirement value) { return raw::valueOf(requirementTable, value); }
std::optional<GradingStandingRequirement> gradingStandingRequirementFromRaw(std::string_view text) {
    return raw::caseOf(requirementTable, text);
}
OXA_RAW_VALUE_CODERS(GradingStandingRequirement, requirementTable, "GradingStandingRequirement")

bool admits(GradingStandingRequirement requirement, GradingStanding standing) {
    // There is no default case, which lets compilers warn when a new requirement is left out.
    switch (requirement) {
    case GradingStandingRequirement::below: return standing == GradingStanding::below;
    case GradingStandingRequirement::inside: return standing == GradingStanding::inside;
    case GradingStandingRequirement::above: return standing == GradingStanding::above;
    // Admits inside and above; notAbove likewise admits inside and below, so inside satisfies
    // both.
    case GradingStandingRequirement::notBelow: return standing != GradingStanding::below;
    case GradingStandingRequirement::notAbove: return standing != GradingStanding::above;
    }
    // Reached only by a value outside the enumerators, which admits nothing.
    return false;
}

} // namespace oxa
