/*
 * Gives the curriculum's localized copy types their JSON coding, naming the coded fields of each,
 * with nested types placed ahead of the types that contain them.
 */
#include "application/academy/AcademyCurriculumCopyFile.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_CODERS(AcademyChapterCopy, title, promise)
OXA_JSON_CODERS(AcademyLessonStepCopy, label, narration, facts, misconceptions, prompt, hint, correctFeedback,
                incorrectFeedback, answerFeedback, responseLabels)
OXA_JSON_CODERS(AcademyLessonCopy, title, objective, steps, completionTitle, completionBody, recap)
OXA_JSON_CODERS(AcademyCurriculumCopyFile, schemaVersion, curriculumVersion, chapters, lessons)

} // namespace oxa
