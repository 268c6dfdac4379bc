#pragma once

// The small authored curriculum of the catalogue tests, grown by one lesson so that the locked
// second chapter has a second lesson: ranks at 0 and 2 unless a test gives its own thresholds.

#include "application/academy/AcademyCatalog.h"
#include "application/academy/AcademyLessonAnswers.h"
#include "application/academy/AcademySessionProgress.h"
#include "application/academy/AcademyCurriculumFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace oxa::testing {

inline Json academyServiceStructure(const std::vector<int64_t>& rankThresholds = {0, 2}) {
    Json structure = academyFixtureStructure();
    structure["ranks"] = Json::array();
    for (size_t i = 0; i < rankThresholds.size(); ++i)
        structure["ranks"].push_back({{"id", "rank." + std::to_string(i + 1)},
                                      {"title", "Rank " + std::to_string(i + 1)},
                                      {"minimumCompletedLessons", rankThresholds[i]}});
    structure["chapters"][1]["lessonIDs"].push_back("decisions.fold");
    structure["lessons"].push_back(Json::parse(R"({
      "id": "decisions.fold", "chapterID": "decisions", "order": 2, "estimatedMinutes": 2,
      "conceptIDs": ["fold.weak"], "personalization": "delivery_only",
      "steps": [{"id": "when", "scenarioID": "preflop", "anchorIDs": [],
                 "check": {"kind": "single_choice", "correctResponseIDs": ["yes"],
                           "responses": [{"id": "yes"}, {"id": "no"}]}}]})"));
    return structure;
}

inline Json academyServiceCopy() {
    Json copy = academyFixtureCopy();
    copy["lessons"]["decisions.fold"] =
        academyFixtureLessonCopy("Fold", {{"when", academyFixtureStepCopy("When", true, {{"yes", "Yes"}, {"no", "No"}})}});
    return copy;
}

inline std::shared_ptr<const AcademyCurriculum> academyServiceCurriculum(const Json& structure, const Json& copy) {
    const FixtureAcademyResources resources(structure, copy);
    auto catalog = std::make_shared<const AcademyCatalog>(resources);
    return {catalog, &catalog->curriculum()};
}

// A lesson of the curriculum at the given place, as the lesson screen holds it; every answered
// check was right.
inline AcademySessionProgress lessonProgressAt(const AcademyCurriculum& curriculum, const std::string& lessonID,
                                               AcademyLessonPhase phase, int64_t phaseIndex, int64_t answeredCount,
                                               Uuid attemptID = Uuid::random()) {
    AcademyLessonProgress progress;
    progress.lessonID = lessonID;
    progress.attemptID = attemptID;
    progress.phase = phase;
    progress.phaseIndex = phaseIndex;
    progress.answeredCount = answeredCount;
    progress.correctCount = answeredCount;
    return AcademySessionProgress(
        AcademyLessonSession{*curriculum.lesson(lessonID), *curriculum.copyForLesson(lessonID), progress});
}

} // namespace oxa::testing
