/*
 * Holds the Academy's fixed wording and element ids and declares the functions that fill in
 * counts, positions and ids. The constants are views of string literals, which live for the whole
 * program, so they can be passed on without copying. AcademyOverviewPresentation combines them
 * with an overview or an error into the state the Learn tab shows.
 */
#pragma once

#include "application/academy/AcademyServiceError.h"
#include "application/presentation/UXPresentationState.h"
#include "domain/academy/AcademyOverview.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// Count phrases of the Academy screens: "1 lesson", "0 lessons", "-1 lessons", "~3 min".
namespace AcademyCountText {
// Counts are signed and not clamped; a negative number is printed as it is.
std::string lessons(int64_t count);
std::string checks(int64_t count);
std::string attempts(int64_t count);
// The unit is abbreviated, so unlike its neighbours this phrase has no singular form.
std::string minutes(int64_t count);
} // namespace AcademyCountText

// The fixed words of the Learn tab, its cards, the lesson screen and its controls.
namespace AcademyScreenCopy {
// This title and the message below fill the loading state that AcademyOverviewPresentation::state
// returns.
inline constexpr std::string_view loadingTitle = "Loading Academy";
inline constexpr std::string_view loadingMessage = "Restoring your lesson path and progress.";
// The feedback button in AcademyLessonProgressText writes the same words as its own literal, so a
// change here does not reach it.
inline constexpr std::string_view retry = "Try again";
inline constexpr std::string_view lessonUnavailableTitle = "Lesson unavailable";
inline constexpr std::string_view chaptersHeading = "Chapters";
inline constexpr std::string_view review = "Review";
inline constexpr std::string_view nextUp = "Next up";
inline constexpr std::string_view start = "Start";
inline constexpr std::string_view locked = "Locked";
inline constexpr std::string_view backToAcademy = "Back to Academy";
inline constexpr std::string_view tableUnavailableTitle = "Table unavailable";
inline constexpr std::string_view tableUnavailableMessage = "This lesson's table state could not be loaded.";
inline constexpr std::string_view nextLesson = "Next lesson";
inline constexpr std::string_view continueTitle = "Continue";
inline constexpr std::string_view dismiss = "Dismiss";
inline constexpr std::string_view selectAllInstruction = "Select all that apply, then Submit.";
inline constexpr std::string_view submit = "Submit";
inline constexpr std::string_view resetOrder = "Reset order";
inline constexpr std::string_view checkOrder = "Check order";
inline constexpr std::string_view lessonEyebrow = "Lesson";
inline constexpr std::string_view lessonProgressLabel = "Lesson progress";
// AcademyRankStripPresentation::title repeats this text separately; change both to keep them
// equal.
inline constexpr std::string_view rankTitle = "Your Academy rank";
inline constexpr std::string_view selected = "Selected";
inline constexpr std::string_view notSelected = "Not selected";
// selectedPosition looks for the exact token {position}. If the token is renamed here alone, the
// text comes back with no number filled in.
inline constexpr std::string_view selectedPositionTemplate = "Selected, position {position}";
// Inserts the number exactly as given, so a caller holding an index from 0 must add 1 first.
std::string selectedPosition(int64_t position);
} // namespace AcademyScreenCopy

// The Learn tab's coach element ids.
namespace AcademyElementID {
// The card and the action on it have separate ids, so each can be addressed on its own.
inline constexpr std::string_view continueCard = "academy.continue.card";
inline constexpr std::string_view continueAction = "academy.continue";
// The raw id is sanitized before it is appended, so the result may differ from prefix plus raw id.
// Build ids through these functions instead of joining strings elsewhere.
std::string chapter(std::string_view chapterID);
std::string lesson(std::string_view lessonID);
} // namespace AcademyElementID

namespace AcademyOverviewPresentation {
inline constexpr std::string_view title = "Learn";
inline constexpr std::string_view subtitle = "A guided path \u2014 one lesson at a time";
// The error wins over an overview still held from an earlier load.
UXPresentationState<AcademyOverview> state(const std::optional<AcademyOverview>& overview,
                                           const std::optional<AcademyErrorPresentation>& error);
// The first chapter holding the `next` lesson.
std::optional<std::string> initialExpandedChapterID(const AcademyOverview& overview);
} // namespace AcademyOverviewPresentation

} // namespace oxa
