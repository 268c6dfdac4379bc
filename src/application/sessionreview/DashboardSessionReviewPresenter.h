#pragma once

#include "application/presentation/PresentationIcon.h"
#include "application/sessionreview/LeakSessionOccurrence.h"
#include "support/Json.h"

#include <string>
#include <vector>

namespace oxa {

// One metric tile of the dashboard's session review page.
struct DashboardSessionReviewMetric {
    std::string id;
    PresentationIcon icon = PresentationIcon::coins;
    std::string title;
    std::string value;
    friend bool operator==(const DashboardSessionReviewMetric&, const DashboardSessionReviewMetric&) = default;
};

void to_json(Json& json, const DashboardSessionReviewMetric& metric);

namespace DashboardSessionReviewPresenter {
// The session's metrics with their icons, in the presenter's order.
std::vector<DashboardSessionReviewMetric> metrics(const LeakSessionOccurrence& occurrence);
} // namespace DashboardSessionReviewPresenter

} // namespace oxa
