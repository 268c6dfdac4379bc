/*
 * Turns the shared session review metrics into dashboard tiles, adding the icon that each metric's
 * id selects, and writes a tile as JSON.
 */
#include "application/sessionreview/DashboardSessionReviewPresenter.h"

#include "application/sessionreview/SessionReviewPresenter.h"
#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_ENCODER(DashboardSessionReviewMetric, id, icon, title, value)

namespace DashboardSessionReviewPresenter {

std::vector<DashboardSessionReviewMetric> metrics(const LeakSessionOccurrence& occurrence) {
    std::vector<DashboardSessionReviewMetric> tiles;
    // The tile keeps the id, and the title and value stay as formatted.
    for (const SessionReviewMetric& metric : SessionReviewPresenter::metrics(occurrence))
        tiles.push_back({metric.id, SessionReviewPresenter::metricIcon(metric), metric.title, metric.value});
    return tiles;
}

} // namespace DashboardSessionReviewPresenter

} // namespace oxa
