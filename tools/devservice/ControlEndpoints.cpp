// The control interface: reachable on the same loopback port under /_control/, never recorded.
//
//   POST /_control/reset                 forget every scripted answer and the coach's scripts,
//                                        settings, scopes, manifests and frames, and the live
//                                        channel's scripts, secrets and calls
//   POST /_control/script                script an answer for a path (see scriptedReply)
//   GET  /_control/requests              every request received so far, as recorded
//   POST /_control/accounts              create or change an account and open a session for it:
//                                        {"email", "role"?, "status"?, "display_name"?}
//                                        -> {"access_token", "refresh_token", "token_type", "user"}
//   POST /_control/sign-in               what the hosted sign-in page does next:
//                                        {"email"} signs that account in, {"error"} sends that error
//   POST /_control/expire-access-tokens  {"user_id"?}: those access tokens stop working

#include "Endpoints.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace devservice {
namespace {

// {"method"?, "path", "times"?, "status"?, "json"? | "body"? | "body_base64"?, "content_type"?,
//  "headers"? {name: value}, "echo_request_id"?, "delay_ms"?, "trickle_ms"?, "piece_bytes"?,
//  "cut_after_bytes"?}
// A path without a leading "/" is taken under "/v1/". Without a body the answer is empty.
ServiceReply scriptedReply(const QJsonObject& script) {
    ServiceReply reply;
    reply.status = script.value("status").toInt(200);
    reply.contentType = script.value("content_type").toString().toUtf8();
    if (script.contains("json")) {
        const QJsonValue value = script.value("json");
        reply.body = value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                     : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
        if (reply.contentType.isEmpty()) reply.contentType = "application/json";
    } else if (script.contains("body_base64")) {
        reply.body = QByteArray::fromBase64(script.value("body_base64").toString().toLatin1());
    } else {
        reply.body = script.value("body").toString().toUtf8();
    }
    const QJsonObject headers = script.value("headers").toObject();
    for (auto it = headers.begin(); it != headers.end(); ++it)
        reply.headers.append({it.key().toUtf8(), it.value().toString().toUtf8()});
    reply.echoRequestID = script.value("echo_request_id").toBool(true);
    reply.delayMs = script.value("delay_ms").toInt(0);
    reply.trickleMs = script.value("trickle_ms").toInt(0);
    reply.pieceBytes = script.value("piece_bytes").toInt(0);
    reply.cutAfterBytes = script.value("cut_after_bytes").toInteger(-1);
    return reply;
}

QString scriptedPath(const QString& path) {
    const QString absolute = path.startsWith(QLatin1Char('/')) ? path : QStringLiteral("/v1/") + path;
    return QLatin1Char('/') + absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

} // namespace

void addControlEndpoints(Routes& routes, ServiceContext& context, ScriptedAnswers& scripts) {
    routes.add("POST", "/_control/reset", [&scripts, &context](const ServiceRequest&, const RouteParameters&) {
        scripts.clear();
        if (context.coach) context.coach->reset();
        if (context.live) context.live->reset();
        context.speech = SpeechPacing{};
        return ServiceReply::json(200, QJsonObject{{"ok", true}});
    });

    routes.add("POST", "/_control/script", [&scripts](const ServiceRequest& request, const RouteParameters&) {
        const auto script = request.jsonObject();
        if (!script || !script->value("path").isString())
            return ServiceReply::validation({QStringLiteral("A script needs a \"path\".")});
        scripts.add(script->value("method").toString().toUpper().toLatin1(),
                    scriptedPath(script->value("path").toString()), script->value("times").toInt(0),
                    scriptedReply(*script));
        return ServiceReply::json(200, QJsonObject{{"ok", true}});
    });

    routes.add("GET", "/_control/requests", [&context](const ServiceRequest&, const RouteParameters&) {
        return ServiceReply::json(200, QJsonObject{{"requests", context.state.lines("requests.jsonl")}});
    });

    routes.add("POST", "/_control/accounts", [&context](const ServiceRequest& request, const RouteParameters&) {
        const auto fields = request.jsonObject();
        if (!fields || fields->value("email").toString().isEmpty())
            return ServiceReply::validation({QStringLiteral("An account needs an \"email\".")});
        const QJsonObject user = context.accounts.upsert(fields->value("email").toString(), *fields);
        const auto session = context.accounts.issueSession(user.value("id").toString());
        return ServiceReply::json(200, Accounts::sessionPayload(session, user));
    });

    routes.add("POST", "/_control/sign-in", [&context](const ServiceRequest& request, const RouteParameters&) {
        const auto choice = request.jsonObject().value_or(QJsonObject{});
        context.nextSignIn.error = choice.value("error").toString();
        if (choice.value("email").isString()) context.nextSignIn.email = choice.value("email").toString();
        return ServiceReply::json(200, QJsonObject{{"ok", true}});
    });

    routes.add("POST", "/_control/expire-access-tokens", [&context](const ServiceRequest& request,
                                                                    const RouteParameters&) {
        context.accounts.expireAccessTokens(request.jsonObject().value_or(QJsonObject{}).value("user_id").toString());
        return ServiceReply::json(200, QJsonObject{{"ok", true}});
    });
}

} // namespace devservice
