// The coach's live voice on the local service: the live channel (see LiveChannel.h), the call
// answerer behind the call URL (see LiveCallAnswerer.h), and their control interface.
//
//   POST /_control/live/script       {"times"?: n, "steps": [step...]}: the next sessions' steps
//   POST /_control/live/refuse       {"times": n}: the next n connections get "unauthenticated"
//   POST /_control/live/drop-calls   every call ends at once, as a dropped network would end it
//   GET  /_control/live/calls        {"calls": [{"session_id", "connected", "received_level"}]}
//   GET  /_control/live/frames       {"frames": [...]}, every frame in and out so far
//
// A step is one of
//   {"send": object | text}        a text frame ("{{requestID}}" filled in with a new id)
//   {"session": true}              "live_session" with a fresh secret and this service's call URL
//   {"session": {"call_url": u}}   the same with another call URL
//   {"wait_ms": n}
//   {"expect": type}               wait for the app's next frame of that type ("tool_result",
//                                  "manifest", ...); frames of other types are let by
//   {"close": code}                a close frame with that code
//   {"abort": true}                the socket dropped without a close frame
// 403 or a blank answer from the call URL are scripted through /_control/script on the path
// "oxa/live/call".

#include "Endpoints.h"
#include "LiveChannel.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>
#include <QWebSocket>

namespace devservice {

namespace {

// Only builds the frame: sending it neither closes the socket nor sets `ended_`, and `retryable`
// is false for every code that goes through here.
QJsonObject liveErrorFrame(const QString& code, const QString& message) {
    return QJsonObject{{"type", "error"}, {"code", code}, {"message", message}, {"retryable", false}};
}

// Without a script: the scope, the call, listening, and a word from the coach.
QJsonArray defaultLiveSteps() {
    // Both the delta and the boundary below carry "{{messageID}}", which `runSteps` fills in with
    // the connection's one `messageID_`, so the boundary closes the very message the greeting
    // opened.
    const QString greeting = QStringLiteral("I'm here. What hand should we look at?");
    return QJsonArray{
        QJsonObject{{"send", QJsonObject{{"type", "scope"}, {"scopeID", "{{scopeID}}"}, {"reason", "started"}}}},
        QJsonObject{{"session", true}},
        QJsonObject{{"send", QJsonObject{{"type", "live_status"}, {"status", "listening"}}}},
        QJsonObject{{"send", QJsonObject{{"type", "transcript_delta"}, {"speaker", "oxa"}, {"messageID", "{{messageID}}"},
                                         {"text", greeting}, {"startMs", 0}, {"endMs", 1800}}}},
        QJsonObject{{"send", QJsonObject{{"type", "message_boundary"}, {"messageID", "{{messageID}}"},
                                         {"speaker", "oxa"}, {"reason", "quiet"}}}},
    };
}

} // namespace

// One live session, from the handshake to the close.
class LiveConnection final : public QObject {
public:
    // The token is only picked out of the handshake here; `liveStartArrived` checks it, so a
    // connection with a bad token still opens and gets its error as a frame. The object has no
    // QObject parent and owns its socket, and it lives until that socket disconnects.
    LiveConnection(LiveChannel& channel, std::unique_ptr<QWebSocket> socket, int id)
        : channel_(channel), socket_(std::move(socket)), id_(id) {
        const QByteArray authorization = socket_->request().rawHeader("Authorization");
        // "Bearer " is seven characters, so "Bearer abc" leaves "abc". With another scheme or no
        // header `token_` stays empty.
        if (authorization.startsWith("Bearer ")) token_ = QString::fromUtf8(authorization.mid(7));
        QJsonObject handshake{{"path", socket_->requestUrl().path()}};
        if (!token_.isEmpty()) handshake["authorization"] = QStringLiteral("Bearer ") + fingerprint(token_);
        channel_.recordFrame(id_, "handshake", handshake);
        connect(socket_.get(), &QWebSocket::textMessageReceived, this, [this](const QString& text) { received(text); });
        // This signal comes from the socket this object owns, so deleting at once would destroy
        // the socket in the middle of its own signal. `deleteLater` puts that off to the event
        // loop, and `ended_` keeps the steps from running in the meantime.
        connect(socket_.get(), &QWebSocket::disconnected, this, [this] {
            channel_.recordFrame(id_, "closed", QJsonObject{{"close_code", static_cast<int>(socket_->closeCode())}});
            ended_ = true;
            deleteLater();
        });
    }

private:
    // Frames are tried in a fixed order: the start of the session, the app's closing, the frame a
    // script waits for, and last an activity's turn. Whatever matches none of them is recorded and
    // otherwise ignored.
    void received(const QString& text) {
        channel_.recordFrame(id_, "in", QJsonObject{{"text", text}});
        // Text that is no JSON object gives an empty object here and so an empty type, which
        // matches nothing once the session has started.
        const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
        const QString type = frame.value("type").toString();
        if (!started_) return liveStartArrived(frame, type);
        // Tested before `expected_`, so a closing ends the session even while a script waits for
        // "live_state". The seconds are whole ones since "live_session" was last sent (2750 ms
        // gives 2), or 0 if it never was.
        if (type == QLatin1String("live_state") && frame.value("state").toString() == QLatin1String("closing")) {
            send(QJsonObject{{"type", "live_closed"},
                             {"reason", "close_requested"},
                             {"seconds", sessionClock_.isValid() ? sessionClock_.elapsed() / 1000 : 0}});
            ended_ = true;
            return;
        }
        // Cleared before the steps resume, because `runSteps` may reach another "expect" and set
        // it anew. A "turn" that a script waited for is used up here and is not spoken.
        if (!expected_.isEmpty() && type == expected_) {
            expected_.clear();
            runSteps();
            return;
        }
        if (type == QLatin1String("turn")) speakActivityLine(frame.value("turn").toObject());
    }

