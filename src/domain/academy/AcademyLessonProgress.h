#pragma once

#include "support/Date.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace oxa {

// The lesson-level phase of an attempt: running, or past its last check.
enum class AcademyLessonPhase { teach, done };

std::string_view rawValue(AcademyLessonPhase phase);
std::optional<AcademyLessonPhase> academyLessonPhaseFromRaw(std::string_view raw);
void to_json(Json& json, const AcademyLessonPhase& phase);
void from_json(const Json& json, AcademyLessonPhase& phase);

// The player's latest attempt at one lesson; one record per lesson, identified by lessonID.
struct AcademyLessonProgress {
    std::string lessonID;
    std::string contentVersion;
    Uuid attemptID;
    AcademyLessonPhase phase = AcademyLessonPhase::teach;
    int64_t phaseIndex = 0;
    int64_t answeredCount = 0;
    int64_t correctCount = 0;
    std::set<std::string> revealedHintCheckIDs;
    Date startedAt;
    Date updatedAt;
    std::optional<Date> completedAt; // the first completion, carried into later attempts

    bool isDone() const { return phase == AcademyLessonPhase::done; }
    bool isCompleted() const { return completedAt.has_value(); }
    // False for an attempt in which nothing has happened yet.
    bool hasStarted() const {
        return isDone() || phaseIndex > 0 || answeredCount > 0 || !revealedHintCheckIDs.empty();
    }

    friend bool operator==(const AcademyLessonProgress&, const AcademyLessonProgress&) = default;
};

// Keys are the field names; "completedAt" is left out when absent, every other key is
// required.
void to_json(Json& json, const AcademyLessonProgress& progress);
void from_json(const Json& json, AcademyLessonProgress& progress);

} // namespace oxa
