#include "infrastructure/service/DevServiceProcess.h"
#include "TestPaths.h"

#include "application/leakanalysis/TaskRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace oxa::testing {
namespace {

QByteArray json(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

QJsonObject objectOf(const QByteArray& body) { return QJsonDocument::fromJson(body).object(); }

class DevServiceTest : public ::testing::Test {
protected:
    QUrl url(const QString& path) const { return service.baseURL().resolved(QUrl(path)); }
    QByteArray stateFile(const QString& name) const {
        QFile file(QDir(service.stateFolder()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    DevServiceProcess service;
};

TEST(DevServiceProgram, HelpListsItsOptions) {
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
    for (const QByteArray& token : {QByteArray(), QByteArray("wrong"), service.controlToken() + "x"}) {
        const RawAnswer refused = rawRequest("POST", url("/_control/accounts"), account, {}, token);
        EXPECT_EQ(refused.status, 403) << token.toStdString();
        EXPECT_FALSE(objectOf(refused.body).contains("access_token"));
    }
    EXPECT_FALSE(stateFile("users.json").contains("intruder@example.com"));
    EXPECT_EQ(rawRequest("POST", url("/_control/accounts"), account, {}, service.controlToken()).status, 200);
}

TEST(DevServiceProgram, WithoutATokenInTheEnvironmentItMakesOneForItsUserOnly) {
    const DevServiceProcess service(DevServiceProcess::ControlToken::madeByTheService);
    EXPECT_GE(service.controlToken().size(), 32);
    const QFileInfo file(QDir(service.stateFolder()).filePath("control-token"));
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    EXPECT_EQ(service.control("GET", "/_control/requests").value("requests").toArray().size(), 0);
}

TEST_F(DevServiceTest, HostedSignInRedirectsToTheAppWithASingleUseCode) {
    const RawAnswer start = rawRequest("GET", url("/v1/auth/start"));
    EXPECT_EQ(start.status, 302);
    const QUrl callback(QString::fromUtf8(start.location));
    EXPECT_EQ(callback.scheme(), "oxapoker");
    EXPECT_EQ(callback.host(), "auth");
    EXPECT_EQ(callback.path(), "/callback");
    const QString code = QUrlQuery(callback).queryItemValue("code");
    ASSERT_FALSE(code.isEmpty());

    const QByteArray redeem = json({{"code", code}, {"client_label", "Linux"}});
    const RawAnswer session = rawRequest("POST", url("/v1/auth/redeem"), redeem);
    EXPECT_EQ(session.status, 200);
    const QJsonObject payload = objectOf(session.body);
    EXPECT_EQ(payload.value("user").toObject().value("email").toString(), "player@oxapoker.test");
    EXPECT_TRUE(payload.value("user").toObject().contains("last_login_at"));
    for (const char* key : {"access_token", "refresh_token", "token_type"})
        EXPECT_TRUE(payload.value(key).isString()) << key;
    EXPECT_EQ(rawRequest("POST", url("/v1/auth/redeem"), redeem).status, 401) << "a code is used once";

    service.control("POST", "/_control/sign-in", {{"error", "authentication_cancelled"}});
    EXPECT_EQ(rawRequest("GET", url("/v1/auth/start")).location,
              "oxapoker://auth/callback?error=authentication_cancelled");
}

TEST_F(DevServiceTest, RefreshRotatesLogoutRevokesAndNoTokenIsKeptInTheClear) {
    const auto opened = service.openSession("pat@example.com");
    const QByteArray refresh = json({{"refresh_token", QString::fromStdString(opened.refreshToken)}});
    const RawAnswer rotated = rawRequest("POST", url("/v1/auth/refresh"), refresh);
    ASSERT_EQ(rotated.status, 200);
    const QString newAccess = objectOf(rotated.body).value("access_token").toString();
    const QString newRefresh = objectOf(rotated.body).value("refresh_token").toString();
    EXPECT_EQ(rawRequest("GET", url("/v1/auth/me"), {}, QByteArray::fromStdString(opened.accessToken)).status, 401)
        << "the old session's access token ends with it";
    EXPECT_EQ(rawRequest("GET", url("/v1/auth/me"), {}, newAccess.toUtf8()).status, 200);

    EXPECT_EQ(rawRequest("POST", url("/v1/auth/logout"), json({{"refresh_token", newRefresh}})).status, 200);
    EXPECT_EQ(rawRequest("GET", url("/v1/auth/me"), {}, newAccess.toUtf8()).status, 401);
    EXPECT_EQ(rawRequest("POST", url("/v1/auth/refresh"), json({{"refresh_token", newRefresh}})).status, 401);

    for (const QString& name : {QStringLiteral("requests.jsonl"), QStringLiteral("tokens.json")}) {
        const QByteArray content = stateFile(name);
        EXPECT_FALSE(content.isEmpty()) << name.toStdString();
        for (const QByteArray& secret : {QByteArray::fromStdString(opened.refreshToken), newAccess.toUtf8(),
                                         newRefresh.toUtf8()})
            EXPECT_FALSE(content.contains(secret)) << name.toStdString();
    }
}

TEST_F(DevServiceTest, DisabledAccountsAreRefused) {
    const auto opened = service.openSession("gone@example.com");
    service.control("POST", "/_control/accounts", {{"email", "gone@example.com"}, {"status", "disabled"}});
    const RawAnswer me = rawRequest("GET", url("/v1/auth/me"), {}, QByteArray::fromStdString(opened.accessToken));
    EXPECT_EQ(me.status, 403);
    EXPECT_EQ(objectOf(me.body).value("detail").toObject().value("error_code").toString(), "user_disabled");
    EXPECT_EQ(rawRequest("POST", url("/v1/auth/refresh"),
                         json({{"refresh_token", QString::fromStdString(opened.refreshToken)}}))
                  .status,
              403);
}

TEST_F(DevServiceTest, TelemetryAndCrashReportsAreRecordedAsTheyArrive) {
    const auto opened = service.openSession("pat@example.com");
    const QByteArray batch = json(
        {{"events", QJsonArray{QJsonObject{{"event_name", "app_opened"}, {"installation_id", "I1"}, {"payload", QJsonObject{}}}}}});

    EXPECT_EQ(rawRequest("POST", url("/v1/telemetry/events"), batch).status, 401) << "signed-in batches need a token";
    EXPECT_EQ(rawRequest("POST", url("/v1/telemetry/events"), batch, QByteArray::fromStdString(opened.accessToken)).status,
              200);
    EXPECT_EQ(rawRequest("POST", url("/v1/telemetry/events/public"), batch).status, 200);
    EXPECT_EQ(rawRequest("POST", url("/v1/telemetry/events/public"), json({{"events", "none"}})).status, 422);

    const QList<QByteArray> lines = stateFile("telemetry-events.jsonl").trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(objectOf(lines[0]).value("scope").toString(), "authenticated");
    EXPECT_EQ(objectOf(lines[0]).value("user_id").toString().toStdString(), opened.userID);
    EXPECT_EQ(objectOf(lines[1]).value("scope").toString(), "public");
    EXPECT_FALSE(objectOf(lines[1]).contains("user_id"));

    const RawAnswer report = rawRequest("POST", url("/v1/crash-reports"), json({{"message", "SIGSEGV"}}));
    EXPECT_EQ(report.status, 200);
    const QJsonObject stored = objectOf(stateFile("crash-reports.jsonl").trimmed());
    EXPECT_EQ(stored.value("id"), objectOf(report.body).value("id"));
    EXPECT_EQ(stored.value("report").toObject().value("message").toString(), "SIGSEGV");
}

} // namespace
} // namespace oxa::testing