    // An activity's turn on the live channel carries the line the coach is to speak (or, without
    // one, the facts' ready text): the stand-in speaks it as it is, then yields the floor.
    void speakActivityLine(const QJsonObject& turn) {
        // Turns of any other kind get no reply from here.
        static const QStringList speaking{"activity_intro", "check_feedback", "completion", "proactive"};
        if (!speaking.contains(turn.value("kind").toString())) return;
        const QJsonObject payload = turn.value("payload").toObject();
        QString line = payload.value("line").toString();
        if (line.isEmpty()) line = payload.value("fallbackText").toString();
        if (line.isEmpty()) return;
        // A new id for each spoken line keeps it apart from the greeting and from earlier lines.
        const QString messageID = newID();
        // The length of speech is reckoned at 60 ms for each UTF-16 unit of the line: 50
        // characters end at 3000 ms.
        send(QJsonObject{{"type", "transcript_delta"}, {"speaker", "oxa"}, {"messageID", messageID}, {"text", line},
                         {"startMs", 0}, {"endMs", 60 * static_cast<int>(line.size())}});
        send(QJsonObject{{"type", "message_boundary"}, {"messageID", messageID}, {"speaker", "oxa"}, {"reason", "quiet"}});
    }

    // The checks run from the scripted refusal through the token and the frame's type to the
    // contract version, and the first that fails decides the code. `started_` stays false on each
    // refusal, so the next frame on the same socket goes through the checks again.
    void liveStartArrived(const QJsonObject& frame, const QString& type) {
        // Counted down when a frame arrives, not when the socket opens, and before the token is
        // looked at, so even a valid token is refused.
        if (channel_.refusalsLeft_ > 0) {
            --channel_.refusalsLeft_;
            return send(liveErrorFrame("unauthenticated", "Sign in again to keep talking with OXA."));
        }
        if (!channel_.accounts_.userForAccessToken(token_))
            return send(liveErrorFrame("unauthenticated", "Sign in again to keep talking with OXA."));
        if (type != QLatin1String("live_start"))
            return send(liveErrorFrame("message_invalid", "The first frame must be live_start."));
        // A missing version, or one sent as text such as "1", reads as 0 and is refused too.
        if (frame.value("contractVersion").toDouble() != 1)
            return send(liveErrorFrame("contract_version", "This version of OXAPoker speaks another coach contract."));
        started_ = true;
        // Taken only after all checks have passed, so a refused start uses up no script.
        const auto script = channel_.takeScript();
        steps_ = script ? script->steps : defaultLiveSteps();
        runSteps();
    }

