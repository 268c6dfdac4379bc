// Player feedback: submissions, and the admin queue that reads and deletes them. Kept in
// "feedback.json".

#include "Endpoints.h"

namespace devservice {
namespace {

const QString feedbackFile = QStringLiteral("feedback.json");

// Gathers every problem instead of stopping at the first, so one reply names them all: category
// "praise" with a message of only spaces gives two. A missing category reads as empty text and
// fails like a wrong one.
QStringList problemsOf(const QJsonObject& body) {
    QStringList problems;
    const QString category = body.value("category").toString();
    if (category != "general" && category != "feature_request" && category != "bug_report")
        problems << QStringLiteral("category must be one of general, feature_request, bug_report");
    if (!body.value("message").isString() || body.value("message").toString().trimmed().isEmpty())
        problems << QStringLiteral("message must be a non-empty text");
    // These two may be left out, but a key that is present must hold a text; an explicit null is
    // refused.
    for (const char* key : {"app_version", "app_build"})
        if (body.contains(key) && !body.value(key).isString())
            problems << QLatin1String(key) + QStringLiteral(" must be a text");
    return problems;
}

} // namespace

// The handlers keep a reference to the context, so it must outlive the routes.
void addFeedbackEndpoints(Routes& routes, ServiceContext& context) {
    routes.add("POST", "/v1/feedback", [&context](const ServiceRequest& request, const RouteParameters&) {
        // The result is either a ready refusal or the caller's account; the later std::get relies
        // on the refusal having returned here.
        const auto caller = authenticate(request, context.accounts);
        if (const auto* refusal = std::get_if<ServiceReply>(&caller)) return *refusal;
        const auto body = request.jsonObject();
        if (!body) return ServiceReply::validation({QStringLiteral("The body must be a JSON object.")});
        if (const QStringList problems = problemsOf(*body); !problems.isEmpty()) return ServiceReply::validation(problems);

        // Only known fields are copied, so extra keys in the body are not stored. The user's id
        // comes from the authenticated account, never from the body.
        QJsonObject submission{{"id", newID()},
                               {"user_id", std::get<QJsonObject>(caller).value("id")},
                               {"category", body->value("category")},
                               {"message", body->value("message")},
                               {"created_at", nowText()}};
        for (const char* key : {"app_version", "app_build"})
            if (body->contains(key)) submission[key] = body->value(key);
        // The whole document is read, extended and saved back, which keeps any other top-level
        // keys it holds.
        QJsonObject stored = context.state.document(feedbackFile);
        QJsonArray submissions = stored.value("submissions").toArray();
        submissions.append(submission);
        stored["submissions"] = submissions;
        context.state.save(feedbackFile, stored);
        return ServiceReply::json(200, QJsonObject{{"id", submission.value("id")},
                                                   {"created_at", submission.value("created_at")}});
    });

    routes.add("GET", "/v1/admin/feedback", [&context](const ServiceRequest& request, const RouteParameters&) {
        const auto caller = authenticateAdmin(request, context.accounts);
        if (const auto* refusal = std::get_if<ServiceReply>(&caller)) return *refusal;
        // Newest first, each with the account that sent it.
        QJsonArray submissions;
        const QJsonArray stored = context.state.document(feedbackFile).value("submissions").toArray();
        // Submissions are appended as they arrive, so walking back from the end gives the order
        // without comparing dates.
        for (qsizetype i = stored.size() - 1; i >= 0; --i) {
            QJsonObject submission = stored[i].toObject();
            // take() also removes "user_id" from the copy, so the reply carries the account object
            // in its place. A submission whose account no longer exists is left out of the list
            // but stays in the file.
            const auto user = context.accounts.user(submission.take("user_id").toString());
            if (!user) continue;
            submission["user"] = *user;
            submissions.append(submission);
        }
        return ServiceReply::json(200, QJsonObject{{"submissions", submissions}});
    });

    routes.add("DELETE", "/v1/admin/feedback/{id}", [&context](const ServiceRequest& request,
                                                               const RouteParameters& parameters) {
        const auto caller = authenticateAdmin(request, context.accounts);
        if (const auto* refusal = std::get_if<ServiceReply>(&caller)) return *refusal;
        QJsonObject stored = context.state.document(feedbackFile);
        QJsonArray submissions = stored.value("submissions").toArray();
        for (qsizetype i = 0; i < submissions.size(); ++i) {
            if (submissions[i].toObject().value("id").toString() != parameters.value("id")) continue;
            // Removing shifts the later indexes, which does no harm because the loop ends here.
            // Without a match nothing is saved, so deleting the same id twice gives 404 the second
            // time.
            submissions.removeAt(i);
            stored["submissions"] = submissions;
            context.state.save(feedbackFile, stored);
            return ServiceReply::json(200, QJsonObject{{"deleted", true}});
        }
        return ServiceReply::textDetail(404, "Feedback not found.");
    });
}

} // namespace devservice
