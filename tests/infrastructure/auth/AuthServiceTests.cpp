// The sign-in service against the real local service: the hosted start page, its callback,
// code redemption, refresh with rotation, logout and the display-name change.

#include "infrastructure/auth/AuthService.h"
#include "infrastructure/service/ServiceTestFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QUrlQuery>

namespace oxa::testing {
namespace {

// Fetches the start page as a browser would, without following its redirect, and hands the
// redirect's target to the sign-in, as the callback's hand-off does. `replace` stands in for a
// page that sends something else (with the start page's state).
struct FetchingBrowser : BrowserOpening {
    // Not owned. It is set in SetUp, because the session is itself constructed from this browser
    // and so cannot exist before it.
    HostedAuthenticationSession* session = nullptr;
    std::vector<std::string> opened;
    // Needs a query string of its own, since the state is appended with "&state=".
    std::optional<std::string> replace;

    bool open(const std::string& url) override {
        opened.push_back(url);
        // Delivery waits for the next turn of the event loop, so open() returns before the
        // callback arrives. The URL is captured by value because the reference may be gone by
        // then.
        QTimer::singleShot(0, [this, url] {
            const QUrl start(QString::fromStdString(url));
            const RawAnswer answer = rawRequest("GET", start);
            const std::string state = QUrlQuery(start).queryItemValue("state").toStdString();
            // The page is requested even when its redirect is replaced, so the service sees the
            // same start request in both cases.
            session->deliverCallback(replace ? *replace + "&state=" + state : answer.location.toStdString());
        });
        return true;
    }
};

class AuthServiceTest : public ServiceTest {
protected:
    // The base set-up has to run first, since client() comes from it. That is also why the service
    // is built here and not in a member initialiser.
    void SetUp() override {
        ServiceTest::SetUp();
        browser.session = &authenticationSession;
        authService = std::make_unique<AuthService>(client(), authenticationSession);
    }

    // A recorded request keeps its body as text. Text that is not a JSON object gives an empty
    // object, so a lookup then yields an empty value and the comparison fails instead of crashing.
    QJsonObject bodyOf(const QJsonObject& request) const {
        return QJsonDocument::fromJson(request.value("body").toString().toUtf8()).object();
    }

