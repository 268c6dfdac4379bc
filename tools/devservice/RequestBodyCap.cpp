/*
 * Follows the byte stream of each connection by peeking at it, and decides at the end of every
 * request head whether the request may go on to the server. `incomingConnection` ties a
 * `ConnectionWatch` to the socket before queueing it. At each arrival the watch either gathers a
 * head in `head_` or counts a body down in `bodyLeft_`, and a request that passes is left
 * untouched for the server. A refusal answers and closes the connection itself, and `refusing_`
 * then has everything that still arrives thrown away.
 */
#include "RequestBodyCap.h"

#include <QJsonDocument>
#include <QTcpSocket>
#include <QUrl>

namespace devservice {
namespace {

// A request head longer than this is no request of the app's; the HTTP server refuses it too.
constexpr qsizetype maximumHeadBytes = 64 * 1024;

struct Head {
    ServiceRequest request;
    qint64 bodyBytes = 0;
    // Set for any "Transfer-Encoding" and for a length that cannot be read.
    bool declaresNoLength = false;
    bool upgradesToWebSocket = false;
};

// Takes the head without its closing blank line. Splitting at the line feed and trimming takes off
// the carriage return, and `value()` yields an empty array for a missing part, so a broken request
// line gives empty fields.
Head parseHead(const QByteArray& head) {
    Head parsed;
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    parsed.request.method = requestLine.value(0);
    const QUrl target(QString::fromLatin1(requestLine.value(1)));
    parsed.request.path = target.path(QUrl::FullyEncoded);
    parsed.request.query = target.query(QUrl::FullyEncoded);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Passes over lines without a colon or with nothing before it.
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        parsed.request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const qint64 length = value.toLongLong(&ok);
            // An unreadable length is as good as none.
            if (ok && length >= 0) parsed.bodyBytes = length;
            else parsed.declaresNoLength = true;
        }
        // Nothing clears the flag again, so it holds whether a Content-Length stands before or
        // after.
        if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) parsed.declaresNoLength = true;
        if (name.compare("Upgrade", Qt::CaseInsensitive) == 0 && value.compare("websocket", Qt::CaseInsensitive) == 0)
            parsed.upgradesToWebSocket = true;
    }
    return parsed;
}

// Follows one connection's requests head by head and body by body.
class ConnectionWatch final : public QObject {
public:
    // The socket is the parent, so the watch is deleted along with it.
    ConnectionWatch(QTcpSocket* socket, qint64 cap, RequestBodyCap::Refused refused)
        : QObject(socket), socket_(socket), cap_(cap), refused_(std::move(refused)) {
        connect(socket, &QTcpSocket::readyRead, this, &ConnectionWatch::arrived);
    }

private:
    void arrived() {
        if (refusing_) return drop();
        // Only what arrived since the server last read: the server reads all of it after this.
        const QByteArray fresh = socket_->peek(socket_->bytesAvailable());
        qsizetype at = 0;
        // One arrival may hold the rest of a body, several whole requests and the start of
        // another, so the loop goes on until every byte is accounted for.
        while (at < fresh.size()) {
            if (bodyLeft_ > 0) {
                const qint64 taken = std::min<qint64>(bodyLeft_, fresh.size() - at);
                bodyLeft_ -= taken;
                at += static_cast<qsizetype>(taken);
                continue;
            }
            // `head_` may already hold bytes of earlier arrivals, which must not be counted in
            // `fresh` again. With 90 bytes held and the blank line found at 100, the head ends at
            // 104, so `at` moves on by 14.
            const qsizetype before = head_.size();
            head_ += fresh.mid(at);
            // Searched in the joined bytes, since the blank line itself may be split between two
            // arrivals.
            const qsizetype end = head_.indexOf("\r\n\r\n");
            if (end < 0) {
                // The empty `Head` has no method, so `refuse` does not report this case to
                // `refused_`.
                if (head_.size() > maximumHeadBytes) return refuse(Head{}, 431, "The request head is too large.");
                return;
            }
            at += end + 4 - before;
            const Head head = parseHead(head_.left(end));
            head_.clear();
            // What follows is WebSocket frames, which the socket bounds itself.
            if (head.upgradesToWebSocket) {
                disconnect(socket_, nullptr, this, nullptr);
                return;
            }
            if (head.declaresNoLength)
                return refuse(head, 411, "Send the request body with its Content-Length.");
            // A body of exactly `cap_` bytes passes.
            if (head.bodyBytes > cap_) return refuse(head, 413, "The request body is larger than 25 MiB.");
            bodyLeft_ = head.bodyBytes;
        }
    }

    void refuse(const Head& head, int status, const char* detail) {
        refusing_ = true;
        if (refused_ && !head.request.method.isEmpty()) refused_(head.request, head.bodyBytes);
        const QByteArray body = QJsonDocument(QJsonObject{{"detail", QLatin1String(detail)}}).toJson(QJsonDocument::Compact);
        const QByteArray reason = status == 413 ? "Payload Too Large" : status == 411 ? "Length Required"
                                                                                        : "Request Header Fields Too Large";
        // Empties the input before control returns to the signal, so the server's reader, which
        // runs next, finds nothing of this request.
        drop();
        socket_->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                       "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
                       "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the answer written above has gone out.
        socket_->disconnectFromHost();
    }

    // Nothing more of this connection reaches the server, and nothing of it is kept.
    void drop() {
        // An open read transaction would keep the skipped bytes for a rollback; committing it
        // first lets them go for good.
        if (socket_->isTransactionStarted()) socket_->commitTransaction();
        socket_->skip(socket_->bytesAvailable());
    }

    QTcpSocket* socket_;
    qint64 cap_;
    RequestBodyCap::Refused refused_;
    QByteArray head_;
    qint64 bodyLeft_ = 0;
    bool refusing_ = false;
};

} // namespace

RequestBodyCap::RequestBodyCap(Refused refused, qint64 cap, QObject* parent)
    : QTcpServer(parent), refused_(std::move(refused)), cap_(cap) {}

void RequestBodyCap::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    // A socket that cannot take over the descriptor is never queued for the server.
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // Connected before the server takes the socket, so this reader comes first.
    new ConnectionWatch(socket, cap_, refused_);
    addPendingConnection(socket);
}

} // namespace devservice
