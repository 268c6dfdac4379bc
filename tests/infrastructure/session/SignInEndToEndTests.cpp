// Sign-in from end to end, against the local service and a real Secret Service: the browser
// loads the hosted start page, follows its redirect to the "oxapoker:" callback, and a second
// process hands the callback to the application over the user's socket; the application ends
// signed in. Two restarts then open the session from the keyring and the cached snapshot and
// refresh it as a restore, each with the token the previous refresh rotated in.

#include "infrastructure/service/DevServiceProcess.h"
#include "programs/SecretServiceScript.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace oxa::testing {
namespace {

QString bodyValue(const QJsonValue& request, const QString& key) {
    return QJsonDocument::fromJson(request.toObject().value("body").toString().toUtf8()).object().value(key).toString();
}

TEST(SignInEndToEnd, SignsInThroughTheBrowserAndRestoresTheSessionAfterARestart) {
    DevServiceProcess service;
    service.control("POST", "/_control/sign-in", QJsonObject{{"email", "pat@oxapoker.test"}});
    QTemporaryDir home;

    const ScriptRun run = runWithSecretService(home, R"(
"$P" signin
"$P" restore
"$P" restore
)");
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    const QStringList output = lines(run.output);
    ASSERT_EQ(output.size(), 5) << run.output.toStdString();
    const QString userID = output[0].section(' ', 2);
    EXPECT_EQ(output, (QStringList{"signed in " + userID, "restored " + userID, "with access token",
                                   "restored " + userID, "with access token"}));

    EXPECT_EQ(service.requestsTo("/v1/auth/start").size(), 1);
    EXPECT_EQ(service.requestsTo("/v1/auth/redeem").size(), 1);
    const QJsonArray refreshes = service.requestsTo("/v1/auth/refresh");
    ASSERT_EQ(refreshes.size(), 2) << "one restore refresh per launch";
    EXPECT_EQ(bodyValue(refreshes[0], "client_label"), "Linux");
    EXPECT_NE(bodyValue(refreshes[0], "refresh_token"), bodyValue(refreshes[1], "refresh_token"))
        << "the rotated token was kept for the next launch";

    // The snapshot the launches opened from, in the application's settings.
    QFile settings(home.filePath("config/OXAPoker/OXAPoker.conf"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray text = settings.readAll();
    EXPECT_TRUE(text.contains("com.oxapoker.app.SESSION_SNAPSHOT"));
    EXPECT_FALSE(text.contains("refresh_token")) << "no token outside the keyring";
}

} // namespace
} // namespace oxa::testing
