#pragma once

#include "application/coach/live/OxaLiveStatus.h"
#include "application/coach/channel/OxaTurnServerMessage.h"
#include "support/Date.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What the coach service sends on the live control channel: the live channel's own records and
// the turn channel's, one JSON object per frame whose "type" names its kind. Read through a probe
// of "type" first (exact, case-sensitive), then the whole object as that record; an enumeration
// outside its values, a required member absent, null or of another JSON type fails the frame.
namespace oxa {

enum class OxaLiveSpeaker { player, oxa };
// "player", "oxa".
std::string_view rawValue(OxaLiveSpeaker speaker);
std::optional<OxaLiveSpeaker> oxaLiveSpeakerFromRaw(std::string_view raw);
void to_json(Json& json, const OxaLiveSpeaker& speaker);
void from_json(const Json& json, OxaLiveSpeaker& speaker);

enum class OxaMessageBoundaryReason { quiet, interrupted, cancelled, closed };
// "quiet", "interrupted", "cancelled", "closed".
std::string_view rawValue(OxaMessageBoundaryReason reason);
std::optional<OxaMessageBoundaryReason> oxaMessageBoundaryReasonFromRaw(std::string_view raw);
void to_json(Json& json, const OxaMessageBoundaryReason& reason);
void from_json(const Json& json, OxaMessageBoundaryReason& reason);

enum class OxaLiveClosedReason {
    closeRequested,
    idle,
    scopeReset,
    expired,
    content,
    remoteHangup,
    connectionLost,
    sidebandLost,
    error,
};
inline constexpr std::array<OxaLiveClosedReason, 9> allOxaLiveClosedReasons{
    OxaLiveClosedReason::closeRequested, OxaLiveClosedReason::idle,          OxaLiveClosedReason::scopeReset,
    OxaLiveClosedReason::expired,        OxaLiveClosedReason::content,       OxaLiveClosedReason::remoteHangup,
    OxaLiveClosedReason::connectionLost, OxaLiveClosedReason::sidebandLost, OxaLiveClosedReason::error};
// "close_requested", "idle", "scope_reset", "expired", "content", "remote_hangup",
// "connection_lost", "sideband_lost", "error".
std::string_view rawValue(OxaLiveClosedReason reason);
std::optional<OxaLiveClosedReason> oxaLiveClosedReasonFromRaw(std::string_view raw);
void to_json(Json& json, const OxaLiveClosedReason& reason);
void from_json(const Json& json, OxaLiveClosedReason& reason);

// The live session is open: the audio call's credentials. The secret is never logged.
struct OxaLiveSessionMessage {
    static constexpr std::string_view typeName = "live_session";
    std::string type{typeName};
    std::string sessionID;
    std::string clientSecret;
    Date expiresAt;
    std::string callURL; // absolute; read only when it parses as a URL with a scheme

    OxaLiveSessionMessage() = default;
    OxaLiveSessionMessage(std::string sessionID, std::string clientSecret, Date expiresAt, std::string callURL)
        : sessionID(std::move(sessionID)), clientSecret(std::move(clientSecret)), expiresAt(expiresAt),
          callURL(std::move(callURL)) {}
    friend bool operator==(const OxaLiveSessionMessage&, const OxaLiveSessionMessage&) = default;
};

struct OxaLiveStatusMessage {
    static constexpr std::string_view typeName = "live_status";
    std::string type{typeName};
    OxaLiveStatus status = OxaLiveStatus::connecting;

    OxaLiveStatusMessage() = default;
    explicit OxaLiveStatusMessage(OxaLiveStatus status) : status(status) {}
    friend bool operator==(const OxaLiveStatusMessage&, const OxaLiveStatusMessage&) = default;
};

// The next piece of a transcript message being spoken.
struct OxaTranscriptDeltaMessage {
    static constexpr std::string_view typeName = "transcript_delta";
    std::string type{typeName};
    OxaLiveSpeaker speaker = OxaLiveSpeaker::player;
    std::string messageID;
    std::string text;
    int64_t startMs = 0;
    int64_t endMs = 0;

