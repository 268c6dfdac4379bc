/*
 * Converts the phases of the lesson screen to and from their raw strings, for direct lookups as
 * well as for JSON.
 */
#include "application/academy/AcademyLessonScreenPhase.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// The JSON coders below use this table too, so changing a string here also changes what is written
// and accepted as JSON.
constexpr raw::Table<AcademyLessonScreenPhase, 4> academyLessonScreenPhasePhaseTable{{
    {AcademyLessonScreenPhase::teach, "teach"},
    {AcademyLessonScreenPhase::check, "check"},
    {AcademyLessonScreenPhase::feedback, "feedback"},
    {AcademyLessonScreenPhase::done, "done"},
}};
} // namespace

std::string_view rawValue(AcademyLessonScreenPhase phase) { return raw::valueOf(academyLessonScreenPhasePhaseTable, phase); }
std::optional<AcademyLessonScreenPhase> academyLessonScreenPhaseFromRaw(std::string_view raw) {
    return raw::caseOf(academyLessonScreenPhasePhaseTable, raw);
}
OXA_RAW_VALUE_CODERS(AcademyLessonScreenPhase, academyLessonScreenPhasePhaseTable, "AcademyLessonScreenPhase")

} // namespace oxa
