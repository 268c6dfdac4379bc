#pragma once

#include "application/academy/AcademyCurriculum.h"
#include "application/academy/AcademyResourceLoading.h"
#include "domain/academy/AcademyCatalogError.h"
#include "domain/leak/LeakSpec.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// A curriculum known to be complete and consistent: both files read through the loader
// (the structure file first, decoded before the copy file is asked for), decoded strictly,
// tested against the authoring rules in their fixed order and assembled. It exists complete
// or not at all: the loader's error, the decoder's JsonDecodingError or the first failing
// rule's AcademyCatalogError reaches the caller unchanged.
class AcademyCatalog {
public:
    static constexpr std::string_view structureFileName = "curriculum.v1.json";
    static constexpr std::string_view copyFileName = "curriculum_copy.en.v1.json";
    static constexpr int64_t supportedSchemaVersion = 1;

    explicit AcademyCatalog(const AcademyResourceLoading& loader, std::string_view structureFile = structureFileName,
                            std::string_view copyFile = copyFileName);

    const AcademyCurriculum& curriculum() const { return curriculum_; }

    // The authoring rules, in order; the first that fails throws its AcademyCatalogError.
    static void validate(const AcademyCurriculumFile& structure, const AcademyCurriculumCopyFile& copy,
                         std::string_view structureFile, std::string_view copyFile);
    // The rules of one check (the id of its step is the check's id).
    static void validateCheck(const AcademyCheckDefinition& check, const AcademyLessonStepCopy& stepCopy,
                              const std::set<std::string>& availableAnchors, const std::string& checkID);
    // The layout, amount and card rules of a table scenario; a failure's message starts with
    // `label`.
    static void validateTableScenario(const AcademyTableScenarioDefinition& scenario, const std::string& label);

    // Which lesson teaches each implemented leak that names one (ids trimmed). Implemented
    // leaks of the categories "preflop" and "position" (compared exactly) must name one, and
    // every named lesson must exist; throws AcademyCatalogError invalid otherwise.
    std::map<std::string, std::string> leakLessonMap(const std::vector<LeakSpec>& leaks) const;

private:
    AcademyCurriculum curriculum_;
};

} // namespace oxa
