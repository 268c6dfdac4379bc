/*
 * Converts lesson entry sources to and from their raw strings, with one table serving both
 * directions so that they can't drift apart.
 */
#include "application/academy/AcademyLessonEntrySource.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// A new enumerator needs a row here as well as an entry in allAcademyLessonEntrySources.
constexpr raw::Table<AcademyLessonEntrySource, 5> academyLessonEntrySourceTable{{
    {AcademyLessonEntrySource::learnPath, "learn_path"},
    {AcademyLessonEntrySource::home, "home"},
    {AcademyLessonEntrySource::leakDeepDive, "leak_deep_dive"},
    {AcademyLessonEntrySource::oxa, "oxa"},
    {AcademyLessonEntrySource::lessonCompletion, "lesson_completion"},
}};
} // namespace

std::string_view rawValue(AcademyLessonEntrySource value) { return raw::valueOf(academyLessonEntrySourceTable, value); }
std::optional<AcademyLessonEntrySource> academyLessonEntrySourceFromRaw(std::string_view raw) {
    return raw::caseOf(academyLessonEntrySourceTable, raw);
}

} // namespace oxa
