// The application's update feed: the newest release, read when the player checks for updates.
// A person may put their own "update-feed.json" in the state folder; without one the feed names
// the version this service was built with, so the app built beside it is up to date. Tests
// script other answers through the control interface.

#include "Endpoints.h"

namespace devservice {

void addUpdateFeedEndpoints(Routes& routes, ServiceContext& context) {
    routes.add("GET", "/v1/app/update-feed", [&context](const ServiceRequest&, const RouteParameters&) {
        QJsonObject feed = context.state.document(QStringLiteral("update-feed.json"));
        if (feed.isEmpty())
            feed = QJsonObject{{"version", QStringLiteral(OXA_DEVSERVICE_APP_VERSION)},
                               {"download_url", QStringLiteral("https://oxapoker.com/download")}};
        return ServiceReply::json(200, feed);
    });
}

} // namespace devservice
