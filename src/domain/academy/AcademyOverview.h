#pragma once

#include "domain/academy/AcademyLessonProgress.h"
#include "domain/academy/AcademyRankDefinition.h"
#include "support/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Whether the continue card starts its lesson or resumes it (the active attempt, or a started
// attempt under the current curriculum version that is not the active one).
enum class AcademyContinuationState { start, resumeActive, resumeSuspended };

// How the lesson list shows a lesson.
enum class AcademyLessonListState { done, next, available, locked };

// One lesson as the lesson lists and the continue card show it.
struct AcademyLessonSummary {
    std::string id;
    std::string title;
    int64_t estimatedMinutes = 0; // estimated from the lesson's steps, not the authored value
    int64_t globalNumber = 0;     // position in the curriculum's lesson list, from 1
    AcademyLessonListState state = AcademyLessonListState::available;

    friend bool operator==(const AcademyLessonSummary&, const AcademyLessonSummary&) = default;
};

struct AcademyChapterSummary {
    std::string id;
    std::string title;   // the copy's title, or the id
    std::string promise; // may be empty
    int64_t order = 0;
    int64_t completedCount = 0;
    int64_t lessonCount = 0;
    bool isUnlocked = false;
    int64_t completedEarlyCount = 0; // 0 when unlocked
    std::optional<std::string> lockedReason;
    std::vector<AcademyLessonSummary> lessons; // lessons without definition or copy left out

    // completedCount / lessonCount, or 0 for a chapter without lessons.
    double completionFraction() const {
        return lessonCount > 0 ? static_cast<double>(completedCount) / static_cast<double>(lessonCount) : 0;
    }

    friend bool operator==(const AcademyChapterSummary&, const AcademyChapterSummary&) = default;
};

// The learner's place in the curriculum, recomputed from stored progress on every request.
// Lives in memory only.
struct AcademyOverview {
    int64_t completedLessonCount = 0;
    AcademyRankDefinition currentRank;
    std::optional<AcademyRankDefinition> nextRank; // none at the top rank
    int64_t lessonsToNextRank = 0;                 // never below 0; 0 without a next rank
    std::optional<AcademyLessonSummary> continueLesson;
    std::optional<std::string> continueChapterTitle;
    AcademyContinuationState continuationState = AcademyContinuationState::start;
    std::optional<Date> activeLessonUpdatedAt; // none when the state is start
    std::vector<AcademyChapterSummary> chapters; // curriculum order

    bool canResume() const { return continuationState != AcademyContinuationState::start; }

    friend bool operator==(const AcademyOverview&, const AcademyOverview&) = default;
};

// What the dashboard and the coach read of the learner's place in the Academy.
struct AcademyLearningSummary {
    int64_t completedLessonCount = 0;
    std::string currentRankID;
    std::string currentRankTitle;
    std::optional<std::string> activeLessonID; // only while it runs under the current version
    std::optional<AcademyLessonPhase> activePhase;
    std::vector<std::string> recentCompletedLessonIDs;  // up to three, most recent first
    std::vector<std::string> recentIncorrectConceptIDs; // up to five, each once

    friend bool operator==(const AcademyLearningSummary&, const AcademyLearningSummary&) = default;
};

// A first completion that moved the learner from one rank to another.
struct AcademyRankAdvancement {
    AcademyRankDefinition previousRank;
    AcademyRankDefinition newRank;

    friend bool operator==(const AcademyRankAdvancement&, const AcademyRankAdvancement&) = default;
};

// Whether lesson starts and the overview skip chapter prerequisites: administrators do.
struct AcademyLessonAccess {
    bool bypassesChapterPrerequisites = false;

    static const AcademyLessonAccess admin;
    static const AcademyLessonAccess standard;

    friend bool operator==(const AcademyLessonAccess&, const AcademyLessonAccess&) = default;
};

inline constexpr AcademyLessonAccess AcademyLessonAccess::admin{true};
inline constexpr AcademyLessonAccess AcademyLessonAccess::standard{false};

} // namespace oxa
