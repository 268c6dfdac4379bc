/*
 * Passes a sign-in callback URL from a short-lived process to a running instance over a local
 * socket, one newline-ended line per connection. The sending side blocks and needs no event loop:
 * it picks the URL out of the command line, connects, writes it and waits for the acknowledgement,
 * and the outcome becomes an exit code or the signal to start normally. The receiving side is
 * driven by Qt signals: listening claims the socket path, and each connection then gets its own
 * buffer and time limit until its line is complete. Both sides compare the peer's user id with
 * their own before the URL is sent or read.
 */
#include "app/platform/SignInCallbackHandoff.h"

#include "support/ApplicationID.h"
#include "support/Log.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QUrl>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace oxa {
namespace {

constexpr int readTimeoutMs = 2000;
const QByteArray acknowledgement = "ok\n";

auto handoffLog() { return log::category("SignInHandoff"); }

QString appID() { return QString::fromUtf8(applicationID.data(), static_cast<qsizetype>(applicationID.size())); }

// A folder only this user can enter: a real folder (no link), owned by the user, mode 0700.
bool isPrivateFolder(const QByteArray& path) {
    // lstat looks at the path itself, so a symbolic link fails the directory test even when its
    // target would pass. The mask 0077 covers every group and other bit: 0700 leaves 0 and passes,
    // 0750 leaves 0050 and is rejected.
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 0077) == 0;
}

// Whether the process at the other end of the socket runs as this user.
bool peerIsThisUser(const QLocalSocket& socket) {
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    const auto descriptor = static_cast<int>(socket.socketDescriptor());
    // A closed socket or a failed query counts as a foreign peer, so callers need no separate
    // error path.
    if (descriptor < 0 || ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return false;
    return credentials.uid == ::geteuid();
}

} // namespace

std::optional<QString> SignInCallbackHandoff::defaultSocketPath() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // An unset variable, or a runtime folder that fails the check, falls through to the temporary
    // folder instead of giving up.
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return QDir(QString::fromLocal8Bit(runtime)).filePath(appID() + QStringLiteral(".signin"));

    const QString folder = QDir(QDir::tempPath()).filePath(appID() + QStringLiteral("-") + QString::number(::geteuid()));
    const QByteArray encoded = QFile::encodeName(folder);
    // EEXIST is the normal case from the second run on. It says nothing about who made the folder
    // or its mode, so the check below must follow before the path is used.
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST) {
        handoffLog()->error("The sign-in hand-off folder cannot be made (errno {})", errno);
        return std::nullopt;
    }
    // One made by someone else, or loosened since, is not used.
    if (!isPrivateFolder(encoded)) {
        handoffLog()->error("The sign-in hand-off folder is not private to this user; the hand-off is off");
        return std::nullopt;
    }
    return QDir(folder).filePath(QStringLiteral("signin"));
}

std::optional<QString> SignInCallbackHandoff::callbackURLArgument(const QStringList& arguments) {
    // Starts at 1 because argument 0 is the program name.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (QUrl(arguments[i]).scheme().compare(QStringLiteral("oxapoker"), Qt::CaseInsensitive) == 0)
            return arguments[i];
    return std::nullopt;
}

// The timeout applies to each wait separately, first to connecting and then to every wait for more
// of the answer.
SignInCallbackHandoff::Delivery SignInCallbackHandoff::deliver(const QString& socketPath, const QString& url,
                                                               int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMs)) return Delivery::noRunningInstance;
    const QByteArray message = url.toUtf8() + '\n';
    // The size includes the newline, so with the limit of 8192 a URL of 8191 UTF-8 bytes still
    // goes out and one of 8192 does not. Both tests come before the write, so nothing is sent when
    // either fails.
    if (!peerIsThisUser(socket) || message.size() > maximumMessageLength) {
        handoffLog()->error("The sign-in callback was not handed over: the listener is not this user's, or the URL is too long");
        return Delivery::failed;
    }
    socket.write(message);
    QByteArray answer;
    // The three bytes may arrive in pieces, such as "o" and then "k\n", so reading goes on until
    // enough are there or a wait fails.
    while (answer.size() < acknowledgement.size() && socket.waitForReadyRead(timeoutMs))
        answer += socket.readAll();
    socket.disconnectFromServer();
    return answer.startsWith(acknowledgement) ? Delivery::delivered : Delivery::failed;
}

std::optional<int> SignInCallbackHandoff::handOffIfRunning(const QStringList& arguments,
                                                           const std::optional<QString>& socketPath) {
    const std::optional<QString> url = callbackURLArgument(arguments);
    // Without a URL or a socket path there is nothing to hand over, and the caller carries on as
    // the application.
    if (!url || !socketPath) return std::nullopt;
    switch (deliver(*socketPath, *url)) {
    case Delivery::delivered:
        return 0;
    case Delivery::failed:
        // An instance did answer, so this process still exits, with an error code, rather than
        // becoming a second application.
        return 1;
    case Delivery::noRunningInstance:
        break;
    }
    return std::nullopt;
}

SignInCallbackHandoff::SignInCallbackHandoff(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)) {}

SignInCallbackHandoff::~SignInCallbackHandoff() = default;

bool SignInCallbackHandoff::isListening() const { return server_ && server_->isListening(); }

bool SignInCallbackHandoff::listen() {
    if (isListening()) return true;
    {
        // A live instance answers; a socket file nobody answers on was left by one that has gone.
        QLocalSocket probe;
        // The probe must come before removeServer, which would otherwise delete the socket file of
        // a live instance. It sends no line; the instance merely sees a connection open and close.
        probe.connectToServer(socketPath_);
        if (probe.waitForConnected(500)) {
            handoffLog()->warn("Another instance already receives sign-in callbacks");
            return false;
        }
    }
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_)) {
        handoffLog()->error("The sign-in hand-off socket cannot be opened: {}", server_->errorString().toStdString());
        // Resetting the pointer keeps isListening false and lets a later call to listen try again.
        delete std::exchange(server_, nullptr);
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &SignInCallbackHandoff::accept);
    return true;
}

void SignInCallbackHandoff::accept() {
    // Several connections may be waiting when the signal arrives, so the queue is emptied each
    // time.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(*socket)) {
            handoffLog()->warn("A sign-in hand-off from another user was refused");
            socket->abort();
            continue;
        }
        // A peer that never finishes its line is cut off.
        QTimer::singleShot(readTimeoutMs, socket, [socket] { socket->abort(); });
        // The buffer is shared with the handler so that a line split over several reads adds up;
        // it goes away with the connection.
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, received] {
            *received += socket->readAll();
            const qsizetype end = received->indexOf('\n');
            if (end < 0) {
                if (received->size() > maximumMessageLength) socket->abort();
                return;
            }
            // One line per connection; whatever follows it is ignored.
            QObject::disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
            // The acknowledgement says that a whole line arrived, not that the sign-in worked,
            // since receivers of the signal run after it.
            socket->write(acknowledgement);
            socket->disconnectFromServer();
            Q_EMIT callbackURLReceived(QString::fromUtf8(received->left(end)));
        });
    }
}

} // namespace oxa
