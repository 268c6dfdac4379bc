// Hosted sign-in and the session: the start page that redirects to the app's callback, code
// redemption, refresh with rotation, logout and the signed-in user.
//
// The sign-in is bound to the app's request (PKCE): the start page wants a "code_challenge"
// with the method "S256" and keeps it with the code it issues; the redemption must bring the
// "code_verifier" whose SHA-256 (base64url, no padding) is that challenge. The start page's
// "state" comes back unchanged on the callback, so the app can tell its own sign-in's answer.

#include "Endpoints.h"

#include <QUrl>
#include <QUrlQuery>

namespace devservice {
namespace {

// The app's callback with one item, and the request's "state" when it sent one.
QString callbackURL(const QString& name, const QString& value, const QString& state) {
    QString url = QStringLiteral("oxapoker://auth/callback?") + name + QLatin1Char('=') +
                  QString::fromLatin1(QUrl::toPercentEncoding(value));
    if (!state.isEmpty()) url += QStringLiteral("&state=") + QString::fromLatin1(QUrl::toPercentEncoding(state));
    return url;
}

ServiceReply redirectTo(const QString& location) {
    ServiceReply reply;
    reply.status = 302;
    reply.contentType = "text/html; charset=utf-8";
    reply.headers.append({"Location", location.toUtf8()});
    reply.body = "<!doctype html><title>OXAPoker sign-in</title><p><a href=\"" + location.toHtmlEscaped().toUtf8() +
                 "\">Continue to OXAPoker</a></p>";
    return reply;
}

// The text member `key` of a JSON body, or the validation answer that names what is missing.
std::variant<QString, ServiceReply> requiredText(const ServiceRequest& request, const char* key) {
    const auto body = request.jsonObject();
    if (!body || !body->value(key).isString())
        return ServiceReply::validation({QStringLiteral("Field required: ") + QLatin1String(key)});
    return body->value(key).toString();
}

} // namespace

void addAuthEndpoints(Routes& routes, ServiceContext& context) {
    routes.add("GET", "/v1/auth/start", [&context](const ServiceRequest& request, const RouteParameters&) {
        const QUrlQuery query = request.queryItems();
        const QString state = query.queryItemValue("state", QUrl::FullyDecoded);
        const QString challenge = query.queryItemValue("code_challenge", QUrl::FullyDecoded);
        if (challenge.isEmpty() || query.queryItemValue("code_challenge_method") != QStringLiteral("S256"))
            return redirectTo(callbackURL("error", QStringLiteral("invalid_request"), state));
        if (!context.nextSignIn.error.isEmpty())
            return redirectTo(callbackURL("error", context.nextSignIn.error, state));
        auto user = context.accounts.userByEmail(context.nextSignIn.email);
        if (!user) user = context.accounts.upsert(context.nextSignIn.email, {});
        return redirectTo(
            callbackURL("code", context.accounts.createSignInCode(user->value("id").toString(), challenge), state));
    });

    routes.add("POST", "/v1/auth/redeem", [&context](const ServiceRequest& request, const RouteParameters&) {
        const auto code = requiredText(request, "code");
        if (const auto* refusal = std::get_if<ServiceReply>(&code)) return *refusal;
        const auto verifier = requiredText(request, "code_verifier");
        if (const auto* refusal = std::get_if<ServiceReply>(&verifier)) {
            // A code that comes back without its verifier is used up all the same.
            context.accounts.redeemCode(std::get<QString>(code), {});
            return *refusal;
        }
        const auto userID = context.accounts.redeemCode(std::get<QString>(code), std::get<QString>(verifier));
        const auto user = userID ? context.accounts.user(*userID) : std::nullopt;
        if (!user)
            return ServiceReply::error(401, "invalid_auth_state", "The sign-in code is invalid or has already been used.");
        if (user->value("status").toString() != "active")
            return ServiceReply::error(403, "user_disabled", "This account has been disabled.");
        context.accounts.recordLogin(*userID);
        return ServiceReply::json(200, Accounts::sessionPayload(context.accounts.issueSession(*userID),
                                                                *context.accounts.user(*userID)));
    });

    routes.add("POST", "/v1/auth/refresh", [&context](const ServiceRequest& request, const RouteParameters&) {
        const auto token = requiredText(request, "refresh_token");
        if (const auto* refusal = std::get_if<ServiceReply>(&token)) return *refusal;
        const auto rotated = context.accounts.rotate(std::get<QString>(token));
        const auto user = rotated ? context.accounts.user(rotated->first) : std::nullopt;
        if (!user)
            return ServiceReply::error(401, "invalid_refresh_token", "Your session has expired. Please sign in again.");
        if (user->value("status").toString() != "active") {
            context.accounts.revoke(rotated->second.refreshToken);
            return ServiceReply::error(403, "user_disabled", "This account has been disabled.");
        }
        return ServiceReply::json(200, Accounts::sessionPayload(rotated->second, *user));
    });

    routes.add("POST", "/v1/auth/logout", [&context](const ServiceRequest& request, const RouteParameters&) {
        const auto token = requiredText(request, "refresh_token");
        if (const auto* refusal = std::get_if<ServiceReply>(&token)) return *refusal;
        context.accounts.revoke(std::get<QString>(token));
        return ServiceReply::json(200, QJsonObject{{"ok", true}});
    });

    routes.add("GET", "/v1/auth/me", [&context](const ServiceRequest& request, const RouteParameters&) {
        const auto caller = authenticate(request, context.accounts);
        if (const auto* refusal = std::get_if<ServiceReply>(&caller)) return *refusal;
        return ServiceReply::json(200, QJsonObject{{"user", std::get<QJsonObject>(caller)}});
    });

    routes.add("PATCH", "/v1/auth/me", [&context](const ServiceRequest& request, const RouteParameters&) {
        const auto caller = authenticate(request, context.accounts);
        if (const auto* refusal = std::get_if<ServiceReply>(&caller)) return *refusal;
        const auto body = request.jsonObject();
        if (!body) return ServiceReply::validation({QStringLiteral("The body must be a JSON object.")});
        // Only the display name can be changed here; an empty body removes it.
        const QJsonValue name = body->value("display_name");
        const QJsonObject change{{"display_name", name.isString() ? name : QJsonValue(QJsonValue::Null)}};
        const auto user = context.accounts.update(std::get<QJsonObject>(caller).value("id").toString(), change);
        return ServiceReply::json(200, QJsonObject{{"user", *user}});
    });
}

} // namespace devservice
