#pragma once

// Answering a lesson's checks the way a learner who knows them would.

#include "application/academy/AcademyService.h"

#include <string>
#include <vector>

namespace oxa::testing {

// A right answer to a check: the whole set or order where one is collected, else one response.
inline std::vector<std::string> rightAnswer(const AcademyCheckDefinition& check) {
    if (check.kind == AcademyCheckKind::sequence || check.kind == AcademyCheckKind::multipleSelection)
        return check.correctResponseIDs;
    return {check.correctResponseIDs.front()};
}

// The session carried to its end: every teaching step passed, every check answered right.
inline AcademyLessonSession completeLesson(const AcademyService& service, AcademyLessonSession session) {
    while (session.progress.phase == AcademyLessonPhase::teach) {
        const auto step = session.currentStep();
        session = step->check ? service.answerCheck(rightAnswer(*step->check), session, false).session
                              : service.advance(session);
    }
    return session;
}

} // namespace oxa::testing
