/*
 * Pins how a lesson's progress derives started and done from its stored fields, and that its JSON
 * form drops an absent completion and refuses a phase it does not know.
 */
#include "domain/academy/AcademyLessonProgress.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(AcademyLessonProgressTest, RestartedCompletedLessonHasNotStarted) {
    AcademyLessonProgress progress;
    progress.completedAt = Date{10};
    EXPECT_TRUE(progress.isCompleted());
    EXPECT_FALSE(progress.isDone());
    // A completion date alone is no start; one revealed hint is enough to make it one.
    EXPECT_FALSE(progress.hasStarted());
    progress.revealedHintCheckIDs.insert("check-1");
    EXPECT_TRUE(progress.hasStarted());
}

TEST(AcademyLessonProgressTest, JsonLeavesOutAbsentCompletionAndRefusesUnknownPhase) {
    AcademyLessonProgress progress;
    progress.lessonID = "lesson.a";
    progress.attemptID = Uuid::random();
    Json json = progress;
    EXPECT_FALSE(json.contains("completedAt"));
    EXPECT_EQ(json::decode<AcademyLessonProgress>(json), progress);
    json["phase"] = "practice";
    EXPECT_THROW(json::decode<AcademyLessonProgress>(json), JsonDecodingError);
}

} // namespace
} // namespace oxa
