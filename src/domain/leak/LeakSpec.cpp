/*
 * Gives the leak catalogue its JSON form and its two enums their stored strings, and defines how
 * an absent threshold is represented. That absence is a pair of NaN bounds, made and recognised by
 * the two threshold methods, which must therefore agree on the marker.
 */
#include "domain/leak/LeakSpec.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

#include <cmath>
#include <limits>

namespace oxa {

namespace {
constexpr raw::Table<LeakStatus, 2> leakSpecStatusTable{{
    {LeakStatus::implemented, "implemented"},
    {LeakStatus::planned, "planned"},
}};
// The stored strings use underscores and differ from the enumerator names, so renaming an
// enumerator leaves existing catalogue entries readable while editing a string does not.
constexpr raw::Table<LeakTrainingMode, 3> trainingModeTable{{
    {LeakTrainingMode::reviewOnly, "review_only"},
    {LeakTrainingMode::staticAwareness, "static_awareness"},
    {LeakTrainingMode::policyBacked, "policy_backed"},
}};
} // namespace

std::string_view rawValue(LeakStatus status) { return raw::valueOf(leakSpecStatusTable, status); }
std::optional<LeakStatus> leakStatusFromRaw(std::string_view text) { return raw::caseOf(leakSpecStatusTable, text); }
OXA_RAW_VALUE_CODERS(LeakStatus, leakSpecStatusTable, "LeakStatus")

std::string_view rawValue(LeakTrainingMode mode) { return raw::valueOf(trainingModeTable, mode); }
std::optional<LeakTrainingMode> leakTrainingModeFromRaw(std::string_view text) {
    return raw::caseOf(trainingModeTable, text);
}
OXA_RAW_VALUE_CODERS(LeakTrainingMode, trainingModeTable, "LeakTrainingMode")
bool supportsDrills(LeakTrainingMode mode) { return mode != LeakTrainingMode::reviewOnly; }

// NaN serves as the marker because 0 is an ordinary bound; a threshold of 0 to 0 counts as
// present.
LeakThreshold LeakThreshold::missing() {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    return LeakThreshold{nan, nan, 0};
}

// Needs isnan because NaN never compares equal, even to itself. Both bounds must be NaN: one NaN
// beside a real bound of 30 still counts as a given threshold.
bool LeakThreshold::isMissing() const { return std::isnan(minExpected) && std::isnan(maxExpected); }

OXA_JSON_CODERS(LeakThreshold, minExpected, maxExpected, minSample)
OXA_JSON_RENAMED(LeakProfileMetadata, (dimensionID, "dimension"), (failureModeID, "failureMode"))
OXA_JSON_CODERS(LeakProfileMetadata, dimensionID, gapDirection, failureModeID)

// The order of reading decides which error a broken entry reports: the training mode is read
// after the optional objects.
OXA_JSON_DEFAULTED(LeakSpec, threshold, severityBands, retestMinAdditionalSample)
OXA_JSON_RENAMED(LeakSpec, (academyLessonID, "academyLessonId"))
OXA_JSON_CODERS(LeakSpec, id, displayName, category, gameFormat, status, metricId, threshold, severityBands,
                metricConfig, drill, profile, academyLessonID, trainingMode, retestMinAdditionalSample)

} // namespace oxa
