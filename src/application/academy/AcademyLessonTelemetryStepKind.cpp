/*
 * Maps the telemetry step kinds to their text and back through one table, so the two directions
 * cannot drift apart. A new enumerator needs a row here, a larger table size and an entry in the
 * header's list of all kinds.
 */
#include "application/academy/AcademyLessonTelemetryStepKind.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<AcademyLessonTelemetryStepKind, 3> academyLessonTelemetryStepKindTable{{
    {AcademyLessonTelemetryStepKind::explain, "explain"},
    {AcademyLessonTelemetryStepKind::check, "check"},
    {AcademyLessonTelemetryStepKind::complete, "complete"},
}};
} // namespace

std::string_view rawValue(AcademyLessonTelemetryStepKind value) { return raw::valueOf(academyLessonTelemetryStepKindTable, value); }
std::optional<AcademyLessonTelemetryStepKind> academyLessonTelemetryStepKindFromRaw(std::string_view raw) {
    return raw::caseOf(academyLessonTelemetryStepKindTable, raw);
}

} // namespace oxa
