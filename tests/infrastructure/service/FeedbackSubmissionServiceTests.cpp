/*
 * Sends feedback through the real client to the local service process and checks it from three
 * sides: the HTTP request the service recorded, the queue an admin reads back, and the failure
 * panel the composer would show. The tests share one request builder, and the failure cases
 * replace the service's answer with a scripted one. The order matters where a test signs in again
 * or drops the session, because both change the state that later calls use.
 */
#include "infrastructure/service/FeedbackSubmissionService.h"
#include "infrastructure/service/ServiceTestFixture.h"

#include "application/copy/FeedbackComposerCopy.h"
#include "application/presentation/UXFeedback.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace oxa::testing {
namespace {

class FeedbackSubmissionServiceTest : public ServiceTest {
protected:
    // Looked up on each call because signIn replaces the services container; a reference kept
    // across a sign-in would dangle.
    FeedbackSubmissionService& feedback() const { return services->feedbackSubmissionService(); }

    // The message is padded with spaces and a newline so that a test can see the trimming: the
    // body sent holds "The replay skips the river." alone.
    static FeedbackSubmissionRequest request(std::optional<std::string_view> version = "1.4.0") {
        return FeedbackSubmissionRequest::create(FeedbackCategory::bugReport, "  The replay skips the river.\n",
                                                 version, "77");
    }

    // What the composer's failure panel shows for the submission's error.
    UXInlineFeedbackModel failurePanel() {
        try {
            runTask(feedback().submit(request()));
        } catch (const std::exception& error) {
            return UXInlineFeedbackModel::failure(std::string(FeedbackComposerCopy::failureTitle), error);
        }
        // ADD_FAILURE does not stop the test, so the caller goes on with an empty panel and its
        // comparisons fail as well.
        ADD_FAILURE() << "the submission did not fail";
        return {};
    }
};

TEST_F(FeedbackSubmissionServiceTest, TheServiceRecordsTheSubmissionAndAnswersWithAReceipt) {
    const FeedbackSubmissionReceipt receipt = runTask(feedback().submit(request()));
    EXPECT_FALSE(receipt.id.empty());

    const QJsonArray posts = service->requestsTo("/v1/feedback");
    // An ASSERT, since the checks below read the first entry.
    ASSERT_EQ(posts.size(), 1);
    const QJsonObject sent = posts[0].toObject();
    EXPECT_EQ(sent.value("method").toString(), "POST");
    EXPECT_EQ(recordedHeader(sent, "Content-Type"), "application/json");
    // The service's record carries a fingerprint in place of the token, so the expected header is
    // built from the same fingerprint. This has to come before the admin signs in, which
    // overwrites the account.
    EXPECT_EQ(recordedHeader(sent, "Authorization"), "Bearer " + tokenFingerprint(account.accessToken));
    EXPECT_FALSE(recordedHeader(sent, "X-Request-ID").isEmpty());
    const QJsonObject body = QJsonDocument::fromJson(sent.value("body").toString().toUtf8()).object();
    EXPECT_EQ(body, (QJsonObject{{"category", "bug_report"},
                                 {"message", "The replay skips the river."},
                                 {"app_version", "1.4.0"},
                                 {"app_build", "77"}}));

    // The admin queue reads the same submission back.
    signIn("admin@oxapoker.test", "admin");
    // The sign-in replaced the session and the services but kept the service process, so the
    // submission is still stored there and this call is made as the admin.
    const auto queue = runTask(services->adminService().feedbackList());
    ASSERT_EQ(queue.submissions.size(), 1u);
    EXPECT_EQ(queue.submissions[0].id, receipt.id);
    EXPECT_EQ(queue.submissions[0].createdAt, receipt.createdAt);
}

TEST_F(FeedbackSubmissionServiceTest, ABlankVersionIsLeftOutOfTheBody) {
    runTask(feedback().submit(request("  ")));
    const QJsonObject body = QJsonDocument::fromJson(
        service->requestsTo("/v1/feedback")[0].toObject().value("body").toString().toUtf8()).object();
    EXPECT_FALSE(body.contains("app_version"));
    // The build is still sent, so a blank version drops its own field and nothing else.
    EXPECT_EQ(body.value("app_build").toString(), "77");
}

TEST_F(FeedbackSubmissionServiceTest, EveryFailureGivesTheComposerItsSentence) {
    const auto html = QStringLiteral("<html><body>Bad gateway</body></html>");
    // Each row pairs a scripted answer with the panel text it must lead to. In a validation list
    // the first "msg" becomes the message and the rest become details: "message is too long", then
    // "category is unknown". An error status with an HTML body shows that body as it is, while a
    // success status whose body is no receipt gives the general sentence.
    const struct {
        const char* reason;
        QJsonObject script;
        std::string message;
        std::vector<std::string> details;
    } cases[] = {
        {"the service's own envelope",
         {{"status", 429},
          {"json", QJsonObject{{"detail", QJsonObject{{"error_code", "rate_limited"},
                                                      {"message", "Too much feedback. Try again later."}}}}}},
         "Too much feedback. Try again later.", {}},
        {"a validation list",
         {{"status", 422},
          {"json", QJsonObject{{"detail", QJsonArray{QJsonObject{{"msg", "message is too long"}},
                                                     QJsonObject{{"msg", "category is unknown"}}}}}}},
         "message is too long", {"category is unknown"}},
        {"a text detail", {{"status", 503}, {"json", QJsonObject{{"detail", "Feedback is paused."}}}},
         "Feedback is paused.", {}},
        {"an HTML error page", {{"status", 502}, {"content_type", "text/html"}, {"body", html}},
         html.toStdString(), {}},
        {"a receipt without created_at", {{"status", 200}, {"json", QJsonObject{{"id", "F-1"}}}},
         "Something went wrong. Please try again.", {}},
        {"an HTML page with a success status", {{"status", 200}, {"content_type", "text/html"}, {"body", html}},
         "Something went wrong. Please try again.", {}},
    };
    for (const auto& c : cases) {
        QJsonObject script = c.script;
        // Scripts name the path without the "/v1/" that the request record includes.
        script["path"] = "feedback";
        // One use per script, so that an answer cannot carry over into the next case.
        script["times"] = 1;
        service->script(script);
        const UXInlineFeedbackModel panel = failurePanel();
        EXPECT_EQ(panel.title, "Feedback submission failed") << c.reason;
        EXPECT_EQ(panel.message, c.message) << c.reason;
        EXPECT_EQ(panel.details, c.details) << c.reason;
    }

    // An unreadable receipt names the request it answered.
    service->script({{"path", "feedback"}, {"times", 1}, {"status", 200}, {"json", QJsonObject{{"id", "F-1"}}}});
    const APIClientError unreadable = failureOf(feedback().submit(request()));
    EXPECT_EQ(unreadable.kind(), APIClientError::Kind::invalidResponse);
    EXPECT_EQ(unreadable.message(), "The server returned an unreadable response.");
    // The loop above has already left its own submissions in the record, so the matching request
    // is the last one.
    EXPECT_EQ(unreadable.requestID(),
              recordedHeader(service->requestsTo("/v1/feedback").last().toObject(), "X-Request-ID").toStdString());

    // The fixture holds the session strongly and the client weakly, so this reset leaves the
    // client without one while the services stay usable.
    session.reset();
    const UXInlineFeedbackModel signedOut = failurePanel();
    EXPECT_EQ(signedOut.message, "Sign in before using OXAPoker online services.");
}

} // namespace
} // namespace oxa::testing
