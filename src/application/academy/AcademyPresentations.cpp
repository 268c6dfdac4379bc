/*
 * Builds the texts of the Learn tab's rank strip, continue card and chapter cards, and of the
 * lesson screen and its completion view. The functions are pure: they read an overview, chapter
 * summary or session that was computed elsewhere and return finished strings, so wording and case
 * selection sit here while counts and unlock rules come with the input. Optional fields left unset
 * tell the screen that a part does not apply.
 */
#include "application/academy/AcademyPresentations.h"

#include "application/academy/AcademyScreenCopy.h"
#include "support/JsonFields.h"

#include <algorithm>

#include <fmt/format.h>

namespace oxa {
namespace {

// The surrounding spaces belong to the separator, so the format strings below put their fields
// directly next to each other.
constexpr std::string_view academySeparator = " \u00b7 ";

} // namespace

AcademyRankStripPresentation AcademyRankStripPresentation::init(const AcademyOverview& overview,
                                                                 const std::vector<AcademyRankDefinition>& ranks) {
    AcademyRankStripPresentation strip;
    // The last rank's threshold stands for the whole path, so the ranks must arrive in ascending
    // order. With a threshold of 24, 6 completed lessons give 0.25 and 30 give 1. Without ranks,
    // or with a threshold of 0, progress stays 0 and the division is never reached.
    if (!ranks.empty() && ranks.back().minimumCompletedLessons > 0)
        strip.progress = std::min(1.0, static_cast<double>(overview.completedLessonCount) /
                                           static_cast<double>(ranks.back().minimumCompletedLessons));
    // Either the two remaining fields or completeText is set, never both. The suffix starts with a
    // space because it is meant to follow the count directly, as in "3 lessons" and " to " plus
    // the next rank's title.
    if (overview.nextRank) {
        strip.remainingCount = AcademyCountText::lessons(overview.lessonsToNextRank);
        strip.remainingSuffix = " to " + overview.nextRank->title;
        strip.accessibilityValue =
            overview.currentRank.title + ", " + *strip.remainingCount + " to " + overview.nextRank->title;
    } else {
        strip.completeText = "Path complete";
        strip.accessibilityValue = overview.currentRank.title + ", path complete";
    }
    for (const auto& rank : ranks) strip.ranks.push_back({rank.id, rank.title, rank.id == overview.currentRank.id});
    return strip;
}

AcademyContinueCardPresentation AcademyContinueCardPresentation::init(const AcademyOverview& overview) {
    AcademyContinueCardPresentation card;
    if (const auto& lesson = overview.continueLesson) {
        // A resumed lesson, active or suspended, gets the "Continue" wording; only the start state
        // gets "Start lesson".
        const bool starts = overview.continuationState == AcademyContinuationState::start;
        card.eyebrow = starts ? "NEXT LESSON" : "CONTINUE";
        card.title = lesson->title;
        // Reads like "Lesson 4 · ~3 min · " followed by the chapter title, with "Academy" standing
        // in when the overview has no title for the chapter.
        card.detail = fmt::format("Lesson {}{}{}{}{}", lesson->globalNumber, academySeparator,
                                  AcademyCountText::minutes(lesson->estimatedMinutes), academySeparator,
                                  overview.continueChapterTitle.value_or("Academy"));
        card.lessonID = lesson->id;
        card.actionTitle = starts ? "Start lesson" : "Continue";
        card.elementLabel = std::string(starts ? "Next lesson" : "Continue") + ": " + lesson->title;
        return card;
    }
    // Without a lesson to continue, lessonID and actionTitle stay unset, so the card has nothing
    // to open.
    card.eyebrow = "PATH COMPLETE";
    card.title = "You finished the Academy path";
    card.detail = AcademyCountText::lessons(overview.completedLessonCount) + " mastered, " + overview.currentRank.title +
                  " rank. Replay any lesson to review it, or take it to the table in Play.";
    card.elementLabel = "Academy path complete";
    return card;
}

std::string AcademyChapterText::heading(const AcademyChapterSummary& chapter) {
    return fmt::format("Chapter {}{}{}", chapter.order, academySeparator, chapter.title);
}

bool AcademyChapterText::isComplete(const AcademyChapterSummary& chapter) {
    return chapter.completedCount == chapter.lessonCount;
}

std::string AcademyChapterText::progressText(const AcademyChapterSummary& chapter) {
    // Completion is tested before the lock, so a locked chapter whose lessons are all done still
    // reads as complete. A chapter with no lessons also lands here, because 0 equals 0.
    if (isComplete(chapter)) return fmt::format("{}{}Complete", AcademyCountText::lessons(chapter.completedCount), academySeparator);
    if (!chapter.isUnlocked && chapter.completedEarlyCount > 0)
        return AcademyCountText::lessons(chapter.completedEarlyCount) + " completed early";
    // With 2 of 5 lessons done this gives "5 lessons · 2/5".
    return fmt::format("{}{}{}/{}", AcademyCountText::lessons(chapter.lessonCount), academySeparator,
                       chapter.completedCount, chapter.lessonCount);
}

std::string AcademyLessonProgressText::progressText(const AcademySessionProgress& progress) {
    // Must come before the step text: finishing a lesson sets phaseIndex back to 0, which would
    // otherwise read as step 1.
    if (progress.isComplete()) return "Complete";
    // phaseIndex counts from 0, so index 0 of four steps shows "Step 1 of 4".
    return fmt::format("Step {} of {}", progress.session().progress.phaseIndex + 1,
                       progress.session().definition.steps.size());
}

std::string AcademyLessonProgressText::feedbackActionTitle(const AcademySessionProgress& progress) {
    if (progress.checkFeedback() && progress.checkFeedback()->isCorrect) {
        // The pending session is the one to show after the feedback. If its phase is done, the
        // button leads to the result; a missing pending session falls back to "Continue".
        const auto& pending = progress.pendingSessionAfterFeedback();
        return pending && pending->progress.phase == AcademyLessonPhase::done ? "See lesson result" : "Continue";
    }
    // Reached for a wrong answer and also when there is no feedback at all.
    return "Try again";
}

std::string AcademyLessonCompletionPresentation::masteryDetail(const AcademyLessonSession& session) {
    return fmt::format("{} mastered{}{}", AcademyCountText::checks(session.definition.checkStepCount()),
                       academySeparator, AcademyCountText::attempts(session.progress.answeredCount));
}

std::string AcademyLessonCompletionPresentation::rankLabel(const AcademyRankDefinition& rank) {
    return "Academy rank: " + rank.title;
}

std::string AcademyLessonCompletionPresentation::rankReachedMessage(const AcademyRankDefinition& rank) {
    return "You reached the " + rank.title + " Academy rank";
}

OXA_JSON_ENCODER(AcademyRankStripPresentation::Rank, id, title, isCurrent)
OXA_JSON_ENCODER(AcademyRankStripPresentation, progress, remainingCount, remainingSuffix, completeText,
                 accessibilityValue, ranks)
OXA_JSON_ENCODER(AcademyContinueCardPresentation, eyebrow, title, detail, lessonID, actionTitle, elementLabel)

} // namespace oxa
