// Account administration: an administrator changes another account's role or status. The last
// active administrator is never demoted or disabled, so someone can always reach the console.

#include "Endpoints.h"

namespace devservice {
namespace {

bool isActiveAdministrator(const QJsonObject& user) {
    return user.value("role").toString() == "admin" && user.value("status").toString() == "active";
}

// Whether the change would leave no active administrator: `user` is the only one and the
// change takes the role or the active status away.
bool removesLastAdministrator(const Accounts& accounts, const QJsonObject& user, const QJsonObject& change) {
    if (!isActiveAdministrator(user)) return false;
    const bool demotes = change.value("role").toString() == "user";
    const bool disables = change.value("status").toString() == "disabled";
    if (!demotes && !disables) return false;
    for (const QJsonValue& other : accounts.users())
        if (other.toObject().value("id") != user.value("id") && isActiveAdministrator(other.toObject())) return false;
    return true;
}

} // namespace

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
        const auto current = context.accounts.user(parameters.value("id"));
        if (!current) return ServiceReply::textDetail(404, "User not found.");
        if (removesLastAdministrator(context.accounts, *current, *change))
            return ServiceReply::error(409, "last_administrator",
                                       "The last active administrator cannot be demoted or disabled.");
        const auto user = context.accounts.update(parameters.value("id"), *change);
        if (!user) return ServiceReply::textDetail(404, "User not found.");
        return ServiceReply::json(200, QJsonObject{{"user", *user}, {"hosted_request_count", 0}});
    });
}

} // namespace devservice
