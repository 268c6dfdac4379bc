/*
 * Turns the state of the Academy load into what the dashboard's Academy slot shows. A loaded
 * overview with a lesson to continue becomes a populated card; without one, the slot tells a
 * finished Academy from one that has nothing to offer. The other load states map to error, loading
 * or empty texts.
 */
#include "application/dashboard/DashboardAcademyCardModel.h"

#include "support/JsonFields.h"

#include <fmt/format.h>

namespace oxa {

OXA_JSON_ENCODER(DashboardAcademyCardModel, lessonID, title, lessonDetail, chapterDetail, actionTitle)

namespace DashboardAcademyCard {

namespace {

std::string actionTitle(AcademyContinuationState state) {
    switch (state) {
    case AcademyContinuationState::start: return "Start Lesson";
    case AcademyContinuationState::resumeActive: return "Continue Lesson";
    case AcademyContinuationState::resumeSuspended: return "Resume Lesson";
    }
    return "Start Lesson";
}

// Gives none when the overview names no continue chapter and no chapter lists the lesson; the card
// then has no chapter line.
std::optional<std::string> chapterTitle(const AcademyLessonSummary& lesson, const AcademyOverview& overview) {
    if (overview.continueChapterTitle) return overview.continueChapterTitle;
    for (const auto& chapter : overview.chapters)
        for (const auto& listed : chapter.lessons)
            if (listed.id == lesson.id) return chapter.title;
    return std::nullopt;
}

// Sums the chapters' lesson counts, so chapters of 4 and 6 lessons need 10 completions. The total
// must be above zero, otherwise an Academy without lessons would count as complete (0 of 0). A
// completed count above the total still passes.
bool everyLessonCompleted(const AcademyOverview& overview) {
    int64_t lessonTotal = 0;
    for (const auto& chapter : overview.chapters) lessonTotal += chapter.lessonCount;
    return lessonTotal > 0 && overview.completedLessonCount >= lessonTotal;
}

} // namespace

DashboardAcademyCardModel card(const AcademyLessonSummary& lesson, const AcademyOverview& overview) {
    std::optional<std::string> chapterDetail;
    if (const auto chapter = chapterTitle(lesson, overview)) chapterDetail = "Chapter: " + *chapter;
    // The values are matched to the struct's members by position, so their order must follow its
    // declaration.
    return DashboardAcademyCardModel{
        lesson.id,
        lesson.title,
        fmt::format("Lesson {} · about {} min", lesson.globalNumber, lesson.estimatedMinutes),
        std::move(chapterDetail),
        actionTitle(overview.continuationState),
    };
}

UXPresentationState<DashboardAcademyCardModel> slot(const DashboardSourceState<DashboardAcademySource>& academyState) {
    using State = UXPresentationState<DashboardAcademyCardModel>;
    switch (academyState.kind()) {
    case DashboardSourceStateKind::loaded: {
        // The value is dereferenced only in the loaded case, and the error message only in the
        // error case.
        const AcademyOverview& overview = academyState.value()->overview;
        // The lesson to continue is tried first, so a learner who has one sees the card even when
        // the counts say everything is complete.
        if (overview.continueLesson) return State::populated(card(*overview.continueLesson, overview));
        if (everyLessonCompleted(overview))
            return State::empty(
                {PresentationIcon::award, "Academy complete", "You completed every available Academy lesson."});
        return State::empty(
            {PresentationIcon::bookOpen, "No lesson available right now", "Open Academy to check the lesson list."});
    }
    case DashboardSourceStateKind::error:
        return State::error({PresentationIcon::triangleAlert, "Couldn’t load Academy", *academyState.errorMessage()});
    case DashboardSourceStateKind::loading:
        return State::loading({std::nullopt, "Loading your next lesson", std::nullopt});
    case DashboardSourceStateKind::empty:
        return State::empty({PresentationIcon::bookOpen, "No Academy lesson available",
                             "Your lessons will appear here when Academy is ready."});
    }
    // Reached only by a kind outside the enumerators, which is shown as still loading.
    return State::loading({std::nullopt, "Loading your next lesson", std::nullopt});
}

} // namespace DashboardAcademyCard

} // namespace oxa
