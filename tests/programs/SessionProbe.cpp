// The second process of the session's cross-process tests, and a stand-in for the application
// where it has none yet:
//   oxa-session-probe handoff <socket> [arguments...]  runs the process entry's hand-off with
//       the arguments as its command line; exits with its code, or 3 when it would go on as
//       the application;
//   oxa-session-probe callback <url>                   the process the browser starts for a
//       callback: the same hand-off over the user's own socket;
//   oxa-session-probe browser <url>                    the player's browser, for the first-run
//       test: loads the page, follows its redirects, and opens the first address that is not a
//       web page (the "oxapoker:" sign-in link) with xdg-open, as a browser hands a link of an
//       unknown scheme to the desktop; exits with xdg-open's code (1 when no such link came);
//   oxa-session-probe signin                           the application signing in through the
//       browser (see CallbackCarryingBrowser), then printing "signed in <user id>";
//   oxa-session-probe restore                          the application's next launch: prints
//       "restored <user id>" and "with access token" when the restore refresh gave one;
//   oxa-session-probe keychain-save <service> <token>  prints "saved" or "not saved";
//   oxa-session-probe keychain-read <service>          prints the token or "<none>";
//   oxa-session-probe keychain-clear <service>;
//   oxa-session-probe keyring-write <service> <key> <text>  writes any item, as an earlier
//       version of the application would have;
//   oxa-session-probe keyring-read <service> <key>          prints an item's text or "<none>".

#include "app/platform/KeychainSessionRefreshTokenStore.h"
#include "app/platform/SignInCallbackHandoff.h"
#include "application/session/SessionStore.h"
#include "infrastructure/service/RemoteServiceContainer.h"
#include "infrastructure/session/UserDefaultsSessionSnapshotCache.h"
#include "support/Clock.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>

#include <qt6keychain/keychain.h>

#include <cstdio>

namespace oxa {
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

// The player's browser, as far as the sign-in goes: it loads the start page, and where the page
// redirects to the "oxapoker:" callback, the desktop starts the application with that URL, which
// here is this program's "callback" command, a process of its own.
class CallbackCarryingBrowser final : public BrowserOpening {
public:
    bool open(const std::string& url) override {
        follow(QUrl(QString::fromStdString(url)));
        return true;
    }

private:
    QCoro::Task<void> follow(QUrl url) {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = network_.get(request);
        co_await reply;
        const QString location = QString::fromUtf8(reply->rawHeader("Location"));
        reply->deleteLater();
        if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), {"callback", location}))
            std::fputs("the callback process did not start\n", stderr);
    }

    QNetworkAccessManager network_;
};

// The process-wide session objects, wired as the application wires them.
struct Application {
    std::shared_ptr<KeychainSessionRefreshTokenStore> tokens = std::make_shared<KeychainSessionRefreshTokenStore>();
    SystemClock clock;
    SessionStore store{tokens, std::make_shared<UserDefaultsSessionSnapshotCache>(), [this] { return clock.now(); }};
    CallbackCarryingBrowser browser;
    std::unique_ptr<RemoteServiceContainer> services = makeRemoteServices(store, browser, {}, {});
};

QCoro::Task<int> signIn(Application& application) {
    const std::optional<QString> socket = SignInCallbackHandoff::defaultSocketPath();
    SignInCallbackHandoff handoff(socket.value_or(QString()));
    if (!socket || !handoff.listen()) co_return 4;
    QObject::connect(&handoff, &SignInCallbackHandoff::callbackURLReceived, [&application](const QString& url) {
        application.services->authenticationSession()->deliverCallback(url.toStdString());
    });
    co_await application.store.bootstrapIfNeeded();
    try {
        co_await application.store.signIn();
    } catch (const std::exception& error) {
        std::printf("sign-in failed: %s\n", error.what());
        co_return 1;
    }
    if (!application.store.phase().isAuthenticated()) co_return 1;
    std::printf("signed in %s\n", application.store.user()->id.c_str());
    co_return 0;
}

QCoro::Task<int> restore(Application& application) {
    co_await application.store.bootstrapIfNeeded();
    if (!application.store.phase().isAuthenticated()) {
        std::puts("signed out");
        co_return 1;
    }
    std::printf("restored %s\n", application.store.user()->id.c_str());
    if (application.store.lifecycle()->accessToken()) std::puts("with access token");
    if (application.store.lastSyncError()) std::printf("sync error: %s\n", application.store.lastSyncError()->c_str());
    co_return 0;
}

// The browser command: the page at `url`, its redirects followed, the first link of another
// scheme than http(s) opened with xdg-open.
int browse(QUrl url) {
    QNetworkAccessManager network;
    for (int redirects = 0; redirects < 10; ++redirects) {
        if (url.scheme() != QStringLiteral("http") && url.scheme() != QStringLiteral("https")) {
            std::fprintf(stderr, "browser: handing a %s: link to xdg-open\n", qPrintable(url.scheme()));
            return QProcess::execute(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
        }
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = network.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray location = reply->rawHeader("Location");
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        if (status < 300 || status > 399 || location.isEmpty()) {
            std::fprintf(stderr, "browser: the page answered %d without a link to follow\n", status);
            return 1;
        }
        url = url.resolved(QUrl::fromEncoded(location));
    }
    std::fputs("browser: too many redirects\n", stderr);
    return 1;
}

// Runs one of the application's steps to its end and gives its exit code.
int runStep(QCoro::Task<int> step) {
    int exitCode = 2;
    bool done = false;
    QEventLoop loop;
    [](QCoro::Task<int> running, int& into, bool& finished, QEventLoop& events) -> QCoro::Task<void> {
        into = co_await running;
        finished = true;
        events.quit();
    }(std::move(step), exitCode, done, loop);
    if (!done) loop.exec();
    return exitCode;
}

} // namespace
} // namespace oxa

int main(int argc, char** argv) {
    using namespace oxa;
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("OXAPoker"));
    QCoreApplication::setApplicationName(QStringLiteral("OXAPoker"));
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2) return 2;
    const QString command = arguments[1];

    if (command == QStringLiteral("handoff") && arguments.size() >= 3) {
        QStringList commandLine{QStringLiteral("oxapoker")};
        commandLine += arguments.mid(3);
        return SignInCallbackHandoff::handOffIfRunning(commandLine, arguments[2]).value_or(3);
    }
    if (command == QStringLiteral("browser") && arguments.size() == 3) return browse(QUrl(arguments[2]));
    if (command == QStringLiteral("callback") && arguments.size() == 3)
        return SignInCallbackHandoff::handOffIfRunning({QStringLiteral("oxapoker"), arguments[2]}).value_or(3);
    if (command == QStringLiteral("signin") || command == QStringLiteral("restore")) {
        Application session;
        return runStep(command == QStringLiteral("signin") ? signIn(session) : restore(session));
    }
    if (arguments.size() < 3) return 2;

    KeychainSessionRefreshTokenStore store(arguments[2]);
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
