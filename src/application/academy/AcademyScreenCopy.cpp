/*
 * Produces the Academy's count phrases, selection text and element ids, and picks what the Learn
 * tab shows: an error, a loading notice or the overview. The fixed wording comes from the
 * constants in the header; only the parts that depend on a value are assembled here. Nothing is
 * stored between calls.
 */
#include "application/academy/AcademyScreenCopy.h"

#include "application/coach/contract/OxaElementIDFormat.h"

#include <fmt/format.h>

namespace oxa {
namespace {

std::string academyCountPhrase(int64_t count, std::string_view one, std::string_view many) {
    // Only a count of exactly 1 takes the singular, so 0 and negative counts read as plural.
    return fmt::format("{} {}", count, count == 1 ? one : many);
}

} // namespace

std::string AcademyCountText::lessons(int64_t count) { return academyCountPhrase(count, "lesson", "lessons"); }
std::string AcademyCountText::checks(int64_t count) { return academyCountPhrase(count, "check", "checks"); }
std::string AcademyCountText::attempts(int64_t count) { return academyCountPhrase(count, "attempt", "attempts"); }
std::string AcademyCountText::minutes(int64_t count) { return fmt::format("~{} min", count); }

std::string AcademyScreenCopy::selectedPosition(int64_t position) {
    std::string text(selectedPositionTemplate);
    const std::string placeholder = "{position}";
    const std::string value = fmt::format("{}", position);
    // The search resumes behind the inserted number, so replaced text is never scanned again and
    // the loop ends. Position 3 gives "Selected, position 3".
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

// The chapter and lesson prefixes keep the two kinds of id apart even when a chapter and a lesson
// share the same raw id.
std::string AcademyElementID::chapter(std::string_view chapterID) {
    return "academy.chapter." + OxaElementIDFormat::sanitize(chapterID);
}
std::string AcademyElementID::lesson(std::string_view lessonID) {
    return "academy.lesson." + OxaElementIDFormat::sanitize(lessonID);
}

UXPresentationState<AcademyOverview> AcademyOverviewPresentation::state(const std::optional<AcademyOverview>& overview,
                                                                       const std::optional<AcademyErrorPresentation>& error) {
    if (error) return UXPresentationState<AcademyOverview>::error({PresentationIcon::triangleAlert, error->title, error->message});
    // No error and no overview counts as still loading; there is no separate empty state.
    if (!overview) {
        const UXPresentationStateContent loading{std::nullopt, std::string(AcademyScreenCopy::loadingTitle),
                                                 std::string(AcademyScreenCopy::loadingMessage)};
        return UXPresentationState<AcademyOverview>::loading(loading);
    }
    return UXPresentationState<AcademyOverview>::populated(*overview);
}

// Returns nothing when no lesson is marked `next`. That happens on a finished path, and also while
// a completed lesson is being retaken, because AcademyService::overview marks such a lesson as
// done even though it is the one to continue.
std::optional<std::string> AcademyOverviewPresentation::initialExpandedChapterID(const AcademyOverview& overview) {
    for (const auto& chapter : overview.chapters)
        for (const auto& lesson : chapter.lessons)
            if (lesson.state == AcademyLessonListState::next) return chapter.id;
    return std::nullopt;
}

} // namespace oxa
