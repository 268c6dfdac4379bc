/*
 * Checks the exact texts, states and progress values that the Academy presentations derive from
 * domain values. The inputs are built by hand, mostly through overviewAt and three shared ranks,
 * so no catalog or service is involved. Some results are also encoded to Json, to check that an
 * absent optional leaves its key out.
 */
#include "application/academy/AcademyPresentations.h"
#include "application/academy/AcademyScreenCopy.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace oxa {
namespace {

// The thresholds 0, 5 and 12 set the numbers expected below: the strip's progress is measured
// against the last one, 12.
const AcademyRankDefinition academyNewcomer{"rank.newcomer", "Newcomer", 0};
const AcademyRankDefinition academyRegular{"rank.regular", "Regular", 5};
const AcademyRankDefinition academyShark{"rank.shark", "Shark", 12};

// The caller picks the ranks, and nothing here checks them against the completed count. Fields not
// set keep their defaults, so a test fills in chapters or the lesson to continue itself.
AcademyOverview overviewAt(int64_t completed, const AcademyRankDefinition& current,
                           std::optional<AcademyRankDefinition> next) {
    AcademyOverview overview;
    overview.completedLessonCount = completed;
    overview.currentRank = current;
    overview.nextRank = next;
    // With 6 lessons completed and Shark next this is 12 - 6 = 6; at the last rank there is no
    // next and it is 0.
    overview.lessonsToNextRank = next ? next->minimumCompletedLessons - completed : 0;
    return overview;
}

// The singular is for exactly 1, so 0 and -1 take the plural. Large counts get no thousands
// separator, and minutes are abbreviated, so they have no plural.
TEST(AcademyCountText, SingularOnlyForOne) {
    EXPECT_EQ(AcademyCountText::lessons(1), "1 lesson");
    EXPECT_EQ(AcademyCountText::lessons(0), "0 lessons");
    EXPECT_EQ(AcademyCountText::lessons(-1), "-1 lessons");
    EXPECT_EQ(AcademyCountText::checks(1), "1 check");
    EXPECT_EQ(AcademyCountText::attempts(12345), "12345 attempts");
    EXPECT_EQ(AcademyCountText::minutes(0), "~0 min");
    EXPECT_EQ(AcademyScreenCopy::selectedPosition(10), "Selected, position 10");
}

// Capitals become lower case and a space becomes an underscore. Dots and underscores at the ends
// are dropped, so "_.a._" leaves "a", and an empty id falls back to "item" so that the identifier
// does not end in a dot.
TEST(AcademyElementID, SanitisesTheIDs) {
    EXPECT_EQ(AcademyElementID::chapter("Pot Odds"), "academy.chapter.pot_odds");
    EXPECT_EQ(AcademyElementID::lesson(""), "academy.lesson.item");
    EXPECT_EQ(AcademyElementID::lesson("_.a._"), "academy.lesson.a");
}

TEST(AcademyOverviewPresentation, TheErrorWinsThenLoadingThenTheOverview) {
    const AcademyOverview overview = overviewAt(0, academyNewcomer, academyRegular);
    const AcademyErrorPresentation error{"Progress not saved", "Your lesson progress could not be saved just now.",
                                         "Try again"};
    // Both an overview and an error are passed, which is what shows that the error takes
    // precedence.
    const auto failed = AcademyOverviewPresentation::state(overview, error);
    EXPECT_EQ(failed.kind(), UXPresentationStateKind::error);
    EXPECT_EQ(failed.content(), (UXPresentationStateContent{PresentationIcon::triangleAlert, error.title, error.message}));
    const auto loading = AcademyOverviewPresentation::state(std::nullopt, std::nullopt);
    EXPECT_EQ(loading.content(), (UXPresentationStateContent{std::nullopt, "Loading Academy",
                                                             "Restoring your lesson path and progress."}));
    EXPECT_TRUE(AcademyOverviewPresentation::state(overview, std::nullopt).isPopulated());
    // size() counts bytes, so a character outside ASCII would add more than one.
    EXPECT_EQ(std::string(AcademyOverviewPresentation::subtitle).size(), 38u);
}

TEST(AcademyOverviewPresentation, ExpandsTheChapterOfTheNextLesson) {
    AcademyOverview overview;
    overview.chapters = {{"one", "One", "", 1, 1, 1, true, 0, std::nullopt,
                          {{"a", "A", 2, 1, AcademyLessonListState::done}}},
                         {"two", "Two", "", 2, 0, 1, true, 0, std::nullopt,
                          {{"b", "B", 2, 2, AcademyLessonListState::next}}}};
    EXPECT_EQ(AcademyOverviewPresentation::initialExpandedChapterID(overview), "two");
    // Only the lesson's state changes; the chapter still counts 0 of 1 completed. With no lesson
    // marked next, no chapter is expanded, so the choice follows the lesson states and not the
    // counts.
    overview.chapters[1].lessons[0].state = AcademyLessonListState::done;
    EXPECT_EQ(AcademyOverviewPresentation::initialExpandedChapterID(overview), std::nullopt);
}

TEST(AcademyRankStripPresentation, ProgressRemainingAndRanks) {
    const std::vector ranks{academyNewcomer, academyRegular, academyShark};
    struct Case {
        AcademyOverview overview;
        double progress;
        std::optional<std::string> remainingCount;
        std::optional<std::string> completeText;
        std::string accessibilityValue;
    };
    // Progress runs over the whole path, not the current rank: 4 lessons give 4/12, not 4/5, and 6
    // give 6/12 = 0.5. At 30 lessons, past the last threshold, it stops at 1.
    const std::vector<Case> cases{
        {overviewAt(6, academyRegular, academyShark), 0.5, "6 lessons", std::nullopt, "Regular, 6 lessons to Shark"},
        {overviewAt(4, academyNewcomer, academyRegular), 4.0 / 12, "1 lesson", std::nullopt,
         "Newcomer, 1 lesson to Regular"},
        {overviewAt(30, academyShark, std::nullopt), 1, std::nullopt, "Path complete", "Shark, path complete"},
    };
    for (const auto& row : cases) {
        const auto strip = AcademyRankStripPresentation::init(row.overview, ranks);
        EXPECT_DOUBLE_EQ(strip.progress, row.progress) << row.accessibilityValue;
        EXPECT_EQ(strip.remainingCount, row.remainingCount);
        EXPECT_EQ(strip.completeText, row.completeText);
        EXPECT_EQ(strip.accessibilityValue, row.accessibilityValue);
        EXPECT_EQ(strip.ranks.size(), 3u);
        // Whatever the progress, exactly one rank is marked current.
        EXPECT_EQ(std::count_if(strip.ranks.begin(), strip.ranks.end(), [](const auto& r) { return r.isCurrent; }), 1);
    }
    const auto complete = AcademyRankStripPresentation::init(overviewAt(30, academyShark, std::nullopt), ranks);
    const Json encoded = complete;
    EXPECT_FALSE(encoded.contains("remainingCount"));
    EXPECT_FALSE(encoded.contains("remainingSuffix"));
    // The single rank has a threshold of 0, which cannot serve as a divisor, so progress is 0 even
    // with 3 lessons completed. An empty rank list gives an empty strip.
    EXPECT_EQ(AcademyRankStripPresentation::init(overviewAt(3, academyNewcomer, std::nullopt), {academyNewcomer}).progress, 0);
    EXPECT_TRUE(AcademyRankStripPresentation::init(overviewAt(3, academyNewcomer, std::nullopt), {}).ranks.empty());
}

// One overview is changed step by step, so each expectation depends on the edits before it.
TEST(AcademyContinueCardPresentation, StartResumeAndPathComplete) {
    auto overview = overviewAt(1, academyNewcomer, academyRegular);
    overview.continueLesson = AcademyLessonSummary{"basics.seats", "Seats", 3, 4, AcademyLessonListState::next};
    overview.continueChapterTitle = "Basics";
    EXPECT_EQ(AcademyContinueCardPresentation::init(overview),
              (AcademyContinueCardPresentation{"NEXT LESSON", "Seats", "Lesson 4 \u00b7 ~3 min \u00b7 Basics",
                                               "basics.seats", "Start lesson", "Next lesson: Seats"}));
    // A suspended lesson changes the heading and the button but keeps the lesson line. With the
    // chapter title gone, that line ends in "Academy".
    overview.continuationState = AcademyContinuationState::resumeSuspended;
    overview.continueChapterTitle.reset();
    EXPECT_EQ(AcademyContinueCardPresentation::init(overview),
              (AcademyContinueCardPresentation{"CONTINUE", "Seats", "Lesson 4 \u00b7 ~3 min \u00b7 Academy",
                                               "basics.seats", "Continue", "Continue: Seats"}));
    // The state still says resumeSuspended here, so a missing lesson alone decides for the
    // path-complete card. Its "1 lesson mastered" is the completed count given to overviewAt.
    overview.continueLesson.reset();
    const auto complete = AcademyContinueCardPresentation::init(overview);
    EXPECT_EQ(complete, (AcademyContinueCardPresentation{
                            "PATH COMPLETE", "You finished the Academy path",
                            "1 lesson mastered, Newcomer rank. Replay any lesson to review it, or take it to the table in Play.",
                            std::nullopt, std::nullopt, "Academy path complete"}));
    const Json encoded = complete;
    EXPECT_FALSE(encoded.contains("lessonID"));
    EXPECT_FALSE(encoded.contains("actionTitle"));
}

TEST(AcademyChapterText, HeadingAndProgress) {
    struct Case {
        AcademyChapterSummary chapter;
        const char* progressText;
    };
    // The numbers after the title are the chapter's number, the lessons completed and the total.
    // Completion is decided first: 0 of 0 counts as complete, and 2 of 2 reads "Complete" even
    // with the flag false. With the flag false, 1 of 4 reads "completed early", while 0 of 4 keeps
    // the plain fraction.
    const std::vector<Case> cases{
        {{"c", "Odds", "", 3, 3, 8, true, 0, std::nullopt, {}}, "8 lessons \u00b7 3/8"},
        {{"c", "Odds", "", 3, 0, 0, true, 0, std::nullopt, {}}, "0 lessons \u00b7 Complete"},
        {{"c", "Odds", "", 3, 2, 2, false, 2, std::nullopt, {}}, "2 lessons \u00b7 Complete"},
        {{"c", "Odds", "", 3, 1, 4, false, 1, std::nullopt, {}}, "1 lesson completed early"},
        {{"c", "Odds", "", 3, 0, 4, false, 0, std::nullopt, {}}, "4 lessons \u00b7 0/4"},
    };
    for (const auto& row : cases) EXPECT_EQ(AcademyChapterText::progressText(row.chapter), row.progressText);
    EXPECT_EQ(AcademyChapterText::heading(cases[0].chapter), "Chapter 3 \u00b7 Odds");
}

TEST(AcademyLessonCompletionPresentation, Texts) {
    AcademyLessonSession session;
    // Two of the three steps carry a check, so the text says 2 checks although just one answer was
    // counted: the checks come from the lesson's definition, the attempts from answeredCount.
    session.definition.steps = {{"a", "s", {}, std::nullopt}, {"b", "s", {}, AcademyCheckDefinition{}},
                                {"c", "s", {}, AcademyCheckDefinition{}}};
    session.progress.answeredCount = 1;
    EXPECT_EQ(AcademyLessonCompletionPresentation::masteryDetail(session), "2 checks mastered \u00b7 1 attempt");
    EXPECT_EQ(AcademyLessonCompletionPresentation::rankLabel(academyRegular), "Academy rank: Regular");
    EXPECT_EQ(AcademyLessonCompletionPresentation::rankReachedMessage(academyRegular),
              "You reached the Regular Academy rank");
}

} // namespace
} // namespace oxa
