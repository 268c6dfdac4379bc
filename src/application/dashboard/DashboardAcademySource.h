#pragma once

#include "domain/academy/AcademyOverview.h"
#include "support/Date.h"

#include <vector>

namespace oxa {

// What the dashboard's Academy load produces: the learner's overview and the completion times
// of the finished lessons (read by the learning streak).
struct DashboardAcademySource {
    AcademyOverview overview;
    std::vector<Date> completedLessonDates;
};

} // namespace oxa
