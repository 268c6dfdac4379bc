// The coach's side of the local service: the turn channel (see CoachTurnChannel.h) and its
// control interface.
//
//   POST /_control/coach/script           the next turns' steps (below)
//   POST /_control/coach/settings         {"minimum_app_version"?: "1.2" | null,
//                                         "responder"?: "on" | "off", "delta_interval_ms"?: n,
//                                         "tool_wait_ms"?: n, "dreamer_reply"?: text}; a key left
//                                         out keeps its value; "dreamer_reply" is the whole reply
//                                         text of every memory ("dreamer") turn
//   POST /_control/coach/forget-scopes    the service forgets every scope it holds
//   POST /_control/coach/forget-manifests every manifest hash counts as unknown again
//   GET  /_control/coach/frames           {"frames": [...]}, every frame in and out so far
//
// A script: {"times"?: n, "on_cancel"?: "reply_done" | "error" | "none", "steps": [step...]},
// each step one of
//   {"send": object | text}          a text frame ("{{turnID}}", "{{requestID}}" and
//                                    "{{registryVersion}}", the turn's snapshot's, filled in)
//   {"send_binary": object | text}   the same as a binary frame
//   {"send_bytes": n}                a text frame of n bytes that is no message
//   {"wait_ms": n}
//   {"expect": "tool_result"}        the next client frame must be of that type (else
//                                    "message_invalid" ends the turn)
//   {"close": code}                  a close frame with that code
//   {"abort": true}                  the socket dropped without a close frame
//   {"respond": true}                the local stand-in answers the rest of the turn
// "{{requestID}}" is a new id in each step that names it. A "cancel" from the app ends the
// steps and gets a "reply_done" marked interrupted (the default), an "error" "cancelled", or
// nothing, so that the app's grace closes the connection.

#include "CoachTurnChannel.h"
#include "Endpoints.h"
#include "RequestBodyCap.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>
#include <QWebSocket>

#include <charconv>
#include <cmath>

namespace devservice {

namespace {

void appendCanonical(const QJsonValue& value, QByteArray& out);

void appendCanonicalString(const QString& text, QByteArray& out) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text.toUtf8()) {
        // Where char is signed, the bytes of non-ASCII text are negative and would pass the "<
        // 0x20" test below; as unsigned values they stay at 0x80 or above and are copied
        // unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case 0x08: out += "\\b"; break;
        case 0x09: out += "\\t"; break;
        case 0x0A: out += "\\n"; break;
        case 0x0C: out += "\\f"; break;
        case 0x0D: out += "\\r"; break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// Appends one value without any whitespace and calls itself for the elements of arrays and
// objects. Equal values have to give equal bytes here, since canonicalHash depends on it.
void appendCanonical(const QJsonValue& value, QByteArray& out) {
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined: out += "null"; return;
    case QJsonValue::Bool: out += value.toBool() ? "true" : "false"; return;
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Whole numbers below 1e15 are exact in a double and fit a qint64, so 3.0 is written as
        // "3" and negative zero as "0". Everything else takes the shortest text that reads back as
        // the same double: 0.1 gives "0.1" and 1e15 gives "1e+15".
        if (std::fabs(number) < 1e15 && number == std::round(number)) {
            out += QByteArray::number(static_cast<qint64>(number));
        } else {
            char buffer[64];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
            out.append(buffer, result.ptr - buffer);
        }
        return;
    }
    case QJsonValue::String: appendCanonicalString(value.toString(), out); return;
    case QJsonValue::Array: {
        out += '[';
        bool first = true;
        for (const QJsonValue& element : value.toArray()) {
            if (!first) out += ',';
            first = false;
            appendCanonical(element, out);
        }
        out += ']';
        return;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        // Sorted by their UTF-8 bytes, which QJsonObject's own order is not.
        std::vector<std::pair<QByteArray, QString>> keys;
        for (auto it = object.begin(); it != object.end(); ++it) keys.emplace_back(it.key().toUtf8(), it.key());
        std::sort(keys.begin(), keys.end());
        out += '{';
        bool first = true;
        for (const auto& [bytes, key] : keys) {
            if (!first) out += ',';
            first = false;
            appendCanonicalString(key, out);
            out += ':';
            appendCanonical(object.value(key), out);
        }
        out += '}';
        return;
    }
    }
}

