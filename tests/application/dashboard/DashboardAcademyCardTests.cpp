/*
 * Checks how the dashboard turns an Academy overview into the card for the next lesson, and what
 * the slot shows when there is no such card. Small builders assemble overviews from the shared
 * test helpers. The card tests call the card function directly, while the slot table wraps
 * overviews in a loaded, loading, empty or error source and compares the resulting kind and
 * content.
 */
#include "application/dashboard/DashboardAcademyCardModel.h"

#include "DashboardHomeTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::chapterSummary;
using testing::lessonSummary;
using Kind = UXPresentationStateKind;

// Builds an overview that continues with lesson "l2". Chapters "b" and "c" both list that lesson,
// so a test can tell whether the first or the last listing wins.
AcademyOverview overviewContinuing(AcademyContinuationState state, std::optional<std::string> chapterTitle) {
    AcademyOverview overview;
    // The 12 and the 7 come back in the card as "Lesson 12 · about 7 min".
    overview.continueLesson = lessonSummary("l2", AcademyLessonListState::next, 12, 7);
    overview.continueChapterTitle = std::move(chapterTitle);
    overview.continuationState = state;
    overview.chapters = {chapterSummary("a", {lessonSummary("l1", AcademyLessonListState::done)}),
                         chapterSummary("b", {lessonSummary("l2", AcademyLessonListState::next)}),
                         chapterSummary("c", {lessonSummary("l2", AcademyLessonListState::next)})};
    return overview;
}

// The continuation state affects the button text alone; the lesson and chapter lines are the same
// for all three states.
TEST(DashboardAcademyCardTest, CardTextsByContinuationState) {
    struct Case {
        AcademyContinuationState state;
        const char* action;
    };
    for (const Case c : {Case{AcademyContinuationState::start, "Start Lesson"},
                         Case{AcademyContinuationState::resumeActive, "Continue Lesson"},
                         Case{AcademyContinuationState::resumeSuspended, "Resume Lesson"}}) {
        const AcademyOverview overview = overviewContinuing(c.state, "Foundations");
        EXPECT_EQ(DashboardAcademyCard::card(*overview.continueLesson, overview),
                  (DashboardAcademyCardModel{"l2", "Lesson l2", "Lesson 12 \u00b7 about 7 min", "Chapter: Foundations",
                                             c.action}));
    }
}

// With no chapter title in the overview, the card searches the chapters in order. Both "b" and "c"
// list "l2", and "b" comes first, hence "Chapter: Chapter b".
TEST(DashboardAcademyCardTest, ChapterFromTheFirstChapterListingTheLesson) {
    const AcademyOverview overview = overviewContinuing(AcademyContinuationState::start, std::nullopt);
    EXPECT_EQ(DashboardAcademyCard::card(*overview.continueLesson, overview).chapterDetail, "Chapter: Chapter b");
    // A lesson that no chapter lists gets no chapter line at all, rather than an empty one.
    const auto unlisted = lessonSummary("nowhere", AcademyLessonListState::available);
    EXPECT_EQ(DashboardAcademyCard::card(unlisted, overview).chapterDetail, std::nullopt);
}

struct SlotCase {
    const char* name;
    DashboardSourceState<DashboardAcademySource> state;
    Kind kind;
    std::optional<UXPresentationStateContent> content; // none when populated
};

DashboardAcademySource sourceWith(AcademyOverview overview) { return DashboardAcademySource{std::move(overview), {}}; }

// Both listed lessons are done and no lesson is set to continue. The completed count is passed
// separately, so it can agree with the two listed lessons or fall short of them.
AcademyOverview finishedOverview(int64_t completed) {
    AcademyOverview overview;
    overview.completedLessonCount = completed;
    overview.chapters = {chapterSummary("a", {lessonSummary("l1", AcademyLessonListState::done)}),
                         chapterSummary("b", {lessonSummary("l2", AcademyLessonListState::done)})};
    return overview;
}

class DashboardAcademySlotTest : public ::testing::TestWithParam<SlotCase> {};

// The content is compared as an optional, so a populated slot must have none and any other slot
// must match in icon, title and message.
TEST_P(DashboardAcademySlotTest, StateAndContent) {
    const SlotCase& c = GetParam();
    const auto slot = DashboardAcademyCard::slot(c.state);
    EXPECT_EQ(slot.kind(), c.kind);
    EXPECT_EQ(slot.content(), c.content);
}

using Source = DashboardSourceState<DashboardAcademySource>;
// Without a lesson to continue, the completed count decides: 2 of 2 reads as complete, 1 of 2 does
// not. An overview with no chapters must not read as complete either, although 0 equals 0. An
// empty source has a different title from a loaded one without a lesson, and an error passes its
// own message through.
INSTANTIATE_TEST_SUITE_P(
    Cases, DashboardAcademySlotTest,
    ::testing::Values(
        SlotCase{"Populated",
                 Source::loaded(sourceWith(overviewContinuing(AcademyContinuationState::start, std::nullopt))),
                 Kind::populated, std::nullopt},
        SlotCase{"Complete", Source::loaded(sourceWith(finishedOverview(2))), Kind::empty,
                 UXPresentationStateContent{PresentationIcon::award, "Academy complete",
                                            "You completed every available Academy lesson."}},
        SlotCase{"NotAllCompleted", Source::loaded(sourceWith(finishedOverview(1))), Kind::empty,
                 UXPresentationStateContent{PresentationIcon::bookOpen, "No lesson available right now",
                                            "Open Academy to check the lesson list."}},
        SlotCase{"NoChapters", Source::loaded(sourceWith(AcademyOverview{})), Kind::empty,
                 UXPresentationStateContent{PresentationIcon::bookOpen, "No lesson available right now",
                                            "Open Academy to check the lesson list."}},
        SlotCase{"Error", Source::error("Offline"), Kind::error,
                 UXPresentationStateContent{PresentationIcon::triangleAlert, "Couldn\u2019t load Academy", "Offline"}},
        SlotCase{"Loading", Source::loading(), Kind::loading,
                 UXPresentationStateContent{std::nullopt, "Loading your next lesson", std::nullopt}},
        SlotCase{"Empty", Source::empty(), Kind::empty,
                 UXPresentationStateContent{PresentationIcon::bookOpen, "No Academy lesson available",
                                            "Your lessons will appear here when Academy is ready."}}),
    [](const auto& info) { return std::string(info.param.name); });

// An absent chapter means the key is missing from the object, not present with a null value, so
// readers must test for the key.
TEST(DashboardAcademyCardTest, JsonLeavesAnAbsentChapterOut) {
    const DashboardAcademyCardModel model{"l", "T", "Lesson 1 \u00b7 about 2 min", std::nullopt, "Start Lesson"};
    EXPECT_EQ(Json(model), (Json{{"lessonID", "l"},
                                 {"title", "T"},
                                 {"lessonDetail", "Lesson 1 \u00b7 about 2 min"},
                                 {"actionTitle", "Start Lesson"}}));
}

} // namespace
} // namespace oxa
