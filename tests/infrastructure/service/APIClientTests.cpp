/*
 * Runs the API client through whole HTTP exchanges against a scriptable service on the loopback
 * interface, then checks both what the caller gets and what the service recorded as sent. A test
 * usually arranges the next answer with script or control, starts a call through runTask when it
 * should succeed or failureOf when it should throw, and then reads the requests back by path. The
 * signed-in account keeps the tokens from sign-in while the session holds the current ones, so
 * comparing the two shows whether a refresh took place. Scripts limited by times wear off, after
 * which the service gives its ordinary answer again.
 */
#include "infrastructure/service/ServiceTestFixture.h"

#include "application/copy/AppVersionHeader.h"
#include "application/errorreporting/CrashReportingClient.h"
#include "domain/account/SessionUser.h"
#include "support/JsonFields.h"
#include "support/Log.h"
#include "support/Uuid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>

#include <spdlog/sinks/ringbuffer_sink.h>

#include <algorithm>

namespace oxa::testing {
namespace {

// The part of the auth/me answer these tests read. Decoding needs a readable user, so an empty
// body or one of another shape makes the decoding calls fail instead of giving a blank value.
struct StatusPayload {
    SessionUser user;
};
void from_json(const Json& json, StatusPayload& value);
OXA_JSON_DECODER(StatusPayload, user)

using std::chrono::milliseconds;

// A loopback address nothing listens on: a port just given up by a server of this process.
QByteArray closedLoopbackURL() {
    // Port 0 lets the system choose a free port, so parallel test runs do not collide on a fixed
    // number.
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) ADD_FAILURE() << "no free loopback port";
    // Read before close(), because a server that no longer listens reports port 0.
    const quint16 port = server.serverPort();
    server.close();
    return "http://127.0.0.1:" + QByteArray::number(port);
}

// The lines the client logs while this lives, as "level: text".
class ClientLog {
public:
    // Hangs a sink on the logger of the client's category, so lines of other categories stay out.
    // The ring keeps the newest 64 lines and drops older ones, far more than the four a test here
    // expects.
    ClientLog() : logger_(log::category("APIClient")), sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) {
        // Level and text only: a time stamp would make comparing whole lines impossible.
        sink_->set_pattern("%l: %v");
        logger_->sinks().push_back(sink_);
    }
    // Removes exactly this sink by pointer and leaves the logger's other sinks alone. The logger
    // is shared, so without this it would go on feeding the ring after the test.
    ~ClientLog() { std::erase(logger_->sinks(), sink_); }
    // A copy would share the sink, and whichever object died first would detach it for both.
    ClientLog(const ClientLog&) = delete;
    ClientLog& operator=(const ClientLog&) = delete;

