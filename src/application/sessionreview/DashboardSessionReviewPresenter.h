#pragma once

#include "application/presentation/PresentationIcon.h"
#include "application/sessionreview/LeakSessionOccurrence.h"
#include "domain/hand/ParsedHand.h"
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
// With the session's hands at hand, its date is written in their zone and form (the rows'), so
// that the session and its hands never read as two different times.
std::vector<DashboardSessionReviewMetric> metrics(const LeakSessionOccurrence& occurrence,
                                                  const ParsedHand* handOfTheSession = nullptr);
} // namespace DashboardSessionReviewPresenter

} // namespace oxa
