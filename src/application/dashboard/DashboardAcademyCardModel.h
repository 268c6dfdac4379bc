#pragma once

#include "application/dashboard/DashboardAcademySource.h"
#include "application/dashboard/DashboardSourceState.h"
#include "application/presentation/UXPresentationState.h"
#include "domain/academy/AcademyOverview.h"
#include "support/Json.h"

#include <optional>
#include <string>

namespace oxa {

// The dashboard's Academy card: the next lesson to start, continue or resume.
struct DashboardAcademyCardModel {
    std::string lessonID;
    std::string title;
    std::string lessonDetail;                 // "Lesson 4 · about 6 min"
    std::optional<std::string> chapterDetail; // "Chapter: " + the chapter title
    std::string actionTitle;                  // "Start Lesson", "Continue Lesson" or "Resume Lesson"

    friend bool operator==(const DashboardAcademyCardModel&, const DashboardAcademyCardModel&) = default;
};

// "chapterDetail" is left out when absent.
void to_json(Json& json, const DashboardAcademyCardModel& model);

namespace DashboardAcademyCard {

// The card for one lesson of the overview. The chapter is the overview's continue chapter,
// else the first chapter that lists the lesson.
DashboardAcademyCardModel card(const AcademyLessonSummary& lesson, const AcademyOverview& overview);

// The home page's Academy slot for the Academy source's state.
UXPresentationState<DashboardAcademyCardModel> slot(const DashboardSourceState<DashboardAcademySource>& academyState);

} // namespace DashboardAcademyCard

} // namespace oxa
