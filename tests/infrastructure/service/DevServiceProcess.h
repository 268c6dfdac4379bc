#pragma once

// The real oxapoker-devservice, started for one test on a free loopback port with a fresh
// state folder, and stopped with the test. The control interface is reached synchronously.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace oxa::testing {

class DevServiceProcess {
public:
    struct Session {
        std::string accessToken;
        std::string refreshToken;
        std::string userID;
    };

    // Where the control token comes from: the environment the test gives the service, or the
    // file the service writes when the environment names none.
    enum class ControlToken { fromEnvironment, madeByTheService };

    // Starts the service, with `arguments` after its port and state folder, and points
    // OXAPOKER_API_BASE_URL at it.
    explicit DevServiceProcess(ControlToken source = ControlToken::fromEnvironment, const QStringList& arguments = {});
    ~DevServiceProcess();
    DevServiceProcess(const DevServiceProcess&) = delete;
    DevServiceProcess& operator=(const DevServiceProcess&) = delete;

    const QUrl& baseURL() const { return baseURL_; }
    const QByteArray& controlToken() const { return controlToken_; }
    QString stateFolder() const { return state_.path(); }

    // One call of the control interface; fails the test when it does not answer 200.
    QJsonObject control(const QByteArray& method, const QString& path, const QJsonObject& body = {}) const;
    // Scripts an answer (see the control interface for the keys).
    void script(const QJsonObject& script) const;
    // Every request the service recorded, oldest first.
    QJsonArray requests() const;
    // The recorded requests whose path is `path` ("/v1/auth/me").
    QJsonArray requestsTo(const QString& path) const;
    // Creates or changes an account and opens a session for it.
    Session openSession(const QString& email, const QString& role = "user") const;

private:
    QTemporaryDir state_;
    std::unique_ptr<QProcess> process_;
    QUrl baseURL_;
    QByteArray controlToken_;
};

// A header of a recorded request, whatever the letter case of its name; empty when absent.
QString recordedHeader(const QJsonObject& request, const QString& name);
// What the service records of a token: "sha256:" and the first 16 hex digits of its digest.
QString tokenFingerprint(const std::string& token);

// A request and its answer through a plain network manager that follows no redirect, for what
// the API client does not do.
struct RawAnswer {
    int status = 0;
    QByteArray body;
    QByteArray location;
};
RawAnswer rawRequest(const QByteArray& method, const QUrl& url, const QByteArray& body = {},
                     const QByteArray& bearer = {}, const QByteArray& controlToken = {});

} // namespace oxa::testing