// Leaves out "turnID" and "minimumVersion" when they are empty. The turn id is empty when the
// first frame carried none, for example because it was not JSON.
QJsonObject coachErrorFrame(const QString& code, const QString& message, const QString& turnID, bool retryable,
                            const QString& minimumVersion = {}) {
    QJsonObject frame{{"type", "error"}, {"code", code}, {"message", message}, {"retryable", retryable}};
    if (!turnID.isEmpty()) frame["turnID"] = turnID;
    if (!minimumVersion.isEmpty()) frame["minimumVersion"] = minimumVersion;
    return frame;
}

// Frames larger than this are logged by their size only.
constexpr qsizetype loggedFrameBytes = 64 * 1024;

} // namespace

// One turn connection, from the handshake to the close.
class CoachTurnConnection final : public QObject {
public:
    // Takes over the socket and connects its signals. Nothing is refused here: a missing token or
    // an old app version is answered with an error frame once the first frame arrives, in
    // turnArrived.
    CoachTurnConnection(CoachTurnChannel& channel, std::unique_ptr<QWebSocket> socket, int id)
        : channel_(channel), socket_(std::move(socket)), id_(id) {
        // A message may arrive split into several frames, so the message limit bounds the sum and
        // the frame limit each piece. Both use the cap for request bodies.
        socket_->setMaxAllowedIncomingMessageSize(RequestBodyCap::maximumBodyBytes);
        socket_->setMaxAllowedIncomingFrameSize(RequestBodyCap::maximumBodyBytes);
        const QNetworkRequest request = socket_->request();
        const QByteArray authorization = request.rawHeader("Authorization");
        // The prefix "Bearer " is 7 bytes long. With any other scheme the token stays empty.
        if (authorization.startsWith("Bearer ")) token_ = QString::fromUtf8(authorization.mid(7));
        appVersion_ = QString::fromUtf8(request.rawHeader("X-OXAPoker-App-Version"));
        QJsonObject handshake{{"path", socket_->requestUrl().path()}, {"app_version", appVersion_}};
        // The log gets a fingerprint in place of the token, because the frames can be read back
        // through the control interface.
        if (!token_.isEmpty()) handshake["authorization"] = QStringLiteral("Bearer ") + fingerprint(token_);
        channel_.recordFrame(id_, "handshake", handshake);

        connect(socket_.get(), &QWebSocket::textMessageReceived, this,
                [this](const QString& text) { received(text.toUtf8(), false); });
        connect(socket_.get(), &QWebSocket::binaryMessageReceived, this,
                [this](const QByteArray& bytes) { received(bytes, true); });
        connect(socket_.get(), &QWebSocket::disconnected, this, [this] {
            // The close code is read while the socket still exists. The steps are stopped so that
            // no timer runs them on a closed connection, and deletion is deferred because this
            // runs inside a signal of the socket that the connection owns.
            channel_.recordFrame(id_, "closed", QJsonObject{{"close_code", static_cast<int>(socket_->closeCode())}});
            stopSteps();
            deleteLater();
        });
    }

private:
    // A turn moves forward only: awaitingTurn, then awaitingManifest if its manifest hash is
    // unknown, then running, then ended. Ended does not mean that the socket is closed; frames
    // that still arrive are logged and dropped.
    enum class Phase { awaitingTurn, awaitingManifest, running, ended };