    // Runs steps until one has to wait or ends the session, and is called again to go on from
    // there: by the timer after "wait_ms", by `received` after "expect". A step with none of the
    // known keys is passed over; with several, the first one tested below counts.
    void runSteps() {
        while (!ended_ && next_ < steps_.size()) {
            // `next_` moves on before the step acts, so a later call resumes after a waiting step
            // instead of repeating it.
            const QJsonObject step = steps_.at(next_++).toObject();
            if (step.contains("send")) {
                const QJsonValue value = step.value("send");
                // Text goes out as it stands, which lets a script send something that is not JSON;
                // an object is written as compact JSON. Placeholders are replaced in the resulting
                // bytes, so they work in both forms and at any depth.
                QByteArray text = value.isString() ? value.toString().toUtf8()
                                                   : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
                text.replace("{{scopeID}}", scopeID_.toUtf8());
                text.replace("{{messageID}}", messageID_.toUtf8());
                // One new id per frame: several "{{requestID}}" in a frame get the same value, the
                // next frame another. The scope and message ids stay the same for the whole
                // connection.
                if (text.contains("{{requestID}}")) text.replace("{{requestID}}", newID().toUtf8());
                sendText(text);
            } else if (step.contains("session")) {
                // For {"session": true} the value is no object, so the URL comes out empty and
                // `sendSession` uses this service's own.
                sendSession(step.value("session").toObject().value("call_url").toString());
            } else if (step.contains("wait_ms")) {
                // With `this` as its context the timer is dropped if the connection is deleted
                // first. If the session merely ended, the call finds `ended_` set and does
                // nothing.
                QTimer::singleShot(step.value("wait_ms").toInt(), this, [this] { runSteps(); });
                return;
            } else if (step.contains("expect")) {
                // Only frames that arrive from now on count; one of this type that came during an
                // earlier step has already been let by.
                expected_ = step.value("expect").toString();
                return;
            } else if (step.contains("close")) {
                ended_ = true;
                // A code that is missing a number, such as true, closes with 1000.
                socket_->close(static_cast<QWebSocketProtocol::CloseCode>(step.value("close").toInt(1000)));
                return;
            } else if (step.contains("abort")) {
                // Set before the abort, which may report the disconnect while still inside this
                // call; the deferred deletion keeps the object alive until it returns.
                ended_ = true;
                socket_->abort();
                return;
            }
        }
    }

    // Writes its own log line instead of going through `sendText`, which would record the secret
    // in clear.
    void sendSession(const QString& callURL) {
        const QString sessionID = newID();
        const QString secret = newToken();
        // Issued before the frame goes out, so the answerer knows the secret by the time the app
        // can present it.
        channel_.answerer_.issueSecret(secret, sessionID);
        // Starting from the URL the app connected to keeps its host and port, so the call reaches
        // the service by the same route; only the scheme and the path change.
        QUrl url = socket_->requestUrl();
        url.setScheme(QStringLiteral("http"));
        url.setPath(QString::fromLatin1(LiveCallAnswerer::path));
        const QJsonObject frame{
            {"type", "live_session"},
            {"sessionID", sessionID},
            {"clientSecret", secret},
            {"expiresAt", QDateTime::currentDateTimeUtc().addSecs(600).toString(Qt::ISODateWithMs)},
            {"callURL", callURL.isEmpty() ? url.toString() : callURL}};
        // A copy for the log alone; `frame` keeps the real secret for the app.
        QJsonObject logged = frame;
        logged["clientSecret"] = fingerprint(secret);
        const QByteArray text = QJsonDocument(frame).toJson(QJsonDocument::Compact);
        channel_.recordFrame(id_, "out", QJsonObject{{"text", QString::fromUtf8(QJsonDocument(logged).toJson(QJsonDocument::Compact))}});
        socket_->sendTextMessage(QString::fromUtf8(text));
        // A second "session" step starts the count again.
        sessionClock_.start();
    }

    void send(const QJsonObject& frame) { sendText(QJsonDocument(frame).toJson(QJsonDocument::Compact)); }

    // Recorded before it is sent, so the log keeps the order in which frames were handed to the
    // socket.
    void sendText(const QByteArray& text) {
        channel_.recordFrame(id_, "out", QJsonObject{{"text", QString::fromUtf8(text)}});
        socket_->sendTextMessage(QString::fromUtf8(text));
    }

