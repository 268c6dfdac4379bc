// The second process of the session's cross-process tests:
//   oxa-session-probe handoff <socket> [arguments...]  runs the process entry's hand-off with
//       the arguments as its command line; exits with its code, or 3 when it would go on as
//       the application;
//   oxa-session-probe keychain-save <service> <token>  prints "saved" or "not saved";
//   oxa-session-probe keychain-read <service>          prints the token or "<none>";
//   oxa-session-probe keychain-clear <service>;
//   oxa-session-probe keyring-write <service> <key> <text>  writes any item, as an earlier
//       version of the application would have;
//   oxa-session-probe keyring-read <service> <key>          prints an item's text or "<none>".

#include "app/platform/KeychainSessionRefreshTokenStore.h"
#include "app/platform/SignInCallbackHandoff.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QCoro/QCoroTask>

#include <qt6keychain/keychain.h>

#include <cstdio>

namespace {

// Runs a keyring job to its end.
void run(QKeychain::Job& job, const QString& key) {
    QEventLoop loop;
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(key);
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3) return 2;
    const QString command = arguments[1];

    if (command == QStringLiteral("handoff")) {
        QStringList commandLine{QStringLiteral("oxapoker")};
        commandLine += arguments.mid(3);
        const std::optional<int> exitCode = oxa::SignInCallbackHandoff::handOffIfRunning(commandLine, arguments[2]);
        return exitCode.value_or(3);
    }

    oxa::KeychainSessionRefreshTokenStore store(arguments[2]);
    if (command == QStringLiteral("keychain-save") && arguments.size() == 4) {
        const bool saved = QCoro::waitFor(store.saveRefreshToken(arguments[3].toStdString()));
        std::puts(saved ? "saved" : "not saved");
        return 0;
    }
    if (command == QStringLiteral("keychain-read")) {
        const std::optional<std::string> token = QCoro::waitFor(store.refreshToken());
        std::puts(token ? token->c_str() : "<none>");
        return 0;
    }
    if (command == QStringLiteral("keychain-clear")) {
        QCoro::waitFor(store.clearRefreshToken());
        return 0;
    }
    if (command == QStringLiteral("keyring-write") && arguments.size() == 5) {
        QKeychain::WritePasswordJob job(arguments[2]);
        job.setTextData(arguments[4]);
        run(job, arguments[3]);
        return job.error() == QKeychain::NoError ? 0 : 1;
    }
    if (command == QStringLiteral("keyring-read") && arguments.size() == 4) {
        QKeychain::ReadPasswordJob job(arguments[2]);
        run(job, arguments[3]);
        std::puts(job.error() == QKeychain::NoError ? job.textData().toUtf8().constData() : "<none>");
        return 0;
    }
    return 2;
}