    // Entry point for every client frame, text or binary. The frame is logged before it is parsed,
    // so malformed input shows up in the log too; it then counts as an empty object with an empty
    // type.
    void received(const QByteArray& bytes, bool binary) {
        QJsonObject logged{{"bytes", bytes.size()}, {"binary", binary}};
        if (bytes.size() <= loggedFrameBytes) logged["text"] = QString::fromUtf8(bytes);
        channel_.recordFrame(id_, "in", logged);

        const QJsonDocument document = QJsonDocument::fromJson(bytes);
        const QJsonObject frame = document.object();
        const QString type = frame.value("type").toString();
        // A cancel is handled ahead of the phases so that it also works while the manifest is
        // awaited. As the very first frame it is no turn yet and goes through turnArrived, which
        // refuses it.
        if (type == QLatin1String("cancel") && phase_ != Phase::awaitingTurn) return cancelled();
        switch (phase_) {
        case Phase::awaitingTurn:
            turnBytes_ = bytes.size();
            return turnArrived(document, frame);
        case Phase::awaitingManifest: return manifestArrived(frame);
        case Phase::running:
            if (standIn_) {
                const QString problem = standIn_->received(frame);
                if (!problem.isEmpty()) return endWithError("message_invalid", problem, false);
                return;
            }
            if (!expected_.isEmpty()) {
                // The expectation is cleared before the steps go on, because the next step may set
                // a new one. A frame that arrives while no "expect" is pending, such as during a
                // wait, is ignored and does not satisfy a later one.
                const QString wanted = std::exchange(expected_, QString());
                if (type != wanted)
                    return endWithError("message_invalid", "Expected a " + wanted + " frame.", false);
                return runSteps();
            }
            return;
        case Phase::ended: return;
        }
    }

    // Checks the first frame in a fixed order and answers with the first failure. Token and app
    // version come before the turn's shape, so an outdated app is told to update even if its turn
    // would no longer be accepted.
    void turnArrived(const QJsonDocument& document, const QJsonObject& turn) {
        // Read before any check, so that the error frames below can name the turn.
        turnID_ = turn.value("turnID").toString();
        if (!channel_.accounts_.userForAccessToken(token_))
            return endWithError("unauthenticated", "Sign in again to keep talking with OXA.", false);
        if (!channel_.minimumAppVersion_.isEmpty() && CoachTurnChannel::isBelow(appVersion_, channel_.minimumAppVersion_))
            return endWithError("upgrade_required", "Update OXAPoker to keep talking with OXA.", false,
                                channel_.minimumAppVersion_);
        if (!document.isObject() || turn.value("type").toString() != QLatin1String("turn"))
            return endWithError("message_invalid", "The first frame must be a turn.", false);
        // The type is tested as well as the value: the text "1" is refused just like a missing
        // version.
        const QJsonValue contract = turn.value("contractVersion");
        if (!contract.isDouble() || contract.toDouble() != 1)
            return endWithError("contract_version", "This version of OXAPoker speaks another coach contract.", false);
        // "scopeID" is not among the required members; without it the requested scope is empty,
        // which start() reads as an app that names no scope.
        const bool wellFormed = turn.value("turnID").isString() && turn.value("deviceSession").isString() &&
                                turn.value("platform").isString() && turn.value("appVersion").isString() &&
                                turn.value("manifestHash").isString() && turn.value("snapshot").isObject() &&
                                turn.value("transcriptTail").isArray() && turn.value("turn").isObject() &&
                                turn.value("speech").isBool();
        if (!wellFormed) return endWithError("message_invalid", "The turn is not well formed.", false);
        if (!turn.value("snapshot").toObject().value("facts").toObject().value("kind").isString())
            return endWithError("snapshot_invalid", "The screen snapshot has no facts kind.", false);
        turn_ = turn;
        deviceSession_ = turn.value("deviceSession").toString();
        requestedScope_ = turn.value("scopeID").toString();
        const QString manifestHash = turn.value("manifestHash").toString();
        if (!channel_.manifests_.contains(manifestHash)) {
            // The phase changes before the request goes out, so the next frame is taken as the
            // manifest. A hash the channel already knows skips this round trip.
            phase_ = Phase::awaitingManifest;
            return send(QJsonObject{{"type", "manifest_request"}, {"manifestHash", manifestHash}});
        }
        start();
    }

