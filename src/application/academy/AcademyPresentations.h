#pragma once

#include "application/academy/AcademySessionProgress.h"
#include "domain/academy/AcademyOverview.h"
#include "support/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The Learn tab's rank strip: how far along the path the learner is and what the next rank
// needs.
struct AcademyRankStripPresentation {
    struct Rank {
        std::string id;
        std::string title;
        bool isCurrent = false;
        friend bool operator==(const Rank&, const Rank&) = default;
    };
    static constexpr std::string_view title = "Your Academy rank";
    static constexpr std::string_view accessibilityLabel = "Academy rank progress";

    double progress = 0; // share of the path, capped at 1
    std::optional<std::string> remainingCount;
    std::optional<std::string> remainingSuffix;
    std::optional<std::string> completeText;
    std::string accessibilityValue;
    std::vector<Rank> ranks;

    static AcademyRankStripPresentation init(const AcademyOverview& overview,
                                             const std::vector<AcademyRankDefinition>& ranks);
    friend bool operator==(const AcademyRankStripPresentation&, const AcademyRankStripPresentation&) = default;
};

// The card that leads to the next lesson, or reports the finished path.
struct AcademyContinueCardPresentation {
    static constexpr std::string_view reviewTitle = "Review a lesson";
    static constexpr std::string_view practiceTitle = "Practice in Play";

    std::string eyebrow;
    std::string title;
    std::string detail;
    std::optional<std::string> lessonID;
    std::optional<std::string> actionTitle;
    std::string elementLabel;

    static AcademyContinueCardPresentation init(const AcademyOverview& overview);
    friend bool operator==(const AcademyContinueCardPresentation&, const AcademyContinueCardPresentation&) = default;
};

// The chapter card's texts.
namespace AcademyChapterText {
std::string heading(const AcademyChapterSummary& chapter);
bool isComplete(const AcademyChapterSummary& chapter);
std::string progressText(const AcademyChapterSummary& chapter);
} // namespace AcademyChapterText

// The lesson screen's progress text and feedback button title.
namespace AcademyLessonProgressText {
std::string progressText(const AcademySessionProgress& progress);
std::string feedbackActionTitle(const AcademySessionProgress& progress);
} // namespace AcademyLessonProgressText

namespace AcademyLessonCompletionPresentation {
inline constexpr std::string_view title = "Lesson complete";
std::string masteryDetail(const AcademyLessonSession& session);
std::string rankLabel(const AcademyRankDefinition& rank);
std::string rankReachedMessage(const AcademyRankDefinition& rank);
} // namespace AcademyLessonCompletionPresentation

// Optional fields are left out rather than written as null.
void to_json(Json& json, const AcademyRankStripPresentation::Rank& rank);
void to_json(Json& json, const AcademyRankStripPresentation& strip);
void to_json(Json& json, const AcademyContinueCardPresentation& card);

} // namespace oxa