    OxaTranscriptDeltaMessage() = default;
    OxaTranscriptDeltaMessage(OxaLiveSpeaker speaker, std::string messageID, std::string text, int64_t startMs,
                              int64_t endMs)
        : speaker(speaker), messageID(std::move(messageID)), text(std::move(text)), startMs(startMs), endMs(endMs) {}
    friend bool operator==(const OxaTranscriptDeltaMessage&, const OxaTranscriptDeltaMessage&) = default;
};

// A transcript message has ended; absent and null follow-ups both read as none.
struct OxaMessageBoundaryMessage {
    static constexpr std::string_view typeName = "message_boundary";
    std::string type{typeName};
    std::string messageID;
    OxaLiveSpeaker speaker = OxaLiveSpeaker::player;
    OxaMessageBoundaryReason reason = OxaMessageBoundaryReason::quiet;
    std::optional<std::vector<std::string>> followUps;

    OxaMessageBoundaryMessage() = default;
    OxaMessageBoundaryMessage(std::string messageID, OxaLiveSpeaker speaker, OxaMessageBoundaryReason reason,
                              std::optional<std::vector<std::string>> followUps)
        : messageID(std::move(messageID)), speaker(speaker), reason(reason), followUps(std::move(followUps)) {}
    friend bool operator==(const OxaMessageBoundaryMessage&, const OxaMessageBoundaryMessage&) = default;
};

// The service ended the live session. "seconds" is read when present: services differ in
// sending it.
struct OxaLiveClosedMessage {
    static constexpr std::string_view typeName = "live_closed";
    std::string type{typeName};
    OxaLiveClosedReason reason = OxaLiveClosedReason::closeRequested;
    std::optional<int64_t> seconds;
    std::optional<std::string> message;

    OxaLiveClosedMessage() = default;
    OxaLiveClosedMessage(OxaLiveClosedReason reason, std::optional<int64_t> seconds, std::optional<std::string> message)
        : reason(reason), seconds(seconds), message(std::move(message)) {}
    friend bool operator==(const OxaLiveClosedMessage&, const OxaLiveClosedMessage&) = default;
};

void to_json(Json& json, const OxaLiveSessionMessage& message);
void from_json(const Json& json, OxaLiveSessionMessage& message);
void to_json(Json& json, const OxaLiveStatusMessage& message);
void from_json(const Json& json, OxaLiveStatusMessage& message);
void to_json(Json& json, const OxaTranscriptDeltaMessage& message);
void from_json(const Json& json, OxaTranscriptDeltaMessage& message);
void to_json(Json& json, const OxaMessageBoundaryMessage& message);
void from_json(const Json& json, OxaMessageBoundaryMessage& message);
void to_json(Json& json, const OxaLiveClosedMessage& message);
void from_json(const Json& json, OxaLiveClosedMessage& message);

// One server frame of any kind. An unknown "type" fails with "Unknown live stream server message
// type " and the type as received.
class OxaLiveServerMessage {
public:
    using Case = std::variant<OxaScopeMessage, OxaManifestRequestMessage, OxaLiveSessionMessage, OxaLiveStatusMessage,
                              OxaTranscriptDeltaMessage, OxaMessageBoundaryMessage, OxaToolRequestMessage,
                              OxaHighlightMessage, OxaClearHighlightsMessage, OxaBackgroundResultMessage,
                              OxaLiveClosedMessage, OxaErrorMessage>;

    OxaLiveServerMessage() = default;
    template <class Record>
        requires std::is_constructible_v<Case, Record>
    OxaLiveServerMessage(Record record) : value_(std::move(record)) {}

    const Case& value() const { return value_; }
    template <class Record>
    const Record* as() const {
        return std::get_if<Record>(&value_);
    }
    std::string_view typeName() const;

    friend bool operator==(const OxaLiveServerMessage&, const OxaLiveServerMessage&) = default;

private:
    Case value_;
};

void to_json(Json& json, const OxaLiveServerMessage& message);
void from_json(const Json& json, OxaLiveServerMessage& message);

} // namespace oxa