    // Held by reference and used until the socket's disconnect has been handled, so the channel
    // must outlive its connections.
    LiveChannel& channel_;
    std::unique_ptr<QWebSocket> socket_;
    int id_;
    QString token_;
    bool started_ = false;
    bool ended_ = false;
    QJsonArray steps_;
    qsizetype next_ = 0;
    // Empty while no "expect" step is waiting.
    QString expected_;
    QString scopeID_ = newID();
    QString messageID_ = newID();
    QElapsedTimer sessionClock_;
};

// All three are borrowed and must outlive the channel.
LiveChannel::LiveChannel(const ServiceState& state, const Accounts& accounts, LiveCallAnswerer& answerer)
    : state_(state), accounts_(accounts), answerer_(answerer) {}

LiveChannel::~LiveChannel() = default;

void LiveChannel::accept(std::unique_ptr<QWebSocket> socket) {
    // Deletes itself when its socket disconnects.
    new LiveConnection(*this, std::move(socket), nextConnection_++);
}

// Returns what is wrong with the script, or an empty string once it is queued. "times" defaults to
// 1 when it is missing or no whole number.
QString LiveChannel::addScript(const QJsonObject& script) {
    if (!script.value("steps").isArray()) return QStringLiteral("A live script needs \"steps\".");
    const int times = script.value("times").toInt(1);
    if (times < 1) return QStringLiteral("\"times\" is at least 1.");
    scripts_.push_back(Script{times, script.value("steps").toArray()});
    return {};
}

// Scripts are used in the order they were added. The copy is made before the count goes down,
// since the last use erases the entry: with "times" 2 the first session leaves 1, the second
// removes it.
std::optional<LiveChannel::Script> LiveChannel::takeScript() {
    if (scripts_.empty()) return std::nullopt;
    Script script = scripts_.front();
    if (--scripts_.front().remaining <= 0) scripts_.erase(scripts_.begin());
    return script;
}

// Connections that are open go on with the steps they hold. `nextConnection_` is not set back, so
// connection numbers do not repeat after a reset.
void LiveChannel::reset() {
    scripts_.clear();
    refusalsLeft_ = 0;
    answerer_.reset();
    state_.saveBytes("live-frames.jsonl", {});
}

QJsonArray LiveChannel::frames() const { return state_.lines("live-frames.jsonl"); }

// The three keys set here replace any of the same name in `fields`.
void LiveChannel::recordFrame(int connection, const char* direction, const QJsonObject& fields) const {
    QJsonObject line = fields;
    line["connection"] = connection;
    line["direction"] = QLatin1String(direction);
    line["at"] = nowText();
    state_.appendLine("live-frames.jsonl", line);
}

// The handlers keep references to `live` and `answerer`, so both must outlive the two route
// tables.
void addLiveEndpoints(Routes& routes, Routes& control, LiveChannel& live, LiveCallAnswerer& answerer) {
    routes.add("POST", LiveCallAnswerer::path, [&answerer](const ServiceRequest& request, const RouteParameters&) {
        const QByteArray authorization = request.header("Authorization");
        // Matched as a prefix, so parameters after the media type are accepted.
        if (!request.header("Content-Type").startsWith("application/sdp"))
            return ServiceReply::textDetail(415, QStringLiteral("The offer must be application/sdp."));
        // Filled in by `answer` when it refuses, and passed on as the reply's status.
        int status = 0;
        const auto answer =
            answerer.answer(authorization.startsWith("Bearer ") ? authorization.mid(7) : QByteArray(), request.body, status);
        if (!answer) return ServiceReply::textDetail(status, QStringLiteral("The call was not answered."));
        ServiceReply reply;
        reply.body = *answer;
        reply.contentType = "application/sdp";
        return reply;
    });

    control.add("POST", "/_control/live/script", [&live](const ServiceRequest& request, const RouteParameters&) {
        // A body that is no JSON object is treated as an empty one, which `addScript` turns down
        // for its missing steps.
        const QString problem = live.addScript(request.jsonObject().value_or(QJsonObject{}));
        if (!problem.isEmpty()) return ServiceReply::validation({problem});
        return ServiceReply::json(200, QJsonObject{{"ok", true}});
    });
    control.add("POST", "/_control/live/refuse", [&live](const ServiceRequest& request, const RouteParameters&) {
        // Replaces the count instead of adding to it, so 0 cancels refusals still outstanding.
        // Without "times" it is 1.
        live.refuseNextConnections(request.jsonObject().value_or(QJsonObject{}).value("times").toInt(1));
        return ServiceReply::json(200, QJsonObject{{"ok", true}});
    });
    control.add("POST", "/_control/live/drop-calls", [&answerer](const ServiceRequest&, const RouteParameters&) {
        answerer.dropCalls();
        return ServiceReply::json(200, QJsonObject{{"ok", true}});
    });
    control.add("GET", "/_control/live/calls", [&answerer](const ServiceRequest&, const RouteParameters&) {
        return ServiceReply::json(200, QJsonObject{{"calls", answerer.calls()}});
    });
    control.add("GET", "/_control/live/frames", [&live](const ServiceRequest&, const RouteParameters&) {
        return ServiceReply::json(200, QJsonObject{{"frames", live.frames()}});
    });
}

} // namespace devservice