    void manifestArrived(const QJsonObject& frame) {
        if (frame.value("type").toString() != QLatin1String("manifest") || !frame.value("manifest").isObject() ||
            !frame.value("manifestHash").isString())
            return endWithError("message_invalid", "Expected the manifest.", false);
        // The hash is computed from the manifest itself and not taken on the frame's word. It is
        // then stored in the channel, so later turns on other connections that name it start
        // without sending the manifest.
        const QString hash = CoachTurnChannel::canonicalHash(frame.value("manifest"));
        if (hash != frame.value("manifestHash").toString())
            return endWithError("manifest_invalid", "The manifest does not match its hash.", false);
        channel_.manifests_.insert(hash);
        start();
    }

    void start() {
        phase_ = Phase::running;
        // A scope the service holds for the device session is resumed; without one it starts a new
        // one, "reset" when the app named a scope the service no longer holds. Its id is the
        // turn's, so that one input always gives the same frames.
        QString scope = channel_.scopes_.value(deviceSession_);
        // A held scope wins whatever scope the app named. With none held, turn "t1" gets
        // "t1-scope": "started" if the app named no scope, "reset" if it named one.
        QString reason = QStringLiteral("resumed");
        if (scope.isEmpty()) {
            reason = requestedScope_.isEmpty() ? QStringLiteral("started") : QStringLiteral("reset");
            scope = turnID_ + QStringLiteral("-scope");
            channel_.scopes_.insert(deviceSession_, scope);
        }
        send(QJsonObject{{"type", "scope"}, {"scopeID", scope}, {"reason", reason}});
        // Taken only now, so a turn refused by the earlier checks does not use up a script.
        script_ = channel_.takeScript();
        if (script_) return runSteps();
        if (!channel_.standInEnabled_)
            return endWithError("provider_unavailable", "OXA is not available right now. Try again in a moment.", true);
        respond();
    }

    void respond() {
        stopSteps();
        standIn_ = new CoachStandIn(
            turn_, turnBytes_, channel_.standInPacing_, [this](const QJsonObject& frame) { send(frame); },
            [this] { phase_ = Phase::ended; }, this);
        standIn_->start();
    }

    // Runs steps until one has to wait, ends the turn or hands it over; needs script_ to be set.
    // next_ survives between calls: for send, wait, send, expect, the first call returns with
    // next_ at 2, the timer's call returns with it at 4, and the expected frame calls again. When
    // the steps run out, the phase stays running and the socket open.
    void runSteps() {
        while (phase_ == Phase::running && next_ < script_->steps.size()) {
            const QJsonObject step = script_->steps.at(next_++).toObject();
            // The first key that matches in this chain decides, so a step with both "send" and
            // "wait_ms" only sends. A step with none of the keys is passed over.
            if (step.contains("send")) {
                sendFilled(step.value("send"), false);
            } else if (step.contains("send_binary")) {
                sendFilled(step.value("send_binary"), true);
            } else if (step.contains("send_bytes")) {
                // The letter x takes one byte in UTF-8, so the frame has exactly the requested
                // size, and a run of them is not JSON. Only the size is logged.
                const QByteArray filler(step.value("send_bytes").toInteger(), 'x');
                channel_.recordFrame(id_, "out", QJsonObject{{"bytes", filler.size()}, {"binary", false}});
                socket_->sendTextMessage(QString::fromLatin1(filler));
            } else if (step.contains("wait_ms")) {
                waiting_ = new QTimer(this);
                waiting_->setSingleShot(true);
                connect(waiting_, &QTimer::timeout, this, [this] {
                    // The timer is released with deleteLater because this is its own signal.
                    // waiting_ is cleared before the steps go on, since the next one may be
                    // another wait that stores its own timer there.
                    waiting_->deleteLater();
                    waiting_ = nullptr;
                    runSteps();
                });
                waiting_->start(step.value("wait_ms").toInt());
                return;
            } else if (step.contains("expect")) {
                expected_ = step.value("expect").toString();
                return;
            } else if (step.contains("close")) {
                // Ended is set first, so frames that arrive during the closing handshake no longer
                // count. A code that is not a whole number becomes 1000, the normal closure.
                phase_ = Phase::ended;
                socket_->close(static_cast<QWebSocketProtocol::CloseCode>(step.value("close").toInt(1000)));
                return;
            } else if (step.contains("abort")) {
                phase_ = Phase::ended;
                socket_->abort();
                return;
            } else if (step.contains("respond")) {
                return respond();
            }
        }
    }

