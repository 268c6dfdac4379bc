#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace devservice {

// The far end of the coach's live calls, a webrtcbin of the service's own. A call is answered
// only with a secret the live channel issued (each used once); the answer is sent once ICE
// gathering is complete, so it carries every candidate. Into the call it plays a coach line
// spoken by espeak-ng, over and over; of the call's incoming audio it keeps the level, which
// reads 0 when nothing arrived for 300 ms. Main thread; the calls' pipelines run on their own.
class LiveCallAnswerer {
public:
    static constexpr const char* path = "/v1/oxa/live/call";
    static constexpr const char* coachLine = "I'm listening. Tell me about the hand you want to go over.";

    LiveCallAnswerer();
    ~LiveCallAnswerer();

    // A secret the next call of that session must present.
    void issueSecret(const QString& secret, const QString& sessionID);
    // The SDP answer to `offer`; none with `status` set to the refusal (401 for an unknown secret,
    // 400 for an offer that is no session description, 500 when the call cannot be set up).
    std::optional<QByteArray> answer(const QByteArray& bearerSecret, const QByteArray& offer, int& status);
    // Ends every call at once, without a word to the other end.
    void dropCalls();
    // [{"session_id", "connected", "received_level"}] for every call still held.
    QJsonArray calls() const;
    void reset();

    struct Call;

private:
    std::map<QString, QString> secrets_; // secret -> session id
    std::map<QString, std::unique_ptr<Call>> calls_; // by session id
};

} // namespace devservice
