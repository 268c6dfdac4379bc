// The self-contained hosted-auth transport against the real local service.

#include "infrastructure/auth/HostedAuthClient.h"
#include "infrastructure/auth/URLSessionHostedAuthTransport.h"
#include "infrastructure/service/ServiceTestFixture.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonArray>
#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace oxa::testing {
namespace {

TEST(URLSessionHostedAuthTransportAddress, OnlyHttpsOrPlainHttpToThisComputer) {
    const struct {
        const char* url;
        bool withLocalhost;
        bool withoutLocalhost;
    } cases[] = {
        {"https://accounts.example.com/api/", true, true},
        {"https://accounts.example.com/api?x=1", false, false},
        {"https://accounts.example.com/#top", false, false},
        {"https://me@accounts.example.com/", false, false},
        {"http://localhost:8765/", true, false},
        {"http://LOCALHOST/", true, false},
        {"http://127.0.0.1:8765", true, false},
        {"http://[::1]:8765/", true, false},
        {"http://accounts.example.com/", false, false},
        {"HTTPS://accounts.example.com/", false, false},
        {"HTTP://localhost/", false, false},
        {"ftp://localhost/", false, false},
        {"localhost:8765", false, false},
        {"https:///path-only", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(URLSessionHostedAuthTransport::validateServiceBaseURL(c.url, true), c.withLocalhost) << c.url;
        EXPECT_EQ(URLSessionHostedAuthTransport::validateServiceBaseURL(c.url, false), c.withoutLocalhost) << c.url;
    }
    // The constructor applies the same rule and throws, so no transport can exist with a refused
    // base address.
    EXPECT_THROW(URLSessionHostedAuthTransport("http://example.com/", true), HostedAuthTransportError);
    // The base has no slash at its end, yet "auth/start" is added below "/api". Ordinary relative
    // URL resolution would have replaced "api" and given "/auth/start".
    EXPECT_EQ(URLSessionHostedAuthTransport("https://accounts.example.com/api", false).startURL(),
              QUrl("https://accounts.example.com/api/auth/start"));
}

// Gives each test its own transport to the running local service. GoogleTest builds a new fixture
// object for every test, so tokens, versions and hooks set on the transport do not carry over.
class URLSessionTransportTest : public ServiceTest {
protected:
    // The base class goes first, because the address is read from its `service`. The second
    // argument allows the plain http that the local service speaks.
    void SetUp() override {
        ServiceTest::SetUp();
        transport = std::make_unique<URLSessionHostedAuthTransport>(service->baseURL().toString() + "/v1", true);
    }

    // Runs the call to its end and returns a copy of the HTTP error, so that a test can check one
    // property in a single expression. Failures without an HTTP answer have another type,
    // `HostedAuthTransportError`, and pass through to the test. The status 0 returned after a
    // missing failure matches no status expected here.
    template <class T>
    HostedAuthHTTPError httpFailureOf(QCoro::Task<T> task) {
        try {
            runTask(std::move(task));
        } catch (const HostedAuthHTTPError& error) {
            return error;
        }
        ADD_FAILURE() << "the call did not fail with a HostedAuthHTTPError";
        return HostedAuthHTTPError(0, std::nullopt, std::nullopt, std::nullopt);
    }

    std::unique_ptr<URLSessionHostedAuthTransport> transport;
};

TEST_F(URLSessionTransportTest, SendsTheHostedClientsRequestsWithItsHeaders) {
    // The client is instantiated with a reference type, so it works on the fixture's transport.
    // The token and version set on `transport` further down reach the client's next requests for
    // that reason.
    HostedAuthClient<URLSessionHostedAuthTransport&> client(*transport, "Linux");
    EXPECT_EQ(httpFailureOf(client.currentUser()).statusCode(), 401) << "no token: refused before any traffic";
    // The service's own log is the proof that the 401 above was made on this side: nothing had
    // arrived.
    EXPECT_EQ(service->requestsTo("/v1/auth/me").size(), 0);

    transport->accessToken = account.accessToken;
    EXPECT_EQ(runTask(client.currentUser()).user.email, "player@oxapoker.test");
    transport->appVersion = "2.0 (7)";
    runTask(client.updateProfile("Pat"));

    const QJsonArray sent = service->requestsTo("/v1/auth/me");
    // Only the two calls made with a token are recorded. The size is asserted because the indexing
    // below relies on it.
    ASSERT_EQ(sent.size(), 2);
    const QJsonObject get = sent[0].toObject();
    // The log holds a fingerprint of the token and not the token itself, so the expected value
    // goes through the same function.
    EXPECT_EQ(recordedHeader(get, "Authorization"), "Bearer " + tokenFingerprint(account.accessToken));
    EXPECT_EQ(recordedHeader(get, "Accept"), "application/json");
    EXPECT_EQ(recordedHeader(get, "Content-Type"), "") << "no body";
    EXPECT_EQ(recordedHeader(get, "X-OXAPoker-App-Version"), "") << "no app version set";
    // 36 characters is the length of a UUID written without braces: 32 hexadecimal digits and 4
    // hyphens.
    EXPECT_EQ(recordedHeader(get, "X-Request-ID").size(), 36);
    const QJsonObject patch = sent[1].toObject();
    EXPECT_EQ(recordedHeader(patch, "Content-Type"), "application/json");
    EXPECT_EQ(recordedHeader(patch, "X-OXAPoker-App-Version"), "2.0 (7)");
}

TEST_F(URLSessionTransportTest, ErrorsRedirectsAndUpgrades) {
    transport->accessToken = account.accessToken;
    int upgrades = 0;
    // The hook counts through a reference to the local, so the total can be read once at the end,
    // after answers that should call it and answers that should not.
    transport->onUpgradeRequired = [&] { ++upgrades; };
    const HostedAuthRequest me{"auth/me", "GET", std::nullopt, true, true};

    service->script(QJsonObject{{"path", "auth/me"}, {"status", 401}, {"times", 1}, {"json", QJsonObject{{"detail", "Gone."}}},
                                {"headers", QJsonObject{{"X-Request-ID", "-"}}}});
    const HostedAuthHTTPError unauthorized = httpFailureOf(transport->send<SessionStatusPayload>(me));
    EXPECT_EQ(unauthorized.serverMessage(), "Gone.");
    // The scripted answer gives "-" as its X-Request-ID, and the error still carries a usable id
    // of 36 characters. The next case has a real id in the answer, and there the service's id wins
    // over the one sent.
    EXPECT_EQ(unauthorized.requestID()->size(), 36u) << "the id the transport sent";
    EXPECT_EQ(service->requestsTo("/v1/auth/me").size(), 1) << "never retried";

    service->script(QJsonObject{{"path", "auth/me"}, {"status", 500}, {"times", 1},
                                {"headers", QJsonObject{{"X-Request-ID", "SERVER-ID"}}}});
    EXPECT_EQ(httpFailureOf(transport->send<SessionStatusPayload>(me)).requestID(), "SERVER-ID");

    // Two different answers ask for an upgrade: the status 426 by itself, and another status whose
    // detail carries the error code "upgrade_required". Each calls the hook once, and the 401 and
    // 500 before them did not, so the count ends at 2.
    service->script(QJsonObject{{"path", "auth/me"}, {"status", 426}, {"times", 1}});
    EXPECT_EQ(httpFailureOf(transport->send<SessionStatusPayload>(me)).statusCode(), 426);
    service->script(QJsonObject{{"path", "auth/me"}, {"status", 400}, {"times", 1},
                                {"json", QJsonObject{{"detail", QJsonObject{{"error_code", "upgrade_required"}}}}}});
    EXPECT_EQ(httpFailureOf(transport->send<SessionStatusPayload>(me)).errorCode(), "upgrade_required");
    EXPECT_EQ(upgrades, 2);

    // The start page answers with a redirect to the app's callback, which is not followed.
    EXPECT_EQ(httpFailureOf(transport->send<SessionStatusPayload>({"auth/start", "GET", std::nullopt, false, false}))
                  .statusCode(),
              302);

    // Scripted for two answers because two calls follow: `send`, which must decode the empty body
    // and fails, and `perform`, which returns the bytes as they came.
    service->script(QJsonObject{{"path", "auth/me"}, {"status", 204}, {"times", 2}});
    EXPECT_THROW(runTask(transport->send<SessionStatusPayload>(me)), HostedAuthTransportError) << "empty is not JSON";
    const QNetworkRequest plain(QUrl(service->baseURL().toString() + "/v1/auth/me"));
    EXPECT_EQ(runTask(transport->perform(plain, "GET", std::nullopt)), "") << "the exchange alone gives the empty body";

    // Nothing is expected to listen on port 1. The connection fails before there is any status, so
    // the error is a transport error of the `network` case and not an HTTP error.
    URLSessionHostedAuthTransport closed("http://127.0.0.1:1/v1", true);
    try {
        runTask(closed.send<SessionStatusPayload>({"auth/refresh", "POST", "{}", false, false}));
        ADD_FAILURE() << "a closed port answered";
    } catch (const HostedAuthTransportError& error) {
        EXPECT_EQ(error.value(), HostedAuthTransportError::Case::network);
    }

    // A network session given at creation carries the requests, stays its owner's, and follows
    // no redirect for the transport even when it would follow one for anyone else.
    const QString base = service->baseURL().toString() + "/v1";
    // The redirect points back at the path it is scripted for and holds for one answer only.
    // Whoever follows it therefore reaches the service's ordinary answer, which is 401 without a
    // token; whoever does not follow it sees the 302.
    const QJsonObject redirect{{"path", "auth/me"}, {"status", 302}, {"times", 1},
                               {"headers", QJsonObject{{"Location", base + "/auth/me"}}}};
    auto shared = std::make_unique<QNetworkAccessManager>();
    // The manager's own policy is to follow redirects, so the 302 seen through the transport below
    // shows that the transport overrules it for its requests.
    shared->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    int exchanges = 0;
    QObject::connect(shared.get(), &QNetworkAccessManager::finished, [&] { ++exchanges; });
    {
        // The block ends this transport while `shared` lives on. If the transport deleted the
        // manager it was given, the request made after the block would use a dead object.
        URLSessionHostedAuthTransport given(base, true, shared.get());
        given.accessToken = account.accessToken;
        service->script(redirect);
        EXPECT_EQ(httpFailureOf(given.send<SessionStatusPayload>(me)).statusCode(), 302);
        EXPECT_EQ(exchanges, 1) << "the given session carried the request";
    }
    // Scripted again, because the transport's request used up the first one.
    service->script(redirect);
    QNetworkReply* followed = shared->get(QNetworkRequest(QUrl(base + "/auth/me")));
    // The reply is passed as a parameter, which is copied into the coroutine's frame and so stays
    // valid across the `co_await`.
    runTask([](QNetworkReply* reply) -> QCoro::Task<void> { co_await reply; }(followed));
    EXPECT_EQ(followed->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401)
        << "the session outlived the transport, and it follows the redirect of its own request";
    // A reply from `get` belongs to the caller. It is released through the event loop, as Qt asks
    // for objects that may still have events pending.
    followed->deleteLater();

    // The order matters: the transport is built on a living manager, which is then destroyed under
    // it. The transport has to notice this and report a `network` failure instead of using the old
    // pointer.
    URLSessionHostedAuthTransport orphaned(base, true, shared.get());
    shared.reset();
    try {
        runTask(orphaned.send<SessionStatusPayload>({"auth/refresh", "POST", "{}", false, false}));
        ADD_FAILURE() << "a request went out without its session";
    } catch (const HostedAuthTransportError& error) {
        EXPECT_EQ(error.value(), HostedAuthTransportError::Case::network);
    }
}

TEST_F(URLSessionTransportTest, CurriculumAndAdminAnswersComeBackUndecoded) {
    EXPECT_EQ(httpFailureOf(transport->fetchPublishedCurriculum("")).statusCode(), 401);
    // The body is not JSON, so a call that tried to decode it would fail; getting the same text
    // back shows that the answer is passed on as it is.
    service->script(QJsonObject{{"path", "curriculum/published"}, {"status", 200}, {"times", 1}, {"body", "raw bytes"}});
    EXPECT_EQ(runTask(transport->fetchPublishedCurriculum(account.accessToken)), "raw bytes");
    const QJsonObject fetch = service->requestsTo("/v1/curriculum/published")[0].toObject();
    EXPECT_EQ(recordedHeader(fetch, "Cache-Control"), "no-cache, no-store");

    // The 7 is the only value given besides the operation, and it comes out as the query "days=7"
    // checked below.
    const AdminRequest users = AdminRequest::make(AdminRequest::Operation::adminUsers, std::nullopt, 7, std::nullopt,
                                                  std::nullopt, std::nullopt);
    // The player's token is accepted as a token but lacks the right, hence 403 and not 401. The
    // same request then succeeds with the administrator's session.
    EXPECT_EQ(httpFailureOf(transport->sendAdminRequest(users, account.accessToken)).statusCode(), 403)
        << "not an administrator";
    const DevServiceProcess::Session admin = service->openSession("admin@oxapoker.test", "admin");
    // The answer is plain text to the transport, so the test looks for the quoted key in it
    // instead of decoding it.
    EXPECT_NE(runTask(transport->sendAdminRequest(users, admin.accessToken)).find("\"users\""), std::string::npos);
    EXPECT_EQ(service->requestsTo("/v1/admin/telemetry/users").last().toObject().value("query").toString(), "days=7");

    // An answer over the cap is cut off as it arrives, not read whole first: its pieces come a
    // minute apart, and the call still ends at once as an invalid response (a call that waited
    // for the whole answer would end in the transfer's time-out instead).
    service->script(QJsonObject{{"path", "admin/telemetry/users"},
                                {"status", 200},
                                {"times", 1},
                                {"trickle_ms", 60000},
                                {"body", QString(URLSessionHostedAuthTransport::maximumAdminAnswerBytes + 1, 'x')}});
    // The scripted body is one character longer than the cap, the shortest answer that must be
    // refused. The clock starts just before the call, so it measures the refusal alone.
    QElapsedTimer waited;
    waited.start();
    try {
        runTask(transport->sendAdminRequest(users, admin.accessToken));
        ADD_FAILURE() << "an answer over the cap must fail";
    } catch (const HostedAuthTransportError& error) {
        EXPECT_EQ(error, HostedAuthTransportError(HostedAuthTransportError::Case::invalidResponse));
    }
    // Its length is over the cap: refused as the headers arrive, long before the time-out (30 s).
    EXPECT_LT(waited.elapsed(), 10'000);
}

// The token given is kept for the later requests, a failed one included; the body is the
// request's own JSON and the receipt is read back from the answer.
TEST_F(URLSessionTransportTest, FeedbackIsPostedWithTheTokenItIsGivenAndKeepsIt) {
    // The values are repeated member by member in the body check below. The category `bugReport`
    // travels as "bug_report".
    const FeedbackSubmissionRequest feedback =
        FeedbackSubmissionRequest::create(FeedbackCategory::bugReport, "The replay skips the river.", "1.4.0", "77");
    transport->accessToken = "an older token";
    EXPECT_EQ(httpFailureOf(transport->submitFeedback(feedback, "")).statusCode(), 401) << "refused before any traffic";
    // The token is stored before it is checked, so even an empty one replaces "an older token".
    EXPECT_EQ(transport->accessToken, std::optional<std::string>("")) << "stored although the call failed";
    EXPECT_EQ(service->requestsTo("/v1/feedback").size(), 0);

    const FeedbackSubmissionReceipt receipt = runTask(transport->submitFeedback(feedback, account.accessToken));
    EXPECT_FALSE(receipt.id.empty());
    EXPECT_EQ(transport->accessToken, std::optional<std::string>(account.accessToken));
    const QJsonArray posts = service->requestsTo("/v1/feedback");
    // Guards the indexing on the next line, and shows that the refused call above left no request
    // behind.
    ASSERT_EQ(posts.size(), 1);
    const QJsonObject sent = posts[0].toObject();
    EXPECT_EQ(sent.value("method").toString(), "POST");
    EXPECT_EQ(recordedHeader(sent, "Authorization"), "Bearer " + tokenFingerprint(account.accessToken));
    EXPECT_EQ(recordedHeader(sent, "Content-Type"), "application/json");
    // Both sides are compared as parsed objects, so the order of the members and the spacing do
    // not matter, but an additional or missing member fails the check.
    EXPECT_EQ(QJsonDocument::fromJson(sent.value("body").toString().toUtf8()).object(),
              (QJsonObject{{"category", "bug_report"},
                           {"message", "The replay skips the river."},
                           {"app_version", "1.4.0"},
                           {"app_build", "77"}}));

    // A refusal is the service's answer as it came, never retried.
    service->script(QJsonObject{{"path", "feedback"}, {"status", 401}, {"times", 1}});
    EXPECT_EQ(httpFailureOf(transport->submitFeedback(feedback, "expired")).statusCode(), 401);
    EXPECT_EQ(transport->accessToken, std::optional<std::string>("expired"));
    // One request from the successful call and one from this refusal; a retry would have made it
    // three.
    EXPECT_EQ(service->requestsTo("/v1/feedback").size(), 2);
    // The status is 200, so this is no HTTP error. The id is a number where the receipt holds
    // text, and decoding fails with a transport error.
    service->script(QJsonObject{{"path", "feedback"}, {"status", 200}, {"times", 1}, {"json", QJsonObject{{"id", 7}}}});
    EXPECT_THROW(runTask(transport->submitFeedback(feedback, account.accessToken)), HostedAuthTransportError)
        << "an answer that is not a receipt";
}

} // namespace
} // namespace oxa::testing
