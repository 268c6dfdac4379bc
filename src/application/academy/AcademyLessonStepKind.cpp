/*
 * Converts step kinds to and from their raw strings; there are no JSON coders because a step's
 * kind is derived from whether it has a check and is not stored in the structure file.
 */
#include "application/academy/AcademyLessonStepKind.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<AcademyLessonStepKind, 2> academyLessonStepKindTable{{
    {AcademyLessonStepKind::explain, "explain"},
    {AcademyLessonStepKind::check, "check"},
}};
} // namespace

std::string_view rawValue(AcademyLessonStepKind value) { return raw::valueOf(academyLessonStepKindTable, value); }
std::optional<AcademyLessonStepKind> academyLessonStepKindFromRaw(std::string_view raw) {
    return raw::caseOf(academyLessonStepKindTable, raw);
}

} // namespace oxa
