// Telemetry: the two ingest paths (signed-in batches and public ones) and the admin views built
// from what arrived. Every event received is a line of "telemetry-events.jsonl":
// {"received_at", "scope": "authenticated" | "public", "user_id"?, "event": {...as sent}}.

#include "Endpoints.h"

#include <QDateTime>
#include <QSet>

namespace devservice {
namespace {

// Written by ingest() and read back by eventsOf(), which must agree on the name.
const QString eventsFile = QStringLiteral("telemetry-events.jsonl");

// Serves both ingest paths; an empty userID marks a public batch. The batch is checked as a whole
// before its first line is written, so if the third of three events lacks a name, none of them is
// stored. An empty list passes and answers "accepted": 0.
ServiceReply ingest(const ServiceContext& context, const ServiceRequest& request, const QString& scope,
                    const QString& userID) {
    const auto body = request.jsonObject();
    if (!body || !body->value("events").isArray())
        return ServiceReply::validation({QStringLiteral("The body needs an \"events\" list.")});
    const QJsonArray events = body->value("events").toArray();
    for (const QJsonValue& event : events) {
        if (!event.isObject() || !event.toObject().value("event_name").isString())
            return ServiceReply::validation({QStringLiteral("Every event needs an \"event_name\".")});
    }
    for (const QJsonValue& event : events) {
        QJsonObject line{{"received_at", nowText()}, {"scope", scope}, {"event", event}};
        // Left out for public events, so eventsOf() does not count them towards an account.
        if (!userID.isEmpty()) line["user_id"] = userID;
        context.state.appendLine(eventsFile, line);
    }
    return ServiceReply::json(200, QJsonObject{{"accepted", events.size()}});
}

// The window of a usage view: 1 to 365 days.
std::optional<int> windowDays(const ServiceRequest& request) {
    bool ok = false;
    // A missing "days" is an empty text, which toInt() reports as not a number, so the request is
    // refused and no default applies. 0 and 366 are refused too.
    const int days = request.queryItems().queryItemValue("days").toInt(&ok);
    if (!ok || days < 1 || days > 365) return std::nullopt;
    return days;
}

// Reads the form nowText() writes; its "Z" makes the result UTC, like the start of the window it
// is compared with.
QDateTime dateOf(const QJsonValue& text) { return QDateTime::fromString(text.toString(), Qt::ISODateWithMs); }

// The events of one account that arrived within the window, oldest first.
QList<QJsonObject> eventsOf(const ServiceContext& context, const QString& userID, const QDateTime& since) {
    QList<QJsonObject> events;
    // The log is only appended to, so file order is arrival order. Each call reads the whole log
    // again.
    for (const QJsonValue& value : context.state.lines(eventsFile)) {
        const QJsonObject line = value.toObject();
        // The window goes by the service's time of arrival, not by the event's own "occurred_at".
        // An event that arrived exactly at the start of the window counts.
        if (line.value("user_id").toString() != userID || dateOf(line.value("received_at")) < since) continue;
        events.append(line.value("event").toObject());
    }
    return events;
}

// Milestone dates of the usage row, by the telemetry event that marks them.
const QList<QPair<const char*, const char*>> milestones = {
    {"onboarding_completed", "last_onboarding_completed_at"},
    {"hand_history_directory_selected", "last_directory_selected_at"},
    {"import_scan_completed", "last_successful_import_at"},
    {"leak_opened", "last_leak_opened_at"},
    {"drill_completed", "last_drill_completed_at"},
    {"live_capture_started", "last_live_capture_at"},
};

// Makes one account's row from two logs, telemetry first and then requests. Lines are taken oldest
// first and later values overwrite earlier ones, so each "latest" or "last" field ends with the
// one that arrived last. A field with no matching line in the window stays out of the row.
QJsonObject usageRow(const ServiceContext& context, const QJsonObject& user, const QDateTime& since) {
    const QString userID = user.value("id").toString();
    QJsonObject row{{"user", user}};
    QSet<QString> installations, sessions;
    for (const QJsonObject& event : eventsOf(context, userID, since)) {
        installations.insert(event.value("installation_id").toString());
        sessions.insert(event.value("app_session_id").toString());
        // Only a text replaces the stored value, so an event without a version keeps the earlier
        // one. "app_build" becomes "latest_app_build".
        for (const char* key : {"app_version", "app_build"})
            if (event.value(key).isString()) row[QStringLiteral("latest_") + QLatin1String(key)] = event.value(key);
        for (const auto& [name, key] : milestones)
            if (event.value("event_name").toString() == QLatin1String(name)) row[key] = event.value("occurred_at");
        if (event.value("payload").toObject().value("error_code").isString())
            row["latest_failure_code"] = event.value("payload").toObject().value("error_code");
    }
    // Any logged request with the account's id counts as a sign of life, even when the account
    // sent no telemetry.
    for (const QJsonValue& value : context.state.lines("requests.jsonl")) {
        const QJsonObject line = value.toObject();
        if (line.value("user_id").toString() != userID || dateOf(line.value("received_at")) < since) continue;
        row["last_seen_at"] = line.value("received_at");
        row["latest_request_id"] = line.value("headers").toObject().value("X-Request-ID");
    }
    // The sets drop repeats: five events from two sessions give a session count of 2.
    row["installation_count"] = static_cast<int>(installations.size());
    row["session_count"] = static_cast<int>(sessions.size());
    // Hosted requests are the coach's; this service serves none yet.
    row["hosted_request_count"] = 0;
    // Comes from the account itself, so it may lie before the window.
    if (user.contains("last_login_at")) row["last_authenticated_at"] = user.value("last_login_at");
    return row;
}

} // namespace

// The handlers keep a reference to the context, which therefore has to outlive the routes.
void addTelemetryEndpoints(Routes& routes, ServiceContext& context) {
    routes.add("POST", "/v1/telemetry/events", [&context](const ServiceRequest& request, const RouteParameters&) {
        const auto caller = authenticate(request, context.accounts);
        // The result holds either a refusal or the account's object, so std::get on the next line
        // depends on this early return.
        if (const auto* refusal = std::get_if<ServiceReply>(&caller)) return *refusal;
        return ingest(context, request, "authenticated", std::get<QJsonObject>(caller).value("id").toString());
    });

    routes.add("POST", "/v1/telemetry/events/public", [&context](const ServiceRequest& request,
                                                                 const RouteParameters&) {
        return ingest(context, request, "public", {});
    });

    routes.add("GET", "/v1/admin/telemetry/users", [&context](const ServiceRequest& request, const RouteParameters&) {
        const auto caller = authenticateAdmin(request, context.accounts);
        if (const auto* refusal = std::get_if<ServiceReply>(&caller)) return *refusal;
        const auto days = windowDays(request);
        if (!days) return ServiceReply::validation({QStringLiteral("days must be a number from 1 to 365")});
        // Computed once, so every row of the answer covers the same window. With days=7 it starts
        // 168 hours ago.
        const QDateTime since = QDateTime::currentDateTimeUtc().addDays(-*days);
        QJsonArray rows;
        // Accounts without any activity get a row as well, with counts of 0.
        for (const QJsonValue& user : context.accounts.users()) rows.append(usageRow(context, user.toObject(), since));
        return ServiceReply::json(200, QJsonObject{{"window_days", *days}, {"users", rows}});
    });

    routes.add("GET", "/v1/admin/telemetry/users/{id}/timeline", [&context](const ServiceRequest& request,
                                                                            const RouteParameters& parameters) {
        const auto caller = authenticateAdmin(request, context.accounts);
        if (const auto* refusal = std::get_if<ServiceReply>(&caller)) return *refusal;
        const auto days = windowDays(request);
        bool limitOK = false;
        const int limit = request.queryItems().queryItemValue("limit").toInt(&limitOK);
        // Both numbers are required and are checked before the account is looked up, so a bad
        // limit with an unknown id answers with the validation error, not 404.
        if (!days || !limitOK || limit < 1 || limit > 500)
            return ServiceReply::validation({QStringLiteral("days must be 1 to 365 and limit 1 to 500")});
        const QString userID = parameters.value("id");
        if (!context.accounts.user(userID)) return ServiceReply::textDetail(404, "User not found.");

        const QList<QJsonObject> events = eventsOf(context, userID, QDateTime::currentDateTimeUtc().addDays(-*days));
        QJsonArray items;
        // Walks backwards so the newest come first and the limit drops the oldest: of five events
        // with limit=2, the fifth and then the fourth are returned.
        for (auto it = events.crbegin(); it != events.crend() && items.size() < limit; ++it) {
            const QJsonObject& event = *it;
            const QString name = event.value("event_name").toString();
            QStringList facts;
            const QJsonObject payload = event.value("payload").toObject();
            // Flattens the payload into one line of text: {"count": 3, "ok": true} becomes
            // "count=3, ok=true". A nested object has no text form and leaves nothing after the
            // "=".
            for (auto fact = payload.begin(); fact != payload.end(); ++fact)
                facts << fact.key() + QLatin1Char('=') + fact.value().toVariant().toString();
            // An event sent without its own id gets one made for this answer, which differs on the
            // next call. The title is the name with spaces, "drill_completed" becoming "drill
            // completed"; the replacement works on a copy because "kind" needs the name unchanged.
            QJsonObject item{{"id", event.value("client_event_id").toString(newID())},
                             {"occurred_at", event.value("occurred_at")},
                             {"kind", name},
                             {"title", QString(name).replace(QLatin1Char('_'), QLatin1Char(' '))},
                             {"detail", facts.join(QStringLiteral(", "))}};
            // Copied only when they are texts, so an item has no empty or null entries for them.
            for (const char* key : {"installation_id", "app_session_id", "request_id"})
                if (event.value(key).isString()) item[key] = event.value(key);
            if (payload.value("error_code").isString()) item["error_code"] = payload.value("error_code");
            items.append(item);
        }
        return ServiceReply::json(200, QJsonObject{{"user_id", userID}, {"window_days", *days}, {"items", items}});
    });
}

} // namespace devservice
