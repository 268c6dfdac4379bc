// Account administration: an administrator changes another account's role or status.

#include "Endpoints.h"

namespace devservice {

void addAdminEndpoints(Routes& routes, ServiceContext& context) {
    routes.add("PATCH", "/v1/admin/users/{id}", [&context](const ServiceRequest& request,
                                                           const RouteParameters& parameters) {
        const auto caller = authenticateAdmin(request, context.accounts);
        if (const auto* refusal = std::get_if<ServiceReply>(&caller)) return *refusal;
        const auto change = request.jsonObject();
        const QString role = change ? change->value("role").toString() : QString();
        const QString status = change ? change->value("status").toString() : QString();
        const bool validRole = role == "admin" || role == "user";
        const bool validStatus = status == "active" || status == "disabled";
        if (!change || change->size() != 1 || !(validRole || validStatus))
            return ServiceReply::validation(
                {QStringLiteral("Send exactly one of role (admin, user) and status (active, disabled).")});
        const auto user = context.accounts.update(parameters.value("id"), *change);
        if (!user) return ServiceReply::textDetail(404, "User not found.");
        return ServiceReply::json(200, QJsonObject{{"user", *user}, {"hosted_request_count", 0}});
    });
}

} // namespace devservice
