/*
 * Works out a lesson's length from its mix of step kinds and generates the JSON coders for the
 * structure file's types.
 */
#include "application/academy/AcademyCurriculumFile.h"

#include "support/JsonFields.h"

#include <algorithm>
#include <cmath>

namespace oxa {

int64_t AcademyLessonDuration::minutes(int64_t explainSteps, int64_t checkSteps) {
    const int64_t seconds = explainSteps * explainStepSeconds + checkSteps * checkStepSeconds;
    // Seconds are divided as doubles because integer division would drop the part minute before
    // ceil sees it. One teaching step and one check make 75 s, or 1.25, which becomes 2 minutes; a
    // lesson without steps still gets 1.
    const auto rounded = static_cast<int64_t>(std::ceil(static_cast<double>(seconds) / 60.0));
    return std::max<int64_t>(rounded, 1);
}

int64_t AcademyLessonDefinition::checkStepCount() const {
    // explainStepCount subtracts this from the step total, so the two counts add up to
    // steps.size().
    return std::count_if(steps.begin(), steps.end(), [](const AcademyLessonStepDefinition& step) {
        return step.check.has_value();
    });
}

OXA_JSON_CODERS(AcademyChapterDefinition, id, order, lessonIDs, prerequisiteChapterIDs)
OXA_JSON_CODERS(AcademyCheckResponseDefinition, id, anchorID, action)
OXA_JSON_CODERS(AcademyCheckDefinition, kind, responses, correctResponseIDs, recommendedResponseID)
OXA_JSON_CODERS(AcademyLessonStepDefinition, id, scenarioID, anchorIDs, check)
OXA_JSON_CODERS(AcademyLessonDefinition, id, chapterID, order, estimatedMinutes, conceptIDs, personalization, steps)
OXA_JSON_CODERS(AcademyTableScenarioDefinition, id, state)
OXA_JSON_CODERS(AcademyCurriculumFile, schemaVersion, curriculumVersion, ranks, chapters, scenarios, lessons)

} // namespace oxa
