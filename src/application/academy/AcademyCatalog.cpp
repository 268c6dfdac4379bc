/*
 * Builds the Academy curriculum from its two JSON files and links leaks to its lessons. The
 * constructor decodes both files, has them validated and only then assembles them, so an exception
 * at any step leaves no catalog behind. leakLessonMap relies on that finished curriculum to check
 * that each lesson a leak names exists.
 */
#include "application/academy/AcademyCatalog.h"

#include "support/Text.h"

namespace oxa {
namespace {

template <class T>
T decodeCurriculumFile(const std::string& bytes) {
    return json::decode<T>(json::parse(bytes));
}

} // namespace

AcademyCatalog::AcademyCatalog(const AcademyResourceLoading& loader, std::string_view structureFile,
                               std::string_view copyFile) {
    const auto structure = decodeCurriculumFile<AcademyCurriculumFile>(loader.loadAcademyResource(structureFile));
    const auto copy = decodeCurriculumFile<AcademyCurriculumCopyFile>(loader.loadAcademyResource(copyFile));
    validate(structure, copy, structureFile, copyFile);
    curriculum_ = AcademyCurriculum::assemble(structure, copy);
}

std::map<std::string, std::string> AcademyCatalog::leakLessonMap(const std::vector<LeakSpec>& leaks) const {
    // These pointers refer into `leaks` and are used only during this call.
    std::vector<const LeakSpec*> implemented;
    for (const LeakSpec& leak : leaks)
        if (leak.status == LeakStatus::implemented) implemented.push_back(&leak);

    // Every missing mapping is looked for before any lesson reference is.
    for (const LeakSpec* leak : implemented) {
        if (leak->category != "preflop" && leak->category != "position") continue;
        if (!leak->academyLessonID || text::isBlank(*leak->academyLessonID))
            throw AcademyCatalogError::invalid("leak '" + leak->id + "' is missing its Academy lesson mapping.");
    }
    std::map<std::string, std::string> lessonIDByLeakID;
    for (const LeakSpec* leak : implemented) {
        // Only leaks of other categories can still lack a lesson here; they are left out of the
        // map.
        if (!leak->academyLessonID || text::isBlank(*leak->academyLessonID)) continue;
        const std::string lessonID = text::trimWhitespaceNewlines(*leak->academyLessonID);
        if (!curriculum_.lessonsByID.contains(lessonID))
            throw AcademyCatalogError::invalid("leak '" + leak->id + "' maps to unknown Academy lesson '" + lessonID +
                                               "'.");
        // If two leaks share an id, emplace keeps the first one's lesson.
        lessonIDByLeakID.emplace(leak->id, lessonID);
    }
    return lessonIDByLeakID;
}

} // namespace oxa
