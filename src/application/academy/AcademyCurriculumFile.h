#pragma once

// The structure file "curriculum.v1.json": ranks, chapters, table scenarios and lessons,
// without their words (those are in the copy file). Decoding is strict: keys are the field
// names exactly, a required key must be present and not null (arrays included), the two
// enumerations must be one of their raw strings, unknown keys are ignored and the first error
// fails the whole file, naming the key's path. A response's `action` is read leniently (an
// unknown word is `unknown`), and a scenario's `state` by the table state's own loose rules.

#include "application/academy/AcademyLessonPersonalization.h"
#include "application/academy/AcademyLessonStepKind.h"
#include "domain/academy/AcademyCheckAttempt.h"
#include "domain/academy/AcademyRankDefinition.h"
#include "domain/hand/ActionType.h"
#include "domain/table/GameState.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oxa {

struct AcademyChapterDefinition {
    std::string id;
    int64_t order = 0;
    std::vector<std::string> lessonIDs; // teaching order
    std::vector<std::string> prerequisiteChapterIDs;

    friend bool operator==(const AcademyChapterDefinition&, const AcademyChapterDefinition&) = default;
};

struct AcademyCheckResponseDefinition {
    std::string id;
    std::optional<std::string> anchorID;
    std::optional<ActionType> action;

    friend bool operator==(const AcademyCheckResponseDefinition&, const AcademyCheckResponseDefinition&) = default;
};

struct AcademyCheckDefinition {
    AcademyCheckKind kind = AcademyCheckKind::singleChoice;
    std::vector<AcademyCheckResponseDefinition> responses; // display order
    std::vector<std::string> correctResponseIDs;           // for a sequence, the correct order
    std::optional<std::string> recommendedResponseID;

    friend bool operator==(const AcademyCheckDefinition&, const AcademyCheckDefinition&) = default;
};

struct AcademyLessonStepDefinition {
    std::string id;
    std::string scenarioID;
    std::vector<std::string> anchorIDs;
    std::optional<AcademyCheckDefinition> check; // none: the step only teaches

    AcademyLessonStepKind kind() const { return check ? AcademyLessonStepKind::check : AcademyLessonStepKind::explain; }

    friend bool operator==(const AcademyLessonStepDefinition&, const AcademyLessonStepDefinition&) = default;
};

// How long a lesson takes, from its steps: 30 s a teaching step, 45 s a check step.
namespace AcademyLessonDuration {
inline constexpr int64_t explainStepSeconds = 30;
inline constexpr int64_t checkStepSeconds = 45;
// The seconds rounded up to whole minutes, at least 1.
int64_t minutes(int64_t explainSteps, int64_t checkSteps);
} // namespace AcademyLessonDuration

// No equality: its steps' scenarios hold table states, which have none.
struct AcademyLessonDefinition {
    std::string id;
    std::string chapterID;
    int64_t order = 0;
    int64_t estimatedMinutes = 0; // authored; screens show estimatedDurationMinutes
    std::vector<std::string> conceptIDs;
    AcademyLessonPersonalization personalization = AcademyLessonPersonalization::deliveryOnly;
    std::vector<AcademyLessonStepDefinition> steps; // teaching order

    int64_t checkStepCount() const;
    int64_t explainStepCount() const { return static_cast<int64_t>(steps.size()) - checkStepCount(); }
    int64_t estimatedDurationMinutes() const {
        return AcademyLessonDuration::minutes(explainStepCount(), checkStepCount());
    }
};

struct AcademyTableScenarioDefinition {
    std::string id;
    GameState state;

    // The table elements a step may highlight or an identify check point at: "pot",
    // "visible_pot", "dealer_button", the board's anchors, and for each player the seat,
    // position and hole-card anchors (the hero's under "hero_..."). Never fails.
    std::set<std::string> availableAnchorIDs() const;
};

struct AcademyCurriculumFile {
    int64_t schemaVersion = 0;
    std::string curriculumVersion;
    std::vector<AcademyRankDefinition> ranks;
    std::vector<AcademyChapterDefinition> chapters;
    std::vector<AcademyTableScenarioDefinition> scenarios;
    std::vector<AcademyLessonDefinition> lessons;
};

void to_json(Json& json, const AcademyChapterDefinition& value);
void from_json(const Json& json, AcademyChapterDefinition& value);
void to_json(Json& json, const AcademyCheckResponseDefinition& value);
void from_json(const Json& json, AcademyCheckResponseDefinition& value);
void to_json(Json& json, const AcademyCheckDefinition& value);
void from_json(const Json& json, AcademyCheckDefinition& value);
void to_json(Json& json, const AcademyLessonStepDefinition& value);
void from_json(const Json& json, AcademyLessonStepDefinition& value);
void to_json(Json& json, const AcademyLessonDefinition& value);
void from_json(const Json& json, AcademyLessonDefinition& value);
void to_json(Json& json, const AcademyTableScenarioDefinition& value);
void from_json(const Json& json, AcademyTableScenarioDefinition& value);
void to_json(Json& json, const AcademyCurriculumFile& value);
void from_json(const Json& json, AcademyCurriculumFile& value);

} // namespace oxa