    void cancelled() {
        if (phase_ == Phase::ended) return;
        if (standIn_) return standIn_->cancel();
        phase_ = Phase::ended;
        stopSteps();
        // There is no script while the manifest is still awaited. The answer is then empty and
        // falls through to the interrupted "reply_done", the same as a script's default.
        const QString answer = script_ ? script_->onCancel : QString();
        if (answer == QLatin1String("none")) return;
        if (answer == QLatin1String("error"))
            return send(coachErrorFrame("cancelled", "The turn was stopped.", turnID_, false));
        send(QJsonObject{{"type", "reply_done"}, {"turnID", turnID_}, {"interrupted", true}});
    }

    void stopSteps() {
        if (standIn_) standIn_->halt();
        if (waiting_) {
            waiting_->stop();
            waiting_->deleteLater();
            waiting_ = nullptr;
        }
        expected_.clear();
    }

    // Ends the turn with one error frame. The socket is left open, so closing it is up to the app.
    void endWithError(const QString& code, const QString& message, bool retryable, const QString& minimum = {}) {
        phase_ = Phase::ended;
        stopSteps();
        send(coachErrorFrame(code, message, turnID_, retryable, minimum));
    }

    // Sends a scripted frame after filling in the placeholders. They are replaced in the finished
    // text, not in the JSON values: for turn "t1", {"turnID":"{{turnID}}"} goes out as
    // {"turnID":"t1"}.
    void sendFilled(const QJsonValue& value, bool binary) {
        // A text step is sent as written, which lets a script send broken JSON; an object step is
        // always serialized to valid JSON first.
        QByteArray text = value.isString() ? value.toString().toUtf8()
                                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
        text.replace("{{turnID}}", turnID_.toUtf8());
        // One id is made per step, so two mentions in the same step get the same id. A script that
        // needs the id twice has to name it within one step.
        if (text.contains("{{requestID}}")) text.replace("{{requestID}}", newID().toUtf8());
        // A highlight names the registry the app described in its turn; written as a text step
        // ("registryVersion":{{registryVersion}}) it becomes that number.
        text.replace("{{registryVersion}}",
                     QByteArray::number(turn_.value("snapshot").toObject().value("registryVersion").toInteger(0)));
        channel_.recordFrame(id_, "out",
                             QJsonObject{{"bytes", text.size()}, {"binary", binary}, {"text", QString::fromUtf8(text)}});
        if (binary) socket_->sendBinaryMessage(text);
        else socket_->sendTextMessage(QString::fromUtf8(text));
    }

    void send(const QJsonObject& frame) {
        const QByteArray text = QJsonDocument(frame).toJson(QJsonDocument::Compact);
        channel_.recordFrame(id_, "out", QJsonObject{{"bytes", text.size()}, {"binary", false}, {"text", QString::fromUtf8(text)}});
        socket_->sendTextMessage(QString::fromUtf8(text));
    }

    // Shared by all connections for scopes, manifests, scripts and the log. It is held by
    // reference, so the channel has to outlive the connection.
    CoachTurnChannel& channel_;
    std::unique_ptr<QWebSocket> socket_;
    // Marks this connection's lines in the frame log, where the frames of several connections can
    // be mixed.
    int id_;
    QString token_;
    QString appVersion_;
    QString turnID_;
    QString deviceSession_;
    QString requestedScope_;
    QJsonObject turn_;
    qsizetype turnBytes_ = 0;
    // Null until respond() creates it; being set is what routes client frames and cancels to it.
    CoachStandIn* standIn_ = nullptr;
    Phase phase_ = Phase::awaitingTurn;
    // This turn's own copy, so a reset of the channel does not disturb a turn that is already
    // running.
    std::optional<CoachTurnChannel::Script> script_;
    qsizetype next_ = 0;
    // The frame type an "expect" step waits for; empty when no such step is pending.
    QString expected_;
    QTimer* waiting_ = nullptr;
};

