#include "application/academy/AcademyLessonStepKind.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<AcademyLessonStepKind, 2> table{{
    {AcademyLessonStepKind::explain, "explain"},
    {AcademyLessonStepKind::check, "check"},
}};
} // namespace

std::string_view rawValue(AcademyLessonStepKind value) { return raw::valueOf(table, value); }
std::optional<AcademyLessonStepKind> academyLessonStepKindFromRaw(std::string_view raw) {
    return raw::caseOf(table, raw);
}

} // namespace oxa
