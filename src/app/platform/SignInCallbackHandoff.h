#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QLocalServer;
class QLocalSocket;

namespace oxa {

// Carries the sign-in callback from the process the browser starts to the running
// application. The browser opens "oxapoker://auth/callback?..." by starting `oxapoker` with the
// URL (the desktop entry registers the scheme); that process, first thing, hands the URL over
// a local socket to the instance that is already running and exits, so only one instance ever
// holds the account.
//
// The socket is the user's own: it lies in $XDG_RUNTIME_DIR, or, without one, in a folder of
// ours that only the user may enter (0700, owned by the user, not a link); the socket file is
// user-only, and each side checks that the other runs as the same user. A message is one line
// of at most `maximumMessageLength` bytes, answered by "ok".
//
// The process entry, first thing: `handOffIfRunning(arguments)` and exit with its code when it
// gives one; otherwise, being the application, `listen()` and pass every `callbackURLReceived`
// (and a callback URL of its own command line) to the hosted sign-in's `deliverCallback`.
class SignInCallbackHandoff : public QObject {
    Q_OBJECT

public:
    enum class Delivery {
        delivered,          // the running instance took the URL; this process exits
        noRunningInstance,  // nobody listens: this process is the application
        failed,             // an instance answered but did not take the URL
    };

    static constexpr qsizetype maximumMessageLength = 8192;

    // The socket of this user, or none when no safe folder for it can be had.
    static std::optional<QString> defaultSocketPath();
    // The first argument that is an "oxapoker:" URL, if any.
    static std::optional<QString> callbackURLArgument(const QStringList& arguments);
    // Hands `url` to the instance listening on `socketPath`; waits at most `timeoutMs`.
    static Delivery deliver(const QString& socketPath, const QString& url, int timeoutMs = 3000);
    // What the process entry does first, with its command line: when it carries a callback URL
    // and an instance runs, the URL goes to it and the answer is this process's exit code (0
    // when it was taken, 1 when not); otherwise none, and this process is the application.
    static std::optional<int> handOffIfRunning(const QStringList& arguments,
                                               const std::optional<QString>& socketPath = defaultSocketPath());

    explicit SignInCallbackHandoff(QString socketPath, QObject* parent = nullptr);
    ~SignInCallbackHandoff() override;

    // Starts listening; false when another live instance already listens or the socket cannot
    // be made. A socket file left by an instance that has gone is replaced.
    bool listen();
    bool isListening() const;

Q_SIGNALS:
    // A URL that another process of this user handed over.
    void callbackURLReceived(const QString& url);

private:
    void accept();

    QString socketPath_;
    QLocalServer* server_ = nullptr;
};

} // namespace oxa