// Both are kept by reference and have to outlive the channel.
CoachTurnChannel::CoachTurnChannel(const ServiceState& state, const Accounts& accounts)
    : state_(state), accounts_(accounts) {}

CoachTurnChannel::~CoachTurnChannel() = default;

// Takes ownership of the socket and numbers the connections in order of arrival. The channel keeps
// no pointer to the new connection.
void CoachTurnChannel::accept(std::unique_ptr<QWebSocket> socket) {
    // Deletes itself when its socket disconnects.
    new CoachTurnConnection(*this, std::move(socket), nextConnection_++);
}

// Queues a script and returns an empty text, or returns the problem and queues nothing. The single
// steps are not checked here, only that "steps" is an array.
QString CoachTurnChannel::addScript(const QJsonObject& script) {
    if (!script.value("steps").isArray()) return QStringLiteral("A coach script needs \"steps\".");
    const QString onCancel = script.value("on_cancel").toString(QStringLiteral("reply_done"));
    if (onCancel != QLatin1String("reply_done") && onCancel != QLatin1String("error") && onCancel != QLatin1String("none"))
        return QStringLiteral("\"on_cancel\" is \"reply_done\", \"error\" or \"none\".");
    // A missing count, a text or a fraction such as 1.5 gives the default of 1; 0 and negative
    // whole numbers are refused.
    const int times = script.value("times").toInt(1);
    if (times < 1) return QStringLiteral("\"times\" is at least 1.");
    scripts_.push_back(Script{times, script.value("steps").toArray(), onCancel});
    return {};
}

// Serves scripts in the order they were added, each as often as its count says: A with "times" 2
// and then B with 1 give A, A, B and then none.
std::optional<CoachTurnChannel::Script> CoachTurnChannel::takeScript() {
    if (scripts_.empty()) return std::nullopt;
    // Copied before the count goes down, because the erase below destroys the queued script.
    Script script = scripts_.front();
    if (--scripts_.front().remaining <= 0) scripts_.erase(scripts_.begin());
    return script;
}

// Brings back the default settings and clears the log. Open connections are not closed, and
// connection numbers go on counting, so a number from before the reset is not given out again.
void CoachTurnChannel::reset() {
    scripts_.clear();
    minimumAppVersion_.clear();
    standInEnabled_ = true;
    standInPacing_ = CoachStandIn::Pacing{};
    scopes_.clear();
    manifests_.clear();
    state_.saveBytes("coach-frames.jsonl", {});
}

QJsonArray CoachTurnChannel::frames() const { return state_.lines("coach-frames.jsonl"); }

void CoachTurnChannel::recordFrame(int connection, const char* direction, const QJsonObject& fields) const {
    QJsonObject line = fields;
    // Set after the caller's fields, so these three keys hold the channel's values even if a field
    // has the same name.
    line["connection"] = connection;
    line["direction"] = QLatin1String(direction);
    line["at"] = nowText();
    state_.appendLine("coach-frames.jsonl", line);
}

// The one text form of a value: {"b": 1.0, "a": [true, null]} becomes {"a":[true,null],"b":1}. The
// app has to produce the same bytes for its manifest hash to match.
QByteArray CoachTurnChannel::canonicalText(const QJsonValue& value) {
    QByteArray out;
    appendCanonical(value, out);
    return out;
}

// 64 lowercase hex digits. Hashes are compared as plain text, so the same hash in capitals would
// not match.
QString CoachTurnChannel::canonicalHash(const QJsonValue& value) {
    return QString::fromLatin1(QCryptographicHash::hash(canonicalText(value), QCryptographicHash::Sha256).toHex());
}

