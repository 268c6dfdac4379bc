#pragma once

#include "application/academy/AcademyCurriculumCopyFile.h"
#include "application/academy/AcademyCurriculumFile.h"

#include <string>
#include <vector>

namespace oxa {

struct AcademyCheckEvaluation {
    bool isCorrect = false;
    std::string explanation; // the feedback shown with the verdict

    friend bool operator==(const AcademyCheckEvaluation&, const AcademyCheckEvaluation&) = default;
};

// Grades an answer to a lesson step's check: the submitted response ids in submitted order.
// A malformed answer (empty, unknown or repeated ids, a decision response without an action)
// is graded incorrect, never refused. Poker decisions are judged as drill answers are. A miss
// is answered with the step's answer feedback only when `mayGiveAnswer` (the learner missed
// this check before or saw its hint); a first miss gets the feedback that leaves the answer
// to the learner.
namespace AcademyCheckEvaluator {

AcademyCheckEvaluation evaluate(const AcademyCheckDefinition& check, const AcademyLessonStepCopy& stepCopy,
                                const std::vector<std::string>& responseIDs, bool mayGiveAnswer);

} // namespace AcademyCheckEvaluator

} // namespace oxa
