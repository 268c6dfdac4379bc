/*
 * Exercises the administrator calls of the client against a running service, checking both the
 * decoded answers and the requests the service recorded. A call goes through `runTask` when it
 * should succeed and `failureOf` when the service should refuse it; `service->requests()` then
 * shows what really travelled. `signIn` replaces the shared `account`, so a test that needs the
 * player's ID copies it before signing in as administrator. Where an odd answer is needed,
 * `service->script` puts one in place of the service's own.
 */
#include "infrastructure/service/ServiceTestFixture.h"

#include "application/admin/AdminRequest.h"
#include "support/JsonFields.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

namespace oxa::testing {
namespace {

// The two optional fields may stay unset; the one use below gives a version and no build.
struct FeedbackBody {
    std::string category;
    std::string message;
    std::optional<std::string> appVersion;
    std::optional<std::string> appBuild;
};
void to_json(Json& json, const FeedbackBody& value);
OXA_JSON_SNAKE_CASE(FeedbackBody)
OXA_JSON_ENCODER(FeedbackBody, category, message, appVersion, appBuild)

struct FeedbackReceipt {
    // Ties the submission to its later place in the queue: the test looks for this ID in the
    // feedback list and deletes by it.
    std::string id;
    Date createdAt;
};
void from_json(const Json& json, FeedbackReceipt& value);
OXA_JSON_SNAKE_CASE(FeedbackReceipt)
OXA_JSON_DECODER(FeedbackReceipt, id, createdAt)

const std::string bundle = curriculumBundle("2025.1");

class AdminServiceTest : public ServiceTest {
protected:
    AdminService& admin() const { return services->adminService(); }

