/*
 * Gives the lesson phase its raw strings and the progress record its JSON form. The record's phase
 * field is itself written as one of those strings.
 */
#include "domain/academy/AcademyLessonProgress.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

namespace oxa {

namespace {
// Text is matched against these rows, so "done" gives the done phase and renaming a row makes
// earlier data unreadable.
constexpr raw::Table<AcademyLessonPhase, 2> academyLessonProgressPhaseTable{
    {{AcademyLessonPhase::teach, "teach"}, {AcademyLessonPhase::done, "done"}}};
} // namespace

std::string_view rawValue(AcademyLessonPhase phase) { return raw::valueOf(academyLessonProgressPhaseTable, phase); }
std::optional<AcademyLessonPhase> academyLessonPhaseFromRaw(std::string_view text) {
    return raw::caseOf(academyLessonProgressPhaseTable, text);
}
OXA_RAW_VALUE_CODERS(AcademyLessonPhase, academyLessonProgressPhaseTable, "AcademyLessonPhase")

OXA_JSON_CODERS(AcademyLessonProgress, lessonID, contentVersion, attemptID, phase, phaseIndex, answeredCount,
                correctCount, revealedHintCheckIDs, startedAt, updatedAt, completedAt)

} // namespace oxa
