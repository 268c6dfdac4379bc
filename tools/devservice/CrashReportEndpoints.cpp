// Crash and error reports from the app's reporting client. Every report received is a line of
// "crash-reports.jsonl": {"received_at", "id", "report": {...as sent}}.

#include "Endpoints.h"

namespace devservice {

void addCrashReportEndpoints(Routes& routes, ServiceContext& context) {
    routes.add("POST", "/v1/crash-reports", [&context](const ServiceRequest& request, const RouteParameters&) {
        const auto report = request.jsonObject();
        if (!report) return ServiceReply::textDetail(400, "The crash report is not a JSON object.");
        const QString id = newID();
        context.state.appendLine("crash-reports.jsonl",
                                 QJsonObject{{"received_at", nowText()}, {"id", id}, {"report", *report}});
        return ServiceReply::json(200, QJsonObject{{"id", id}});
    });
}

} // namespace devservice
