/*
 * Runs the local service as a child process and talks to it over HTTP, blocking the test until
 * each answer has arrived. The constructor starts the program, learns its address from the first
 * line it prints and publishes that address in the environment; the destructor undoes both.
 * `script`, `requests` and `openSession` all go through `control`, which adds the control token
 * and calls `rawRequest`. The environment variable belongs to the whole test process, so with two
 * instances alive the last one started owns it, and the end of either clears it.
 */
#include "infrastructure/service/DevServiceProcess.h"
#include "TestPaths.h"

#include "application/leakanalysis/TaskRunner.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QUuid>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace oxa::testing {

// Throws when the service does not start, prints no address or leaves no token file. The base URL
// variable is set last, so a failed start does not touch it.
DevServiceProcess::DevServiceProcess(ControlToken source, const QStringList& arguments) {
    ensureCoreApplication();
    process_ = std::make_unique<QProcess>();
    // Keeps error output out of the stream the address is read from, and leaves it available for
    // the exception text below.
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed in both cases, so a token set in the developer's own shell cannot keep the service
    // from making one when `madeByTheService` is asked for.
    environment.remove("OXAPOKER_DEVSERVICE_CONTROL_TOKEN");
    if (source == ControlToken::fromEnvironment) {
        controlToken_ = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        environment.insert("OXAPOKER_DEVSERVICE_CONTROL_TOKEN", QString::fromLatin1(controlToken_));
    }
    process_->setProcessEnvironment(environment);
    process_->setProgram(QString::fromStdString(oxa::test::devServicePath().string()));
    // Port 0 lets the system pick a free port, which is why the address has to be read back from
    // the output.
    process_->setArguments(QStringList{"--port", "0", "--state-dir", state_.path()} + arguments);
    process_->start();
    if (!process_->waitForStarted(10'000)) throw std::runtime_error("oxapoker-devservice did not start");
    // Output may arrive in pieces, so this waits for a whole line. The ten seconds apply to each
    // wait and not to the loop as a whole.
    while (!process_->canReadLine()) {
        if (!process_->waitForReadyRead(10'000))
            throw std::runtime_error("oxapoker-devservice printed no address: " +
                                     process_->readAllStandardError().toStdString());
    }
    baseURL_ = QUrl(QString::fromUtf8(process_->readLine().trimmed()));
    // Read only after the address line, and so relies on the service having written the file by
    // the time it prints its address.
    if (source == ControlToken::madeByTheService) {
        QFile file(QDir(state_.path()).filePath("control-token"));
        if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("oxapoker-devservice wrote no control token");
        controlToken_ = file.readAll().trimmed();
    }
    qputenv("OXAPOKER_API_BASE_URL", baseURL_.toString().toUtf8());
}

// The process is killed and waited for before the members go; `state_` is declared first and
// therefore removed last, when nothing writes to the folder any more.
DevServiceProcess::~DevServiceProcess() {
    qunsetenv("OXAPOKER_API_BASE_URL");
    process_->kill();
    process_->waitForFinished(5'000);
}

RawAnswer rawRequest(const QByteArray& method, const QUrl& url, const QByteArray& body, const QByteArray& bearer,
                     const QByteArray& controlToken) {
    ensureCoreApplication();
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // Redirects are left alone so that a test can see the 302 itself and its Location.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!body.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    if (!bearer.isEmpty()) request.setRawHeader("Authorization", "Bearer " + bearer);
    if (!controlToken.isEmpty()) request.setRawHeader("X-Control-Token", controlToken);
    QNetworkReply* reply = manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop runs only while the reply is pending and sets no time limit of its own. When no
    // HTTP answer arrives, the status attribute is missing and `status` becomes 0.
    if (!reply->isFinished()) loop.exec();
    RawAnswer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                     reply->rawHeader("Location")};
    reply->deleteLater();
    return answer;
}

QJsonObject DevServiceProcess::control(const QByteArray& method, const QString& path, const QJsonObject& body) const {
    // A GET carries no body. Any other method sends at least "{}", which also makes `rawRequest`
    // set the JSON content type.
    const QByteArray payload = method == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
    const RawAnswer answer = rawRequest(method, baseURL_.resolved(QUrl(path)), payload, {}, controlToken_);
    // Marks the test as failed but lets it go on; if the answer is no JSON object, the caller
    // receives an empty one.
    EXPECT_EQ(answer.status, 200) << "control " << path.toStdString() << ": " << answer.body.toStdString();
    return QJsonDocument::fromJson(answer.body).object();
}

void DevServiceProcess::script(const QJsonObject& script) const { control("POST", "/_control/script", script); }

QJsonArray DevServiceProcess::requests() const {
    return control("GET", "/_control/requests").value("requests").toArray();
}

QJsonArray DevServiceProcess::requestsTo(const QString& path) const {
    QJsonArray matching;
    for (const QJsonValue& request : requests())
        if (request.toObject().value("path").toString() == path) matching.append(request);
    return matching;
}

DevServiceProcess::Session DevServiceProcess::openSession(const QString& email, const QString& role) const {
    // Keys missing from the answer turn into empty strings, so a refused call yields an empty
    // session besides the failure `control` reports.
    const QJsonObject payload = control("POST", "/_control/accounts", {{"email", email}, {"role", role}});
    return {payload.value("access_token").toString().toStdString(),
            payload.value("refresh_token").toString().toStdString(),
            payload.value("user").toObject().value("id").toString().toStdString()};
}

QString recordedHeader(const QJsonObject& request, const QString& name) {
    const QJsonObject headers = request.value("headers").toObject();
    for (auto it = headers.begin(); it != headers.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value().toString();
    return {};
}

QString tokenFingerprint(const std::string& token) {
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(token), QCryptographicHash::Sha256).toHex();
    // Sixteen hex digits stand for the first 8 of the digest's 32 bytes.
    return QStringLiteral("sha256:") + QString::fromLatin1(digest.left(16));
}

} // namespace oxa::testing
