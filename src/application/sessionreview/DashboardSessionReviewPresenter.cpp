#include "application/sessionreview/DashboardSessionReviewPresenter.h"

#include "application/sessionreview/SessionReviewPresenter.h"

namespace oxa {

void to_json(Json& json, const DashboardSessionReviewMetric& metric) {
    json = Json{{"id", metric.id}, {"icon", metric.icon}, {"title", metric.title}, {"value", metric.value}};
}

namespace DashboardSessionReviewPresenter {

std::vector<DashboardSessionReviewMetric> metrics(const LeakSessionOccurrence& occurrence) {
    std::vector<DashboardSessionReviewMetric> tiles;
    for (const SessionReviewMetric& metric : SessionReviewPresenter::metrics(occurrence))
        tiles.push_back({metric.id, SessionReviewPresenter::metricIcon(metric), metric.title, metric.value});
    return tiles;
}

} // namespace DashboardSessionReviewPresenter

} // namespace oxa