// Compares part by part as numbers: "1.2" is below "1.10", since 2 is less than 10. Missing parts
// count as 0, so "1.2" is not below "1.2.0". Parts that are not numbers count as 0 too, which puts
// an app that sent no version below "1.2".
bool CoachTurnChannel::isBelow(const QString& version, const QString& minimum) {
    const QStringList have = version.split(QLatin1Char('.'));
    const QStringList need = minimum.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(have.size(), need.size()); ++i) {
        const int a = have.value(i, QStringLiteral("0")).toInt();
        const int b = need.value(i, QStringLiteral("0")).toInt();
        if (a != b) return a < b;
    }
    return false;
}

// The handlers keep a reference to the channel, so it has to live as long as the routes do.
void addCoachControlEndpoints(Routes& routes, CoachTurnChannel& coach) {
    routes.add("POST", "/_control/coach/script", [&coach](const ServiceRequest& request, const RouteParameters&) {
        // A body that is not a JSON object is treated as an empty one and gets the answer about
        // the missing "steps".
        const QString problem = coach.addScript(request.jsonObject().value_or(QJsonObject{}));
        if (!problem.isEmpty()) return ServiceReply::validation({problem});
        return ServiceReply::json(200, QJsonObject{{"ok", true}});
    });
    // Checks all the settings before it applies the first, so a refused request changes nothing.
    routes.add("POST", "/_control/coach/settings", [&coach](const ServiceRequest& request, const RouteParameters&) {
        const QJsonObject settings = request.jsonObject().value_or(QJsonObject{});
        const QJsonValue responder = settings.value("responder");
        if (settings.contains("responder") && responder != QLatin1String("on") && responder != QLatin1String("off"))
            return ServiceReply::validation({QStringLiteral("\"responder\" is \"on\" or \"off\".")});
        // Pacing in milliseconds, from none to a minute.
        const auto milliseconds = [&settings](const char* key, int current) -> std::optional<int> {
            // A missing key gives the current value and an unusable one gives none, so the caller
            // can tell "keep" from "refuse".
            if (!settings.contains(key)) return current;
            const QJsonValue value = settings.value(key);
            if (!value.isDouble() || value.toDouble() < 0 || value.toDouble() > 60'000) return std::nullopt;
            return value.toInt();
        };
        CoachStandIn::Pacing pacing = coach.standInPacing();
        const auto delta = milliseconds("delta_interval_ms", pacing.deltaIntervalMs);
        const auto toolWait = milliseconds("tool_wait_ms", pacing.toolWaitMs);
        if (!delta || !toolWait)
            return ServiceReply::validation({QStringLiteral("Pacing is a number of milliseconds from 0 to 60000.")});
        if (settings.contains("dreamer_reply") && !settings.value("dreamer_reply").isString())
            return ServiceReply::validation({QStringLiteral("\"dreamer_reply\" is a text.")});
        // Null reads as an empty text, and an empty minimum switches the version check in
        // turnArrived off.
        if (settings.contains("minimum_app_version"))
            coach.setMinimumAppVersion(settings.value("minimum_app_version").toString());
        if (settings.contains("responder")) coach.setStandInEnabled(responder == QLatin1String("on"));
        // The pacing is replaced as a whole, so the parts the request left out are filled in from
        // the values read above.
        coach.setStandInPacing(CoachStandIn::Pacing{
            *delta, *toolWait,
            settings.contains("dreamer_reply") ? settings.value("dreamer_reply").toString() : pacing.dreamerReply});
        return ServiceReply::json(200, QJsonObject{{"ok", true}});
    });
    // A device's next turn then gets a new scope, "reset" if the app still names its old one and
    // "started" if it names none.
    routes.add("POST", "/_control/coach/forget-scopes", [&coach](const ServiceRequest&, const RouteParameters&) {
        coach.forgetScopes();
        return ServiceReply::json(200, QJsonObject{{"ok", true}});
    });
    routes.add("POST", "/_control/coach/forget-manifests", [&coach](const ServiceRequest&, const RouteParameters&) {
        coach.forgetManifests();
        return ServiceReply::json(200, QJsonObject{{"ok", true}});
    });
    routes.add("GET", "/_control/coach/frames", [&coach](const ServiceRequest&, const RouteParameters&) {
        return ServiceReply::json(200, QJsonObject{{"frames", coach.frames()}});
    });
}

} // namespace devservice