    // Feedback sent the way the composer sends it, through the feedback handle.
    FeedbackReceipt submitFeedback(const std::string& message) {
        // The request goes out as whichever account is signed in at that moment, so a test that
        // wants the player as author must call this before `signIn` switches to the administrator.
        APIClient& client = services->feedbackSubmissionService().apiClient();
        APIRequest request = client.makeRequest("feedback", "POST");
        request.setHeader("Content-Type", "application/json");
        request.body = client.encoder().encode(FeedbackBody{"bug_report", message, "0.1.0", std::nullopt});
        const std::string answer = runTask(client.sendRequest(request, true, true));
        return client.decodeBody<FeedbackReceipt>(answer, request);
    }
};

// The calls run first, in a fixed order, and the recorded log is then compared row by row with a
// table in the same order. A call added, removed or moved in the first half needs the same change
// in `expected`.
TEST_F(AdminServiceTest, EveryAdminRequestHasItsExactPathAndBody) {
    // Copied now because `signIn` below changes `account`; read later, it would be the
    // administrator's own ID and the updates would hit the wrong user.
    const std::string playerID = account.userID;
    const FeedbackReceipt receipt = submitFeedback("The replay skips the river.");
    signIn("admin@oxapoker.test", "admin");

    const auto usage = runTask(admin().userUsage(30));
    EXPECT_EQ(usage.windowDays, 30);
    // The player and the administrator both exist by now, hence at least two; the exact number is
    // left open.
    EXPECT_GE(usage.users.size(), 2u);
    const auto timeline = runTask(admin().userTimeline(playerID, 7, 50));
    EXPECT_EQ(timeline.userID, playerID);
    // An argument of nullopt leaves its key out of the body altogether: the table expects
    // {"status":"disabled"} here and {"role":"admin"} for the next call, with no null beside them.
    EXPECT_EQ(runTask(admin().updateUser(playerID, std::nullopt, "disabled")).user.status, "disabled");
    // The account was disabled one call earlier, and its role can still be changed.
    EXPECT_EQ(runTask(admin().updateUser(playerID, "admin", std::nullopt)).user.role, "admin");
    const auto queue = runTask(admin().feedbackList());
    // Stops the test here on a wrong count, since the lines below index the first submission.
    ASSERT_EQ(queue.submissions.size(), 1u);
    EXPECT_EQ(queue.submissions[0].id, receipt.id);
    EXPECT_EQ(queue.submissions[0].message, "The replay skips the river.");
    EXPECT_EQ(queue.submissions[0].user.id, playerID);
    runTask(admin().deleteFeedback(receipt.id));
    const auto upload = runTask(admin().createCurriculumVersion(bundle));
    EXPECT_FALSE(upload.diff.isInitial) << "the service's starter curriculum is published";
    EXPECT_EQ(upload.version.curriculumVersion, "2025.1");
    EXPECT_EQ(upload.version.status, "uploaded");
    // Uploading the same bundle again is no error and gives a second version with its own ID. This
    // one is never published, so there is a draft left to delete at the end.
    const std::string draftID = runTask(admin().createCurriculumVersion(bundle)).version.id;
    EXPECT_EQ(runTask(admin().curriculumVersions()).versions.size(), 3u) << "the two, and the starter";
    EXPECT_EQ(runTask(admin().publishCurriculumVersion(upload.version.id)).status, "published");
    // The export comes back as plain text and not as a decoded type, so the test parses it itself
    // to look inside.
    const std::string exported = runTask(admin().curriculumVersion(upload.version.id));
    EXPECT_TRUE(QJsonDocument::fromJson(QByteArray::fromStdString(exported)).object().contains("structure"));
    runTask(admin().deleteCurriculumVersion(draftID));

    const QString player = QString::fromStdString(playerID);
    const QString published = QString::fromStdString(upload.version.id);
    const QString draft = QString::fromStdString(draftID);
    // One row for each admin call above, in the order they ran. Query and body are compared as
    // exact text, so the order of `days` and `limit` matters, as does the spacing of the JSON.
    const struct {
        QString method;
        QString path;
        QString query;
        QString body;
    } expected[] = {
        {"GET", "/v1/admin/telemetry/users", "days=30", ""},
        {"GET", "/v1/admin/telemetry/users/" + player + "/timeline", "days=7&limit=50", ""},
        {"PATCH", "/v1/admin/users/" + player, "", R"({"status":"disabled"})"},
        {"PATCH", "/v1/admin/users/" + player, "", R"({"role":"admin"})"},
        {"GET", "/v1/admin/feedback", "", ""},
        {"DELETE", "/v1/admin/feedback/" + QString::fromStdString(receipt.id), "", ""},
        {"POST", "/v1/admin/curriculum/versions", "", QString::fromStdString(bundle)},
        {"POST", "/v1/admin/curriculum/versions", "", QString::fromStdString(bundle)},
        {"GET", "/v1/admin/curriculum/versions", "", ""},
        {"POST", "/v1/admin/curriculum/versions/" + published + "/publish", "", ""},
        {"GET", "/v1/admin/curriculum/versions/" + published, "", ""},
        {"DELETE", "/v1/admin/curriculum/versions/" + draft, "", ""},
    };
    // The log also holds the player's feedback submission, which is no admin call, so the rows are
    // picked by path prefix before they are counted.
    QJsonArray sent;
    for (const QJsonValue& request : service->requests())
        if (request.toObject().value("path").toString().startsWith("/v1/admin/")) sent.append(request);
    // A missing or extra request ends the test here, before the loop pairs rows that no longer
    // belong together.
    ASSERT_EQ(sent.size(), static_cast<qsizetype>(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const QJsonObject request = sent[static_cast<qsizetype>(i)].toObject();
        EXPECT_EQ(request.value("method").toString(), expected[i].method) << i;
        EXPECT_EQ(request.value("path").toString(), expected[i].path) << i;
        EXPECT_EQ(request.value("query").toString(), expected[i].query) << i;
        EXPECT_EQ(request.value("body").toString(), expected[i].body) << i;
        // Compares two booleans: the header must be there exactly when a body is. For the first
        // row both sides are true, as there is neither; for a PATCH both are false.
        EXPECT_EQ(recordedHeader(request, "Content-Type").isEmpty(), expected[i].body.isEmpty()) << i;
        // The service keeps a fingerprint in place of the token, so the expected value is computed
        // the same way from the administrator's current access token.
        EXPECT_EQ(recordedHeader(request, "Authorization"), "Bearer " + tokenFingerprint(account.accessToken)) << i;
    }
}

TEST_F(AdminServiceTest, AnAccountThatIsNotAnAdministratorIsRefusedOnEveryAdminPath) {
    // Kept as functions so that each call starts only when the loop reaches it, and a failure
    // message can name it by index. The IDs "f1" and "v1" belong to nothing this test created, so
    // a 403 where a 404 might be expected shows that the role is checked before the record is
    // looked up.
    const std::function<APIClientError()> calls[] = {
        [&] { return failureOf(admin().userUsage(7)); },
        [&] { return failureOf(admin().userTimeline(account.userID, 7, 50)); },
        [&] { return failureOf(admin().updateUser(account.userID, "admin", std::nullopt)); },
        [&] { return failureOf(admin().feedbackList()); },
        [&] { return failureOf(admin().deleteFeedback("f1")); },
        [&] { return failureOf(admin().curriculumVersions()); },
        [&] { return failureOf(admin().createCurriculumVersion(bundle)); },
        [&] { return failureOf(admin().publishCurriculumVersion("v1")); },
        [&] { return failureOf(admin().deleteCurriculumVersion("v1")); },
        [&] { return failureOf(admin().curriculumVersion("v1")); },
    };
    for (size_t i = 0; i < std::size(calls); ++i) {
        const APIClientError error = calls[i]();
        EXPECT_EQ(error.statusCode(), 403) << i;
        EXPECT_EQ(error.errorCode(), "admin_required") << i;
    }
    // One request for each call: the client leaves the refusal to the service, and does not send a
    // call again after a 403.
    EXPECT_EQ(service->requests().size(), 10);
}

TEST_F(AdminServiceTest, IdentifiersAreValidatedAndTravelAsOneEncodedSegment) {
    signIn("admin@oxapoker.test", "admin");
    // A slash or a question mark inside an ID would change which path or query the request
    // reaches, so the client throws before it builds one.
    EXPECT_THROW(runTask(admin().deleteFeedback("../../auth/me")), AdminValidationError);
    EXPECT_THROW(runTask(admin().publishCurriculumVersion("v1?x=1")), AdminValidationError);
    // The window accepts only certain lengths: 7 and 30 days get through to the service in the
    // tests above, 14 does not.
    EXPECT_THROW(runTask(admin().userUsage(14)), AdminValidationError);
    EXPECT_TRUE(service->requests().isEmpty()) << "a refused request is never sent";

    // The two escaped bytes are the UTF-8 form of one accented letter. The ID passes the client's
    // check and fails only at the service, which has no such feedback; in the recorded path each
    // byte appears as its own percent escape.
    const APIClientError missing = failureOf(admin().deleteFeedback("Jos\xC3\xA9"));
    EXPECT_EQ(missing.statusCode(), 404);
    EXPECT_EQ(missing.message(), "Feedback not found.");
    EXPECT_EQ(service->requests().last().toObject().value("path").toString(), "/v1/admin/feedback/Jos%C3%A9");
}

TEST_F(AdminServiceTest, DeletionAnswersMustBeObjectsOfBooleansAndExportsComeBackAsReceived) {
    signIn("admin@oxapoker.test", "admin");
    // An empty object passes, so neither key is required, but a key that is present must hold a
    // boolean: "yes" is refused. An array and an empty body are no objects at all.
    const struct {
        const char* body;
        bool accepted;
    } cases[] = {{"{}", true}, {R"({"deleted":true,"archived":false})", true}, {"[]", false},
                 {R"({"deleted":"yes"})", false}, {"", false}};
    for (const auto& c : cases) {
        // With `times` at 1 each scripted answer is used up by one call, so no case sees the body
        // of the case before. Paths in a script leave out the "/v1/" that recorded paths carry.
        service->script({{"method", "DELETE"}, {"path", "admin/feedback/f1"}, {"times", 1}, {"body", c.body}});
        if (c.accepted) {
            EXPECT_NO_THROW(runTask(admin().deleteFeedback("f1"))) << c.body;
        } else {
            const APIClientError error = failureOf(admin().deleteFeedback("f1"));
            EXPECT_EQ(error.message(), "The server returned an unreadable response.") << c.body;
        }
    }

    // Neither the content type nor the text is JSON, and the call still succeeds, because an
    // export is handed on without being decoded.
    service->script({{"path", "admin/curriculum/versions/v1"}, {"times", 1}, {"content_type", "text/plain"},
                     {"body", "structure and copy, not JSON"}});
    EXPECT_EQ(runTask(admin().curriculumVersion("v1")), "structure and copy, not JSON");

    // Well-formed JSON with only two of a version's fields, so decoding fails although the call
    // itself was answered.
    service->script({{"path", "admin/curriculum/versions/v1/publish"},
                     {"times", 1},
                     {"json", QJsonObject{{"id", "v1"}, {"status", "published"}}}});
    const APIClientError incomplete = failureOf(admin().publishCurriculumVersion("v1"));
    EXPECT_EQ(incomplete.kind(), APIClientError::Kind::invalidResponse);
    // The error carries the same ID the client sent in its header, which lets a failure be matched
    // to its entry in the service's log.
    EXPECT_EQ(incomplete.requestID(),
              recordedHeader(service->requests().last().toObject(), "X-Request-ID").toStdString());
}

// An upload is checked by the same curriculum rules an account start applies, so a draft that
// would stop every player's start is refused, with the broken rule's sentence, and not stored.
TEST_F(AdminServiceTest, AnUploadThatBreaksACurriculumRuleIsRefusedWithThatRulesSentence) {
    signIn("admin@oxapoker.test", "admin");
    const Json valid = Json::parse(curriculumBundle("2026.5"));
    // Each edit breaks one rule in a bundle that is otherwise valid, and the sentence is compared
    // in full, including the names and versions it quotes.
    const struct {
        const char* name;
        std::function<void(Json&)> edit;
        std::string sentence;
    } cases[] = {
        {"copy of another version", [](Json& b) { b["copy"]["curriculumVersion"] = "2026.4"; },
         "Academy structure version '2026.5' does not match copy version '2026.4'."},
        {"unsupported schema", [](Json& b) { b["structure"]["schemaVersion"] = 2; },
         "Academy resource 'curriculum.v1.json' uses unsupported schema version 2."},
        {"a chapter twice", [](Json& b) { b["structure"]["chapters"].push_back(b["structure"]["chapters"][0]); },
         "Invalid Academy curriculum: chapter IDs must be unique."},
        {"a chapter without its copy", [](Json& b) { b["copy"]["chapters"].erase("table_basics"); },
         "Invalid Academy curriculum: chapter 'table_basics' is missing localized copy."},
    };
    // Taken as a baseline because the service already holds its starter curriculum, so the count
    // does not begin at zero.
    const size_t stored = runTask(admin().curriculumVersions()).versions.size();
    for (const auto& c : cases) {
        // A fresh copy for each case. If edits piled up, the second bundle would still carry the
        // first one's version mismatch and could be answered with that sentence. The name hides
        // the constant at the top for the length of the loop.
        Json bundle = valid;
        c.edit(bundle);
        const APIClientError refused = failureOf(admin().createCurriculumVersion(bundle.dump()));
        EXPECT_EQ(refused.statusCode(), 422) << c.name;
        EXPECT_EQ(refused.message(), c.sentence) << c.name;
    }
    EXPECT_EQ(runTask(admin().curriculumVersions()).versions.size(), stored) << "nothing refused is stored";
    // The unedited bundle is accepted, so the refusals above come from the edits and not from the
    // bundle they started from.
    EXPECT_EQ(runTask(admin().createCurriculumVersion(valid.dump())).version.status, "uploaded");
}

// Someone must always be able to reach the console: the only active administrator can be
// neither demoted nor disabled, by anyone; with a second one, either change goes through.
TEST_F(AdminServiceTest, TheLastActiveAdministratorIsNeitherDemotedNorDisabled) {
    const std::string playerID = account.userID;
    signIn("admin@oxapoker.test", "admin");
    const std::string adminID = account.userID;
    const std::string refusal = "The last active administrator cannot be demoted or disabled.";
    // The first pair spells out its type so that the braced second one can take it. Each pass
    // changes one property and leaves the other unset: first the role, then the status.
    for (const auto& [role, status] : {std::pair<std::optional<std::string>, std::optional<std::string>>{"user", std::nullopt},
                                       {std::nullopt, "disabled"}}) {
        const APIClientError refused = failureOf(admin().updateUser(adminID, role, status));
        EXPECT_EQ(refused.statusCode(), 409);
        EXPECT_EQ(refused.message(), refusal);
    }
    // Setting the role the account already has takes nothing away, so the rule lets it through.
    EXPECT_EQ(runTask(admin().updateUser(adminID, "admin", std::nullopt)).user.role, "admin") << "no change of role";

    // With the player promoted there are two active administrators, and the same demotion that was
    // refused above now succeeds.
    runTask(admin().updateUser(playerID, "admin", std::nullopt));
    EXPECT_EQ(runTask(admin().updateUser(adminID, "user", std::nullopt)).user.role, "user");
    // Sent with the session that was opened while the account was still administrator: the service
    // goes by the role at the time of the request, not at sign-in.
    const APIClientError refused = failureOf(admin().updateUser(adminID, "admin", std::nullopt));
    EXPECT_EQ(refused.statusCode(), 403) << "a demoted account has lost the console at once";
}

} // namespace
} // namespace oxa::testing
