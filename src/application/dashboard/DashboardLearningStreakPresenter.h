#pragma once

#include "application/dashboard/DashboardStreakModel.h"
#include "application/drill/DrillSession.h"
#include "support/Date.h"

#include <functional>
#include <vector>

namespace oxa {

// The learning-streak card: how many days in a row, up to today or yesterday, the player
// finished a lesson or a drill. Days are calendar days of the user's current time zone, so a
// day of 23 or 25 hours around a clock change is still one day.
struct DashboardLearningStreakPresenter {
    std::function<Date()> now;

    // Unfinished drill sessions count for nothing; several completions on one day count once.
    DashboardStreakModel streak(const std::vector<DrillSession>& drillSessions,
                                const std::vector<Date>& completedLessonDates) const;
};

} // namespace oxa
