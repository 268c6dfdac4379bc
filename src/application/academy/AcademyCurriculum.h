#pragma once

#include "application/academy/AcademyCurriculumCopyFile.h"
#include "application/academy/AcademyCurriculumFile.h"
#include "domain/academy/AcademyLessonProgress.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace oxa {

// The one read-only curriculum the Academy works on, assembled from a structure file and a
// copy file that passed validation: ranks by threshold, chapters by order, lessons in path
// order (by their chapter's order, then their own), and the chapters, scenarios and lessons
// indexed by id. Assembly checks nothing: validation already guaranteed unique ids.
struct AcademyCurriculum {
    std::string version; // the structure file's curriculumVersion
    std::vector<AcademyRankDefinition> ranks;
    std::vector<AcademyChapterDefinition> chapters;
    std::vector<AcademyTableScenarioDefinition> scenarios; // file order
    std::vector<AcademyLessonDefinition> lessons;
    std::map<std::string, AcademyChapterCopy> chapterCopy;
    std::map<std::string, AcademyLessonCopy> lessonCopy;
    std::unordered_map<std::string, AcademyChapterDefinition> chaptersByID;
    std::unordered_map<std::string, AcademyTableScenarioDefinition> scenariosByID;
    std::unordered_map<std::string, AcademyLessonDefinition> lessonsByID;

    static AcademyCurriculum assemble(const AcademyCurriculumFile& structure, const AcademyCurriculumCopyFile& copy);

    // Exact lookups; none when the id is unknown.
    std::optional<AcademyLessonDefinition> lesson(std::string_view id) const;
    std::optional<AcademyChapterDefinition> chapter(std::string_view id) const;
    std::optional<AcademyTableScenarioDefinition> scenario(std::string_view id) const;
    std::optional<AcademyChapterCopy> copyForChapter(std::string_view id) const;
    std::optional<AcademyLessonCopy> copyForLesson(std::string_view id) const;
};

// A running lesson: its definition and copy, and the learner's progress in it. Only the
// progress is ever replaced; building one tests nothing.
struct AcademyLessonSession {
    AcademyLessonDefinition definition;
    AcademyLessonCopy copy;
    AcademyLessonProgress progress;

    // None once the lesson is done or when the step index is out of range.
    std::optional<AcademyLessonStepDefinition> currentStep() const;
    // None without a current step, or when the copy has no entry for it.
    std::optional<AcademyLessonStepCopy> currentStepCopy() const;
};

} // namespace oxa
