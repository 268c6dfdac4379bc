/*
 * Tests the local service itself, from outside and without the API client: its sign-in, tokens,
 * limits and records. Each check sends a raw request and looks at the status, then often at the
 * files in the state folder, to see what was kept and what was not. A fixture test gets a service
 * and folder of its own, so counts of recorded requests and lines start from nothing. One test
 * writes to a bare socket, because it has to send requests a normal network manager would not.
 */
#include "infrastructure/service/DevServiceProcess.h"
#include "TestPaths.h"

#include "application/leakanalysis/TaskRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QProcess>
#include <QTcpSocket>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace oxa::testing {
namespace {

// Compact form without a line end; the body limit test relies on its `size()` being exactly the
// number of bytes sent.
QByteArray json(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

// Gives an empty object when the body is not a JSON object, so a look-up finds nothing and does
// not fail.
QJsonObject objectOf(const QByteArray& body) { return QJsonDocument::fromJson(body).object(); }

class DevServiceTest : public ::testing::Test {
protected:
    QUrl url(const QString& path) const { return service.baseURL().resolved(QUrl(path)); }
    // A file that cannot be opened reads as empty. A search for text that must be absent then
    // succeeds too, so a test that depends on the file being there has to check for content first.
    QByteArray stateFile(const QString& name) const {
        QFile file(QDir(service.stateFolder()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Built anew for each test along with the fixture, which starts the program and waits for its
    // address before the test body runs.
    DevServiceProcess service;
};

TEST(DevServiceProgram, HelpListsItsOptions) {
    // No `DevServiceProcess` is made here, so the application object has to be set up by hand
    // before the process is used.
    ensureCoreApplication();
    QProcess process;
    process.start(QString::fromStdString(oxa::test::devServicePath().string()), {"--help"});
    ASSERT_TRUE(process.waitForFinished(10'000));
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    for (const char* option : {"--port", "--state-dir", "--help", "OXAPOKER_DEVSERVICE_CONTROL_TOKEN"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option << "\n" << help.toStdString();
}

TEST_F(DevServiceTest, ListensOnLoopbackOnly) { EXPECT_EQ(service.baseURL().host(), "127.0.0.1"); }

TEST_F(DevServiceTest, ControlInterfaceWantsItsToken) {
    const QByteArray account = json({{"email", "intruder@example.com"}, {"role", "admin"}});
    // No token, a wrong one, and the right one with a letter added; the last would get through if
    // only the beginning were compared.
    for (const QByteArray& token : {QByteArray(), QByteArray("wrong"), service.controlToken() + "x"}) {
        const RawAnswer refused = rawRequest("POST", url("/_control/accounts"), account, {}, token);
        EXPECT_EQ(refused.status, 403) << token.toStdString();
        EXPECT_FALSE(objectOf(refused.body).contains("access_token"));
    }
    EXPECT_FALSE(stateFile("users.json").contains("intruder@example.com"));
    // The same body with the right token is accepted, so the refusals above were about the token
    // alone.
    EXPECT_EQ(rawRequest("POST", url("/_control/accounts"), account, {}, service.controlToken()).status, 200);
}

TEST(DevServiceProgram, WithoutATokenInTheEnvironmentItMakesOneForItsUserOnly) {
    const DevServiceProcess service(DevServiceProcess::ControlToken::madeByTheService);
    // The constructor has read the token from the file the service wrote, as the environment named
    // none.
    EXPECT_GE(service.controlToken().size(), 32);
    const QFileInfo file(QDir(service.stateFolder()).filePath("control-token"));
    // Masks out all but the read rights of group and others and expects both to be unset; the
    // owner's rights are not looked at.
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    // Shows two things: the token from the file is accepted, and calls of the control interface
    // are not recorded as requests.
    EXPECT_EQ(service.control("GET", "/_control/requests").value("requests").toArray().size(), 0);
}

// The start page of a sign-in bound to `state` and to the S256 challenge of `verifier`.
QUrl startPage(const QUrl& base, const QString& state, const QString& verifier) {
    QUrl url = base.resolved(QUrl("/v1/auth/start"));
    // The challenge has to be in the URL-safe alphabet and without padding, as PKCE defines it:
    // the 32 bytes of the digest give 44 characters with one "=", so 43 are sent.
    const QByteArray challenge = QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
                                     .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    url.setQuery(QUrlQuery{{"state", state}, {"code_challenge", QString::fromLatin1(challenge)},
                           {"code_challenge_method", "S256"}});
    return url;
}

TEST_F(DevServiceTest, HostedSignInRedirectsToTheAppWithASingleUseCodeBoundToItsRequest) {
    const QString verifier = "a-verifier-of-the-app-that-is-long-enough-0123";
    // `rawRequest` follows no redirect, so the app's own address, which no HTTP client could open,
    // can be read from the Location header.
    const RawAnswer start = rawRequest("GET", startPage(service.baseURL(), "S1", verifier));
    EXPECT_EQ(start.status, 302);
    const QUrl callback(QString::fromUtf8(start.location));
    EXPECT_EQ(callback.scheme(), "oxapoker");
    EXPECT_EQ(callback.host(), "auth");
    EXPECT_EQ(callback.path(), "/callback");
    EXPECT_EQ(QUrlQuery(callback).queryItemValue("state"), "S1") << "the request's state comes back";
    const QString code = QUrlQuery(callback).queryItemValue("code");
    // Everything below redeems this code, so the test ends here without one.
    ASSERT_FALSE(code.isEmpty());

    // Kept in a variable because exactly the same body is sent twice: the first time it opens a
    // session, the second time it is refused with 401.
    const QByteArray redeem = json({{"code", code}, {"client_label", "Linux"}, {"code_verifier", verifier}});
    const RawAnswer session = rawRequest("POST", url("/v1/auth/redeem"), redeem);
    EXPECT_EQ(session.status, 200);
    const QJsonObject payload = objectOf(session.body);
    EXPECT_EQ(payload.value("user").toObject().value("email").toString(), "player@oxapoker.test");
    EXPECT_TRUE(payload.value("user").toObject().contains("last_login_at"));
    for (const char* key : {"access_token", "refresh_token", "token_type"})
        EXPECT_TRUE(payload.value(key).isString()) << key;
    EXPECT_EQ(rawRequest("POST", url("/v1/auth/redeem"), redeem).status, 401) << "a code is used once";
    EXPECT_FALSE(stateFile("requests.jsonl").contains(verifier.toUtf8())) << "the verifier is kept as a fingerprint";

    // Tells the service to end a sign-in with this error. The redirect then carries the error in
    // place of a code, and still brings back the state of its own request, S2.
    service.control("POST", "/_control/sign-in", {{"error", "authentication_cancelled"}});
    EXPECT_EQ(rawRequest("GET", startPage(service.baseURL(), "S2", verifier)).location,
              "oxapoker://auth/callback?error=authentication_cancelled&state=S2");
}

// A code is redeemed only with the verifier of the sign-in that asked for it, and used up by
// any attempt; a start page without an S256 challenge issues no code.
TEST_F(DevServiceTest, ACodeIsRedeemedOnlyWithItsOwnVerifier) {
    const QString verifier = "the-verifier-of-the-sign-in-that-asked-for-it-42";
    // An unset `sent` leaves the key out of the body, while an empty string sends it with no text.
    // The challenge is tried as well because it travels openly in the start URL, so knowing it
    // must not be enough to redeem the code.
    const struct {
        const char* label;
        std::optional<QString> sent;
    } refused[] = {
        {"no verifier", std::nullopt},
        {"an empty verifier", QString()},
        {"another sign-in's verifier", "the-verifier-of-another-sign-in-that-asked-00000"},
        {"the challenge itself", QString::fromLatin1(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
                                                        .toBase64(QByteArray::Base64UrlEncoding |
                                                                  QByteArray::OmitTrailingEquals))},
    };
    for (const auto& c : refused) {
        // Each case asks for a new code, since the attempt in the case before has used up its own.
        const QUrl callback(QString::fromUtf8(rawRequest("GET", startPage(service.baseURL(), "S", verifier)).location));
        QJsonObject body{{"code", QUrlQuery(callback).queryItemValue("code")}, {"client_label", "Linux"}};
        if (c.sent) body["code_verifier"] = *c.sent;
        const RawAnswer answer = rawRequest("POST", url("/v1/auth/redeem"), json(body));
        EXPECT_NE(answer.status, 200) << c.label;
        EXPECT_FALSE(objectOf(answer.body).contains("access_token")) << c.label;
        // The same code again, now with the right verifier. Only the earlier attempt can be the
        // reason for the 401, which shows that a failed attempt uses the code up too.
        body["code_verifier"] = verifier;
        EXPECT_EQ(rawRequest("POST", url("/v1/auth/redeem"), json(body)).status, 401) << c.label << ": the code is gone";
    }

    // The first query has no challenge at all, the second names the method "plain". Both come back
    // to the app as `invalid_request` with the state and without a code.
    for (const char* query : {"state=S", "state=S&code_challenge=abc&code_challenge_method=plain"}) {
        QUrl start = url("/v1/auth/start");
        start.setQuery(QString::fromLatin1(query));
        EXPECT_EQ(rawRequest("GET", start).location, "oxapoker://auth/callback?error=invalid_request&state=S") << query;
    }
}

TEST_F(DevServiceTest, RefreshRotatesLogoutRevokesAndNoTokenIsKeptInTheClear) {
    const auto opened = service.openSession("pat@example.com");
    // Holds the first refresh token; redeeming it gives a new pair and ends the session it came
    // from.
    const QByteArray refresh = json({{"refresh_token", QString::fromStdString(opened.refreshToken)}});
    const RawAnswer rotated = rawRequest("POST", url("/v1/auth/refresh"), refresh);
    ASSERT_EQ(rotated.status, 200);
    const QString newAccess = objectOf(rotated.body).value("access_token").toString();
    const QString newRefresh = objectOf(rotated.body).value("refresh_token").toString();
    EXPECT_EQ(rawRequest("GET", url("/v1/auth/me"), {}, QByteArray::fromStdString(opened.accessToken)).status, 401)
        << "the old session's access token ends with it";
    EXPECT_EQ(rawRequest("GET", url("/v1/auth/me"), {}, newAccess.toUtf8()).status, 200);

    // Logging out names only the refresh token, yet the access token issued with it stops working
    // as well, as the next line checks.
    EXPECT_EQ(rawRequest("POST", url("/v1/auth/logout"), json({{"refresh_token", newRefresh}})).status, 200);
    EXPECT_EQ(rawRequest("GET", url("/v1/auth/me"), {}, newAccess.toUtf8()).status, 401);
    EXPECT_EQ(rawRequest("POST", url("/v1/auth/refresh"), json({{"refresh_token", newRefresh}})).status, 401);

    for (const QString& name : {QStringLiteral("requests.jsonl"), QStringLiteral("tokens.json")}) {
        const QByteArray content = stateFile(name);
        // Checked first because an empty or missing file would pass the search below without
        // showing anything.
        EXPECT_FALSE(content.isEmpty()) << name.toStdString();
        for (const QByteArray& secret : {QByteArray::fromStdString(opened.refreshToken), newAccess.toUtf8(),
                                         newRefresh.toUtf8()})
            EXPECT_FALSE(content.contains(secret)) << name.toStdString();
    }
}

TEST_F(DevServiceTest, DisabledAccountsAreRefused) {
    const auto opened = service.openSession("gone@example.com");
    // The account exists already, so this call changes its status and leaves the session opened
    // above in place. The service still knows the token, which is why the answer is 403 with
    // `user_disabled` and not 401.
    service.control("POST", "/_control/accounts", {{"email", "gone@example.com"}, {"status", "disabled"}});
    const RawAnswer me = rawRequest("GET", url("/v1/auth/me"), {}, QByteArray::fromStdString(opened.accessToken));
    EXPECT_EQ(me.status, 403);
    EXPECT_EQ(objectOf(me.body).value("detail").toObject().value("error_code").toString(), "user_disabled");
    // A refresh is refused in the same way, so a disabled account cannot get itself a new access
    // token.
    EXPECT_EQ(rawRequest("POST", url("/v1/auth/refresh"),
                         json({{"refresh_token", QString::fromStdString(opened.refreshToken)}}))
                  .status,
              403);
}

// The answer's status line to a request head (and the first piece of its body) sent over a
// socket of its own; the rest of the body is never sent.
QByteArray statusLineTo(const QUrl& base, const QByteArray& head, const QByteArray& firstPiece) {
    // A network manager would send the whole body with a correct length. Over a bare socket the
    // test can announce one length, send less and see whether the answer comes anyway.
    QTcpSocket socket;
    socket.connectToHost(base.host(), static_cast<quint16>(base.port()));
    if (!socket.waitForConnected(5000)) return "no connection";
    socket.write(head + firstPiece);
    // Collects pieces until the first line is complete; a closed connection or ten seconds without
    // data ends the wait as well.
    QByteArray answer;
    while (!answer.contains("\r\n") && socket.waitForReadyRead(10000)) answer += socket.readAll();
    return answer.left(answer.indexOf("\r\n"));
}

// The service is safe to leave running: a body over 25 MiB, or one without a length, is refused
// before it is read; a request the service refuses is recorded with its body's size only, and
// only a request that passes its checks with its body.
TEST_F(DevServiceTest, BodiesAreCappedAndRefusedRequestsRecordedOnlyAsTheirSize) {
    // 25 MiB is 25 * 1024 * 1024 = 26214400 bytes, and the announced length is one more. Only 4096
    // bytes follow, so a service that waited for the rest would never answer.
    const QByteArray tooLarge = "POST /v1/feedback HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                "Content-Length: 26214401\r\n\r\n";
    EXPECT_EQ(statusLineTo(service.baseURL(), tooLarge, QByteArray(4096, 'x')), "HTTP/1.1 413 Payload Too Large");
    // A chunked body announces no total, so the limit could not be applied beforehand; the service
    // asks for a length with 411.
    const QByteArray noLength = "POST /v1/feedback HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    EXPECT_EQ(statusLineTo(service.baseURL(), noLength, "10\r\n"), "HTTP/1.1 411 Length Required");

    const auto opened = service.openSession("pat@example.com");
    const QByteArray feedback = json({{"category", "bug"}, {"message", "PatTheShark's secret words"}});
    EXPECT_EQ(rawRequest("POST", url("/v1/feedback"), feedback).status, 401);
    // The cap itself is still allowed: a body of 26214400 bytes gets as far as the token check and
    // is answered with 401, not 413.
    EXPECT_EQ(rawRequest("POST", url("/v1/feedback"), QByteArray(25 * 1024 * 1024, ' ')).status, 401)
        << "a body of exactly the cap is read, then refused for want of a token";
    // A valid token of an ordinary player, so the refusal here is about the role.
    EXPECT_EQ(rawRequest("GET", url("/v1/admin/feedback"), {}, QByteArray::fromStdString(opened.accessToken)).status, 403);

    const QJsonArray recorded = service.requests();
    // The five refused requests and nothing else; the control call that opened the session is not
    // among them. The loop indexes `expected` by this count, so a different one must stop the
    // test.
    ASSERT_EQ(recorded.size(), 5);
    // In the order sent. The first row shows the announced length, though far fewer bytes were
    // sent, and the second is 0 because that request announced none.
    const struct {
        const char* path;
        qint64 bodyBytes;
    } expected[] = {{"/v1/feedback", 26214401},
                    {"/v1/feedback", 0},
                    {"/v1/feedback", feedback.size()},
                    {"/v1/feedback", 25 * 1024 * 1024},
                    {"/v1/admin/feedback", 0}};
    for (qsizetype i = 0; i < recorded.size(); ++i) {
        const QJsonObject request = recorded[i].toObject();
        EXPECT_EQ(request.value("path").toString(), expected[i].path) << i;
        EXPECT_EQ(request.value("body_bytes").toInteger(), expected[i].bodyBytes) << i;
        EXPECT_FALSE(request.contains("body")) << i;
    }
    // Looks at the file on disk as well, since the entries read above come through the control
    // interface.
    EXPECT_FALSE(stateFile("requests.jsonl").contains("secret words"));
}

TEST_F(DevServiceTest, TelemetryAndCrashReportsAreRecordedAsTheyArrive) {
    const auto opened = service.openSession("pat@example.com");
    // One batch for both endpoints, so that the stored lines differ only in what the service adds
    // to them.
    const QByteArray batch = json(
        {{"events", QJsonArray{QJsonObject{{"event_name", "app_opened"}, {"installation_id", "I1"}, {"payload", QJsonObject{}}}}}});

    EXPECT_EQ(rawRequest("POST", url("/v1/telemetry/events"), batch).status, 401) << "signed-in batches need a token";
    EXPECT_EQ(rawRequest("POST", url("/v1/telemetry/events"), batch, QByteArray::fromStdString(opened.accessToken)).status,
              200);
    EXPECT_EQ(rawRequest("POST", url("/v1/telemetry/events/public"), batch).status, 200);
    // Here `events` is a string and not a list, which is refused as malformed.
    EXPECT_EQ(rawRequest("POST", url("/v1/telemetry/events/public"), json({{"events", "none"}})).status, 422);

    // Without `trimmed` the line end after the last entry would give a third, empty element.
    const QList<QByteArray> lines = stateFile("telemetry-events.jsonl").trimmed().split('\n');
    // Four batches were sent and two stored: the one without a token and the malformed one left no
    // line.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(objectOf(lines[0]).value("scope").toString(), "authenticated");
    EXPECT_EQ(objectOf(lines[0]).value("user_id").toString().toStdString(), opened.userID);
    EXPECT_EQ(objectOf(lines[1]).value("scope").toString(), "public");
    // The public endpoint was called without a token, so there is no user to name, and the key is
    // left out.
    EXPECT_FALSE(objectOf(lines[1]).contains("user_id"));

    const RawAnswer report = rawRequest("POST", url("/v1/crash-reports"), json({{"message", "SIGSEGV"}}));
    EXPECT_EQ(report.status, 200);
    // One report was sent, so the file holds a single line and can be parsed as one object.
    const QJsonObject stored = objectOf(stateFile("crash-reports.jsonl").trimmed());
    // The ID given to the sender is the one stored, so a report can be found again by it.
    EXPECT_EQ(stored.value("id"), objectOf(report.body).value("id"));
    EXPECT_EQ(stored.value("report").toObject().value("message").toString(), "SIGSEGV");
}

} // namespace
} // namespace oxa::testing
