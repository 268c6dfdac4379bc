/*
 * Builds the sorted and id-indexed curriculum from the structure and copy files, and answers
 * lookups on it. assemble copies what it needs, so the result does not depend on the two files
 * afterwards. The curriculum's lookups and the session's step copy share one helper that returns a
 * copy or none. A lesson session finds its current step from its progress, then uses that step's
 * id to find the text.
 */
#include "application/academy/AcademyCurriculum.h"

#include <algorithm>
#include <limits>

namespace oxa {
namespace {

// Returns a copy, so callers hold no reference into the map. The id is turned into a std::string
// because find is given the map's key type.
template <class Map>
auto findValue(const Map& map, std::string_view id) -> std::optional<typename Map::mapped_type> {
    const auto it = map.find(std::string(id));
    if (it == map.end()) return std::nullopt;
    return it->second;
}

} // namespace

AcademyCurriculum AcademyCurriculum::assemble(const AcademyCurriculumFile& structure,
                                              const AcademyCurriculumCopyFile& copy) {
    AcademyCurriculum curriculum;
    curriculum.version = structure.curriculumVersion;

    curriculum.ranks = structure.ranks;
    std::stable_sort(curriculum.ranks.begin(), curriculum.ranks.end(),
                     [](const auto& a, const auto& b) { return a.minimumCompletedLessons < b.minimumCompletedLessons; });
    curriculum.chapters = structure.chapters;
    std::stable_sort(curriculum.chapters.begin(), curriculum.chapters.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    curriculum.scenarios = structure.scenarios;

    // A chapter's order is that of the first chapter with its id as the file lists them; a
    // lesson of an unknown chapter goes after all others.
    const auto chapterOrder = [&](const std::string& id) {
        for (const AcademyChapterDefinition& chapter : structure.chapters)
            if (chapter.id == id) return chapter.order;
        return std::numeric_limits<int64_t>::max();
    };
    curriculum.lessons = structure.lessons;
    // Lessons of one chapter compare by their own order, others by chapter order: lesson 2 of
    // chapter 1 comes before lesson 1 of chapter 2. Comparing across chapters scans the chapter
    // list for both ids.
    std::stable_sort(curriculum.lessons.begin(), curriculum.lessons.end(),
                     [&](const AcademyLessonDefinition& a, const AcademyLessonDefinition& b) {
                         if (a.chapterID == b.chapterID) return a.order < b.order;
                         return chapterOrder(a.chapterID) < chapterOrder(b.chapterID);
                     });

    curriculum.chapterCopy = copy.chapters;
    curriculum.lessonCopy = copy.lessons;
    // emplace keeps the first entry for an id and ignores later ones; the indexes hold copies
    // separate from the sorted lists.
    for (const auto& chapter : structure.chapters) curriculum.chaptersByID.emplace(chapter.id, chapter);
    for (const auto& scenario : structure.scenarios) curriculum.scenariosByID.emplace(scenario.id, scenario);
    for (const auto& lesson : structure.lessons) curriculum.lessonsByID.emplace(lesson.id, lesson);
    return curriculum;
}

std::optional<AcademyLessonDefinition> AcademyCurriculum::lesson(std::string_view id) const {
    return findValue(lessonsByID, id);
}
std::optional<AcademyChapterDefinition> AcademyCurriculum::chapter(std::string_view id) const {
    return findValue(chaptersByID, id);
}
std::optional<AcademyTableScenarioDefinition> AcademyCurriculum::scenario(std::string_view id) const {
    return findValue(scenariosByID, id);
}
std::optional<AcademyChapterCopy> AcademyCurriculum::copyForChapter(std::string_view id) const {
    return findValue(chapterCopy, id);
}
std::optional<AcademyLessonCopy> AcademyCurriculum::copyForLesson(std::string_view id) const {
    return findValue(lessonCopy, id);
}

std::optional<AcademyLessonStepDefinition> AcademyLessonSession::currentStep() const {
    if (progress.phase == AcademyLessonPhase::done) return std::nullopt;
    // The index stays signed until both bounds are checked, because casting -1 to size_t would
    // give a huge position.
    const int64_t index = progress.phaseIndex;
    if (index < 0 || index >= static_cast<int64_t>(definition.steps.size())) return std::nullopt;
    return definition.steps[static_cast<size_t>(index)];
}

std::optional<AcademyLessonStepCopy> AcademyLessonSession::currentStepCopy() const {
    const auto step = currentStep();
    if (!step) return std::nullopt;
    return findValue(copy.steps, step->id);
}

} // namespace oxa
