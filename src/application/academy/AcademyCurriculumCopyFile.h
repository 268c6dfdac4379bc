#pragma once

// The copy file "curriculum_copy.en.v1.json": every English text of the curriculum, keyed by
// the structure file's identifiers (chapters and lessons by id, a lesson's steps by step id, a
// check's response labels by response id). Decoded as strictly as the structure file; an
// optional text that is present but empty stays present.

#include "support/Json.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

struct AcademyChapterCopy {
    std::string title;
    std::string promise;

    friend bool operator==(const AcademyChapterCopy&, const AcademyChapterCopy&) = default;
};

struct AcademyLessonStepCopy {
    std::string label;
    std::optional<std::string> narration;
    std::vector<std::string> facts;
    std::vector<std::string> misconceptions;
    std::optional<std::string> prompt;
    std::optional<std::string> hint;
    std::optional<std::string> correctFeedback;
    std::optional<std::string> incorrectFeedback;
    // The feedback to a miss once the learner missed this check before or saw its hint: the
    // whole answer with its reason, which the first miss's feedback never gives away.
    std::optional<std::string> answerFeedback;
    std::map<std::string, std::string> responseLabels;

    friend bool operator==(const AcademyLessonStepCopy&, const AcademyLessonStepCopy&) = default;
};

struct AcademyLessonCopy {
    std::string title;
    std::string objective;
    std::map<std::string, AcademyLessonStepCopy> steps;
    std::string completionTitle;
    std::string completionBody;
    std::vector<std::string> recap;

    friend bool operator==(const AcademyLessonCopy&, const AcademyLessonCopy&) = default;
};

struct AcademyCurriculumCopyFile {
    int64_t schemaVersion = 0;
    std::string curriculumVersion;
    std::map<std::string, AcademyChapterCopy> chapters;
    std::map<std::string, AcademyLessonCopy> lessons;

    friend bool operator==(const AcademyCurriculumCopyFile&, const AcademyCurriculumCopyFile&) = default;
};

void to_json(Json& json, const AcademyChapterCopy& value);
void from_json(const Json& json, AcademyChapterCopy& value);
void to_json(Json& json, const AcademyLessonStepCopy& value);
void from_json(const Json& json, AcademyLessonStepCopy& value);
void to_json(Json& json, const AcademyLessonCopy& value);
void from_json(const Json& json, AcademyLessonCopy& value);
void to_json(Json& json, const AcademyCurriculumCopyFile& value);
void from_json(const Json& json, AcademyCurriculumCopyFile& value);

} // namespace oxa
