/*
 * Pins the derived values of the academy overview: a chapter's completed share and whether there
 * is something to resume.
 */
#include "domain/academy/AcademyOverview.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(AcademyOverviewTest, CompletionFractionOfAChapterWithoutLessonsIsZero) {
    AcademyChapterSummary chapter;
    // Zero lessons must not be divided by; with 4 lessons and 1 completed the share is 0.25.
    EXPECT_EQ(chapter.completionFraction(), 0);
    chapter.lessonCount = 4;
    chapter.completedCount = 1;
    EXPECT_DOUBLE_EQ(chapter.completionFraction(), 0.25);
}

TEST(AcademyOverviewTest, ResumesUnlessStarting) {
    AcademyOverview overview;
    EXPECT_FALSE(overview.canResume());
    overview.continuationState = AcademyContinuationState::resumeSuspended;
    EXPECT_TRUE(overview.canResume());
}

} // namespace
} // namespace oxa