    // Returns the captured lines oldest first, without the newline the formatter appends, so that
    // tests can use equality and ends_with.
    std::vector<std::string> lines() const {
        std::vector<std::string> lines = sink_->last_formatted();
        for (std::string& line : lines)
            if (line.ends_with('\n')) line.pop_back();
        return lines;
    }

private:
    std::shared_ptr<spdlog::logger> logger_;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

class APIClientTest : public ServiceTest {
protected:
    // Fetches the signed-in user by the decoding route. The first flag asks for the bearer token;
    // retryOnUnauthorized allows one refresh and a second attempt after a 401.
    QCoro::Task<StatusPayload> currentUser(bool retryOnUnauthorized = true) {
        return client().sendDecoding<StatusPayload>("auth/me", "GET", true, retryOnUnauthorized);
    }
};

TEST_F(APIClientTest, RequestCarriesItsIDTheAppVersionAndTheBearerToken) {
    const StatusPayload me = runTask(currentUser());
    EXPECT_EQ(me.user.email, "player@oxapoker.test");

    const QJsonArray sent = service->requestsTo("/v1/auth/me");
    // ASSERT rather than EXPECT, since the next line indexes the first element.
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject request = sent[0].toObject();
    const std::string requestID = recordedHeader(request, "X-Request-ID").toStdString();
    ASSERT_TRUE(Uuid::parse(requestID).has_value()) << requestID;
    // Parsing accepts the text and printing it again must give the same characters, which proves
    // the header already had the canonical form.
    EXPECT_EQ(Uuid::parse(requestID)->string(), requestID) << "upper-case text";
    EXPECT_EQ(recordedHeader(request, "X-OXAPoker-App-Version").toStdString(), appVersionText());
    // The service records a fingerprint in place of the token, so the expected header is built
    // with the same function.
    EXPECT_EQ(recordedHeader(request, "Authorization"), "Bearer " + tokenFingerprint(account.accessToken));

    // Building a request sends nothing, yet already fixes its ID: two requests for the same path
    // differ in the ID and agree on the version.
    const APIRequest first = client().makeRequest("auth/me", "GET");
    const APIRequest second = client().makeRequest("auth/me", "GET");
    EXPECT_NE(first.header("X-Request-ID"), second.header("X-Request-ID"));
    EXPECT_EQ(first.header("X-OXAPoker-App-Version"), second.header("X-OXAPoker-App-Version"));
}

// Follows the full recovery: the first attempt gets a 401, one refresh runs, and the second
// attempt succeeds without the caller noticing.
TEST_F(APIClientTest, UnauthorizedAnswerIsRetriedOnceWithARefreshedTokenAndTheSameRequestID) {
    service->control("POST", "/_control/expire-access-tokens");

    EXPECT_EQ(runTask(currentUser()).user.email, "player@oxapoker.test");

    EXPECT_EQ(session->refreshes, 1);
    const QJsonArray attempts = service->requestsTo("/v1/auth/me");
    ASSERT_EQ(attempts.size(), 2);
    // Both attempts belong to one call, so they share one ID; a new ID for the retry would split
    // the call in two when logs are compared.
    EXPECT_EQ(recordedHeader(attempts[0].toObject(), "X-Request-ID"),
              recordedHeader(attempts[1].toObject(), "X-Request-ID"));
    EXPECT_EQ(recordedHeader(attempts[0].toObject(), "Authorization"),
              "Bearer " + tokenFingerprint(account.accessToken));
    // The session's token has changed by now while the account still holds the one from sign-in,
    // so the two Authorization checks tell the old token from the new.
    EXPECT_EQ(recordedHeader(attempts[1].toObject(), "Authorization"),
              "Bearer " + tokenFingerprint(session->accessToken));
    const QJsonArray refreshes = service->requestsTo("/v1/auth/refresh");
    ASSERT_EQ(refreshes.size(), 1);
    EXPECT_TRUE(refreshes[0].toObject().value("body").toString().contains(tokenFingerprint(account.refreshToken)));
    EXPECT_NE(session->refreshToken, account.refreshToken) << "the refresh token rotates";

    // Sent past the client, so that neither its token handling nor its retry can alter the answer.
    // The spent token has to be the one from sign-in, not the session's current one.
    const QByteArray reuse =
        QJsonDocument(QJsonObject{{"refresh_token", QString::fromStdString(account.refreshToken)}}).toJson();
    EXPECT_EQ(rawRequest("POST", service->baseURL().resolved(QUrl("/v1/auth/refresh")), reuse).status, 401)
        << "a rotated refresh token is spent";
}

// The first call makes three exchanges (the 401, the refresh, the repeated GET) and the
// unreachable one makes a fourth, hence four lines in that order.
TEST_F(APIClientTest, EveryExchangeWritesOneLogLineAndNoTokenReachesTheLog) {
    service->control("POST", "/_control/expire-access-tokens");
    // Attached just before the calls, so sign-in and other earlier traffic do not count towards
    // the four lines.
    ClientLog log;
    runTask(currentUser());
    // The base address is looked up again for later calls, so the same client and session now aim
    // at a port where nobody answers.
    qputenv("OXAPOKER_API_BASE_URL", closedLoopbackURL());
    const APIClientError unreachable = failureOf(currentUser());

    // The ID of the first attempt also serves for the third line, because the retry reuses it.
    const std::string id = recordedHeader(service->requestsTo("/v1/auth/me")[0].toObject(), "X-Request-ID").toStdString();
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "error: API request failed: GET /v1/auth/me status=401 errorCode=invalid_access_token "
                        "message=Your session has expired. Please sign in again. requestID=" + id);
    EXPECT_TRUE(lines[1].starts_with("info: API request completed: POST /v1/auth/refresh status=200 requestID="))
        << lines[1];
    EXPECT_EQ(lines[2], "info: API request completed: GET /v1/auth/me status=200 requestID=" + id);
    // The network error's wording is left unchecked; only the start of the line and the request ID
    // at its end are fixed.
    EXPECT_TRUE(lines[3].starts_with("error: API request failed: GET /v1/auth/me error=")) << lines[3];
    // The fallback makes the comparison fail if the error carries no ID, instead of reading an
    // empty optional.
    EXPECT_TRUE(lines[3].ends_with(" requestID=" + unreachable.requestID().value_or("?"))) << lines[3];
    // Checks the tokens from sign-in as well as the access token obtained by the refresh, since
    // each of them was in use during these exchanges.
    for (const std::string& line : lines)
        for (const std::string& secret : {account.accessToken, account.refreshToken, session->accessToken})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

// When the refresh itself is refused, the caller gets neither the first 401's invalid_access_token
// nor the refresh's invalid_refresh_token, but the same error as a call made without being signed
// in.
TEST_F(APIClientTest, FailedRefreshEndsInTheMissingTokenError) {
    service->control("POST", "/_control/expire-access-tokens");
    service->script({{"path", "auth/refresh"},
                     {"status", 401},
                     {"json", QJsonObject{{"detail", QJsonObject{{"error_code", "invalid_refresh_token"},
                                                                 {"message", "Your session has expired."}}}}}});

    const APIClientError error = failureOf(currentUser());

    EXPECT_EQ(error.statusCode(), 401);
    EXPECT_EQ(error.errorCode(), "missing_access_token");
    EXPECT_EQ(error.message(), "Sign in before using OXAPoker online services.");
    const QJsonArray attempts = service->requestsTo("/v1/auth/me");
    ASSERT_EQ(attempts.size(), 1) << "no retry without a token";
    // The error still carries the ID of the one auth/me request that did go out, not that of the
    // refresh.
    EXPECT_EQ(error.requestID(), recordedHeader(attempts[0].toObject(), "X-Request-ID").toStdString());
}

// The same expired token as in the retry test, but with the retry switched off: the service's own
// error code comes through and no refresh is tried.
TEST_F(APIClientTest, WithoutTheRetryAnUnauthorizedAnswerIsPassedOnUnchanged) {
    service->control("POST", "/_control/expire-access-tokens");

    const APIClientError error = failureOf(currentUser(false));

    EXPECT_EQ(error.statusCode(), 401);
    EXPECT_EQ(error.errorCode(), "invalid_access_token");
    EXPECT_EQ(session->refreshes, 0);
}

TEST_F(APIClientTest, WithoutASessionAuthenticatedCallsSendNothingAndOthersStillWork) {
    // Cuts the session's pointer to the client before the session is let go.
    session->client = nullptr;
    session.reset(); // the client held it weakly, so it is gone

    const APIClientError error = failureOf(currentUser());
    EXPECT_EQ(error.statusCode(), 401);
    EXPECT_EQ(error.errorCode(), "missing_access_token");
    // Nothing is sent, yet the error has an ID, so the request gets its ID before the token is
    // asked for.
    EXPECT_TRUE(error.requestID().has_value());
    EXPECT_TRUE(service->requestsTo("/v1/auth/me").isEmpty());

    const std::string logout = R"({"refresh_token":"unknown"})";
    // Built in a lambda that is called at once, so the finished request can be const although its
    // header and body are set step by step.
    const APIRequest request = [&] {
        APIRequest built = client().makeRequest("auth/logout", "POST");
        built.setHeader("Content-Type", "application/json");
        built.body = logout;
        return built;
    }();
    // With the token flag off the client does not need a session. The service answers ok even for
    // a refresh token it does not know.
    EXPECT_EQ(runTask(client().sendRequest(request, false, false)), R"({"ok":true})");
}

// A 403 means the user is known but not allowed, so a new token would not help: although the retry
// is permitted here, no refresh takes place.
TEST_F(APIClientTest, ForbiddenAnswerIsAnAPIError) {
    const APIClientError error = failureOf(client().sendRequest(client().makeRequest("admin/feedback", "GET"), true, true));
    EXPECT_EQ(error.kind(), APIClientError::Kind::api);
    EXPECT_EQ(error.statusCode(), 403);
    EXPECT_EQ(error.errorCode(), "admin_required");
    EXPECT_EQ(session->refreshes, 0);
}

// The crash-reporting client hears of every error answer with its address, and keeps what its
// targets and statuses say; successes and calls that got no answer are not its business.
TEST_F(APIClientTest, ErrorAnswersGoToTheCrashReportingClientAsFailedRequests) {
    struct FailedRequests final : CrashReportingClient {
        void start(CrashReportingOptions) override {}
        bool isRunning() const override { return true; }
        void setTag(std::string, std::string) override {}
        void setUser(std::optional<std::string>) override {}
        void capture(std::string, std::string, std::map<std::string, std::string>,
                     std::map<std::string, std::map<std::string, std::string>>) override {}
        void addBreadcrumb(CrashReportBreadcrumb) override {}
        void pauseAppHangTracking() override {}
        void resumeAppHangTracking() override {}
        void setReportsAllowed(bool) override {}
        void captureFailedRequest(const std::string& url, int statusCode) override { seen.emplace_back(url, statusCode); }
        std::vector<std::pair<std::string, int>> seen;
    };
    const auto reporting = std::make_shared<FailedRequests>();
    // Installed for the whole process, so it is taken off again before the results are compared;
    // otherwise later tests would report into it.
    CrashReportingClient::install(reporting);
    // Limited to one use: the first call gets the 503, and the last call below reaches the
    // ordinary answer.
    service->script({{"path", "auth/me"}, {"times", 1}, {"status", 503}, {"body", "{}"}});
    failureOf(currentUser(false));
    failureOf(client().sendRequest(client().makeRequest("admin/feedback", "GET"), true, true));
    // A success in between must add nothing to the list.
    runTask(currentUser());
    CrashReportingClient::install(nullptr);
    const std::string root = service->baseURL().toString().toStdString();
    // Comparing the whole vector checks order and count too: 503 first, 403 second, and no entry
    // for the success.
    EXPECT_EQ(reporting->seen, (std::vector<std::pair<std::string, int>>{{root + "/v1/auth/me", 503},
                                                                          {root + "/v1/admin/feedback", 403}}));
}

// Status 426 is enough by itself, whatever the body says; a 400 prompts only with the code
// upgrade_required. The prompt comes in addition to the error, not in place of it.
TEST_F(APIClientTest, TooOldAVersionRaisesTheUpgradePromptAndTheCallStillFails) {
    int prompts = 0;
    client().setOnUpgradeRequired([&prompts] { ++prompts; });
    const struct {
        int status;
        QJsonObject body;
        int prompts;
    } cases[] = {
        {426, {{"detail", "Update required."}}, 1},
        {400, {{"detail", QJsonObject{{"error_code", "upgrade_required"}, {"message", "Update OXAPoker."}}}}, 1},
        {400, {{"detail", QJsonObject{{"error_code", "bad_request"}, {"message", "No."}}}}, 0},
    };
    for (const auto& c : cases) {
        // The callback captures the outer counter by reference, so it is reset for each case; the
        // field of the same name holds the expected count.
        prompts = 0;
        service->script({{"path", "auth/me"}, {"times", 1}, {"status", c.status}, {"json", c.body}});
        const APIClientError error = failureOf(currentUser());
        EXPECT_EQ(error.statusCode(), c.status);
        EXPECT_EQ(prompts, c.prompts) << c.status;
    }
}

// Covers the body shapes one by one. An envelope needs a message, otherwise the raw body becomes
// the message. A validation list gives its first msg as message and the rest as details, so first,
// second, third becomes "first" with {"second", "third"}. A body that is not valid UTF-8 falls
// back to a fixed sentence, while an empty one stays an empty message.
TEST_F(APIClientTest, EveryErrorBodyBecomesItsAPIError) {
    // The first field repeats the envelope's message and is dropped from the details; only "Name
    // is too long." remains.
    const QJsonObject fields{
        {"detail", QJsonObject{{"error_code", "invalid_input"},
                               {"message", "Check the form."},
                               {"fields", QJsonArray{QJsonObject{{"field", "a"}, {"message", "Check the form."}},
                                                     QJsonObject{{"field", "b"}, {"message", "Name is too long."}}}}}}};
    const struct {
        const char* reason;
        QJsonObject script;
        std::optional<std::string> errorCode;
        std::string message;
        std::vector<std::string> details;
    } cases[] = {
        {"envelope, its own message left out of the details", {{"status", 400}, {"json", fields}}, "invalid_input",
         "Check the form.", {"Name is too long."}},
        {"envelope of a 403 without fields",
         {{"status", 403}, {"json", QJsonObject{{"detail", QJsonObject{{"error_code", "user_disabled"},
                                                                       {"message", "Disabled."}}}}}},
         "user_disabled", "Disabled.", {}},
        {"envelope with a null error code",
         {{"status", 409}, {"json", QJsonObject{{"detail", QJsonObject{{"error_code", QJsonValue::Null},
                                                                       {"message", "Busy."}}}}}},
         std::nullopt, "Busy.", {}},
        {"detail object without message is raw text",
         {{"status", 400}, {"body", R"({"detail":{"error_code":"x"}})"}}, std::nullopt, R"({"detail":{"error_code":"x"}})",
         {}},
        {"validation list",
         {{"status", 422}, {"json", QJsonObject{{"detail", QJsonArray{QJsonObject{{"msg", "first"}},
                                                                      QJsonObject{{"msg", "second"}},
                                                                      QJsonObject{{"msg", "third"}}}}}}},
         "validation_error", "first", {"second", "third"}},
        {"empty validation list is raw text", {{"status", 422}, {"body", R"({"detail": []})"}}, std::nullopt,
         R"({"detail": []})", {}},
        {"text detail", {{"status", 404}, {"json", QJsonObject{{"detail", "No such thing."}}}}, std::nullopt,
         "No such thing.", {}},
        {"HTML page, whole and untrimmed",
         {{"status", 502}, {"content_type", "text/html"}, {"body", " <html><body>Bad gateway</body></html>\n"}},
         std::nullopt, " <html><body>Bad gateway</body></html>\n", {}},
        {"empty body", {{"status", 500}}, std::nullopt, "", {}},
        {"not UTF-8", {{"status", 500}, {"body_base64", QString::fromLatin1(QByteArray("\xff\xfe oops").toBase64())}},
         std::nullopt, "The server returned an unknown error.", {}},
    };
    for (const auto& c : cases) {
        // Copied because the table is const; path and times are the same for all cases and are
        // added here.
        QJsonObject script = c.script;
        script["path"] = "auth/me";
        // One use per script, so an answer cannot leak into the next case.
        script["times"] = 1;
        service->script(script);
        const APIClientError error = failureOf(currentUser());
        EXPECT_EQ(error.kind(), APIClientError::Kind::api) << c.reason;
        // The expected status is read from the case's own script, so the table states it just
        // once.
        EXPECT_EQ(error.statusCode(), c.script.value("status").toInt()) << c.reason;
        EXPECT_EQ(error.errorCode(), c.errorCode) << c.reason;
        EXPECT_EQ(error.message(), c.message) << c.reason;
        EXPECT_EQ(error.details(), c.details) << c.reason;
    }
}

// A server's echo wins over the ID that was sent, so "SRV-1" is what the error carries. A lone
// dash counts as no ID, and the sent one is used.
TEST_F(APIClientTest, AnswerRequestIDIsTheEchoUnlessItIsADash) {
    const struct {
        const char* echoed;
        bool sentIDExpected;
    } cases[] = {{"-", true}, {"SRV-1", false}};
    for (const auto& c : cases) {
        service->script({{"path", "auth/me"},
                         {"times", 1},
                         {"status", 500},
                         {"headers", QJsonObject{{"X-Request-ID", c.echoed}}},
                         {"json", QJsonObject{{"detail", "Down."}}}});
        const APIClientError error = failureOf(currentUser());
        const QJsonArray sent = service->requestsTo("/v1/auth/me");
        // Recorded requests pile up over the loop, so the current case's request is the last one.
        const std::string sentID = recordedHeader(sent.last().toObject(), "X-Request-ID").toStdString();
        EXPECT_EQ(error.requestID(), c.sentIDExpected ? sentID : std::string(c.echoed));
    }
}

// The deadline is set at sign-in and runs over the exchange as a whole. With 400 ms, a silence of
// 3000 ms breaks it at once; pauses of 150 ms each stay below it, but three of them already add up
// to 450 ms.
TEST_F(APIClientTest, DeadlineBoundsTheWholeExchange) {
    signIn("player@oxapoker.test", "user", milliseconds(400));
    // Silent for longer than the deadline, and an answer that keeps arriving but too slowly:
    // Qt's own transfer time-out, which only measures silence, would wait for the second.
    const QJsonObject slowScripts[] = {
        {{"path", "auth/me"}, {"times", 1}, {"delay_ms", 3000}, {"json", QJsonObject{{"detail", "late"}}}},
        {{"path", "auth/me"}, {"times", 1}, {"trickle_ms", 150}, {"json", QJsonObject{{"detail", "trickling"}}}},
    };
    for (const QJsonObject& script : slowScripts) {
        service->script(script);
        const APIClientError error = failureOf(currentUser());
        // Running out of time is reported as a network error with the same message as an
        // unreachable service, not as an API error, even if part of an answer had arrived.
        EXPECT_EQ(error.kind(), APIClientError::Kind::network);
        EXPECT_EQ(error.message(), "Could not reach the OXAPoker service.");
        const QJsonArray sent = service->requestsTo("/v1/auth/me");
        // The request did reach the service, so the ID in the error can be matched with the
        // recorded one.
        EXPECT_EQ(error.requestID(), recordedHeader(sent.last().toObject(), "X-Request-ID").toStdString());
    }

    // The same trickle arrives whole when the deadline leaves it the time.
    signIn("player@oxapoker.test", "user", milliseconds(5000));
    // An error status is used on purpose: its detail text becomes the error message, which shows
    // that the slow body was read to its end.
    service->script({{"path", "auth/me"}, {"times", 1}, {"trickle_ms", 50}, {"status", 418},
                     {"json", QJsonObject{{"detail", "trickled whole"}}}});
    EXPECT_EQ(failureOf(currentUser()).message(), "trickled whole");
}

// No answer exists here, so there is no status to check; the error still has the ID given to the
// request before it was sent.
TEST_F(APIClientTest, ClosedPortCannotBeReached) {
    qputenv("OXAPOKER_API_BASE_URL", closedLoopbackURL());
    const APIClientError error = failureOf(currentUser());
    EXPECT_EQ(error.kind(), APIClientError::Kind::network);
    EXPECT_EQ(error.description(), "Could not reach the OXAPoker service.");
    EXPECT_TRUE(error.requestID().has_value());
}

TEST_F(APIClientTest, RedirectsAreFollowedOnlyWithinTheServiceSoTheTokenStaysThere) {
    QUrl elsewhere = service->baseURL().resolved(QUrl("/v1/auth/me"));
    elsewhere.setHost("localhost"); // the same service under another origin
    // Leaving the origin fails the call even though the target would have answered. As the target
    // is the same service, a followed redirect would show up as a second recorded request.
    service->script({{"path", "auth/me"}, {"times", 1}, {"status", 302},
                     {"headers", QJsonObject{{"Location", elsewhere.toString()}}}});
    EXPECT_EQ(failureOf(currentUser()).kind(), APIClientError::Kind::network);
    EXPECT_EQ(service->requestsTo("/v1/auth/me").size(), 1) << "the token went nowhere else";

    // A relative Location stays within the origin and is followed. The script is used up by the
    // redirect itself, so the second request gets the real user.
    service->script({{"path", "auth/me"}, {"times", 1}, {"status", 307},
                     {"headers", QJsonObject{{"Location", "/v1/auth/me"}}}});
    EXPECT_EQ(runTask(currentUser()).user.email, "player@oxapoker.test");
}

TEST_F(APIClientTest, SuccessStatusesOfEachKindOfCall) {
    // Two uses, one for each call below: the raw call accepts a 204 and returns its empty body,
    // while the decoding call has nothing to decode.
    service->script({{"path", "auth/me"}, {"times", 2}, {"status", 204}});
    EXPECT_EQ(runTask(client().sendRequest(client().makeRequest("auth/me", "GET"), true, true)), "");
    EXPECT_EQ(failureOf(currentUser()).kind(), APIClientError::Kind::invalidResponse) << "an empty body decodes as nothing";

    // A 304 is an error for sendRequest but a normal result for fetchWithStatus, whose caller
    // receives the status and can act on it.
    service->script({{"path", "auth/me"}, {"times", 2}, {"status", 304}});
    EXPECT_EQ(failureOf(client().sendRequest(client().makeRequest("auth/me", "GET"), true, true)).statusCode(), 304);
    EXPECT_EQ(runTask(client().fetchWithStatus("auth/me", {}, true, false)).statusCode, 304);
}

// Decoding failures name the ID that was sent, not the echoed SRV-9, unlike the API errors above,
// which prefer the echo. Dates without a zone are read as UTC, and a plain day as its midnight.
TEST_F(APIClientTest, UnreadableAnswerCarriesTheSentRequestIDAndZonelessDatesAreUTC) {
    const struct {
        const char* reason;
        QJsonObject body;
        std::optional<std::string> createdAt; // none: unreadable
    } cases[] = {
        {"another shape", {{"users", QJsonArray{}}}, std::nullopt},
        {"a date without zone",
         {{"user", QJsonObject{{"id", "u1"}, {"email", "e"}, {"role", "user"}, {"status", "active"},
                               {"created_at", "2025-03-01T10:15:00"}}}},
         "2025-03-01T10:15:00.000Z"},
        {"a plain day",
         {{"user", QJsonObject{{"id", "u1"}, {"email", "e"}, {"role", "user"}, {"status", "active"},
                               {"created_at", "2025-03-01"}}}},
         "2025-03-01T00:00:00.000Z"},
        {"no date at all",
         {{"user", QJsonObject{{"id", "u1"}, {"email", "e"}, {"role", "user"}, {"status", "active"},
                               {"created_at", "soon"}}}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        service->script({{"path", "auth/me"},
                         {"times", 1},
                         {"headers", QJsonObject{{"X-Request-ID", "SRV-9"}}},
                         {"json", c.body}});
        // Cases with an expected date must decode, so they skip the error checks below.
        if (c.createdAt) {
            EXPECT_EQ(formatISO8601(runTask(currentUser()).user.createdAt), *c.createdAt) << c.reason;
            continue;
        }
        const APIClientError error = failureOf(currentUser());
        EXPECT_EQ(error.kind(), APIClientError::Kind::invalidResponse) << c.reason;
        EXPECT_EQ(error.message(), "The server returned an unreadable response.") << c.reason;
        const QJsonArray sent = service->requestsTo("/v1/auth/me");
        EXPECT_EQ(error.requestID(), recordedHeader(sent.last().toObject(), "X-Request-ID").toStdString()) << c.reason;
    }
}

} // namespace
} // namespace oxa::testing