    // Order matters: the session is constructed from the browser and must be declared after it.
    // Destruction runs in reverse, so the service goes before the session and the session before
    // the browser.
    FetchingBrowser browser;
    HostedAuthenticationSession authenticationSession{browser};
    std::unique_ptr<AuthService> authService;
    AuthService& auth() { return *authService; }
};

TEST_F(AuthServiceTest, SignsInThroughTheStartPageAndRedeemsTheCode) {
    service->control("POST", "/_control/sign-in", QJsonObject{{"email", "pat@oxapoker.test"}});
    const AuthSessionPayload payload = runTask(auth().signIn());
    EXPECT_EQ(payload.user.email, "pat@oxapoker.test");
    EXPECT_FALSE(payload.accessToken.empty());
    ASSERT_EQ(browser.opened.size(), 1u);
    const QUrl start(QString::fromStdString(browser.opened[0]));
    EXPECT_EQ(start.adjusted(QUrl::RemoveQuery), service->baseURL().resolved(QUrl("/v1/auth/start")));
    // The start page is bound to this sign-in: 128 bits of state and a 256-bit verifier's S256
    // challenge, both base64url without padding.
    const QUrlQuery query(start);
    // Base64url carries 6 bits a character, so 128 bits round up to 22 characters and 256 bits to
    // 43. With padding they would be 24 and 44.
    EXPECT_EQ(query.queryItemValue("state").size(), 22);
    EXPECT_EQ(query.queryItemValue("code_challenge").size(), 43);
    EXPECT_EQ(query.queryItemValue("code_challenge_method"), "S256");
    const QJsonArray starts = service->requestsTo("/v1/auth/start");
    ASSERT_EQ(starts.size(), 1);
    // Both sides are compared in encoded form, so a difference in percent-encoding would show up
    // as well.
    EXPECT_EQ(starts[0].toObject().value("query").toString(), start.query(QUrl::FullyEncoded));

    const QJsonArray redeems = service->requestsTo("/v1/auth/redeem");
    ASSERT_EQ(redeems.size(), 1);
    EXPECT_EQ(bodyOf(redeems[0].toObject()).value("client_label").toString(), "Linux");
    EXPECT_TRUE(bodyOf(redeems[0].toObject()).value("code_verifier").toString().startsWith("sha256:"))
        << "the verifier goes with the code, and the service keeps only its fingerprint";
    EXPECT_EQ(recordedHeader(redeems[0].toObject(), "Authorization"), "") << "no access token to redeem";
}

TEST_F(AuthServiceTest, TheCallbacksOwnFailuresBecomeTheClientsErrors) {
    // The first two cases make the start page itself redirect with an error, whose code is passed
    // on under status 401. The third replaces the redirect with one for the host "login", which is
    // no sign-in callback and therefore an invalid response.
    const struct {
        const char* label;
        std::optional<QString> pageError;
        std::optional<std::string> callback;
        APIClientError expected;
    } cases[] = {
        {"cancelled", "authentication_cancelled", std::nullopt,
         APIClientError::api(401, "authentication_cancelled", "Sign in was cancelled.", {}, std::nullopt)},
        {"another error", "access_denied", std::nullopt,
         APIClientError::api(401, "access_denied", "Sign in could not be completed.", {}, std::nullopt)},
        {"not a callback", std::nullopt, "oxapoker://login/callback?code=abc",
         APIClientError::invalidResponse("The sign-in callback is invalid.", std::nullopt)},
    };
    for (const auto& c : cases) {
        service->control("POST", "/_control/sign-in", QJsonObject{{"error", c.pageError.value_or(QString())}});
        // Assigned in each round, so a case without a replacement also clears the one before it.
        browser.replace = c.callback;
        EXPECT_EQ(failureOf(auth().signIn()), c.expected) << c.label;
        EXPECT_EQ(service->requestsTo("/v1/auth/redeem").size(), 0) << c.label << ": nothing redeemed";
        // A failed sign-in must release the session, which the next round uses again.
        EXPECT_FALSE(authenticationSession.isActive()) << c.label;
    }
}

TEST_F(AuthServiceTest, RefreshRotatesAndLogoutRevokes) {
    const AuthSessionPayload refreshed = runTask(auth().refresh(account.refreshToken));
    // Rotation hands out a new refresh token, so the logout below has to use that one and not the
    // account's first.
    EXPECT_NE(refreshed.refreshToken, account.refreshToken);
    EXPECT_EQ(bodyOf(service->requestsTo("/v1/auth/refresh")[0].toObject()).value("client_label").toString(),
              "Linux");
    runTask(auth().logout(refreshed.refreshToken));
    EXPECT_FALSE(bodyOf(service->requestsTo("/v1/auth/logout")[0].toObject()).contains("client_label"));
    // Refreshing with the token just logged out shows that the service really revoked it.
    const APIClientError revoked = failureOf(auth().refresh(refreshed.refreshToken));
    EXPECT_EQ(revoked.statusCode(), 401);
    EXPECT_EQ(revoked.errorCode(), "invalid_refresh_token");
}

TEST_F(AuthServiceTest, ChangesTheDisplayNameOrRemovesIt) {
    EXPECT_EQ(runTask(auth().updateDisplayName("Pat Lee")).user.displayName, "Pat Lee");
    EXPECT_EQ(runTask(auth().updateDisplayName(std::nullopt)).user.displayName, std::nullopt);
    const QJsonArray patches = service->requestsTo("/v1/auth/me");
    // Both changes go to the same path and are recorded in the order sent. The count is asserted
    // first because the entries are then read by index.
    ASSERT_EQ(patches.size(), 2);
    EXPECT_EQ(patches[0].toObject().value("method").toString(), "PATCH");
    // Compared as raw text, which also pins that no other member is sent.
    EXPECT_EQ(patches[0].toObject().value("body").toString(), R"({"display_name":"Pat Lee"})");
    EXPECT_EQ(patches[1].toObject().value("body").toString(), "{}") << "an absent name is left out, never null";
}

} // namespace
} // namespace oxa::testing
