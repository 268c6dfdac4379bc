#include "application/sessionreview/DashboardSessionReviewPresenter.h"

#include "application/sessionreview/SessionReviewPresenter.h"
#include "application/text/SiteTimestampText.h"
#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_ENCODER(DashboardSessionReviewMetric, id, icon, title, value)

namespace DashboardSessionReviewPresenter {

std::vector<DashboardSessionReviewMetric> metrics(const LeakSessionOccurrence& occurrence,
                                                  const ParsedHand* handOfTheSession) {
    std::vector<DashboardSessionReviewMetric> tiles;
    for (const SessionReviewMetric& metric : SessionReviewPresenter::metrics(occurrence)) {
        const std::string value = metric.id == "date" && handOfTheSession
                                      ? siteTimestampText(occurrence.startDate, *handOfTheSession)
                                      : metric.value;
        tiles.push_back({metric.id, SessionReviewPresenter::metricIcon(metric), metric.title, value});
    }
    return tiles;
}

} // namespace DashboardSessionReviewPresenter

} // namespace oxa
